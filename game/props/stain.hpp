#pragma once
// A juice stain on the floor: it stays a while, then fades out and goes. With the player's
// garbage collection off it stays for good, as the broken pieces do.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Brawlmere {

class Stain : public engine::Component {
public:
    float holdSeconds = 4.0f;
    float fadeSeconds = 2.0f;
    bool isGarbageEnabled = true;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::Color initial_;  // the tint its spiller gave it
    float age_ = 0.0f;
};

}  // namespace Brawlmere
