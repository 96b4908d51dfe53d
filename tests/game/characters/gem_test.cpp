#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/characters/gem.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/soul.hpp"
#include "game/content/ui_gameplay.hpp"
#include "game/flow/manager_gameplay.hpp"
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
        TemplateRegistry::Game().Register("UIJumps", [](auto&) {});
    }
    void TearDown() override { TemplateRegistry::Game().Unregister("UIJumps"); }
    test::GameSession session;
};

TEST_F(GemControls, AWonFightChargesTheGemTheNextFightShowsItsControlsAndALossEmptiesIt) {
    test::PrefillReturningPlayer(session);
    ASSERT_TRUE(session.Start(21));
    ASSERT_TRUE(test::PlayFirstFight(session));
    ASSERT_NE(Gem::instance, nullptr) << "the player carries the chosen gem";
    EXPECT_EQ(Gem::currentEnergy, 0.0f);
    EXPECT_FALSE(Gem::instantiatedInterface);

    session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter->VitalLimb()->Damage(
        {1000.0f});
    EXPECT_EQ(Gem::currentEnergy, 1.0f);
    ASSERT_TRUE(session.RunUntil([] { return Gem::instance->start; }))
        << "a soul's arrival starts the fill";
    const float before = Brawlmere::UIGameplay::instance->gemFill->fillAmount;
    session.Seconds(0.5);
    EXPECT_GT(Brawlmere::UIGameplay::instance->gemFill->fillAmount, before);

    ASSERT_TRUE(test::WaitForNextFight(session));
    ASSERT_TRUE(Gem::instantiatedInterface) << "full at the scene's start: the controls show";
    EXPECT_EQ(Gem::instantiatedInterface->transform().parent(),
              &Brawlmere::UIGameplay::instance->transform());

    session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter->VitalLimb()->Damage(
        {1000.0f});
    EXPECT_EQ(Gem::currentEnergy, 0.0f);
    session.Frames(1);
    EXPECT_FALSE(Gem::instantiatedInterface) << "the next gem destruction takes them away";
}

}  // namespace
