/*
 * Runs whole game sessions from prefilled preferences and reads the current scene index to see
 * which arena a fight was loaded in. Each test passes its stored choices to Begin, which starts
 * the session and waits for it to settle, and then asks NextFight for one fight after another.
 * Preferences have to be in place before the session starts, and a scene index is read only after
 * loading and fading have ended.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "support/game_session.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::ManagerContent;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;

// The whole game: which arena the player's fights are loaded in.
class ArenaChoiceTest : public ::testing::Test {
protected:
    void Begin(const std::function<void(engine::PreferenceStore&)>& fill) {
        session.Prefill([&](engine::PreferenceStore& s) {
            // Set before the test's own values, so a test can still override it.
            s.SetInt("result_gdpr", 1);
            fill(s);
        });
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerGameplay>() != nullptr; }));
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(session.RunUntil([&] {
            auto* s = session.host().Locate<Brawlmere::ManagerScene>();
            // The manager may not exist yet, and a finished load is not enough: scene 2 is also
            // waited out.
            return s && !s->isLoading && !s->isFadingToBlack && s->currentSceneIndex != 2;
        }));
    }
    // Loads the next player fight and tells where it is.
    int NextFight() {
        session.host().Locate<Brawlmere::ManagerGameplay>()->LoadNextRandomUnlockedArena();
        Settle();
        return session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex;
    }

    test::GameSession session;
};

TEST_F(ArenaChoiceTest, RandomFightsAreOnlyEverInOwnedArenas) {
    Begin([](engine::PreferenceStore& s) {
        s.SetInt("Saw Tutorial", 1);
        s.SetInt("Unlocked Desert", 1);
        s.SetInt("Unlocked Space", 1);
    });
    const ManagerContent* content = session.host().Locate<ManagerContent>();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->arenas.size(), 6u);
    std::set<int> seen;
    for (int fight = 0; fight < 10; ++fight) {
        const int index = NextFight();
        // Index 4 is allowed although no flag is stored for it: the first arena needs none.
        EXPECT_TRUE(index == 4 || index == 6 || index == 9) << index;
        seen.insert(index);
    }
    // If the three arenas are equally likely, ten draws all land in one of them about once in
    // 19683 runs.
    EXPECT_GE(seen.size(), 2u) << "the draw is random among the owned arenas";
}

TEST_F(ArenaChoiceTest, TheChosenArenaIsLoadedEveryTimeButTheTutorialUsesTheFirst) {
    Begin([](engine::PreferenceStore& s) {
        s.SetInt("Selected Battle Arena", 3);
        s.SetInt("Unlocked Cave", 1);
    });
    // No "Saw Tutorial" is stored here, so this starts the tutorial, which loads scene 4 despite
    // the stored choice.
    session.host().Locate<Brawlmere::ManagerGameplay>()->StartPlaying();
    ASSERT_TRUE(session.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial);
    Settle();
    EXPECT_EQ(session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex, 4);

    // Cleared by hand so that the stored choice counts. Arena 0 is scene 4, so arena 3 is scene 4
    // + 3 = 7.
    session.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial = false;
    for (int fight = 0; fight < 3; ++fight)
        EXPECT_EQ(NextFight(), 7) << "Cave, arena 3 of the catalogue";
}

TEST_F(ArenaChoiceTest, AChoiceOutsideTheCatalogueFallsBackToARandomOwnedArena) {
    test::LogCapture log;
    Begin([](engine::PreferenceStore& s) {
        s.SetInt("Saw Tutorial", 1);
        s.SetInt("Selected Battle Arena", 42);
        s.SetInt("Unlocked Sunset", 1);
    });
    for (int fight = 0; fight < 4; ++fight) {
        const int index = NextFight();
        EXPECT_TRUE(index == 4 || index == 8) << index;
    }
    size_t told = 0;
    // Development builds also log timings, which may happen to hold a 42.
    for (const auto& line : log.lines)
        told += line.text.find("arena 42 ") != std::string::npos ? 1 : 0;
    // The capture begins before the session does, so a fallback line logged during startup would
    // also raise the count above four.
    EXPECT_EQ(told, 4u) << "one line for each fallback";
}

}  // namespace
