#pragma once
// Gives its sprite a random colour drawn in HSV ranges when it is created.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Brawlmere {

class RandomColor : public engine::Component {
public:
    float hueMin = 0.0f, hueMax = 1.0f;
    float satMin = 0.0f, satMax = 1.0f;
    float valMin = 0.0f, valMax = 1.0f;
    float alpMin = 1.0f, alpMax = 1.0f;

    void Awake() override;
};

// HSV (each 0..1) to RGB.
engine::Color ColorFromHsv(float hue, float saturation, float value, float alpha = 1.0f);

}  // namespace Brawlmere
