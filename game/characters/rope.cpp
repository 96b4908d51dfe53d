/*
 * Draws a rope between two jointed bodies by stretching and turning one sprite. Start hangs the
 * far end on the joint's other body, and LateUpdate then spans the gap each frame, after the
 * frame's Update calls have run. Without a far end or a connected body nothing is stretched.
 */
#include "game/characters/rope.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_data.hpp"

namespace Brawlmere {

void Rope::Awake() {
    t = &transform();
    sr = GetComponent<engine::SpriteRenderer>();
    for (engine::Transform* child : t->children())
        if (child->gameObject().name() == kRopeEndName) ropeEnd = child;
    character = gameObject().GetComponentInParent<Character>();
    if (character && character->gem)
        aiGemSr = character->gem->gameObject().GetComponent<engine::SpriteRenderer>();
}

void Rope::Start() {
    t->SetLocalPosition({0.0f, 0.0f});
    engine::Rigidbody2D* other = joint ? joint->connectedBody() : nullptr;
    if (!ropeEnd || !other) return;
    // The far end rides on the other body, so the rope spans the gap once the joint lets go.
    ropeEnd->SetParent(&other->transform(), false);
    // The connected anchor is in the other body's space, so it serves as the local position once
    // the end is its child.
    ropeEnd->SetLocalPosition(joint->connectedAnchor());
    ropeEndParent = &other->gameObject();
}

void Rope::Update() {
    if (ropeEndParent) gameObject().SetActive(ropeEndParent->activeSelf());
}

void Rope::LateUpdate() {
    // Colouring happens once, at the first LateUpdate rather than in Awake. If neither source
    // applies, the sprite keeps its own colour.
    if (!coloredRopes && sr) {
        coloredRopes = true;
        if (character && character->isPlayer)
            sr->color = ManagerData::Of(host()).color();
        else if (aiGemSr)
            sr->color = aiGemSr->color;
    }
    if (!ropeEnd || !ropeEndParent || !sr) return;
    const engine::Vec2 start = t->position();
    const engine::Vec2 gap = ropeEnd->position() - start;
    // The length is squared, so the rope hides while the ends are within 0.1 units, as on an
    // intact joint.
    if (gap.SqrLength() <= 0.01f) {
        sr->SetEnabled(false);
        return;
    }
    sr->SetEnabled(true);
    const float parentScale = t->parent() ? t->parent()->lossyScale().y : 1.0f;
    const engine::Vec2 scale = t->localScale();
    // The parent's scale is divided out: a gap of 3 under a parent scaled 1.5 needs a local scale
    // of 2.
    if (parentScale != 0.0f) t->SetLocalScale({scale.x, gap.Length() / parentScale});
    // The sprite's length runs along its y axis, hence the quarter turn: a gap straight up gives
    // 90 degrees, and so a rotation of 0.
    t->SetRotation(std::atan2(gap.y, gap.x) * engine::kRad2Deg - 90.0f);
}

}  // namespace Brawlmere
