#pragma once
// One tile of the customization screen: which catalogue record it shows (a position in its list)
// and, on weapon tiles, the "Auto" badge.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace Brawlmere {

class ShopItem : public engine::Component {
public:
    // Which record kind the tile shows; gem and material tiles leave it unset.
    enum class Type { None, Weapon, Pose, Skin };

    int id = 0;
    Type type = Type::None;
    engine::Handle<engine::GameObject> autoBadge;  // the "Auto" badge, when the tile has one
};

}  // namespace Brawlmere
