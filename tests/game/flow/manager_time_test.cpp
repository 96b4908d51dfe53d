/*
 * Checks how ManagerTime sets the host's time scale for slow motions, pauses and the player's
 * chosen speed. SetUp leaves the demo and waits for arena 4; each test then calls ManagerTime,
 * runs frames or seconds of real time and reads the scale. The fight's state matters too: a
 * decided fight or a defeated fighter makes 1 the normal scale in place of the chosen speed.
 */
#include <gtest/gtest.h>

#include "game/characters/limb.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::ManagerTime;

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.Prefill([](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
        });
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerTime>() != nullptr; }));
        session.host()
            .Locate<Brawlmere::ManagerGameplay>()
            ->StartPlaying();  // out of the demo: speed applies
        ASSERT_TRUE(session.RunUntil([&] {
            auto* s = session.host().Locate<Brawlmere::ManagerScene>();
            return !s->isLoading && s->currentSceneIndex == 4;
        }));
    }
    float scale() { return session.host().time.timeScale; }
    ManagerTime& time() { return *session.host().Locate<Brawlmere::ManagerTime>(); }

    test::GameSession session;
};

TEST_F(TimeTest, JumpSlowMotionFallsHoldsAndRecovers) {
    // The scale falls from 1 to 0.1 at 5 per second, which takes 0.9 / 5 = 0.18 s, and is then
    // held for 1 s, so the end comes at about 1.18 s. The checks at 0.15, 0.2, 1.1 and 1.3 s
    // enclose both points; a hold counted from the call would already be over at 1.1 s.
    time().EnableSlowMotion(true, 0.1f, 1.0f, 5.0f);
    session.Seconds(0.15);
    EXPECT_GT(scale(), 0.1f);
    session.Seconds(0.05);
    EXPECT_LE(scale(), 0.1f) << "about 0.18 s of real time from 1 to 0.1";
    session.Seconds(0.9);
    EXPECT_LE(scale(), 0.1f);
    session.Seconds(0.2);
    EXPECT_FALSE(time().isSlowMotionEnabled);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(TimeTest, DeathSlowMotionDropsInOneFrameAndADecidedFightEndsAtOne) {
    // The countdown to the next arena runs in game time, so it hardly moves during the slow motion
    // and no load disturbs the checks.
    session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena = true;
    time().CharacterDeathSlowMotion(nullptr);
    session.Frames(1);
    EXPECT_LE(scale(), 0.01f);
    session.Seconds(0.9);
    EXPECT_LE(scale(), 0.01f);
    session.Seconds(0.2);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(TimeTest, PauseHoldsTheSlowMotionAndResumeRestoresTheScale) {
    // A scale of 0.7 differs from both the paused 0 and the normal 1, so a resume that merely
    // reset the scale would be noticed.
    session.host().time.timeScale = 0.7f;
    time().Pause(true);
    EXPECT_EQ(scale(), 0.0f);
    time().EnableSlowMotion(true, 0.1f, 1.0f, 5.0f);
    session.Seconds(1.0);
    EXPECT_EQ(scale(), 0.0f) << "a slow motion waits while paused";
    time().Pause(false);
    EXPECT_EQ(scale(), 0.7f);
    EXPECT_TRUE(time().isSlowMotionEnabled);
}

// A second pause on top of the first (the pause menu over a broken gift gem) must not make the
// pause's own 0 the scale to go back to.
TEST_F(TimeTest, PausingAgainWhilePausedStillResumesToTheScaleFromBeforeTheFirstPause) {
    session.host().time.timeScale = 0.7f;
    time().Pause(true);
    session.host().Locate<Brawlmere::ManagerUserInterface>()->EnablePauseMenu();
    time().Pause(true);
    EXPECT_EQ(scale(), 0.0f);
    // Pauses are not counted: one resume undoes both calls.
    time().Pause(false);
    EXPECT_EQ(scale(), 0.7f);
    EXPECT_FALSE(time().isPaused);
}

TEST_F(TimeTest, GameplaySpeedIsTheNormalScaleOfPlay) {
    Brawlmere::SaveRecord::Of(session.host()).gameplaySpeed = 0.6f;
    time().ResetTimeScale();
    EXPECT_FLOAT_EQ(scale(), 0.6f);
    session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena = true;
    time().ResetTimeScale();
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(TimeTest, ADefeatedFighterMeansNormalSpeedAndTheManualSlowMotionIsLeftAlone) {
    Brawlmere::SaveRecord::Of(session.host()).gameplaySpeed = 0.6f;
    time().SwitchSlowMotion(true);
    time().ResetTimeScale();
    EXPECT_FLOAT_EQ(scale(), 0.1f) << "the player's slow motion stays";
    // A second call with the same argument switches the manual slow motion off again; left on, it
    // would keep the scale at 0.1 through the reset below.
    time().SwitchSlowMotion(true);

    auto& gameplay = *session.host().Locate<Brawlmere::ManagerGameplay>();
    ASSERT_TRUE(gameplay.rightCharacter);
    gameplay.rightCharacter->isDefeated = true;  // not yet decided: no soul has landed
    time().ResetTimeScale();
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(TimeTest, ABrokenGemStartsTheDeathSlowMotion) {
    auto& gameplay = *session.host().Locate<Brawlmere::ManagerGameplay>();
    // The fighter must be down to a single gem, so that breaking it ends the fight and the scale
    // returns to 1 at the end.
    ASSERT_TRUE(session.RunUntil(
        [&] { return gameplay.rightCharacter && gameplay.rightCharacter->gems.size() == 1; }));
    gameplay.rightCharacter->VitalLimb()->Damage({1000.0f});
    EXPECT_TRUE(time().isSlowMotionEnabled);
    session.Frames(1);
    EXPECT_LE(scale(), 0.01f);
    session.Seconds(1.1);
    EXPECT_FALSE(time().isSlowMotionEnabled);
    EXPECT_EQ(scale(), 1.0f) << "the fight is over: it ends at normal speed";
}

}  // namespace
