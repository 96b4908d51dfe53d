/*
 * Each frame, turns the object's up axis towards its body's velocity; below minVelocity the last
 * rotation is kept, so a nearly still object does not twitch about.
 */
#include "game/props/look_along_velocity.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace Brawlmere {

void LookAlongVelocity::Awake() {
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody2D>();
}

void LookAlongVelocity::Update() {
    if (!rigidbody) return;
    const engine::Vec2 v = rigidbody->velocity();
    if (v.Length() < minVelocity) return;
    // The signed angle from up to the velocity.
    transform().SetRotation(std::atan2(-v.x, v.y) * engine::kRad2Deg);
}

}  // namespace Brawlmere
