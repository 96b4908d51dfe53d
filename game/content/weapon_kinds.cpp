#include "game/content/weapon_kinds.hpp"

#include <array>

namespace Brawlmere {

namespace {
constexpr std::array<std::string_view, 12> kThrowingWeapons{
    "Kunaidur", "Bottle", "Snowball", "Axe",    "Ninjuken",       "Deck of Cards",
    "Dart",     "Spear",  "Grenady",  "Knifus", "Flame Cocktail", "Brick"};
}  // namespace

bool IsThrowableWeapon(std::string_view unlockName) {
    for (std::string_view name : kThrowingWeapons)
        if (name == unlockName) return true;
    return false;
}

WeaponGroup WeaponGroupOf(const ItemStruct& record) {
    const bool throwable = IsThrowableWeapon(record);
    if (record.isMelee)
        return !throwable && !record.isTwoHanded ? WeaponGroup::Melee : WeaponGroup::None;
    if (throwable) return record.isTwoHanded ? WeaponGroup::None : WeaponGroup::Throwing;
    return record.isTwoHanded ? WeaponGroup::TwoHanded : WeaponGroup::OneHanded;
}

}  // namespace Brawlmere
