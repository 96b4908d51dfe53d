/*
 * Casts particle paths against the physics world and computes the velocity after a hit. The query
 * object switches two flags on the shared Physics2D and restores them on destruction, so other
 * queries made during its lifetime see the changed flags too. Without a physics service it does
 * nothing and Cast reports no hit.
 */
#include "engine/render/particle_collision.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/physics/physics2d.hpp"

namespace engine {

ParticleCollisionQuery::ParticleCollisionQuery(Host& host)
    : physics_(host.GetService<Physics2D>()) {
    if (!physics_) return;
    hitTriggers_ = physics_->queriesHitTriggers;
    startInColliders_ = physics_->queriesStartInColliders;
    physics_->queriesHitTriggers = false;
    physics_->queriesStartInColliders = false;
}

ParticleCollisionQuery::~ParticleCollisionQuery() {
    if (!physics_) return;
    physics_->queriesHitTriggers = hitTriggers_;
    physics_->queriesStartInColliders = startInColliders_;
}

bool ParticleCollisionQuery::Cast(Vec2 from, Vec2 to, uint32_t layers,
                                  ParticleCollision& hit) const {
    if (!physics_ || layers == 0) return false;
    const Vec2 path = to - from;
    const float length = path.Length();
    // Written as a negation so that a NaN length is rejected along with paths too short to
    // normalise.
    if (!(length > 1e-6f)) return false;
    const RaycastHit2D ray = physics_->Raycast(from, path / length, length, layers);
    if (!ray) return false;
    // Cast leaves hit.velocity alone, and a miss leaves the whole struct unchanged.
    hit.point = ray.point;
    hit.normal = ray.normal;
    hit.collider = ray.collider;
    return true;
}

// Expects a unit normal. Velocity (3, -4) on normal (0, 1) with bounce 0.5 and dampen 0.25 splits
// into along (3, 0) and normalPart (0, -4), giving (2.25, 2). A particle already leaving keeps its
// normalPart, since the factor -1 cancels the subtraction.
Vec2 BounceVelocity(Vec2 velocity, Vec2 normal, const ParticleCollisionSettings& settings) {
    const float into = Vec2::Dot(velocity, normal);
    const Vec2 normalPart = normal * into;
    const Vec2 along = velocity - normalPart;
    const float keepAlong = 1.0f - std::clamp(settings.dampen, 0.0f, 1.0f);
    const float bounce = std::max(0.0f, settings.bounce);
    // Only the part moving into the surface turns round.
    return along * keepAlong - normalPart * (into < 0.0f ? bounce : -1.0f);
}

}  // namespace engine
