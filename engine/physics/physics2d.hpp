#pragma once
// The physics world's global settings. Gravity applies to every dynamic body of the scene.
#include "engine/core/math.hpp"
#include "engine/core/service.hpp"

namespace engine {

class Physics2D : public Service {
public:
    Vec2 gravity{0.0f, -9.81f};
};

}  // namespace engine
