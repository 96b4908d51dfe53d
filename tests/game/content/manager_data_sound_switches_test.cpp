// The player's sound and music switches hold at every scene load, whatever the scene before did
// to the volumes.
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_mixer_group.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/game_mixer.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::ManagerAudio;
using Brawlmere::SaveDataBundle;

// Reads a parameter from the mixer behind the live audio manager. The starting value matches no
// expected volume, so a read that leaves it untouched cannot pass for a real one.
float Volume(test::GameSession& session, const char* parameter) {
    float volume = -1234.0f;
    EXPECT_TRUE(
        session.host().Locate<Brawlmere::ManagerAudio>()->mixerGroupSounds->audioMixer().GetFloat(
            parameter, &volume));
    return volume;
}

struct SwitchesCase {
    const char* name;
    bool sounds;
    bool music;
};

std::ostream& operator<<(std::ostream& out, const SwitchesCase& c) {
    return out << c.name;
}

class SoundSwitchesAtSceneLoad : public testing::TestWithParam<SwitchesCase> {};

// Three steps in a fixed order: the switches are saved, the live volumes are set against them, and
// a scene is loaded. Only a load that applies the saved switches again can bring the volumes back
// in line.
TEST_P(SoundSwitchesAtSceneLoad, TheRecordDecidesWhatTheNextSceneHears) {
    const SwitchesCase& c = GetParam();
    test::GameSession session;
    test::PrefillReturningPlayer(session);
    ASSERT_TRUE(session.Start(3));
    ASSERT_TRUE(test::PlayFirstFight(session, [&] {
        Brawlmere::SaveRecord::Of(session.host()).sounds = c.sounds;
        Brawlmere::SaveRecord::Of(session.host()).music = c.music;
    }));
    ManagerAudio& audio = *session.host().Locate<Brawlmere::ManagerAudio>();
    // The scene leaves the volumes the other way round (a broken gift gem mutes the music).
    c.sounds ? audio.MuteSounds() : audio.UnmuteSounds();
    c.music ? audio.MuteMusic() : audio.UnmuteMusic();

    // Loading the current scene again is enough, since the switches must hold at every load, not
    // just when the arena changes.
    session.host().Locate<Brawlmere::ManagerScene>()->LoadLevel(
        session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex);
    ASSERT_TRUE(test::WaitForNextFight(session));

    // A switch that is on reads 0 and one that is off reads -80. For OnlyMusic that means -80 for
    // sounds and 0 for music.
    EXPECT_FLOAT_EQ(Volume(session, Brawlmere::GameMixer::kVolumeOfSounds),
                    c.sounds ? 0.0f : -80.0f);
    EXPECT_FLOAT_EQ(Volume(session, Brawlmere::GameMixer::kVolumeOfMusic), c.music ? 0.0f : -80.0f);
    // Muting and unmuting act on the mixer alone and must not write back into the saved switches.
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).sounds, c.sounds)
        << "the switches themselves stay";
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).music, c.music);
}

INSTANTIATE_TEST_SUITE_P(ManagerData, SoundSwitchesAtSceneLoad,
                         testing::Values(SwitchesCase{"BothOn", true, true},
                                         SwitchesCase{"BothOff", false, false},
                                         SwitchesCase{"OnlyMusic", false, true},
                                         SwitchesCase{"OnlySounds", true, false}),
                         [](const testing::TestParamInfo<SwitchesCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
