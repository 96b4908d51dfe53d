#pragma once
// Two fighters from the game's "Character" template facing each other on the arena floor, with
// the physics and animation the ragdolls need, and a plain weapon to hand them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/physics2d.hpp"
#include "game/characters/character.hpp"
#include "game/props/item.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"

namespace test {

struct FightersOnAFloor : ::testing::Test {
    static constexpr engine::Vec2 kLeftSpot{-1.5f, 0.0f};
    static constexpr engine::Vec2 kRightSpot{1.5f, 0.0f};

    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::AnimationService& animation =
        host.AddService(std::make_unique<engine::AnimationService>());
    // "Test Gun": a plain single-shot weapon without a projectile, so a shot only ends the aim.
    Brawlmere::TemplateRegistry items;
    Brawlmere::Character* left = nullptr;
    Brawlmere::Character* right = nullptr;

    FightersOnAFloor() {
        MakeArenaFloor(host, physics);
        items.Register("Test Gun", [](engine::GameObject& root) {
            root.AddComponent<Brawlmere::Item>().isWeapon = true;
        });
    }
    // The fighters come after whatever the test's own fixture sets up first.
    void MakeFighters() {
        left = Make(kLeftSpot);
        right = Make(kRightSpot);
    }
    Brawlmere::Character* Make(engine::Vec2 at) {
        engine::GameObject* o =
            Brawlmere::TemplateRegistry::Game().Instantiate(host, "Character", at, 0.0f);
        return o ? o->GetComponent<Brawlmere::Character>() : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
};

}  // namespace test
