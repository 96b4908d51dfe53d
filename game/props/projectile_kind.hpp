#pragma once
// A kind of shot whose rules live in a component of its own on the projectile. The projectile
// calls every kind it carries at fixed points of its step and contact handling, in the order the
// shot builder added them, so what happens within a frame does not hang on component hook order.
// A hook that answers true ends the projectile's handling at that point.
#include "engine/core/component.hpp"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Brawlmere {

class Character;
class Limb;
class Projectile;

class ProjectileKind : public engine::Component {
public:
    // As the projectile wakes, with the fall-out time every shot draws then.
    virtual void Wake(Projectile&, float /*fallOut*/) {}
    // As it starts, before it turns along its flight.
    virtual void Launch(Projectile&, engine::Rigidbody2D* /*body*/) {}
    // False for a still area (an air blast): none of a flight's steps and timers are its.
    virtual bool Flies() const { return true; }
    // At the end of the projectile's physics step, while it flies under physics.
    virtual void Steer(Projectile&, engine::Rigidbody2D&, const Character* /*owner*/) {}
    // Each frame while it flies: true when the shot is gone and its frame ends.
    virtual bool Tick(Projectile&, float /*dt*/) { return false; }
    // Its body is a trigger: solid contacts are none of its business.
    virtual bool IgnoresContacts() const { return false; }
    // A melee weapon has parried it: turned back, with the sparks and the clash sound.
    virtual void Parried(Projectile&) {}
    // A solid contact no parry took: true when the kind has dealt with it.
    virtual bool Contact(Projectile&, engine::Collider2D& /*other*/, engine::Collider2D& /*own*/) {
        return false;
    }
    // A thrown thing meets a limb: true when the kind takes the hit (no plain wound and push).
    virtual bool Catch(Projectile&, Limb&, engine::Collider2D& /*own*/) { return false; }
    // A shot (not a thrown thing) wounds a limb that is no customization dummy, before the damage.
    virtual void Wound(Projectile&, Limb&) {}
    // A shot has wounded and pushed a limb.
    virtual void Struck(Projectile&, Limb&, engine::Collider2D& /*own*/) {}
    // A contact has been dealt with and a bullet's flight would end: true when it does not.
    virtual bool Land(Projectile&, engine::GameObject& /*other*/, engine::Collider2D& /*own*/) {
        return false;
    }
    // A shot meets this thrown thing in flight: true when the kind has dealt with it.
    virtual bool Knocked(Projectile&) { return false; }
    // Something enters one of the projectile's trigger areas: true when the kind has dealt with it.
    virtual bool Enter(Projectile&, engine::Collider2D& /*other*/) { return false; }
    // A live limb enters one of the projectile's trigger areas.
    virtual void Touch(Projectile&, Limb&) {}
    // While something stays inside one of the projectile's trigger areas.
    virtual void Stay(Projectile&, engine::Collider2D& /*other*/, const Character* /*owner*/) {}
    // Something leaves one of the projectile's trigger areas.
    virtual void Leave(Projectile&, engine::Collider2D& /*other*/) {}
    // The limb it was stuck in broke and let it go.
    virtual void Loosen(Projectile&) {}
    // It stays in the world when it leaves the view.
    virtual bool StaysOutOfView() const { return false; }
    // The projectile is being destroyed.
    virtual void Gone(Projectile&) {}
};

}  // namespace Brawlmere
