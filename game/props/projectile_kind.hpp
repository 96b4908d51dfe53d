#pragma once
// A kind of shot whose rules live in a component of its own on the projectile. The projectile
// calls every kind it carries at fixed points of its step and contact handling, in the order the
// shot builder added them, so what happens within a frame does not hang on component hook order.
#include "engine/core/component.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace Brawlmere {

class Character;
class Limb;
class Projectile;

class ProjectileKind : public engine::Component {
public:
    // At the end of the projectile's physics step, while it flies under physics.
    virtual void Steer(Projectile&, engine::Rigidbody2D&, const Character* /*owner*/) {}
    // While something stays inside one of the projectile's trigger areas.
    virtual void Stay(Projectile&, engine::Collider2D& /*other*/, const Character* /*owner*/) {}
    // A shot (not a thrown thing) wounds a limb that is no customization dummy, before the damage.
    virtual void Wound(Projectile&, Limb&) {}
    // A live limb enters one of the projectile's trigger areas.
    virtual void Touch(Projectile&, Limb&) {}
};

}  // namespace Brawlmere
