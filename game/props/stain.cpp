#include "game/props/stain.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

void Stain::Awake() {
    isGarbageEnabled = SaveRecord::Of(host()).garbageCollection;
    sprite_ = GetComponent<engine::SpriteRenderer>();
}

// The spiller tints the stain after making it, so its colour is read on the first frame.
void Stain::Start() {
    if (sprite_) initial_ = sprite_->color;
}

void Stain::Update() {
    if (!isGarbageEnabled || !sprite_) return;
    age_ += host().time.deltaTime;
    const float t = fadeSeconds > 0.0f ? (age_ - holdSeconds) / fadeSeconds : 1.0f;
    if (t <= 0.0f) return;
    if (t >= 1.0f) {
        host().Destroy(gameObject());
        return;
    }
    sprite_->color = {initial_.r, initial_.g, initial_.b, initial_.a * (1.0f - t)};
}

}  // namespace Brawlmere
