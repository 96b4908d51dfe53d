#pragma once
// A ragdoll's anatomy as data: one row a body part, parents before children. The fighter has
// its own plan; other ragdolls (the sandbox's zombies) bring theirs to the same builder.
#include <span>
#include <string_view>

#include "engine/core/math.hpp"

namespace Brawlmere {

enum class PartShape { Capsule, Circle, Box };

struct BodyPartSpec {
    std::string_view name;       // object name; clothes and materials are matched by it
    int parent = -1;             // row of the parent part; -1 for the root of the body
    engine::Vec2 localPosition;  // the joint, in the parent's space
    float localRotation = 0.0f;  // rest rotation in the parent's space, degrees
    PartShape shape = PartShape::Capsule;
    engine::Vec2 size;            // capsule and box size; a circle's diameter in x
    engine::Vec2 colliderOffset;  // centre of the collider and picture from the joint
    float minAngle = 0.0f;        // hinge limits around the rest pose, degrees
    float maxAngle = 0.0f;
    float mass = 1.0f;
    int sortingOrder = 0;       // drawn within the fighter's sorting layer
    std::string_view skinSlot;  // clothing renderer drawn over it ("" none)
    bool gemHolder = false;     // carries a "Gem" holder the gem may be hidden in
};

// The fighter's 17 parts: hips, spine, chest, neck, head, back and front arm (upper arm, forearm,
// hand), back and front leg (thigh, shin, foot).
std::span<const BodyPartSpec> FighterBodyPlan();

// The fighter's parts, numbered as the rows of its plan.
enum class BodyPart {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    BackUpperArm,
    BackForearm,
    BackHand,
    FrontUpperArm,
    FrontForearm,
    FrontHand,
    BackThigh,
    BackShin,
    BackFoot,
    FrontThigh,
    FrontShin,
    FrontFoot,
};
inline constexpr int kBodyPartCount = int(BodyPart::FrontFoot) + 1;

// Rows of the fighter's plan by name, for the code that needs a particular part.
namespace FighterPart {
inline constexpr int kHips = int(BodyPart::Hips), kSpine = int(BodyPart::Spine);
inline constexpr int kChest = int(BodyPart::Chest), kNeck = int(BodyPart::Neck);
inline constexpr int kHead = int(BodyPart::Head);
inline constexpr int kBackUpperArm = int(BodyPart::BackUpperArm);
inline constexpr int kBackForearm = int(BodyPart::BackForearm);
inline constexpr int kBackHand = int(BodyPart::BackHand);
inline constexpr int kFrontUpperArm = int(BodyPart::FrontUpperArm);
inline constexpr int kFrontForearm = int(BodyPart::FrontForearm);
inline constexpr int kFrontHand = int(BodyPart::FrontHand);
inline constexpr int kBackThigh = int(BodyPart::BackThigh), kBackShin = int(BodyPart::BackShin);
inline constexpr int kBackFoot = int(BodyPart::BackFoot);
inline constexpr int kFrontThigh = int(BodyPart::FrontThigh);
inline constexpr int kFrontShin = int(BodyPart::FrontShin);
inline constexpr int kFrontFoot = int(BodyPart::FrontFoot);
inline constexpr int kCount = kBodyPartCount;
}  // namespace FighterPart

// The row of `name` in `plan`, or -1.
int FindBodyPart(std::span<const BodyPartSpec> plan, std::string_view name);

// A part's joint relative to the root when every part stands at its rest rotation.
engine::Vec2 RestJointPosition(std::span<const BodyPartSpec> plan, int part);
// How high the head's joint stands above the feet at rest (the first part named "Head").
float StandingHeadHeight(std::span<const BodyPartSpec> plan);

}  // namespace Brawlmere
