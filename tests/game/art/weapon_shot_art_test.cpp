// Shots whose harm reaches past their solid body are drawn out to where it reaches: a flame is
// as big as the heat that sets limbs on fire, an air blast as wide as the gust that pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/animation/animation_service.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/weapon_art.hpp"
#include "game/content/weapon_table.hpp"
#include "game/props/weapon_templates.hpp"
#include "game/templates/template_registry.hpp"
#include "support/sprite_pixels.hpp"

namespace {

// How far from its pivot the picture shows anything (pixels a sixth opaque or more).
float DrawnReach(const engine::Sprite& sprite) {
    const engine::Image pixels = test::SpritePixels(sprite);
    const engine::Rect local = sprite.localBounds();
    float reach = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.GetPixel(x, y).a >= 0.16f) {
                const engine::Vec2 p{local.x + (x + 0.5f) / sprite.pixelsPerUnit,
                                     local.y + local.height - (y + 0.5f) / sprite.pixelsPerUnit};
                reach = std::max(reach, p.Length());
            }
    return reach;
}

TEST(WeaponShotArt, FlamesAndAirAreDrawnAsFarAsTheyReach) {
    engine::Host host;
    host.AddService(std::make_unique<engine::Physics2D>());
    host.AddService(std::make_unique<engine::AnimationService>());
    auto& registry = Brawlmere::TemplateRegistry::Game();
    Brawlmere::RegisterWeaponTemplates(registry, Brawlmere::WeaponFrameOf);
    const struct {
        const char* weapon;
        const char* area;  // the trigger that carries the harm; "" for the shot's own
    } cases[] = {{"Flamepewer", "Heat"}, {"Blowshooher", ""}};
    for (const auto& c : cases) {
        engine::GameObject* shot =
            registry.Instantiate(host, Brawlmere::WeaponShotTemplate(c.weapon), {}, 0.0f);
        ASSERT_TRUE(shot) << c.weapon;
        engine::GameObject* holder = shot;
        if (*c.area) {
            engine::Transform* child = shot->transform().Find(c.area);
            ASSERT_TRUE(child) << c.weapon;
            holder = &child->gameObject();
        }
        const auto* area = holder->GetComponent<engine::CircleCollider2D>();
        const auto* sprite = shot->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(area && sprite && sprite->sprite.texture) << c.weapon;
        EXPECT_GE(DrawnReach(sprite->sprite), 0.6f * area->radius())
            << c.weapon << "'s shot is drawn as a dot inside what it does";
    }
}

}  // namespace
