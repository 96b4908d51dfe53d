#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/weapon_kinds.hpp"
#include "game/props/item.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::ManagerContent;

// The screens' throwing group is the item's own flag: every weapon template built in the game
// holds an item that is throwable exactly when the screens call the weapon throwing.
TEST(WeaponKinds, ThrowingIsTheFlagOfTheItemEachWeaponTemplateBuilds) {
    test::GameSession session;
    test::PrefillReturningPlayer(session);
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(
        session.RunUntil([&] { return session.host().Locate<ManagerContent>() != nullptr; }));
    session.Frames(2);
    int thrown = 0, built = 0;
    for (const auto& record : session.host().Locate<ManagerContent>()->items) {
        if (!record->prefab) continue;
        engine::GameObject& copy = record->prefab->Instantiate(session.host());
        const auto* item = copy.GetComponent<Brawlmere::Item>();
        ASSERT_NE(item, nullptr) << record->unlockName;
        EXPECT_EQ(Brawlmere::IsThrowableWeapon(*record), item->isThrowable) << record->unlockName;
        thrown += item->isThrowable ? 1 : 0;
        ++built;
        session.host().Destroy(copy);
    }
    EXPECT_GT(built, 20);
    EXPECT_GT(thrown, 5) << "the throwing tab has weapons to show";
}

}  // namespace
