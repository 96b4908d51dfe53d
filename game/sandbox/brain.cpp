#include "game/sandbox/brain.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/props/damagable.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/sandbox/sandbox_trace.hpp"
#include "game/settings/manager_audio.hpp"

namespace Brawlmere {

void Brain::Awake() {
    rigidBody = GetComponent<engine::Rigidbody2D>();
    auto colliders = gameObject().GetComponentsInChildren<engine::Collider2D>(true);
    if (!colliders.empty()) collider = colliders.front();
    damagable = GetComponent<Damagable>();
    BrainRegistry::Add(this);
}

void Brain::OnEnable() {
    if (damagable) explodeSubscription_ = damagable->OnExplode.Subscribe([this] { Burst(); });
}

void Brain::OnDisable() {
    if (damagable && explodeSubscription_) damagable->OnExplode.Unsubscribe(explodeSubscription_);
    explodeSubscription_ = 0;
}

void Brain::OnDestroy() {
    BrainRegistry::Remove(this);
}

Brain* Brain::ClosestTo(engine::Vec2 from) {
    Brain* best = nullptr;
    float bestDistance = 0.0f;
    // Strictly nearer wins, so ties keep the registry's order.
    for (Brain* brain : BrainRegistry::Live()) {
        if (!brain || brain->gameObject().destroyRequested()) continue;
        const float d = (brain->transform().position() - from).SqrLength();
        if (!best || d < bestDistance) {
            best = brain;
            bestDistance = d;
        }
    }
    return best;
}

void Brain::Burst() {
    if (ManagerAudio* audio = host().Locate<ManagerAudio>(); audio && audio->brainDeathSound)
        audio->MakeSound({audio->brainDeathSound}, &transform(),
                         ManagerAudio::mixerGroup::Destructions);
    SandboxTrace::BrainEaten(host(), bitten);
}

}  // namespace Brawlmere
