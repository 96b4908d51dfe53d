/*
 * Turns a source's position into a gain and a unit direction from the ear. The offset is rotated
 * into the listener's frame, faded by distance and then blended with the straight-ahead default,
 * with non-finite inputs replaced on the way.
 */
#include "engine/audio/spatial_placement.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

SpatialPlacement PlaceSource(Vec2 sourcePosition, const ListenerPose& listener, float spatialBlend,
                             float minDistance, float maxDistance) {
    const float blend = std::isfinite(spatialBlend) ? Clamp01(spatialBlend) : 0.0f;
    SpatialPlacement placed;
    if (blend == 0.0f) return placed;

    // The offset in the listener's own frame (a turned camera turns what is heard).
    const Vec2 offset = sourcePosition - listener.position;
    // The world turns against the camera: with the listener rotated by 90 degrees, an offset of
    // (0, 1) becomes (1, 0) and is heard on the right.
    const float turn = -listener.rotationDegrees * kDeg2Rad;
    const float c = std::cos(turn), s = std::sin(turn);
    float dx = offset.x * c - offset.y * s;
    float dy = offset.x * s + offset.y * c;
    float dz = -std::max(0.0f, std::isfinite(listener.depth) ? listener.depth : 0.0f);
    if (!std::isfinite(dx) || !std::isfinite(dy)) dx = dy = 0.0f;

    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float nearest = std::isfinite(minDistance) ? std::max(minDistance, 1e-3f) : 1.0f;
    // Kept at or above nearest so the clamp below has a valid range.
    const float farthest = std::isfinite(maxDistance) ? std::max(maxDistance, nearest) : nearest;
    // With distances 1 and 20, a source 5 away gives 0.2, and a blend of 0.5 makes the gain 0.6.
    // Past 20 it stays at 0.05 and does not fade to nothing.
    const float faded = nearest / std::clamp(distance, nearest, farthest);
    placed.gain = (1.0f - blend) + blend * faded;

    if (distance > 1e-6f) {
        dx /= distance;
        dy /= distance;
        dz /= distance;
    } else {
        dx = dy = 0.0f;
        dz = -1.0f;
    }
    // Between straight ahead and the source's own direction.
    float x = blend * dx, y = blend * dy, z = (1.0f - blend) * -1.0f + blend * dz;
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length > 1e-6f) {
        placed.x = x / length;
        placed.y = y / length;
        placed.z = z / length;
    }
    return placed;
}

}  // namespace engine
