/*
 * Sorts a weapon into its screen group by joining the record's melee and two-handed flags with the
 * kind in its spec, which is looked up by unlock name.
 */
#include "game/content/weapon_kinds.hpp"

#include "game/content/weapon_table.hpp"

namespace Brawlmere {

bool IsThrowableWeapon(std::string_view unlockName) {
    const WeaponSpec* spec = WeaponSpecOf(unlockName);
    // A name without a spec counts as not throwable.
    return spec && spec->kind == WeaponKind::Thrown;
}

WeaponGroup WeaponGroupOf(const ItemStruct& record) {
    const bool throwable = IsThrowableWeapon(record);
    if (record.isMelee)
        return !throwable && !record.isTwoHanded ? WeaponGroup::Melee : WeaponGroup::None;
    if (throwable) return record.isTwoHanded ? WeaponGroup::None : WeaponGroup::Throwing;
    return record.isTwoHanded ? WeaponGroup::TwoHanded : WeaponGroup::OneHanded;
}

}  // namespace Brawlmere
