#pragma once
// Two-link inverse kinematics in the plane: the shoulder and elbow angles that bring a chain of
// two links toward a target. An unreachable target gets the chain stretched straight at it.
#include "engine/core/math.hpp"

namespace Brawlmere {

struct TwoLinkAngles {
    float shoulder = 0.0f;  // degrees, direction of the first link from the x axis
    float elbow = 0.0f;     // degrees, turn of the second link from the first
};

// `target` is relative to the shoulder; `inverted` bends the elbow the other way.
TwoLinkAngles SolveTwoLinkIk(engine::Vec2 target, float upperLength, float lowerLength,
                             bool inverted);

// Where the chain's end lands for the given angles (the forward solution).
engine::Vec2 TwoLinkEnd(const TwoLinkAngles& angles, float upperLength, float lowerLength);

}  // namespace Brawlmere
