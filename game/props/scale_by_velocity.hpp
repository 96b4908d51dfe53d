#pragma once
// Stretches its object along an axis with its body's speed and squeezes it across, keeping
// the area; at rest it springs back to its own shape.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Rigidbody2D;
}

namespace Brawlmere {

class ScaleByVelocity : public engine::Component {
public:
    enum class Axis { X = 0, Y = 1 };

    float bias = 1.0f;
    float strength = 1.0f;
    float restorationSpeed = 1.0f;
    engine::Vec2 restorationVelocity{};  // of the smooth return
    Axis axis = Axis::Y;
    engine::Handle<engine::Rigidbody2D> rigidbody;
    engine::Vec2 startScale{1.0f, 1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Brawlmere
