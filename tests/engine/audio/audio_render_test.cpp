// The mix as heard: everything here is measured on samples rendered through the loopback device.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_test_support.hpp"

namespace {

using engine::AudioMixer;
using engine::AudioMixerGroup;
using engine::AudioSource;
using engine::MixerProperty;
using test::AudioRig;

// Master / Sounds / Effects / Weapons, and Master / Music, with the game's three parameters.
struct Mix {
    explicit Mix(engine::AudioService& audio) : mixer(audio.CreateMixer("Mix")) {
        sounds = mixer->AddGroup("Sounds");
        effects = mixer->AddGroup("Effects", sounds);
        weapons = mixer->AddGroup("Weapons", effects);
        music = mixer->AddGroup("Music");
        mixer->ExposeParameter("Volume of Sounds", *sounds, MixerProperty::Volume);
        // This parameter sits on Effects, one level below the group that its name mentions.
        // Weapons is under both, so it hears the volume and the pitch parameters alike; a source
        // placed directly in Sounds would not hear this one.
        mixer->ExposeParameter("Pitch of Sounds", *effects, MixerProperty::Pitch);
        mixer->ExposeParameter("Volume of Music", *music, MixerProperty::Volume);
    }
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerGroup> sounds, effects, weapons, music;
};

// Makes a source that stays quiet until the caller plays it. It loops by default, so a measurement
// cannot run off the end of a short clip; tests about a clip's end switch that off. The host owns
// the object, so the reference must not outlive it. A null group plays the source outside the
// mixer tree.
AudioSource& MakeSource(engine::Host& host, engine::AudioClipPtr clip,
                        std::shared_ptr<AudioMixerGroup> group, engine::Vec2 at = {}) {
    auto& o = host.CreateObject("Source");
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    s.loop = true;
    s.outputAudioMixerGroup = std::move(group);
    return s;
}

struct VolumeCase {
    const char* name;
    float decibels;
    double gain;
};

class GroupVolume : public testing::TestWithParam<VolumeCase> {};

// Compares two levels of the same sound rather than checking an absolute one, so the test does not
// depend on how a mono clip is spread over two channels.
TEST_P(GroupVolume, ScalesWhatTheGroupsBelowSound) {
    AudioRig rig;
    Mix mix(*rig.audio);
    auto& source = MakeSource(rig.host, test::SineClip(440, 1.0, 0.1f), mix.weapons);
    source.Play();
    rig.Frames(2);
    const double full = test::Rms(rig.Listen(6), 0);
    // Guards the division below: a ratio to near silence would mean nothing.
    ASSERT_GT(full, 0.03);

    mix.mixer->SetFloat("Volume of Sounds", GetParam().decibels);
    // The level glides to its new value during a frame, so one frame is let pass before measuring.
    rig.Frames(1);
    const double changed = test::Rms(rig.Listen(6), 0);
    // The fixed 0.01 keeps the tolerance usable when the expected gain is 0; the other part grows
    // with the gain, to about 0.03 at a gain of 1.995.
    EXPECT_NEAR(changed / full, GetParam().gain, 0.01 + GetParam().gain * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Decibels, GroupVolume,
                         testing::Values(VolumeCase{"Unchanged", 0.0f, 1.0},
                                         VolumeCase{"MinusSixHalves", -6.0f, 0.501},
                                         VolumeCase{"MinusTwentyIsATenth", -20.0f, 0.1},
                                         VolumeCase{"PlusSixDoubles", 6.0f, 1.995},
                                         VolumeCase{"MinusEightyIsSilence", -80.0f, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioRouting, AGroupsVolumeLeavesItsSiblingsAlone) {
    AudioRig rig;
    Mix mix(*rig.audio);
    auto& music = MakeSource(rig.host, test::SineClip(330, 1.0, 0.1f), mix.music);
    // Same tone and amplitude as the music, so with all groups at 0 dB both must measure alike.
    // They are played one at a time because a recording cannot tell them apart.
    auto& weapon = MakeSource(rig.host, test::SineClip(330, 1.0, 0.1f), mix.weapons);
    music.Play();
    rig.Frames(2);
    const double musicAlone = test::Rms(rig.Listen(4), 0);
    music.Stop();
    weapon.Play();
    rig.Frames(2);
    const double weaponAlone = test::Rms(rig.Listen(4), 0);
    ASSERT_GT(musicAlone, 0.03);
    ASSERT_NEAR(weaponAlone, musicAlone, musicAlone * 0.02);

    mix.mixer->SetFloat("Volume of Sounds", -80.0f);
    rig.Frames(1);
    EXPECT_LT(test::Rms(rig.Listen(4), 0), 1e-3) << "the weapon goes silent with the sounds bus";
    weapon.Stop();
    music.Play();
    rig.Frames(2);
    EXPECT_NEAR(test::Rms(rig.Listen(4), 0), musicAlone, musicAlone * 0.02)
        << "music does not go through the sounds bus";

    mix.mixer->SetFloat("Volume of Music", -6.0f);
    rig.Frames(1);
    EXPECT_NEAR(test::Rms(rig.Listen(4), 0) / musicAlone, 0.501, 0.01);
}

TEST(AudioPitch, TheGroupsPitchMultipliesTheSourcesOwn) {
    AudioRig rig;
    Mix mix(*rig.audio);
    auto& source = MakeSource(rig.host, test::SineClip(500, 1.0), mix.weapons);
    source.pitch = 1.2f;
    source.Play();
    rig.Frames(2);
    // 500 Hz * 1.2 = 600 Hz from the source's own pitch; the group's 1.5 then makes it 900 Hz. The
    // tolerance is 1 %.
    EXPECT_NEAR(test::ZeroCrossingHz(rig.Listen(6), 0), 600.0, 6.0);

    mix.mixer->SetFloat("Pitch of Sounds", 1.5f);
    rig.Frames(1);
    EXPECT_NEAR(test::ZeroCrossingHz(rig.Listen(6), 0), 900.0, 9.0);

    // Music is not an effect: the sounds' pitch does not reach it.
    auto& music = MakeSource(rig.host, test::SineClip(500, 1.0), mix.music);
    // Counting zero crossings works for a single tone, so the weapon has to be silent before the
    // music is measured.
    source.Stop();
    music.Play();
    rig.Frames(2);
    EXPECT_NEAR(test::ZeroCrossingHz(rig.Listen(6), 0), 500.0, 5.0);
}

TEST(AudioPitch, PitchZeroHoldsTheSoundWhereItIsAndOneGoesOnFromThere) {
    AudioRig rig;
    Mix mix(*rig.audio);
    auto& source = MakeSource(rig.host, test::SineClip(440, 2.0), mix.weapons);
    source.loop = false;
    source.Play();
    // 30 frames at 60 per second are the half second checked below.
    rig.Frames(30);
    const float before = source.time();
    EXPECT_NEAR(before, 0.5f, 0.02f);

    mix.mixer->SetFloat("Pitch of Sounds", 0.0f);
    rig.Frames(1);
    // A whole second of silence passes while the source still counts as playing and its time
    // stands still.
    EXPECT_LT(test::Rms(rig.Listen(60), 0), 1e-3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), before, 0.02f);

    mix.mixer->SetFloat("Pitch of Sounds", 1.0f);
    rig.Frames(1);
    EXPECT_GT(test::Rms(rig.Listen(6), 0), 0.1);
    // 1 + 6 frames have run since the pitch went back to 1, hence 7/60 s.
    EXPECT_NEAR(source.time(), before + 7.0f / 60.0f, 0.03f);
    // The clip stands near 0.62 s, so 1.5 s more takes it past its 2 s. The paused second does not
    // count towards the end.
    rig.Frames(90);
    EXPECT_FALSE(source.isPlaying()) << "the clip ends 2 s of sounding after it began";
}

TEST(AudioSnapshots, BlendInRealTimeEvenWhileTheGameIsPaused) {
    AudioRig rig;
    Mix mix(*rig.audio);
    // Added first, so it is the starting mix, with the weapons at 0 dB.
    auto normal = mix.mixer->AddSnapshot("Unpaused");
    auto quiet = mix.mixer->AddSnapshot("Paused");
    quiet->Set(*mix.weapons, MixerProperty::Volume, -20.0f);
    auto& source = MakeSource(rig.host, test::SineClip(440, 1.0, 0.2f), mix.weapons);
    source.Play();
    rig.Frames(2);
    const double full = test::Rms(rig.Listen(1), 0);

    // Stops game time; the blend below must go on regardless.
    rig.host.time.timeScale = 0.0f;
    quiet->TransitionTo(2.0f);
    // 60 frames are 1 s of the 2 s blend, so the volume is halfway from 0 to -20 dB. The reference
    // points into the rig's own buffer, which the next Listen empties, so it has to be measured
    // before that.
    const auto& blending = rig.Listen(60);
    EXPECT_FLOAT_EQ(mix.weapons->Get(MixerProperty::Volume), -10.0f);
    // The device glides to each frame's level over the frame, so the last frame ends at it.
    EXPECT_NEAR(test::ToDecibels(test::Rms(blending, 0, 59 * 800, 60 * 800) / full), -10.0, 0.15)
        << "halfway through the blend the mix is halfway in decibels";
    // 60 frames would finish the blend; the other 10 show that it stays at its target.
    rig.Frames(70);
    EXPECT_FLOAT_EQ(mix.weapons->Get(MixerProperty::Volume), -20.0f);
    EXPECT_NEAR(test::Rms(rig.Listen(1), 0) / full, 0.1, 0.005);

    // Back, interrupted halfway by a return: no jump, it turns round from where it is.
    normal->TransitionTo(0.5f);
    // 15 frames are 0.25 s, half of the way back from -20 to 0 dB.
    rig.Frames(15);
    EXPECT_FLOAT_EQ(mix.weapons->Get(MixerProperty::Volume), -10.0f);
    quiet->TransitionTo(0.5f);
    EXPECT_FLOAT_EQ(mix.weapons->Get(MixerProperty::Volume), -10.0f);
}

TEST(AudioSnapshots, AnExposedParameterOnceSetIgnoresThemUntilCleared) {
    AudioRig rig;
    Mix mix(*rig.audio);
    // Takes the place of the starting mix, so that Loud has to be switched to.
    mix.mixer->AddSnapshot("Normal");
    auto loud = mix.mixer->AddSnapshot("Loud");
    loud->Set(*mix.sounds, MixerProperty::Volume, 6.0f);
    mix.mixer->SetFloat("Volume of Sounds", -12.0f);
    // A zero-length transition needs no frame to take effect: no frame is run in this test, yet
    // clearing the parameter uncovers Loud's 6 dB straight away.
    loud->TransitionTo(0.0f);
    float value = 0.0f;
    ASSERT_TRUE(mix.mixer->GetFloat("Volume of Sounds", &value));
    EXPECT_FLOAT_EQ(value, -12.0f);
    ASSERT_TRUE(mix.mixer->ClearFloat("Volume of Sounds"));
    ASSERT_TRUE(mix.mixer->GetFloat("Volume of Sounds", &value));
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST(AudioSpace, AMostlyPositionalSourcePansAndFadesWithDistance) {
    AudioRig rig;
    auto& listenerObject = rig.host.CreateObject("Ear");
    listenerObject.transform().SetPosition({2.0f, 1.0f});
    listenerObject.AddComponent<engine::AudioListener>().depth = 10.0f;
    auto& source = MakeSource(rig.host, test::SineClip(440, 1.0, 0.2f), nullptr, {2.0f, 1.0f});
    source.spatialBlend = 0.9f;
    source.minDistance = 10.0f;
    source.Play();
    rig.Frames(2);
    const auto& ahead = rig.Listen(3);
    // Kept as numbers because ahead, left, far and flat all refer to the same buffer, and each
    // Listen overwrites it.
    const double aheadLeft = test::Rms(ahead, 0), aheadRight = test::Rms(ahead, 1);
    EXPECT_NEAR(aheadLeft, aheadRight, aheadLeft * 0.01) << "straight ahead is centred";

    source.transform().SetPosition({2.0f - 8.0f, 1.0f});
    rig.Frames(1);
    const auto& left = rig.Listen(3);
    EXPECT_GT(test::Rms(left, 0), 1.5 * test::Rms(left, 1)) << "to the left is louder on the left";

    source.transform().SetPosition({2.0f + 40.0f, 1.0f});
    rig.Frames(1);
    const auto& far = rig.Listen(3);
    EXPECT_GT(test::Rms(far, 1), test::Rms(far, 0));
    // Combines the power of both channels, so that sound merely moved from one side to the other
    // is not mistaken for a loss of level.
    const double farLevel = std::hypot(test::Rms(far, 0), test::Rms(far, 1));
    EXPECT_LT(farLevel, 0.45 * std::hypot(aheadLeft, aheadRight)) << "40 m off it is much quieter";

    // The source stays 40 units off to the side, so matching the centred levels means that neither
    // panning nor distance applies any more.
    source.spatialBlend = 0.0f;
    rig.Frames(1);
    const auto& flat = rig.Listen(3);
    EXPECT_NEAR(test::Rms(flat, 0), aheadLeft, aheadLeft * 0.01) << "blend 0 ignores the place";
    EXPECT_NEAR(test::Rms(flat, 1), aheadRight, aheadRight * 0.01);
}

TEST(AudioVoices, TheBestPrioritiesAreHeardAndTheRestKeepTheirClocks) {
    // Four voices for ten sources, so six must go unheard.
    AudioRig rig(4);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 10; ++i) {
        auto& s = MakeSource(rig.host, test::SineClip(200 + 50 * i, 3.0, 0.02f), nullptr);
        s.loop = false;
        // A lower number wins. Index i has priority 10 - i, so indices 6 to 9, with priorities 4
        // to 1, get the voices.
        s.priority = 10 - i;  // the last made is the most important
        s.Play();
        sources.push_back(&s);
    }
    rig.Frames(30);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rig.audio->HasVoice(*sources[static_cast<size_t>(i)]), i >= 6)
            << "priority " << 10 - i;
    EXPECT_EQ(rig.audio->voicesInUse(), 4);

    sources[9]->Stop();  // priority 1 frees its voice: priority 5 is heard next
    rig.Frames(1);
    EXPECT_TRUE(rig.audio->HasVoice(*sources[5]));
    EXPECT_FALSE(rig.audio->HasVoice(*sources[4]));
    // Leaves out index 9, which was stopped. The others have run 30 + 1 frames, whether or not
    // they held a voice.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(sources[static_cast<size_t>(i)]->isPlaying());
        EXPECT_NEAR(sources[static_cast<size_t>(i)]->time(), 31.0f / 60.0f, 0.02f)
            << "heard or not, every source is as far into its clip";
    }
}

TEST(AudioVoices, WithoutASinkTheLoopbackRendersNothingAndClocksStillRun) {
    // The second argument leaves the recording sink unset, so the device has nowhere to deliver
    // samples.
    AudioRig rig(32, false);
    auto& source = MakeSource(rig.host, test::SineClip(440, 0.5), nullptr);
    source.loop = false;
    source.pitch = 2.0f;
    source.Play();
    EXPECT_FALSE(rig.audio->isRendering());
    // 12 frames are 0.2 s, which at double speed move the clip by 0.4 s. Four more bring it to
    // 0.53 s, past its 0.5 s end.
    rig.Frames(12);
    EXPECT_FALSE(rig.audio->HasVoice(source));
    EXPECT_NEAR(source.time(), 0.4f, 0.01f);
    rig.Frames(4);
    EXPECT_FALSE(source.isPlaying()) << "0.5 s of clip at double speed lasts a quarter second";
    EXPECT_TRUE(rig.heard.empty());
}

TEST(AudioSources, OneShotsSoundBesideTheClipAndStopEndsThemAll) {
    AudioRig rig;
    auto& source = MakeSource(rig.host, test::SineClip(440, 1.0, 0.1f), nullptr);
    source.Play();
    rig.Frames(2);
    const double clipAlone = test::Rms(rig.Listen(3), 0);
    // It has the clip's own frequency, so if its zero volume were ignored it would shift the
    // measured level.
    source.PlayOneShot(test::SineClip(440, 0.2, 0.1f), 0.0f);  // silent: same level
    source.PlayOneShot(test::SineClip(1320, 0.2, 0.1f));
    rig.Frames(1);
    const double both = test::Rms(rig.Listen(3), 0);
    EXPECT_NEAR(both, clipAlone * std::sqrt(2.0), clipAlone * 0.05)
        << "two unrelated tones add in power";
    // The one-shots last 0.2 s, or 12 frames; 19 have passed since they started, so the clip must
    // be alone again.
    rig.Frames(15);
    EXPECT_NEAR(test::Rms(rig.Listen(3), 0), clipAlone, clipAlone * 0.02) << "the one-shot ended";

    // Long enough to outlast the measurement, so the silence comes from Stop and not from the
    // one-shot running out.
    source.PlayOneShot(test::SineClip(1320, 1.0, 0.1f));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    rig.Frames(1);
    EXPECT_LT(test::Rms(rig.Listen(3), 0), 1e-3);
}

TEST(AudioSources, DestroyingTheObjectSilencesIt) {
    AudioRig rig;
    auto& source = MakeSource(rig.host, test::SineClip(440, 1.0, 0.1f), nullptr);
    source.Play();
    rig.Frames(2);
    // The source is destroyed while it plays, so the reference must not be used from here on. Its
    // voice has to be handed back too, not just fall silent.
    rig.host.Destroy(source.gameObject());
    rig.Frames(2);
    EXPECT_LT(test::Rms(rig.Listen(3), 0), 1e-3);
    EXPECT_EQ(rig.audio->voicesInUse(), 0);
}

// A long sine made on demand, as the music is.
class SineStream : public engine::AudioStream {
public:
    // Read carries on from this position and moves it forward. The sample depends on the frame
    // number alone, so the wave is the same however the reads are divided up.
    void Seek(int64_t frame) override { frame_ = frame; }
    void Read(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++frame_) {
            const float v =
                0.1f * static_cast<float>(std::sin(2.0 * M_PI * 600.0 * frame_ / test::kRate));
            out[2 * i] = v;
            // The right channel is the left one inverted. Mixing the two down to mono would cancel
            // to silence, so the level checks also show that the channels are kept apart.
            out[2 * i + 1] = -v;
        }
    }

private:
    int64_t frame_ = 0;
};

TEST(AudioStreams, AStreamedStereoClipPlaysWithoutGapsAndLoops) {
    AudioRig rig;
    // 1.5 s of 600 Hz is a whole number of cycles, so the loop is seamless.
    auto clip = engine::AudioClip::CreateStreamed("stream", 72000, 2, test::kRate,
                                                  [] { return std::make_unique<SineStream>(); });
    auto& source = MakeSource(rig.host, clip, nullptr);
    source.Play();
    rig.Frames(1);
    const auto& heard = rig.Listen(240);  // 4 s: more than two loops and many refills
    // Windows of 0.1 s hold 60 whole cycles of 600 Hz, so each has the same level, amplitude /
    // sqrt(2). A gap at a refill or at the loop would lower the level of the window it falls in.
    for (size_t from = 0; from + 4800 <= heard.size() / 2; from += 4800) {
        EXPECT_NEAR(test::Rms(heard, 0, from, from + 4800), 0.1 / std::sqrt(2.0), 0.003) << from;
        EXPECT_NEAR(test::Rms(heard, 1, from, from + 4800), 0.1 / std::sqrt(2.0), 0.003) << from;
    }
    EXPECT_NEAR(test::ZeroCrossingHz(heard, 0), 600.0, 1.0);
    // About 4 s have been played, so the time must have wrapped to stay below the clip's 1.5 s.
    EXPECT_LT(source.time(), 1.5f);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
