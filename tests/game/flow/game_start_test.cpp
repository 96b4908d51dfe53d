// What the command line asks of a game's start belongs to that game: a later game in the same
// process, on a fresh host, starts as if the earlier one never ran, with nothing reset by hand.
#include <gtest/gtest.h>

#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "support/game_session.hpp"

namespace {

constexpr uint32_t kSeed = 77;

void AnswerConsent(test::GameSession& session) {
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
}

// The arena the demo of a returning player's game opens with.
int FirstDemoArena(test::GameSession& session) {
    const bool reached = session.RunUntil([&] {
        const auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
        return scene && !scene->isLoading &&
               scene->currentSceneIndex >= Brawlmere::BuildIndex::kFirstArena;
    });
    return reached ? Brawlmere::CurrentSceneIndex(session.host()) : -1;
}

TEST(GameStart, AnArenaAskedForAndNeverReachedStaysWithItsGame) {
    int chosenByTheSeed = -1;
    {
        test::GameSession plain;
        AnswerConsent(plain);
        ASSERT_TRUE(plain.Start(kSeed));
        chosenByTheSeed = FirstDemoArena(plain);
        ASSERT_GE(chosenByTheSeed, Brawlmere::BuildIndex::kFirstArena);
    }
    {
        // A new player: the consent screen comes first, so the demo never begins here.
        test::GameSession asked;
        const int other = chosenByTheSeed == 6 ? 7 : 6;
        asked.Configure([other](Brawlmere::CommandLine& options) {
            options.scene = other;
            options.play = true;
        });
        ASSERT_TRUE(asked.Start(kSeed));
        asked.Seconds(1.0);
        EXPECT_EQ(asked.host().Locate<Brawlmere::ManagerGameplay>(), nullptr);
    }
    test::GameSession again;
    AnswerConsent(again);
    ASSERT_TRUE(again.Start(kSeed));
    EXPECT_EQ(FirstDemoArena(again), chosenByTheSeed);
    const auto* gameplay = again.host().Locate<Brawlmere::ManagerGameplay>();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_TRUE(gameplay->isDemo) << "the earlier game's --play is not pressed here";
}

TEST(GameStart, TheArenaAskedForOpensTheDemo) {
    test::GameSession session;
    AnswerConsent(session);
    session.Configure([](Brawlmere::CommandLine& options) { options.scene = 8; });
    ASSERT_TRUE(session.Start(kSeed));
    EXPECT_EQ(FirstDemoArena(session), 8);
}

}  // namespace
