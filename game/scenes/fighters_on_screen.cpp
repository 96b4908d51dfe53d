/*
 * Joins the world bounds of the sprites on each fighter's active limbs into one box and turns that
 * box into a screen rectangle. FightersOnScreen takes the left character and then the right,
 * AddDrawn walks down from each limb, and Grow merges what it finds. The box and its `any` flag go
 * by reference through the whole walk, so they start afresh for each fighter.
 */
#include "game/scenes/fighters_on_screen.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/item.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

namespace {

// The first rectangle replaces the box, so its starting value never counts. After that {0, 0, 2,
// 2} and {1, 1, 3, 1} give {0, 0, 4, 2}.
void Grow(engine::Rect& box, bool& any, const engine::Rect& r) {
    if (!any) {
        box = r;
        any = true;
        return;
    }
    const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
    const float x1 = std::max(box.x + box.width, r.x + r.width);
    const float y1 = std::max(box.y + box.height, r.y + r.height);
    box = {x0, y0, x1 - x0, y1 - y0};
}

// The limb's own picture and what it wears; a held or holstered item, or a shot that sticks in
// the limb, is not the fighter.
void AddDrawn(const engine::GameObject& o, engine::Rect& box, bool& any) {
    // Returning here also leaves out everything that hangs below the object.
    if (!o.activeInHierarchy() || o.CompareTag(kItemTag) || o.GetComponent<Item>() ||
        o.GetComponent<Projectile>())
        return;
    if (const auto* renderer = o.GetComponent<engine::SpriteRenderer>()) {
        engine::Rect r;
        if (renderer->enabled() && renderer->GetWorldBounds(r)) Grow(box, any, r);
    }
    // Another limb counts for itself, and a broken one not at all.
    for (const engine::Transform* child : o.transform().children())
        if (!child->gameObject().GetComponent<Limb>()) AddDrawn(child->gameObject(), box, any);
}

}  // namespace

std::vector<FighterOnScreen> FightersOnScreen(const engine::Host& host) {
    std::vector<FighterOnScreen> out;
    const auto* gameplay = host.Locate<ManagerGameplay>();
    const engine::Camera* camera = engine::Camera::main(host);
    if (!gameplay || !camera) return out;
    for (const auto& [side, character] :
         {std::pair{FighterSide::Left, gameplay->leftCharacter.get()},
          std::pair{FighterSide::Right, gameplay->rightCharacter.get()}}) {
        if (!character || !character->isActiveAndEnabled()) continue;
        engine::Rect world;
        bool any = false;
        for (const Limb* limb : character->activeLimbs)
            if (limb) AddDrawn(limb->gameObject(), world, any);
        // With no visible sprite there is no box to convert, so the fighter gets no entry.
        if (!any) continue;
        const engine::Vec2 a = camera->WorldToScreenPoint({world.x, world.y});
        const engine::Vec2 b =
            camera->WorldToScreenPoint({world.x + world.width, world.y + world.height});
        // The smaller corner and the absolute differences keep the size from going negative,
        // whichever way the two points land.
        out.push_back(
            {side,
             {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}});
    }
    return out;
}

}  // namespace Brawlmere
