#pragma once
// Where a source sits for the panner and how loud distance leaves it. The listener is an ear
// `depth` metres in front of the 2D world, looking into it (the camera's view). A source with
// spatial blend 0 sounds straight ahead at full level; with blend 1 it is heard from its place,
// fading as minDistance / distance; blends in between mix the two.
#include "engine/core/math.hpp"

namespace engine {

struct ListenerPose {
    Vec2 position{};
    float rotationDegrees = 0.0f;
    float depth = 10.0f;
};

struct SpatialPlacement {
    float gain = 1.0f;
    // Unit direction from the ear in the device's axes: x right, y up, -z ahead.
    float x = 0.0f;
    float y = 0.0f;
    float z = -1.0f;
};

SpatialPlacement PlaceSource(Vec2 sourcePosition, const ListenerPose& listener, float spatialBlend,
                             float minDistance, float maxDistance);

}  // namespace engine
