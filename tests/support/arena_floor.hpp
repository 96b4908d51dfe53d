#pragma once
// The arena floor the fighter tests stand on: "Solid Surface", its top at y = 0, with the
// fighters' physics layers in place.
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "game/characters/character_layers.hpp"
#include "game/flow/screen_boundaries.hpp"

namespace test {

inline engine::BoxCollider2D& MakeArenaFloor(engine::Host& host, engine::Physics2D& physics) {
    host.time.fixedDeltaTime = 1.0f / 60.0f;
    Brawlmere::EnsureCharacterLayers(physics);
    auto& floor = host.CreateObject("Solid Surface");
    floor.SetTag("Arena");
    floor.SetLayer(Brawlmere::kArenaLayer);
    floor.transform().SetPosition({0.0f, -0.5f});
    auto& collider = floor.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({40.0f, 1.0f});
    return collider;
}

}  // namespace test
