#pragma once
// The zombie's anatomy: the fighter's bones in a zombie's stance, arms held out in front, the back
// bent, the head hanging forward.
#include <span>

#include "game/characters/body_plan.hpp"

namespace Brawlmere {

std::span<const BodyPartSpec> ZombieBodyPlan();

}  // namespace Brawlmere
