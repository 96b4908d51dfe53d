#pragma once
// A shot that sticks (a thrown knife, an axe, a dart): its edge sticks into a limb it meets fast
// enough and rides on it, and falls out as litter after a while; thrown, it also sticks into the
// arena. A sticky grenade clings the same way and stays until it goes off.
#include "engine/audio/audio_clip.hpp"
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileSticking : public ProjectileKind {
public:
    engine::AudioClips impactSounds;
    bool hasStuck = false;
    // Seconds a stuck shot stays before it falls out (the fall-out time drawn as it woke).
    float stuckTimer = 7.0f;

    void Wake(Projectile& shot, float fallOut) override;
    bool Tick(Projectile& shot, float dt) override;
    bool Catch(Projectile& shot, Limb& limb, engine::Collider2D& own) override;
    void Struck(Projectile& shot, Limb& limb, engine::Collider2D& own) override;
    bool Land(Projectile& shot, engine::GameObject& other, engine::Collider2D& own) override;
    void Loosen(Projectile& shot) override;
    // A thrown sticky grenade's contact: its edge sticks into a limb it meets fast enough, with
    // no falling out, or holds it where it meets the arena.
    void Cling(Projectile& shot, engine::Collider2D& other, engine::Collider2D& own);

private:
    void StickInto(Projectile& shot, Limb& limb);
    void StickIntoArena(Projectile& shot, engine::Collider2D& own);
    void FallOut(Projectile& shot);
};

}  // namespace Brawlmere
