#pragma once
// Builds a ragdoll's body tree from a body plan: one object a part with its rigid body, collider,
// hinge to the parent, picture, crack overlay and clothing slot. Bodies start kinematic (posed);
// the colliders of one ragdoll never touch each other.
#include <span>
#include <vector>

#include "engine/render/sprite.hpp"
#include "game/characters/body_plan.hpp"

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Brawlmere {

struct RagdollPart {
    engine::GameObject* object = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::Collider2D* collider = nullptr;
    engine::HingeJoint2D* joint = nullptr;  // none on the root part
    engine::SpriteRenderer* renderer = nullptr;
    engine::SpriteRenderer* cracks = nullptr;  // child "<name> Cracks"
    engine::SpriteRenderer* skin = nullptr;    // child "<skin slot> Skin", when the plan names one
    engine::SpriteRenderer* halo = nullptr;    // child "<name> Halo", behind the whole body
};

// Every halo draws behind every part of its ragdoll.
inline constexpr int kHaloSortingOrder = -2;

struct RagdollOptions {
    engine::Color tint = engine::Color::White();
    std::string_view limbTag = "Limb";
    std::string_view sortingLayer = "Default";
    bool halo = true;  // a light edge round the silhouette
    // A stronger edge, for figures that must stand out even in a cave or in space.
    bool brightHalo = false;
    engine::Color haloTint = engine::Color::White();
};

// Parts in the plan's order; the root part becomes a child of `parent`.
std::vector<RagdollPart> BuildRagdoll(engine::Transform& parent, std::span<const BodyPartSpec> plan,
                                      const RagdollOptions& options = {});

// The plain picture of a part (its outline filled), shared by every ragdoll that asks.
engine::Sprite PlainPartPicture(const BodyPartSpec& part);
// A few crack lines over the part's outline, drawn white to be tinted.
engine::Sprite CrackPicture(const BodyPartSpec& part);
// A soft white edge a few pixels round the part's outline, drawn to be tinted.
engine::Sprite HaloPicture(const BodyPartSpec& part, bool bright = false);

}  // namespace Brawlmere
