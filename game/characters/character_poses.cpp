/*
 * Builds the fighter's animation clips from numbers. A stance is the body plan's rest rotations
 * with some parts replaced; MakePoseClip turns it into keys that swell with one breath and return
 * to their start, while MakeJumpClip bends the rest pose directly and fires an event. Both address
 * parts by the path BodyPartPath reads from the plan, so a clip fits only a hierarchy with the
 * same names and parents. The stance table is made on first use and shared from then on.
 */
#include "game/characters/character_poses.hpp"

#include <vector>

#include "game/art/body_part_frame.hpp"

namespace Brawlmere {

namespace {

using namespace FighterPart;

// Length of one breath in clip time: fullest at 1.2, back at the start at 2.4. Stances share it,
// and their own breath value changes the depth, not the pace.
constexpr float kBreathPeriod = 2.4f;

// Each stance starts from the plan's rest rotations; only the listed parts change.
struct Change {
    int part;
    float rotation;
};

// A change replaces the rest rotation and is not added to it: kSpine at -14 ends at -14 whatever
// the plan holds. The spec keeps only a view of the name, so the text must outlive it, as a string
// literal does.
PoseSpec Make(int number, std::string_view name, float hipsHeight, float breath,
              std::initializer_list<Change> changes) {
    PoseSpec p;
    p.number = number;
    p.name = name;
    const auto plan = FighterBodyPlan();
    // Part numbers index the plan directly, so it needs an entry for each of the kCount parts in
    // the same order.
    for (int i = 0; i < kCount; ++i)
        p.rotations[static_cast<size_t>(i)] = plan[static_cast<size_t>(i)].localRotation;
    for (const Change& c : changes) p.rotations[static_cast<size_t>(c.part)] = c.rotation;
    p.hipsHeight = hipsHeight;
    p.breath = breath;
    return p;
}

// The array's size must follow its rows: with a row too few it still compiles, and the last entry
// is a default PoseSpec, numbered 1 with its hips at height 0.
const std::array<PoseSpec, 8>& Poses() {
    // Positive angles turn counter-clockwise: a thigh forward, a shin backward when negative.
    static const std::array<PoseSpec, 8> poses = {
        Make(1, "Standing", 1.0f, 1.0f, {}),
        Make(2, "Sitting", 0.56f, 1.0f,
             {{kSpine, -14},
              {kChest, -6},
              {kHead, 12},
              {kBackThigh, 84},
              {kBackShin, -128},
              {kBackFoot, 42},
              {kFrontThigh, 92},
              {kFrontShin, -132},
              {kFrontFoot, 40}}),
        Make(3, "Arrogant", 0.99f, 0.7f,
             {{kSpine, 6},
              {kChest, 6},
              {kHead, 16},
              {kBackThigh, -14},
              {kFrontThigh, 16},
              {kBackShin, 2},
              {kFrontShin, -4},
              {kBackFoot, 10},
              {kFrontFoot, -14}}),
        Make(4, "Levitating", 1.22f, 1.6f,
             {{kSpine, 2},
              {kHead, 6},
              {kBackThigh, 64},
              {kBackShin, -104},
              {kBackFoot, 30},
              {kFrontThigh, 72},
              {kFrontShin, -112},
              {kFrontFoot, 34}}),
        Make(5, "Lying", 0.14f, 0.8f,
             {{kHips, 90},
              {kSpine, 0},
              {kChest, 0},
              {kHead, -10},
              {kBackThigh, 4},
              {kFrontThigh, -4},
              {kBackShin, -6},
              {kFrontShin, -2},
              {kBackFoot, -70},
              {kFrontFoot, -76}}),
        Make(6, "Crazy", 0.94f, 2.4f,
             {{kSpine, 12},
              {kChest, -16},
              {kNeck, 18},
              {kHead, 28},
              {kBackThigh, -26},
              {kBackShin, -12},
              {kFrontThigh, 46},
              {kFrontShin, -68},
              {kFrontFoot, 20}}),
        Make(7, "Sitting On Ground", 0.2f, 1.0f,
             {{kSpine, -12},
              {kChest, -4},
              {kHead, 8},
              {kBackThigh, 86},
              {kBackShin, -8},
              {kBackFoot, -12},
              {kFrontThigh, 92},
              {kFrontShin, -26},
              {kFrontFoot, -10}}),
        Make(8, "Jumping", 1.24f, 1.2f,
             {{kSpine, -8},
              {kHead, 10},
              {kBackThigh, 58},
              {kBackShin, -98},
              {kBackFoot, 24},
              {kFrontThigh, 24},
              {kFrontShin, -64},
              {kFrontFoot, 16}}),
    };
    return poses;
}

// The measure that hipsHeight multiplies: Sitting, at 0.56, puts the hips at 56 percent of this
// height.
float StandingHipsHeight() {
    return FighterBodyPlan()[kHips].localPosition.y;
}

}  // namespace

std::span<const PoseSpec> FighterPoses() {
    return Poses();
}

// Climbs from the part to its parents, putting each name in front: "Chest", then "Spine/Chest",
// then "Hips/Spine/Chest". A negative or too large index ends the climb, so such a part gives an
// empty path. The parents must not form a loop, or the climb would not end.
std::string BodyPartPath(std::span<const BodyPartSpec> plan, int part) {
    std::string path;
    for (int i = part; i >= 0 && static_cast<size_t>(i) < plan.size();
         i = plan[static_cast<size_t>(i)].parent)
        path = path.empty() ? std::string(plan[static_cast<size_t>(i)].name)
                            : std::string(plan[static_cast<size_t>(i)].name) + "/" + path;
    return path;
}

std::shared_ptr<const engine::AnimationClip> MakePoseClip(const PoseSpec& pose) {
    auto clip =
        std::make_shared<engine::AnimationClip>("Pose " + std::to_string(pose.number), true);
    const auto plan = FighterBodyPlan();
    const float t0 = 0.0f, t1 = kBreathPeriod * 0.5f, t2 = kBreathPeriod;
    const float hips = StandingHipsHeight() * pose.hipsHeight;
    // The lift grows with the stance's breath: Crazy, at 2.4, rises 0.018 of the fighter's height,
    // Arrogant, at 0.7, only 0.00525.
    const float rise = 0.0075f * kFighterHeight * pose.breath;  // a breath lifts the hips
    const float x = plan[kHips].localPosition.x;
    clip->SetLocalPosition(BodyPartPath(plan, kHips),
                           {{t0, {x, hips}}, {t1, {x, hips + rise}}, {t2, {x, hips}}},
                           engine::Interpolation::Smooth);
    // Parts that do not sway get keys too, so the clip holds the whole stance and does not lean on
    // rotations left by another. In Crazy the chest goes from -16 to -12.4 and the head from 28 to
    // 25.6, then both return.
    for (int i = 0; i < kCount; ++i) {
        const float r = pose.rotations[static_cast<size_t>(i)];
        // Breathing: the chest lifts and the head nods a little against it.
        const float sway = i == kChest  ? 1.5f * pose.breath
                           : i == kHead ? -1.0f * pose.breath
                                        : 0.0f;
        clip->SetLocalRotation(BodyPartPath(plan, i), {{t0, r}, {t1, r + sway}, {t2, r}},
                               engine::Interpolation::Smooth);
    }
    return clip;
}

// Left and right share one motion and differ only in the clip's name and the event's name.
std::shared_ptr<const engine::AnimationClip> MakeJumpClip(bool left) {
    auto clip = std::make_shared<engine::AnimationClip>(left ? "Jump Left" : "Jump Right", false);
    const auto plan = FighterBodyPlan();
    const float crouch = 0.12f;
    const float push = 0.16f;
    const float hips = StandingHipsHeight();
    const float x = plan[kHips].localPosition.x;
    clip->SetLocalPosition(
        BodyPartPath(plan, kHips),
        {{0.0f, {x, hips}}, {crouch, {x, hips * 0.8f}}, {push, {x, hips * 0.86f}}});
    const Change bends[] = {{kBackThigh, 44},  {kFrontThigh, 40}, {kBackShin, -74},
                            {kFrontShin, -70}, {kBackFoot, 30},   {kFrontFoot, 30},
                            {kSpine, -12}};
    // Each bend is deepest at 0.12 and has sprung back to 70 percent of its angle by 0.16: the
    // back thigh goes from rest to 44, then 30.8. The factor scales the angle itself, not its
    // distance from rest.
    for (const Change& c : bends) {
        const float rest = plan[static_cast<size_t>(c.part)].localRotation;
        clip->SetLocalRotation(BodyPartPath(plan, c.part),
                               {{0.0f, rest}, {crouch, c.rotation}, {push, c.rotation * 0.7f}});
    }
    // Set on the last key, so the push comes once the legs have begun to straighten, not at the
    // bottom of the crouch.
    clip->AddEvent(push, left ? "JumpLeftAnimationEvent" : "JumpRightAnimationEvent");
    return clip;
}

}  // namespace Brawlmere
