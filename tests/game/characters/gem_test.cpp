/*
 * Plays whole fights in a game session to follow the gem's charge from one fight to the next.
 * Breaking the opponent's vital limb fills the charge, a full charge shows the gem's controls when
 * the next fight starts, and breaking the player's own vital limb empties it. The charge is a
 * service of the host, so it outlasts a scene but not the game.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/characters/gem.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/soul.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/templates/template_registry.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::Gem;
using Brawlmere::ManagerGameplay;
using Brawlmere::TemplateRegistry;

// Stands in for the jump gem's controls, which are the player-control work's.
class GemControls : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty builder is enough, because the test looks only at whether the controls exist
        // and where they hang.
        TemplateRegistry::Game().Register("UIJumps", [](auto&) {});
    }
    // The registry is shared by the whole process, so the entry is removed before other tests can
    // see it.
    void TearDown() override { TemplateRegistry::Game().Unregister("UIJumps"); }
    test::GameSession session;
};

TEST_F(GemControls, AWonFightChargesTheGemTheNextFightShowsItsControlsAndALossEmptiesIt) {
    test::PrefillReturningPlayer(session);
    ASSERT_TRUE(session.Start(21));
    ASSERT_TRUE(test::PlayFirstFight(session));
    // Looks the gem up on every call, since the next fight brings a new one and a kept pointer
    // would go stale.
    const auto gem = [&] { return session.host().Locate<Gem>(); };
    const auto& charge = *session.host().GetService<Brawlmere::GemCharge>();
    ASSERT_NE(gem(), nullptr) << "the player carries the chosen gem";
    EXPECT_EQ(charge.energy, 0.0f);
    EXPECT_FALSE(charge.shownControls);

    session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter->VitalLimb()->Damage(
        {1000.0f});
    // The energy is full at once, while the picture on screen waits for a soul to arrive and then
    // fills over time.
    EXPECT_EQ(charge.energy, 1.0f);
    ASSERT_TRUE(session.RunUntil([&] { return gem()->start; }))
        << "a soul's arrival starts the fill";
    const float before = session.host().Locate<Brawlmere::UIGameplay>()->gemFill->fillAmount;
    session.Seconds(0.5);
    EXPECT_GT(session.host().Locate<Brawlmere::UIGameplay>()->gemFill->fillAmount, before);

    ASSERT_TRUE(test::WaitForNextFight(session));
    ASSERT_TRUE(charge.shownControls) << "full at the scene's start: the controls show";
    EXPECT_EQ(charge.shownControls->transform().parent(),
              &session.host().Locate<Brawlmere::UIGameplay>()->transform());

    session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter->VitalLimb()->Damage(
        {1000.0f});
    EXPECT_EQ(charge.energy, 0.0f);
    session.Frames(1);
    EXPECT_FALSE(charge.shownControls) << "the next gem destruction takes them away";
}

// The charge lasts one run of the game: a game built next on a fresh host starts empty, with
// nothing reset by hand in between.
TEST(GemCharge, AChargeWonInOneGameIsNotTheNextGames) {
    // The first pass ends with a full charge, so the second would start at 1 if the charge were
    // kept outside the host.
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        test::GameSession session;
        test::PrefillReturningPlayer(session);
        ASSERT_TRUE(session.Start(21));
        ASSERT_TRUE(test::PlayFirstFight(session));
        const auto& charge = *session.host().GetService<Brawlmere::GemCharge>();
        EXPECT_EQ(charge.energy, 0.0f);
        session.host().Locate<ManagerGameplay>()->rightCharacter->VitalLimb()->Damage({1000.0f});
        EXPECT_EQ(charge.energy, 1.0f);
    }
}

}  // namespace
