#include "game/props/limb_flame.hpp"

#include "engine/core/host.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/limb.hpp"

namespace Brawlmere {

void LimbFlame::Update() {
    if (!burning_) return;
    Limb* on = limb.get();
    if (!on) return;
    // Putting a limb out renames its flames, and clears its fire.
    if (on->isOnFire && gameObject().name() != kPutOutName) return;
    burning_ = false;
    auto* flames = GetComponent<engine::ParticleSystem>();
    if (!flames) {
        host().Destroy(gameObject());
        return;
    }
    flames->stopAction = engine::ParticleStopAction::Destroy;
    flames->Stop();
}

}  // namespace Brawlmere
