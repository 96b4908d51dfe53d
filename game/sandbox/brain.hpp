#pragma once
// A sandbox brain: a prop with health that the zombies hunt. Every live brain is in its host's
// BrainRegistry, in the order the brains were made.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace Brawlmere {

class BrainRegistry;
class Damagable;

class Brain : public engine::Component {
public:
    engine::Handle<engine::Rigidbody2D> rigidBody;
    engine::Handle<engine::Collider2D> collider;
    engine::Handle<Damagable> damagable;
    // Set by a zombie's bite, so the trace can tell a brain eaten from one shot.
    bool bitten = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Burst();
    uint64_t explodeSubscription_ = 0;
    BrainRegistry* registry_ = nullptr;
};

}  // namespace Brawlmere
