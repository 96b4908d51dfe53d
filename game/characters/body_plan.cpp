#include "game/characters/body_plan.hpp"

#include "game/art/body_part_frame.hpp"

#include <array>
#include <cmath>
#include <iterator>

namespace Brawlmere {

namespace {

using enum PartShape;

// Drawn kDrawnHeight units tall and scaled to the fighter's height (kFighterHeight), feet at the
// root's origin. Rotation 0 of a limb hangs it straight down (arms, legs) or up (spine, neck,
// head). Positive angles turn counter-clockwise: an elbow and a hip bend forward that way, a knee
// the other way, so the limits below let the body sprawl but never bend a joint backwards through
// itself.
// clang-format off
constexpr BodyPartSpec kDrawn[] = {
    // name              parent pos              rot  shape    size           offset          min    max  mass order skin          gem
    {"Hips",             -1, {0.0f, 1.24f},      0,   Capsule, {0.36f, 0.30f}, {0.0f, 0.0f},    0,     0,   2.0f, 5,  "Hips",         true},
    {"Spine",             0, {0.0f, 0.10f},      0,   Capsule, {0.30f, 0.44f}, {0.0f, 0.20f}, -25,    25,   2.0f, 6,  "Spine",        false},
    {"Chest",             1, {0.0f, 0.38f},      0,   Capsule, {0.44f, 0.52f}, {0.0f, 0.22f}, -20,    20,   3.0f, 7,  "Chest",        true},
    {"Neck",              2, {0.0f, 0.48f},      0,   Box,     {0.10f, 0.16f}, {0.0f, 0.06f}, -30,    30,   0.5f, 6,  "Neck",         false},
    {"Head",              3, {0.0f, 0.12f},      0,   Circle,  {0.52f, 0.52f}, {0.0f, 0.24f}, -40,    40,   1.5f, 9,  "",             true},
    {"Back Upper Arm",    2, {0.0f, 0.42f},      8,   Capsule, {0.14f, 0.50f}, {0.0f, -0.21f}, -170, 170,  0.8f, 2,  "Back Upper Arm", true},
    {"Back Forearm",      5, {0.0f, -0.42f},    12,   Capsule, {0.12f, 0.46f}, {0.0f, -0.20f},   0,   150,  0.6f, 1,  "Back Forearm", false},
    {"Back Hand",         6, {0.0f, -0.40f},     0,   Circle,  {0.17f, 0.17f}, {0.0f, -0.05f}, -60,   60,  0.3f, 0,  "Back Hand",    false},
    {"Front Upper Arm",   2, {0.0f, 0.42f},    -10,   Capsule, {0.14f, 0.50f}, {0.0f, -0.21f}, -170, 170,  0.8f, 12, "Front Upper Arm", true},
    {"Front Forearm",     8, {0.0f, -0.42f},    14,   Capsule, {0.12f, 0.46f}, {0.0f, -0.20f},   0,   150,  0.6f, 13, "Front Forearm", false},
    {"Front Hand",        9, {0.0f, -0.40f},     0,   Circle,  {0.17f, 0.17f}, {0.0f, -0.05f}, -60,   60,  0.3f, 14, "Front Hand",   false},
    {"Back Thigh",        0, {0.0f, -0.06f},     6,   Capsule, {0.19f, 0.58f}, {0.0f, -0.25f}, -30,  110,  1.2f, 3,  "Back Thigh",   true},
    {"Back Shin",        11, {0.0f, -0.52f},    -4,   Capsule, {0.16f, 0.56f}, {0.0f, -0.25f}, -140,   0,  0.9f, 2,  "Back Shin",    false},
    {"Back Foot",        12, {0.0f, -0.52f},     0,   Box,     {0.30f, 0.10f}, {0.07f, -0.06f}, -30,  30,  0.5f, 1,  "Back Foot",    false},
    {"Front Thigh",       0, {0.0f, -0.06f},    -8,   Capsule, {0.19f, 0.58f}, {0.0f, -0.25f}, -30,  110,  1.2f, 10, "Front Thigh",  true},
    {"Front Shin",       14, {0.0f, -0.52f},     2,   Capsule, {0.16f, 0.56f}, {0.0f, -0.25f}, -140,   0,  0.9f, 11, "Front Shin",   false},
    {"Front Foot",       15, {0.0f, -0.52f},     0,   Box,     {0.30f, 0.10f}, {0.07f, -0.06f}, -30,  30,  0.5f, 12, "Front Foot",   false},
};
// clang-format on
static_assert(std::size(kDrawn) == FighterPart::kCount);

constexpr float kDrawnHeight = 2.8f;
constexpr float kScale = kFighterHeight / kDrawnHeight;
// The table's masses weigh the drawn figure; the fighter weighs as its area, about 2.9 kg in all.
constexpr float kMassScale = 0.16f;

constexpr std::array<BodyPartSpec, FighterPart::kCount> Scaled() {
    std::array<BodyPartSpec, FighterPart::kCount> out{};
    for (size_t i = 0; i < out.size(); ++i) {
        BodyPartSpec p = kDrawn[i];
        p.localPosition = p.localPosition * kScale;
        p.size = p.size * kScale;
        p.colliderOffset = p.colliderOffset * kScale;
        p.mass *= kMassScale;
        out[i] = p;
    }
    return out;
}
constexpr std::array<BodyPartSpec, FighterPart::kCount> kFighter = Scaled();

}  // namespace

std::span<const BodyPartSpec> FighterBodyPlan() {
    return kFighter;
}

int FindBodyPart(std::span<const BodyPartSpec> plan, std::string_view name) {
    for (size_t i = 0; i < plan.size(); ++i)
        if (plan[i].name == name) return static_cast<int>(i);
    return -1;
}

engine::Vec2 RestJointPosition(std::span<const BodyPartSpec> plan, int part) {
    // From the part up to the root: each joint sits in its parent's space, turned by the
    // rotations of the parent and everything above it.
    engine::Vec2 at;
    for (int i = part; i >= 0 && static_cast<size_t>(i) < plan.size();) {
        const BodyPartSpec& p = plan[static_cast<size_t>(i)];
        const float a = p.localRotation * engine::kDeg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        at = p.localPosition + engine::Vec2{c * at.x - s * at.y, s * at.x + c * at.y};
        i = p.parent;
    }
    return at;
}

float StandingHeadHeight(std::span<const BodyPartSpec> plan) {
    const int head = FindBodyPart(plan, "Head");
    return head >= 0 ? RestJointPosition(plan, head).y : 0.0f;
}

}  // namespace Brawlmere
