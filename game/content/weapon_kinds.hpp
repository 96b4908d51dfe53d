#pragma once
// How the screens sort weapons: melee, throwing, one-handed and two-handed. Melee and two-handed
// are catalogue flags; whether a ranged weapon is thrown is the weapon's own: its template's
// item is throwable exactly when the weapon's row is of the thrown kind, which is read here
// without building the template.
#include <string_view>

#include "game/content/content_records.hpp"

namespace Brawlmere {

bool IsThrowableWeapon(std::string_view unlockName);
inline bool IsThrowableWeapon(const ItemStruct& record) {
    return IsThrowableWeapon(record.unlockName);
}

enum class WeaponGroup { Melee, Throwing, OneHanded, TwoHanded, None };

// The one group a weapon belongs to; None for one that fits no group (melee and throwable, or
// throwable and two-handed).
WeaponGroup WeaponGroupOf(const ItemStruct& record);

}  // namespace Brawlmere
