#pragma once
// Particles against the physics world: each step a particle's path is ray cast against the
// colliders on the layers of `collidesWith` (triggers are not solid to particles, and a particle
// born inside a collider flies out of it). A hit is reported, then the particle dies or bounces.
#include <cstdint>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Collider2D;
class Host;
class Physics2D;

enum class ParticleCollisionResponse { Kill, Bounce };

struct ParticleCollisionSettings {
    bool enabled = false;
    uint32_t collidesWith = 0xFFFFFFFFu;  // physics layers, one bit each
    ParticleCollisionResponse response = ParticleCollisionResponse::Bounce;
    float bounce = 0.5f;        // share of the speed into the surface sent back out
    float dampen = 0.0f;        // share of the speed along the surface lost
    float minKillSpeed = 0.0f;  // a bounced particle slower than this dies
};

// One particle meeting a collider, in world space.
struct ParticleCollision {
    Vec2 point;
    Vec2 normal;    // out of the surface
    Vec2 velocity;  // the particle's, just before the hit
    Handle<Collider2D> collider;
};

// Ray casts for one simulation step: queries see solid colliders only while it lives.
class ParticleCollisionQuery {
public:
    explicit ParticleCollisionQuery(Host& host);
    ~ParticleCollisionQuery();
    ParticleCollisionQuery(const ParticleCollisionQuery&) = delete;
    ParticleCollisionQuery& operator=(const ParticleCollisionQuery&) = delete;

    bool available() const { return physics_ != nullptr; }
    // The first collider on the path from `from` to `to` (world space) on the given layers.
    bool Cast(Vec2 from, Vec2 to, uint32_t layers, ParticleCollision& hit) const;

private:
    Physics2D* physics_;
    bool hitTriggers_ = true;
    bool startInColliders_ = true;
};

// The velocity after bouncing off a surface with the given normal.
Vec2 BounceVelocity(Vec2 velocity, Vec2 normal, const ParticleCollisionSettings& settings);

}  // namespace engine
