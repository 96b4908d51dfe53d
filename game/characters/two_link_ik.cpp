/*
 * Solves the arm triangle with the law of cosines, elbow first and then the shoulder that aims the
 * bent chain at the target, and offers the forward sum to get the end point back.
 */
#include "game/characters/two_link_ik.hpp"

#include <algorithm>
#include <cmath>

namespace Brawlmere {

TwoLinkAngles SolveTwoLinkIk(engine::Vec2 target, float upperLength, float lowerLength,
                             bool inverted) {
    const float a = target.x;
    const float b = target.y;
    const float l1 = upperLength;
    const float l2 = lowerLength;
    TwoLinkAngles out;
    if (l1 <= 0.0f || l2 <= 0.0f) return out;
    // The clamp keeps acos defined: a target too far gives 1 and a straight chain, one too near
    // gives -1 and a chain folded back.
    const float c = std::clamp((a * a + b * b - l1 * l1 - l2 * l2) / (2.0f * l1 * l2), -1.0f, 1.0f);
    float q2 = std::acos(c);
    if (inverted) q2 = -q2;
    // k1 and k2 are the chain's end seen from the first link. For target (1, 1) and lengths of 1,
    // c is 0, the elbow 90 degrees, k1 and k2 are 1, and the shoulder comes out as 0.
    const float k1 = l1 + l2 * std::cos(q2);
    const float k2 = l2 * std::sin(q2);
    const float q1 = (a == 0.0f && b == 0.0f) ? 0.0f : std::atan2(b * k1 - a * k2, a * k1 + b * k2);
    out.shoulder = q1 * engine::kRad2Deg;
    out.elbow = q2 * engine::kRad2Deg;
    return out;
}

engine::Vec2 TwoLinkEnd(const TwoLinkAngles& angles, float upperLength, float lowerLength) {
    const float q1 = angles.shoulder * engine::kDeg2Rad;
    const float q12 = (angles.shoulder + angles.elbow) * engine::kDeg2Rad;
    return {upperLength * std::cos(q1) + lowerLength * std::cos(q12),
            upperLength * std::sin(q1) + lowerLength * std::sin(q12)};
}

}  // namespace Brawlmere
