/*
 * Plays the audio manager inside a real game session and checks the effects it creates, the music
 * it chooses and the mixer values it sets. The fixture fills the preferences, starts the session
 * and waits until the manager exists and has run its first frames. Tests then call the manager or
 * change the save record and the time scale, and look at the list of active effects, the mixer
 * parameters or the rendered samples. Pitch is updated by frames, so a test has to run one before
 * reading it, while volume calls show at once.
 */
#include "game/sound/manager_audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_test_support.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/game_mixer.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::ManagerAudio;
using Brawlmere::SaveDataBundle;
using Group = ManagerAudio::mixerGroup;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.Prefill([this](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
            // The derived fixture adds its keys here, before the session starts, so the first
            // start already reads them. The call sits in SetUp() because a virtual call from the
            // constructor would not reach the override.
            Prefill(s);
        });
        ASSERT_TRUE(session.Start());
        // The manager doesn't exist yet when Start() returns; it appears some frames later, and
        // the accessors below dereference it without a check.
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerAudio>() != nullptr; }));
        session.Frames(2);  // its first frame has run
    }
    virtual void Prefill(engine::PreferenceStore&) {}

    ManagerAudio& audio() { return *session.host().Locate<Brawlmere::ManagerAudio>(); }
    Brawlmere::ManagerSettings& settings() {
        return *session.host().Locate<Brawlmere::ManagerSettings>();
    }
    engine::AudioMixer& mixer() { return audio().mixerGroupSounds->audioMixer(); }
    float Parameter(const char* name) {
        // An implausible start value, so a parameter that was not filled in can't be mistaken for
        // a real volume or pitch.
        float value = -1234.0f;
        EXPECT_TRUE(mixer().GetFloat(name, &value));
        return value;
    }
    engine::Transform& Spot(engine::Vec2 at) {
        auto& o = session.host().CreateObject("Spot");
        o.transform().SetPosition(at);
        return o.transform();
    }

    test::GameSession session;
};

TEST_F(AudioManagerTest, WithSoundEffectsOffMakeSoundCreatesNothing) {
    Brawlmere::SaveRecord::Of(session.host()).sounds = false;
    auto& spot = Spot({1.0f, 2.0f});
    // Counted after the spot is created, so that only an object made by MakeSound() could change
    // the number.
    const size_t objects = session.host().objectCount();
    audio().MakeSound(audio().meleeCollisionSounds, &spot, Group::Collisions);
    EXPECT_EQ(session.host().objectCount(), objects);
    EXPECT_TRUE(audio().activeSoundsAudioSources.empty());
    EXPECT_EQ(audio().collisionsGroup->transform().childCount(), 0u);
}

TEST_F(AudioManagerTest, EffectsSitUnderTheirGroupWithTheirPlaceRoutePitchAndRisingPriority) {
    auto& spot = Spot({-3.0f, 1.5f});
    // The three arrays run in parallel: entry n of each describes the same group. Effect i uses
    // entry i % 4, so the sixth one (i = 5) belongs to Collisions.
    const Group groups[] = {Group::Destructions, Group::Collisions, Group::Weapons, Group::Gems};
    const engine::GameObject* holders[] = {audio().destructionsGroup.get(),
                                           audio().collisionsGroup.get(),
                                           audio().weaponsGroup.get(), audio().gemsGroup.get()};
    const engine::AudioMixerGroup* routes[] = {
        audio().mixerGroupDestructions.get(), audio().mixerGroupCollisions.get(),
        audio().mixerGroupWeapons.get(), audio().mixerGroupGems.get()};
    for (int i = 0; i < 10; ++i)
        audio().MakeSound(audio().meleeCollisionSounds, &spot, groups[i % 4]);

    // No frame runs between the calls and this check, so the demo fight can't add effects of its
    // own in the meantime.
    ASSERT_EQ(audio().activeSoundsAudioSources.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        engine::AudioSource* s = audio().activeSoundsAudioSources[static_cast<size_t>(i)].get();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->priority, i + 1) << "the tenth effect gets priority 10";
        EXPECT_EQ(s->transform().parent(), &holders[i % 4]->transform());
        EXPECT_EQ(s->outputAudioMixerGroup.get(), routes[i % 4]);
        EXPECT_EQ(s->transform().position(), spot.position());
        EXPECT_FLOAT_EQ(s->spatialBlend, 0.9f);
        // Each effect has its own pitch within this range, so tests that need the exact value read
        // it from the source.
        EXPECT_GE(s->pitch, 0.95f);
        EXPECT_LE(s->pitch, 1.15f);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->gameObject().name(), s->clip->name());
    }
    // Each effect removes itself once its clip has had its length of game time.
    float longest = 0.0f;
    for (const auto& clip : audio().meleeCollisionSounds)
        longest = std::max(longest, clip->length());
    // The demo fight behind the menu keeps making its own effects: these ten are the test's.
    const std::vector<engine::Handle<engine::AudioSource>> made(
        audio().activeSoundsAudioSources.begin(), audio().activeSoundsAudioSources.begin() + 10);
    session.Seconds(longest + 0.1);
    // A handle turns false once its object is destroyed. The handles were copied because the
    // manager may drop ended entries from its own list.
    for (const auto& s : made) EXPECT_FALSE(s) << "effect objects are gone";
}

TEST_F(AudioManagerTest, ASceneLoadStartsTheEffectListAfresh) {
    auto& spot = Spot({0.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        audio().MakeSound(audio().meleeCollisionSounds, &spot, Group::Weapons);
    ASSERT_EQ(audio().activeSoundsAudioSources.size(), 3u);
    auto& scenes = *session.host().Locate<Brawlmere::ManagerScene>();
    // The target must differ from the current scene, or the wait below would be over before
    // anything had loaded: from 5 it goes to 6, from anywhere else to 5.
    const int next = scenes.currentSceneIndex == 5 ? 6 : 5;
    scenes.LoadLevel(next);
    ASSERT_TRUE(session.RunUntil([&] { return scenes.currentSceneIndex == next; }));
    EXPECT_TRUE(audio().activeSoundsAudioSources.empty());
    audio().MakeSound(audio().meleeCollisionSounds, &Spot({0.0f, 0.0f}), Group::Weapons);
    EXPECT_EQ(audio().activeSoundsAudioSources.back()->priority, 1);
}

// A fight that runs for minutes makes effects by the thousand: those that ended leave the list,
// while the priority goes on counting every effect since the load.
TEST_F(AudioManagerTest, ALongFightKeepsOnlyTheEffectsThatStillPlay) {
    auto& spot = Spot({0.0f, 0.0f});
    float longest = 0.0f;
    for (const auto& clip : audio().meleeCollisionSounds)
        longest = std::max(longest, clip->length());
    // Makes 800 effects in total, 20 at a time, each batch ending before the next one starts.
    constexpr int kRounds = 40, kEach = 20;
    size_t most = 0, mostPlaying = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kEach; ++i)
            audio().MakeSound(audio().meleeCollisionSounds, &spot, Group::Collisions);
        // Looked at right after a batch is made, when the list is at its longest. It may still
        // hold ended entries, so the live handles are counted separately. With 20 playing, the
        // bound below allows 42 entries, far fewer than the 800 made.
        const auto& list = audio().activeSoundsAudioSources;
        most = std::max(most, list.size());
        mostPlaying = std::max(
            mostPlaying, static_cast<size_t>(std::count_if(list.begin(), list.end(),
                                                           [](const auto& s) { return bool(s); })));
        session.Seconds(longest + 0.1);  // all of them ended
    }
    // The demo behind the menu makes its own as well; the list grows with what plays at once,
    // not with the length of the fight.
    EXPECT_LE(most, 2 * mostPlaying + 2) << "ended effects are not hoarded";
    audio().MakeSound(audio().meleeCollisionSounds, &spot, Group::Collisions);
    const int priority = audio().activeSoundsAudioSources.back()->priority;
    audio().MakeSound(audio().meleeCollisionSounds, &spot, Group::Collisions);
    // Priority comes from a counter of its own and not from the size of the list, which shrinks as
    // ended effects are removed.
    EXPECT_EQ(audio().activeSoundsAudioSources.back()->priority, priority + 1);
    EXPECT_GT(priority, static_cast<int>(audio().activeSoundsAudioSources.size()) - 2);
}

struct PitchCase {
    const char* name;
    float gameplaySpeed;
    float timeScale;
    float pitch;
};

class PitchRule : public AudioManagerTest, public testing::WithParamInterface<PitchCase> {};

// The mixer pitch equals the time scale, except that it is 1 when the time scale matches the
// chosen gameplay speed. At gameplay speed 0.5, a scale of 0.5 therefore sounds normal, while at
// speed 1 a scale of 0.05 gives a pitch of 0.05.
TEST_P(PitchRule, EffectsFollowTheTimeScaleExceptAtTheNormalSpeed) {
    Brawlmere::SaveRecord::Of(session.host()).gameplaySpeed = GetParam().gameplaySpeed;
    session.host().time.timeScale = GetParam().timeScale;
    // The manager carries a changed time scale over to the mixer during a frame, so one has to run
    // before the value is read.
    session.Frames(1);
    EXPECT_FLOAT_EQ(Parameter(Brawlmere::GameMixer::kPitchOfSounds), GetParam().pitch);
    // Back at the normal speed the effects are at their own pitch again.
    session.host().time.timeScale = GetParam().gameplaySpeed;
    session.Frames(1);
    EXPECT_FLOAT_EQ(Parameter(Brawlmere::GameMixer::kPitchOfSounds), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, PitchRule,
                         testing::Values(PitchCase{"HalfSpeedPlayIsNormalPitch", 0.5f, 0.5f, 1.0f},
                                         PitchCase{"PauseIsPitchZero", 1.0f, 0.0f, 0.0f},
                                         PitchCase{"SlowMotionSlowsTheEffects", 1.0f, 0.05f, 0.05f},
                                         PitchCase{"FullSpeedWhilePlayingSlowStaysAtOne", 0.5f,
                                                   1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, ThePlaylistWrapsBothWaysAndNamesTheTrack) {
    const int last = static_cast<int>(audio().musicTracks.size()) - 1;
    ASSERT_EQ(last, 3);
    auto& data = Brawlmere::SaveRecord::Of(session.host());
    // Only the record is changed: the playlist steps from the index stored there, not from the
    // clip that is playing. With four tracks, next goes from 3 to 0 and previous from 0 back to 3.
    data.selectedMusicTrack = last;
    audio().PlayNextMusicTrack();
    EXPECT_EQ(data.selectedMusicTrack, 0);
    EXPECT_EQ(data.lastMusicTrackName, "Nighttime Escape");
    EXPECT_EQ(audio().audioSourceMusic->clip, audio().musicTracks[0]);
    EXPECT_TRUE(audio().audioSourceMusic->isPlaying());

    audio().PlayPreviousMusicTrack();
    EXPECT_EQ(data.selectedMusicTrack, last);
    EXPECT_EQ(data.lastMusicTrackName, audio().musicTracksNames[static_cast<size_t>(last)]);
    EXPECT_EQ(audio().audioSourceMusic->clip, audio().musicTracks[static_cast<size_t>(last)]);
    audio().PlayPreviousMusicTrack();
    EXPECT_EQ(data.selectedMusicTrack, last - 1);
}

// Music and effects differ here. Muting music changes only the mixer and keeps the setting at -7,
// but unmuting goes to 0 and doesn't return to that setting. Muting effects writes -80 to the
// setting as well, so the earlier volume is not kept, and unmuting writes 0 to both.
TEST_F(AudioManagerTest, MutingMusicLeavesTheSettingAndMutingSoundsStoresIt) {
    settings().musicVolume = -7.0f;
    audio().MuteMusic();
    EXPECT_FLOAT_EQ(Parameter(Brawlmere::GameMixer::kVolumeOfMusic), -80.0f);
    EXPECT_FLOAT_EQ(settings().musicVolume, -7.0f);
    audio().UnmuteMusic();
    EXPECT_FLOAT_EQ(Parameter(Brawlmere::GameMixer::kVolumeOfMusic), 0.0f);
    audio().SetMusicVolume(-12.0f);
    EXPECT_FLOAT_EQ(Parameter(Brawlmere::GameMixer::kVolumeOfMusic), -12.0f);
    EXPECT_FLOAT_EQ(settings().musicVolume, -12.0f);

    audio().MuteSounds();
    EXPECT_FLOAT_EQ(Parameter(Brawlmere::GameMixer::kVolumeOfSounds), -80.0f);
    EXPECT_FLOAT_EQ(settings().soundsVolume, -80.0f);
    audio().UnmuteSounds();
    EXPECT_FLOAT_EQ(Parameter(Brawlmere::GameMixer::kVolumeOfSounds), 0.0f);
    EXPECT_FLOAT_EQ(settings().soundsVolume, 0.0f);
}

TEST_F(AudioManagerTest, SlowMotionIsHeardAsALowerPitchOfTheEffects) {
    auto* service = session.host().GetService<engine::AudioService>();
    test::Samples heard;
    ASSERT_TRUE(service->SetRenderSink(
        [&](std::span<const int16_t> b) { heard.insert(heard.end(), b.begin(), b.end()); }));
    // The frequency is measured by counting zero crossings, so the music must be silent or it
    // would add crossings to those of the tone.
    audio().MuteMusic();
    // The tone lasts three seconds, long enough to keep sounding through both measurements.
    const engine::AudioClips tone{test::SineClip(800, 3.0, 0.2f)};
    audio().MakeSound(tone, &Spot({0.0f, 0.0f}), Group::Weapons);
    const float ownPitch = audio().activeSoundsAudioSources.back()->pitch;
    session.Frames(3);
    // Drops what was rendered while the sound was starting, so only the steady tone is measured.
    heard.clear();
    session.Frames(6);
    // The effect's own random pitch scales the tone: with 1.1 it would be heard at 880 Hz, and at
    // half speed at 440.
    EXPECT_NEAR(test::ZeroCrossingHz(heard, 0), 800.0 * ownPitch, 8.0);

    session.host().time.timeScale = 0.5f;  // a slow motion (the gameplay speed is 1)
    // Two frames let the new pitch reach the output before the buffer is emptied and measured
    // again.
    session.Frames(2);
    heard.clear();
    session.Frames(6);
    EXPECT_NEAR(test::ZeroCrossingHz(heard, 0), 400.0 * ownPitch, 4.0);
}

// The track is stored before the session starts, so this covers the choice made on the first
// frame, without any call to the playlist methods.
class AudioManagerWithTrack : public AudioManagerTest {
    void Prefill(engine::PreferenceStore& s) override { s.SetInt("Music Track", 2); }
};

TEST_F(AudioManagerWithTrack, TheFirstFramePlaysTheRecordsTrack) {
    EXPECT_EQ(audio().audioSourceMusic->clip, audio().musicTracks[2]);
    EXPECT_TRUE(audio().audioSourceMusic->isPlaying());
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).lastMusicTrackName,
              audio().musicTracksNames[2]);
}

class AudioManagerWithUnknownTrack : public AudioManagerTest {
    // The tracks are numbered 0 to 3, so 9 is out of range, as a preference file written with a
    // longer playlist might hold.
    void Prefill(engine::PreferenceStore& s) override { s.SetInt("Music Track", 9); }
};

TEST_F(AudioManagerWithUnknownTrack, ATrackThisBuildLacksFallsBackToTheFirst) {
    // The record itself is corrected to 0, not just the clip, so later steps through the playlist
    // start from a valid index.
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).selectedMusicTrack, 0);
    EXPECT_EQ(audio().audioSourceMusic->clip, audio().musicTracks[0]);
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).lastMusicTrackName, "Nighttime Escape");
}

}  // namespace
