// A two-handed weapon is held in both hands: from the fight's first frame the free arm reaches for
// the weapon's grip instead of hanging loose, and its hand is on the grip when the other arm aims.
#include <gtest/gtest.h>

#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/content/weapon_table.hpp"
#include "game/props/armoury_fixture.hpp"
#include "game/props/item.hpp"
#include "game/props/weapon_templates.hpp"
#include "game/templates/template_registry.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::TemplateRegistry;

struct TwoHandedGrip : test::Armoury {
    // The weapons with their art's own points: the grip where the painted fore-end is.
    TwoHandedGrip() {
        Brawlmere::RegisterWeaponTemplates(TemplateRegistry::Game(), Brawlmere::WeaponFrameOf);
    }
    float Gap(const Character& c) const {
        const Brawlmere::Item* item = c.backArm->item.get();
        return (c.Part(BodyPart::FrontHand)->position() - item->grip->position()).Length();
    }
};

TEST_F(TwoHandedGrip, TheFreeHandHoldsTheGripFromTheStartAndWhileAiming) {
    for (const bool mirrored : {false, true}) {
        Character& c = Make({mirrored ? 3.0f : -3.0f, 0.0f});
        // As a fight's builder does: the weapon is given before the fighter's first frame.
        c.GiveItem(TemplateRegistry::Game().Find("Boomboster"));
        ASSERT_TRUE(c.backArm->item && c.backArm->item->isTwoHanded && c.backArm->item->grip);
        if (mirrored) c.TurnAround();
        Frames(20);
        EXPECT_FALSE(c.frontArm->isRelaxed) << "the free arm hangs loose, mirrored " << mirrored;
        EXPECT_TRUE(c.frontArm->isIKEnabled) << "mirrored " << mirrored;

        // Aiming far off stretches the aiming arm; the weapon is held short so the other hand
        // still reaches its grip.
        const engine::Vec2 far =
            c.backArm->upperArm->position() + engine::Vec2{mirrored ? -8.0f : 8.0f, 0.5f};
        c.backArm->AimAt({engine::NetValue(far.x), engine::NetValue(far.y)});
        for (int i = 0; i < 240 && c.backArm->isAiming; ++i) Frames(1);
        EXPECT_FALSE(c.backArm->isAiming);
        EXPECT_LT(Gap(c), 0.03f) << "aimed, mirrored " << mirrored;
    }
}

}  // namespace
