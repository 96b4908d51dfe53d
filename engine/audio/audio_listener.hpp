#pragma once
// The ear. The audio service hears from the last enabled listener; without one it hears from the
// main camera. `depth` is how far in front of the 2D world the ear sits: it sets how wide sources
// pan and how much distance fades them.
#include "engine/core/component.hpp"

namespace engine {

class AudioListener : public Component {
public:
    float depth = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
