#include "game/sandbox/zombie_body_plan.hpp"

#include <array>

namespace Brawlmere {

std::span<const BodyPartSpec> ZombieBodyPlan() {
    static const auto plan = [] {
        std::array<BodyPartSpec, FighterPart::kCount> p{};
        const auto fighter = FighterBodyPlan();
        for (size_t i = 0; i < p.size(); ++i) p[i] = fighter[i];
        using namespace FighterPart;
        // Reaching forward (+x): the upper arms turn up toward the front, the elbows nearly
        // straight; the arms may swing freely, the rest keeps the fighter's limits.
        p[kBackUpperArm].localRotation = 78.0f;
        p[kFrontUpperArm].localRotation = 72.0f;
        p[kBackForearm].localRotation = 8.0f;
        p[kFrontForearm].localRotation = 12.0f;
        p[kSpine].localRotation = -8.0f;
        p[kNeck].localRotation = -12.0f;
        p[kHead].localRotation = -10.0f;
        // The zombie carries no gems.
        for (BodyPartSpec& part : p) part.gemHolder = false;
        return p;
    }();
    return plan;
}

}  // namespace Brawlmere
