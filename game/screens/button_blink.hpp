#pragma once
// Flashes a control's picture grey and back when it is used.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class UiImage;
}  // namespace engine

namespace Brawlmere {

class ButtonBlink : public engine::Component {
public:
    engine::UiImage* image = nullptr;
    engine::Color originalColor = engine::Color::White();
    float speed = 5.0f;
    float lerp = 1.0f;

    // One blink: grey at once, back to its colour within 1 / speed seconds.
    void StartLerp() { lerp = 0.0f; }

    void Start() override;
    void Update() override;
};

}  // namespace Brawlmere
