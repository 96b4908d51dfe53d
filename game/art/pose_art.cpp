#include "game/art/pose_art.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/picture_canvas.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Vec2;

// Directions are degrees from straight down, turning towards the figure's front (+x):
// 0 down, 90 forward, 180 up, -90 backward.
Vec2 Dir(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {std::sin(r), -std::cos(r)};
}

struct Limb {
    float upper;
    float lower;
};

// One pose of the figure: where the hips are and which way every bone points.
struct Skeleton {
    Vec2 hips;
    float spine;
    float head;
    Limb backLeg;
    Limb frontLeg;
    Limb backArm;
    Limb frontArm;
    float footTurn = 90.0f;  // the foot points this far round from the shin
    bool airborne = false;   // a shadow on the ground below
};

constexpr float kGround = 14.0f;
constexpr float kSpine = 30.0f;
constexpr float kNeck = 4.0f;
constexpr float kHeadRadius = 11.0f;
constexpr float kThigh = 22.0f;
constexpr float kShin = 22.0f;
constexpr float kUpperArm = 18.0f;
constexpr float kForearm = 17.0f;
constexpr float kLimbRadius = 4.6f;
constexpr float kTorsoRadius = 6.5f;
constexpr float kOutline = 2.6f;

constexpr Color kFront{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Color kBack{0.70f, 0.72f, 0.78f, 1.0f};
constexpr Color kInk{0.10f, 0.11f, 0.16f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};

// Pose 1 to 8, in the order of the character's pose numbers.
const Skeleton kPoses[] = {
    // 1 Standing.
    {{64, 62}, 180, 180, {-6, -3}, {8, 4}, {-12, -6}, {14, 8}},
    // 2 Sitting on one's hunkers.
    {{54, 45}, 158, 170, {74, -22}, {86, -12}, {35, 92}, {48, 100}},
    // 3 Arrogant: leaning back, chin up, arms folded.
    {{62, 62}, 188, 200, {-12, -6}, {16, 6}, {12, 96}, {24, 102}},
    // 4 Levitating, legs crossed, above its shadow.
    {{64, 58}, 180, 180, {64, -100}, {104, -70}, {-62, -124}, {62, 124}, 90, true},
    // 5 Lying on its back.
    {{72, 24}, -90, -90, {92, 90}, {88, 90}, {84, 92}, {100, 112}},
    // 6 Crazy: arms thrown about, one knee up.
    {{60, 62}, 172, 206, {-14, -4}, {52, 8}, {-112, -58}, {118, 172}},
    // 7 Sitting on the ground, leaning back on its hands.
    {{46, 22}, 200, 186, {86, 90}, {90, 90}, {-30, -20}, {-24, -16}},
    // 8 Jumping: knees tucked, arms up.
    {{62, 62}, 176, 178, {58, -32}, {70, -20}, {-132, -146}, {132, 146}, 90, true},
};

// A part of the figure: its ink outline first, then its fill, so a front limb stands clear of
// what is behind it.
void Part(art::PictureCanvas& canvas, const art::Shape& shape, Color fill) {
    canvas.Fill(art::Grow(shape, kOutline), kInk);
    canvas.Fill(shape, fill);
}

void DrawLeg(art::PictureCanvas& canvas, Vec2 hip, const Limb& leg, float footTurn, Color fill) {
    const Vec2 knee = hip + Dir(leg.upper) * kThigh;
    const Vec2 ankle = knee + Dir(leg.lower) * kShin;
    const Vec2 toe = ankle + Dir(leg.lower + footTurn) * 7.0f;
    Part(canvas,
         art::Union(art::Union(art::Capsule(hip, knee, kLimbRadius),
                               art::Capsule(knee, ankle, kLimbRadius)),
                    art::Capsule(ankle, toe, kLimbRadius * 0.9f)),
         fill);
}

void DrawArm(art::PictureCanvas& canvas, Vec2 shoulder, const Limb& arm, Color fill) {
    const Vec2 elbow = shoulder + Dir(arm.upper) * kUpperArm;
    const Vec2 wrist = elbow + Dir(arm.lower) * kForearm;
    Part(canvas,
         art::Union(art::Union(art::Capsule(shoulder, elbow, kLimbRadius * 0.9f),
                               art::Capsule(elbow, wrist, kLimbRadius * 0.85f)),
                    art::Circle(wrist, kLimbRadius * 1.15f)),
         fill);
}

}  // namespace

engine::Sprite PaintPosePicture(int pose) {
    const Skeleton& s = kPoses[pose >= 1 && pose <= 8 ? pose - 1 : 0];
    art::PictureCanvas canvas(kPosePictureSize, kPosePictureSize);

    const Vec2 neck = s.hips + Dir(s.spine) * kSpine;
    const Vec2 shoulder = s.hips + Dir(s.spine) * (kSpine - 4.0f);
    const Vec2 head = neck + Dir(s.head) * (kNeck + kHeadRadius);

    // The shadow spans the figure; off the ground it shrinks and darkens.
    float left = std::min(head.x, s.hips.x), right = std::max(head.x, s.hips.x);
    for (const Limb* leg : {&s.backLeg, &s.frontLeg}) {
        const float ankle = (s.hips + Dir(leg->upper) * kThigh + Dir(leg->lower) * kShin).x;
        left = std::min(left, ankle);
        right = std::max(right, ankle);
    }
    const float middle = (left + right) * 0.5f;
    if (s.airborne)
        canvas.Fill(art::Ellipse({middle, kGround}, {26, 4.5f}), kShadow);
    else
        canvas.Fill(art::Ellipse({middle, kGround}, {(right - left) * 0.5f + 14.0f, 4.0f}),
                    Color{0, 0, 0, 0.16f});

    DrawArm(canvas, shoulder, s.backArm, kBack);
    DrawLeg(canvas, s.hips, s.backLeg, s.footTurn, kBack);
    Part(canvas, art::Capsule(s.hips, neck, kTorsoRadius), kFront);
    Part(canvas, art::Circle(head, kHeadRadius), kFront);
    DrawLeg(canvas, s.hips, s.frontLeg, s.footTurn, kFront);
    DrawArm(canvas, shoulder, s.frontArm, kFront);

    if (s.airborne) {
        // Speed lines under a figure off the ground.
        for (int i = 0; i < 3; ++i) {
            const float x = s.hips.x - 16.0f + 16.0f * i;
            canvas.Fill(art::Capsule({x, kGround + 10}, {x, kGround + 18 + 4.0f * (i % 2)}, 1.6f),
                        Color{kInk.r, kInk.g, kInk.b, 0.55f});
        }
    }
    return canvas.ToSprite();
}

}  // namespace Brawlmere
