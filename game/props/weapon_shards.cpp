/*
 * Prepares the pieces a glass weapon breaks into. AddWeaponShards cuts the weapon's area into a
 * grid of 3 by 2, makes an inactive child of the root for each cell with its own body, collider
 * and part of the picture, and then adds the Disassembler that carries the breaking sounds and the
 * weapon's name. The caller gets that Disassembler back to adjust further.
 */
#include "game/props/weapon_shards.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/props/disassembler.hpp"

namespace Brawlmere {

namespace {

// Glass breaks into a few long splinters along the body and two across it.
constexpr int kColumns = 3;
constexpr int kRows = 2;
constexpr float kGlassDensity = 0.6f;

}  // namespace

Disassembler& AddWeaponShards(engine::GameObject& root, const engine::SpriteRenderer& whole,
                              engine::Vec2 size, engine::Vec2 centre, std::string_view weapon,
                              const engine::AudioClips& sounds) {
    const engine::Sprite& picture = whole.sprite;
    // The picture's own bounds win over the given size and centre, which serve only when there is
    // no valid sprite. Either way the area is taken as lying in the root's local space.
    const bool painted = picture.valid();
    const engine::Rect area =
        painted ? picture.localBounds()
                : engine::Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    // An area of 0.6 by 0.2 gives cells of 0.2 by 0.1.
    const float w = area.width / kColumns;
    const float h = area.height / kRows;
    int n = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            engine::GameObject& shard =
                root.host().CreateObject("Shard " + std::to_string(n++), &root.transform());
            shard.SetLayer(kGarbageLayer);
            // The half puts the shard in the middle of its cell: with cells 0.2 wide, column 0
            // sits 0.1 from the left edge.
            shard.transform().SetLocalPosition({area.x + (static_cast<float>(column) + 0.5f) * w,
                                                area.y + (static_cast<float>(row) + 0.5f) * h});
            auto& body = shard.AddComponent<engine::Rigidbody2D>();
            body.SetAngularDrag(0.5f);
            body.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
            auto& collider = shard.AddComponent<engine::CircleCollider2D>();
            // Nine tenths of the cell's shorter side across, so neighbours start apart instead of
            // pushing each other away: a cell of 0.2 by 0.1 gives a radius of 0.045. The floor of
            // 0.01 keeps a tiny weapon's circles from vanishing.
            collider.SetRadius(std::max(0.01f, std::min(w, h) * 0.45f));
            collider.SetDensity(kGlassDensity);
            auto& sprite = shard.AddComponent<engine::SpriteRenderer>();
            sprite.sortingLayerName = whole.sortingLayerName;
            sprite.sortingOrder = whole.sortingOrder;
            sprite.color = whole.color;
            sprite.minScreenFraction = whole.minScreenFraction * 0.5f;
            if (painted) {
                // A copy of the sprite with its rectangle narrowed to this cell. Rows and columns
                // run the same way as in the positions above, so together the pieces show the
                // whole picture.
                engine::Sprite piece = picture;
                const float pw = picture.rect.width / kColumns;
                const float ph = picture.rect.height / kRows;
                piece.rect = {picture.rect.x + static_cast<float>(column) * pw,
                              picture.rect.y + static_cast<float>(row) * ph, pw, ph};
                // The object stands at the cell's centre, so the piece must be drawn about its own
                // centre, whatever the whole's pivot was.
                piece.pivot = {0.5f, 0.5f};
                sprite.sprite = piece;
            }
            // The shards stay out of sight and out of the physics while the weapon is whole.
            shard.SetActive(false);
        }
    auto& disassembler = root.AddComponent<Disassembler>();
    disassembler.ignoreFirstCollision = true;
    disassembler.destructionSounds = sounds;
    disassembler.itemName = std::string(weapon);
    return disassembler;
}

}  // namespace Brawlmere
