#pragma once
// Where a particle starts and which way it flies, in the emitter's own space.
//   Point:  from the origin, in a direction within `arc` degrees counter-clockwise from +x.
//   Circle: from a disc of `radius` (a ring of it when radiusThickness is 0) within `arc`,
//           flying outwards from the centre.
//   Cone:   from a segment of `radius` either side of the origin along x, flying up +y within
//           `angle` degrees either side (0: straight, 90: a half plane, 180: all round).
#include "engine/core/math.hpp"
#include "engine/render/particle_random.hpp"

namespace engine {

enum class ParticleShapeType { Point, Circle, Cone };

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 0.0f;
    float radiusThickness = 1.0f;  // share of the radius that emits, from the edge inwards
    float angle = 25.0f;           // cone: half the spread, degrees
    float arc = 360.0f;            // point and circle: degrees swept from +x
    // Particles start turned to their direction of flight (their picture's up along it).
    bool alignToDirection = false;

    struct Sample {
        Vec2 position;
        Vec2 direction;  // unit length
    };
    Sample Pick(ParticleRandom& random) const;
};

}  // namespace engine
