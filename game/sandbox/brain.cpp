/*
 * Keeps a brain in its host's registry from waking until it is destroyed and, while it is enabled,
 * answers its Damagable's explosion with a sound and a trace entry.
 */
#include "game/sandbox/brain.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/props/damagable.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/sandbox/sandbox_trace.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

void Brain::Awake() {
    rigidBody = GetComponent<engine::Rigidbody2D>();
    auto colliders = gameObject().GetComponentsInChildren<engine::Collider2D>(true);
    if (!colliders.empty()) collider = colliders.front();
    damagable = GetComponent<Damagable>();
    registry_ = host().GetService<BrainRegistry>();
    if (registry_) registry_->Add(this);
}

void Brain::OnEnable() {
    // The callback captures `this`, so OnDisable has to drop it before the brain goes.
    if (damagable) explodeSubscription_ = damagable->OnExplode.Subscribe([this] { Burst(); });
}

void Brain::OnDisable() {
    if (damagable && explodeSubscription_) damagable->OnExplode.Unsubscribe(explodeSubscription_);
    // Zero means no subscription, so a repeated disable does not unsubscribe twice.
    explodeSubscription_ = 0;
}

void Brain::OnDestroy() {
    if (registry_) registry_->Remove(this);
}

void Brain::Burst() {
    if (ManagerAudio* audio = host().Locate<ManagerAudio>(); audio && audio->brainDeathSound)
        audio->MakeSound({audio->brainDeathSound}, &transform(),
                         ManagerAudio::mixerGroup::Destructions);
    // `bitten` is read here, so a bite must set it before the brain bursts.
    SandboxTrace::BrainEaten(host(), bitten);
}

}  // namespace Brawlmere
