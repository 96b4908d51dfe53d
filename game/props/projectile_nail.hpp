#pragma once
// A nail (a harpoon, a thrown spear): its body is a trigger; it pins the first live limb it passes
// through, carrying it, and is nailed where it meets the arena; a moment later it lets go and
// falls out as litter. It stays in the world when it leaves the view.
#include "engine/core/handle.hpp"
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileNail : public ProjectileKind {
public:
    bool isNailInsideOfLimb = false;
    bool isNailed = false;
    // The pinned limb's own mass, given back when the nail lets go.
    float nailedLimbMass = 0.0f;
    engine::Handle<engine::Rigidbody2D> limbToNail;
    // Seconds it stays nailed in the arena.
    float nailTimer = 0.5f;

    void Launch(Projectile& shot, engine::Rigidbody2D* body) override;
    void Steer(Projectile& shot, engine::Rigidbody2D& body, const Character* owner) override;
    bool Tick(Projectile& shot, float dt) override;
    bool IgnoresContacts() const override { return true; }
    bool Enter(Projectile& shot, engine::Collider2D& other) override;
    bool StaysOutOfView() const override { return true; }
    void Gone(Projectile& shot) override;

private:
    void EnterNail(Projectile& shot, engine::Collider2D& other);
    // Meets the limbs and the arena on the stretch the nail flies this step.
    void SweepPath(Projectile& shot, engine::Rigidbody2D& body);
    void ReleasePinnedLimb();

    bool nailedLimbAutoMass_ = false;
    // Seconds until a nail that let go is gone; -1 while it holds.
    float disappearTimer_ = -1.0f;
};

}  // namespace Brawlmere
