#pragma once
// The fighter's stances as data (local rotations per body part, the hips' height) and the
// animation clips made from them: "Pose 1" … "Pose 8", "Jump Left", "Jump Right".
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.hpp"
#include "game/characters/body_plan.hpp"

namespace Brawlmere {

struct PoseSpec {
    int number = 1;
    std::string_view name;
    std::array<float, FighterPart::kCount> rotations{};  // local, degrees, in plan order
    float hipsHeight = 0.0f;  // hips above the feet's origin, as a share of the standing height
    float breath = 1.0f;      // how strongly the chest rises and falls
};

// The eight stances, pose number 1 to 8.
std::span<const PoseSpec> FighterPoses();

// The path of each part below the fighter's root ("Hips/Spine/Chest").
std::string BodyPartPath(std::span<const BodyPartSpec> plan, int part);

std::shared_ptr<const engine::AnimationClip> MakePoseClip(const PoseSpec& pose);
// A short crouch that pushes off with the event "JumpLeftAnimationEvent" or
// "JumpRightAnimationEvent".
std::shared_ptr<const engine::AnimationClip> MakeJumpClip(bool left);

}  // namespace Brawlmere
