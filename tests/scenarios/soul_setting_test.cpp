/*
 * Starts the game straight into a fight or the sandbox, moves on to a second arena and quits, once
 * for each mix of start mode and stale store. The opponent's soul is read from the live settings
 * after each arrival and from the preference file after the quit, so a failure shows at which
 * stage the saved "no soul" was lost. Each round builds its own session, so nothing carries over
 * between the four.
 */
#include <gtest/gtest.h>

#include "engine/platform/preference_store.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/settings/manager_settings.hpp"
#include "support/game_session.hpp"

namespace {

// Made for polling: a scene manager that does not exist yet or is still loading counts as not
// there, so it can be asked from the first frame on.
bool InArena(test::GameSession& session) {
    const auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
    return scene && !scene->isLoading &&
           scene->currentSceneIndex >= Brawlmere::BuildIndex::kFirstArena;
}

// A saved "no soul" opponent stays so when the command line starts the game (--play, --sandbox)
// before any demo fight, through the next fight and into the saved game, also when the store
// still remembers a "soul" from an old demo.
TEST(SoulSetting, ACommandLineStartKeepsTheSavedOpponentSoul) {
    for (const bool sandbox : {false, true})
        for (const bool staleMemory : {false, true}) {
            SCOPED_TRACE(testing::Message() << "sandbox " << sandbox << ", stale " << staleMemory);
            test::GameSession session;
            session.Prefill([&](engine::PreferenceStore& s) {
                s.SetInt("result_gdpr", 1);
                s.SetInt("Saw Tutorial", 1);
                s.SetInt("Opponent Has Soul", 0);
                if (staleMemory) s.SetInt("Remembered Soul Setting", 1);
            });
            session.Configure([&](Brawlmere::CommandLine& c) {
                c.play = !sandbox;
                c.sandbox = sandbox;
            });
            ASSERT_TRUE(session.Start(8));
            ASSERT_TRUE(session.RunUntil([&] { return InArena(session); }));
            EXPECT_FALSE(Brawlmere::ManagerSettings::Of(session.host()).opponentHasSoul()) << "the first fight";

            auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
            auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
            if (sandbox)
                gameplay->ExitSandbox();
            else
                gameplay->LoadNextRandomUnlockedArena();
            // Wait for the load to begin before waiting for an arena. The arena being left also
            // satisfies InArena, so the second wait alone could end at once and check the first
            // fight twice.
            ASSERT_TRUE(session.RunUntil([&] { return scene->isLoading; }));
            ASSERT_TRUE(session.RunUntil([&] { return InArena(session); }));
            EXPECT_FALSE(Brawlmere::ManagerSettings::Of(session.host()).opponentHasSoul()) << "the next fight";

            const auto prefs = session.prefsFile();
            session.Quit();
            // The fallback of 1 differs from the expected 0, so a key missing from the file fails
            // just as a stored 1 does.
            EXPECT_EQ(engine::PreferenceStore(prefs).GetInt("Opponent Has Soul", 1), 0);
        }
}

}  // namespace
