#pragma once
// Where each body part's picture sits on its joint. Every picture of a part (each material's
// body, each skin's clothing, the cracks) shares the part's frame, so a ragdoll places a sprite
// by its pivot on the part's joint and the layers line up.
//
// The stick figure stands kFighterHeight units (kBodyFigurePixels px) from soles to crown. Parts
// hang from their joint: arms and legs point down from it (shoulder, elbow, wrist, hip, knee,
// ankle), the spine, chest, neck and head point up from it. The three head pictures (the back of
// the head, the face, the front of the head) share one frame; the head's body pictures go under
// every piece of head clothing (a mask covers the face's eyes and the sheen), clothes over the
// body part they dress.
//
//   part            shape    body w × h px   centre from joint px   next joint from this one px
//   Hips            capsule  33 × 27         (0, 0)                 spine (0, 9), thighs (0, -5)
//   Spine           capsule  27 × 40         (0, 18)                chest (0, 35)
//   Chest           capsule  40 × 47         (0, 20)                neck (0, 44), shoulders (0, 38)
//   Neck            box       9 × 15         (0, 5)                 head (0, 11)
//   Back/Front Head, Face
//                   circle   47 × 47         (0, 22)
//   Upper Arm       capsule  13 × 46         (0, -19)               elbow (0, -38)
//   Forearm         capsule  11 × 42         (0, -18)               wrist (0, -36)
//   Hand            circle   16 × 16         (0, -5)
//   Thigh           capsule  17 × 53         (0, -23)               knee (0, -47)
//   Shin            capsule  15 × 51         (0, -23)               ankle (0, -47)
//   Foot            box      27 × 9          (6, -5)                toes forward (+x)
//
// A picture is the body's box with kBodyPictureMargin pixels on every side (outline, clothing
// that stands proud of the body); its pivot is the joint. The figure faces +x.
#include <array>

#include "engine/core/math.hpp"
#include "game/content/content_tables.hpp"

namespace Brawlmere {

// The body plan scales to kFighterHeight and every picture of the body (and a held weapon's) is
// drawn at kBodyPixelsPerUnit, so the pixel sizes below keep their detail whatever the height.
inline constexpr int kBodyFigurePixels = 256;
inline constexpr float kFighterHeight = 0.9f;  // world units
inline constexpr float kBodyPixelsPerUnit = static_cast<float>(kBodyFigurePixels) / kFighterHeight;
inline constexpr int kBodyPictureMargin = 5;

enum class BodyShape : uint8_t { Capsule, Circle, Box };

struct BodyPartFrame {
    SkinPart part;
    BodyShape shape;
    int bodyWidth;                 // px
    int bodyHeight;                // px
    engine::Vec2 centreFromJoint;  // px

    constexpr int width() const { return bodyWidth + 2 * kBodyPictureMargin; }
    constexpr int height() const { return bodyHeight + 2 * kBodyPictureMargin; }
    // The body's centre in picture pixels (origin bottom left).
    constexpr engine::Vec2 centre() const { return {width() * 0.5f, height() * 0.5f}; }
    // The joint in picture pixels, and as a sprite pivot (0..1 over the picture).
    constexpr engine::Vec2 joint() const { return centre() - centreFromJoint; }
    constexpr engine::Vec2 pivot() const {
        return {joint().x / static_cast<float>(width()), joint().y / static_cast<float>(height())};
    }
};

// In the order of SkinPart.
inline constexpr std::array<BodyPartFrame, kSkinPartCount> kBodyPartFrames = {{
    {SkinPart::BackFoot, BodyShape::Box, 27, 9, {6, -5}},
    {SkinPart::BackForearm, BodyShape::Capsule, 11, 42, {0, -18}},
    {SkinPart::BackHand, BodyShape::Circle, 16, 16, {0, -5}},
    {SkinPart::BackHead, BodyShape::Circle, 47, 47, {0, 22}},
    {SkinPart::BackShin, BodyShape::Capsule, 15, 51, {0, -23}},
    {SkinPart::BackThigh, BodyShape::Capsule, 17, 53, {0, -23}},
    {SkinPart::BackUpperArm, BodyShape::Capsule, 13, 46, {0, -19}},
    {SkinPart::Chest, BodyShape::Capsule, 40, 47, {0, 20}},
    {SkinPart::FrontFoot, BodyShape::Box, 27, 9, {6, -5}},
    {SkinPart::FrontForearm, BodyShape::Capsule, 11, 42, {0, -18}},
    {SkinPart::FrontHand, BodyShape::Circle, 16, 16, {0, -5}},
    {SkinPart::FrontHead, BodyShape::Circle, 47, 47, {0, 22}},
    {SkinPart::FrontShin, BodyShape::Capsule, 15, 51, {0, -23}},
    {SkinPart::FrontThigh, BodyShape::Capsule, 17, 53, {0, -23}},
    {SkinPart::FrontUpperArm, BodyShape::Capsule, 13, 46, {0, -19}},
    {SkinPart::Face, BodyShape::Circle, 47, 47, {0, 22}},
    {SkinPart::Hips, BodyShape::Capsule, 33, 27, {0, 0}},
    {SkinPart::Neck, BodyShape::Box, 9, 15, {0, 5}},
    {SkinPart::Spine, BodyShape::Capsule, 27, 40, {0, 18}},
}};

constexpr const BodyPartFrame& FrameOf(SkinPart part) {
    return kBodyPartFrames[static_cast<size_t>(part)];
}

}  // namespace Brawlmere
