#pragma once
// Conversions between the host's math types and Box2D's, and the checks Box2D's asserts expect
// from every value handed to it.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Box2D 2.4 hands user data out through non-const accessors only.
inline uintptr_t UserData(const b2Fixture* f) {
    return const_cast<b2Fixture*>(f)->GetUserData().pointer;
}
inline uintptr_t UserData(const b2Body* b) {
    return const_cast<b2Body*>(b)->GetUserData().pointer;
}
inline uintptr_t UserData(const b2Joint* j) {
    return const_cast<b2Joint*>(j)->GetUserData().pointer;
}

inline bool IsFinite(float v) {
    return std::isfinite(v);
}
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Degrees folded into (-180, 180]: the shortest turn from one angle to another.
inline float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace engine
