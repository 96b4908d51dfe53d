/*
 * Makes the arena's ground: a tagged root object at the ground line, with the painted strip as its
 * child. It adds no collider; BuildScreenBoundaries puts one on the returned root.
 */
#include "game/scenes/arena_floor.hpp"

#include "engine/core/host.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/backdrop_art.hpp"

namespace Brawlmere {

engine::GameObject& BuildArenaFloor(engine::Host& host, const BackdropArt& art) {
    engine::GameObject& floor = host.CreateObject("Solid Surface");
    floor.SetTag("Arena");
    floor.transform().SetPosition({0.0f, kGroundTop});

    engine::GameObject& ground = host.CreateObject("Ground", &floor.transform());
    auto& sprite = ground.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::FromImage(
        PaintGroundStrip(art), static_cast<float>(kBackdropPixelsPerUnit), {0.5f, 1.0f});
    sprite.sortingLayerName = "Background";
    sprite.sortingOrder = 10;
    // One image pixel up, so the strip's top edge just overlaps the ground line.
    ground.transform().SetLocalPosition({0.0f, 1.0f / kBackdropPixelsPerUnit});
    return floor;
}

}  // namespace Brawlmere
