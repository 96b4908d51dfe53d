#pragma once
// One row a weapon: its catalogue entry (id, key name, both display names, base price, flags,
// save-data flag), its numbers (weapon_spec.hpp: what the templates build and what it sounds
// like) and its look (game/art/weapon_looks.hpp: the drawn body, its points, its shot, container
// and flash, and the painter that draws it). Adding a weapon is one row here and, if it needs
// one, one painter.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/art/weapon_art.hpp"
#include "game/art/weapon_looks.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_spec.hpp"

namespace Brawlmere {

enum WeaponFlag : uint8_t {
    kNoFlags = 0,
    kMelee = 1 << 0,
    kTwoHanded = 1 << 1,
    kAutomatic = 1 << 2,
};

struct WeaponRow {
    int32_t id;
    std::string_view unlockName;
    std::string_view english;
    std::string_view russian;
    int32_t base;
    uint8_t flags;
    UnlockFlag unlocked;
    WeaponSpec spec;  // none for row 0, which is no weapon at all
    WeaponLook look;  // none (no painter) for row 0
};

// In list order; 0 is no weapon at all, 1 the weapon every player starts with.
std::span<const WeaponRow> WeaponTable();
// The row of a weapon by unlock name (its template's name), or none.
const WeaponRow* WeaponRowOf(std::string_view unlockName);
inline bool IsTwoHandedWeapon(std::string_view unlockName) {
    const WeaponRow* row = WeaponRowOf(unlockName);
    return row && (row->flags & kTwoHanded) != 0;
}
// The numbers of a weapon by unlock name, or none (also for "Nothing").
inline const WeaponSpec* WeaponSpecOf(std::string_view unlockName) {
    const WeaponRow* row = WeaponRowOf(unlockName);
    return row && row->look.paint ? &row->spec : nullptr;
}
// The frame of the weapon with this unlock name; none for a name the weapons list lacks.
std::optional<WeaponFrame> WeaponFrameOf(std::string_view unlockName);

}  // namespace Brawlmere
