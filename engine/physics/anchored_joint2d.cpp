/*
 * Holds a joint's two anchors and turns them into the body-local points Box2D takes. The setters
 * store a value and call Recreate; ResolveAnchors settles the connected anchor once, notes that in
 * configured_, and keeps the result until the flag is cleared.
 */
#include "engine/physics/anchored_joint2d.hpp"

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {

// A world point in the frame of a body whose pose is its object's (position, rotation).
b2Vec2 LocalTo(const Transform& frame, Vec2 world) {
    // Undoes the translation, then the rotation. With the frame at (1, 0) turned 90 degrees, world
    // (1, 2) gives d = (0, 2) and comes out as (2, 0).
    const Vec2 d = world - frame.position();
    const float a = -frame.rotation() * kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

}  // namespace

void AnchoredJoint2D::SetAnchor(Vec2 anchor) {
    if (!IsFinite(anchor)) return;
    anchor_ = anchor;
    // An automatic connected anchor is derived from this one, so it has to be worked out again.
    configured_ = false;
    Recreate();
}

void AnchoredJoint2D::SetConnectedAnchor(Vec2 anchor) {
    if (!IsFinite(anchor)) return;
    connectedAnchor_ = anchor;
    // Otherwise ResolveAnchors could replace the point just given.
    autoConfigure_ = false;
    Recreate();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    if (value == autoConfigure_) return;
    autoConfigure_ = value;
    configured_ = false;
    Recreate();
}

void AnchoredJoint2D::ResolveAnchors(b2Body& own, b2Body& other, b2Vec2& localOwn,
                                     b2Vec2& localOther) {
    const auto* ownRb = reinterpret_cast<const Rigidbody2D*>(UserData(&own));
    const auto* otherRb = reinterpret_cast<const Rigidbody2D*>(UserData(&other));
    const Vec2 worldAnchor = WorldPoint(ownRb, anchor_);
    if (autoConfigure_ && !configured_)
        connectedAnchor_ =
            otherRb ? otherRb->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    configured_ = true;
    const Vec2 worldConnected = WorldPoint(otherRb, connectedAnchor_);
    // Frames from the transforms: a kinematic body may still be a step behind its own.
    localOwn =
        ownRb ? LocalTo(ownRb->transform(), worldAnchor) : own.GetLocalPoint(ToB2(worldAnchor));
    localOther = otherRb ? LocalTo(otherRb->transform(), worldConnected)
                         : other.GetLocalPoint(ToB2(worldConnected));
}

}  // namespace engine
