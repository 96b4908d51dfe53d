/*
 * Draws a random start position and unit direction for one particle, in the emitter's space. Pick
 * first forces each setting into its valid range, so a NaN or negative radius acts as 0.
 */
#include "engine/render/particle_shape.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec2 AtAngle(float degrees) {
    const float r = degrees * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

ParticleShape::Sample ParticleShape::Pick(ParticleRandom& random) const {
    const float r = std::max(0.0f, Finite(radius, 0.0f));
    const float sweep = std::clamp(Finite(arc, 360.0f), 0.0f, 360.0f);
    switch (type) {
        case ParticleShapeType::Point:
            return {{}, AtAngle(random.Range(0.0f, sweep))};
        case ParticleShapeType::Circle: {
            const Vec2 dir = AtAngle(random.Range(0.0f, sweep));
            // Uniform over the ring's area: pick the squared distance.
            const float inner = r * (1.0f - std::clamp(Finite(radiusThickness, 1.0f), 0.0f, 1.0f));
            // With radius 2 and thickness 0.5 the squared distance is drawn from 1 to 4; its
            // midpoint 2.5 gives 1.58, further out than the ring's middle, because outer bands
            // hold more area.
            const float d = std::sqrt(random.Range(inner * inner, r * r));
            return {dir * d, dir};
        }
        case ParticleShapeType::Cone:
        default: {
            const float spread = std::clamp(Finite(angle, 0.0f), 0.0f, 180.0f);
            const float along = r * std::clamp(Finite(radiusThickness, 1.0f), 0.0f, 1.0f);
            const float x = random.Range(-along, along);
            // 90 degrees is +y, so a spread of 25 gives directions from 65 to 115.
            return {{x, 0.0f}, AtAngle(90.0f + random.Range(-spread, spread))};
        }
    }
}

}  // namespace engine
