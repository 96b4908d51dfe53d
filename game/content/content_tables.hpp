#pragma once
// The fixed facts of the catalogue, one table per list and one row per record, in list order:
// ids, key names, both display names, base prices, flags and codes, and the save-data flag that
// says whether the player owns the record.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/content/content_records.hpp"
#include "game/state/save_data.hpp"

namespace Brawlmere {

// The base price of a record that costs nothing whatever the remote settings say.
inline constexpr int32_t kFree = -1;

// The save-data flag that records ownership; none for records that are always owned.
using UnlockFlag = bool SaveData::*;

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
};

struct PoseRow {
    int32_t id;
    std::string_view unlockName;
    std::string_view english;
    std::string_view russian;
    int32_t base;
    int32_t pose;
    UnlockFlag unlocked;
};

// Positions in a skin's sprite set.
enum class SkinPart : uint8_t {
    BackFoot,
    BackForearm,
    BackHand,
    BackHead,
    BackShin,
    BackThigh,
    BackUpperArm,
    Chest,
    FrontFoot,
    FrontForearm,
    FrontHand,
    FrontHead,
    FrontShin,
    FrontThigh,
    FrontUpperArm,
    Face,
    Hips,
    Neck,
    Spine,
};
inline constexpr int kSkinPartCount = 19;

constexpr uint32_t PartMask(SkinPart part) {
    return 1u << static_cast<unsigned>(part);
}
inline constexpr uint32_t kAllSkinParts = (1u << kSkinPartCount) - 1u;

// The regions single clothing parts are chosen by.
enum class ClothingRegion : uint8_t { Head, Face, Torso, Hands, Legs, Feet };

// One position of a skin's sprite set: the picture's name (the name of the character's
// renderer it dresses), the record field it fills and its clothing region.
struct SkinPartSlot {
    SkinPart part;
    std::string_view pictureName;
    PictureRef SkinStruct::*field;
    ClothingRegion region;
};

struct SkinRow {
    int32_t id;
    std::string_view unlockName;
    std::string_view english;
    std::string_view russian;
    int32_t base;
    UnlockFlag unlocked;
    uint32_t emptyParts;  // PartMask bits of the parts the skin leaves alone
};

// The English name is the key name.
struct DestructibleRow {
    std::string_view unlockName;
    std::string_view russian;
    int32_t base;
};

struct ArenaRow {
    int32_t id;
    int32_t buildIndex;
    std::string_view unlockName;
    std::string_view english;
    std::string_view russian;
    int32_t base;
    UnlockFlag unlocked;
};

struct GemRow {
    int32_t id;
    int32_t code;
    std::string_view unlockName;
    std::string_view english;
    std::string_view russian;
    int32_t base;
    UnlockFlag unlocked;
};

// The English name is the key name.
struct MaterialRow {
    int32_t id;
    int32_t code;
    std::string_view unlockName;
    std::string_view russian;
    int32_t base;
    UnlockFlag unlocked;
};

std::span<const WeaponRow> WeaponTable();
// The catalogue row of a weapon by unlock name (its template's name), or none.
const WeaponRow* WeaponRowOf(std::string_view unlockName);
inline bool IsTwoHandedWeapon(std::string_view unlockName) {
    const WeaponRow* row = WeaponRowOf(unlockName);
    return row && (row->flags & kTwoHanded) != 0;
}
std::span<const PoseRow> PoseTable();
std::span<const SkinPartSlot, kSkinPartCount> SkinPartSlots();
std::span<const SkinRow> SkinTable();
std::span<const DestructibleRow> DestructibleTable();
std::span<const ArenaRow> ArenaTable();
std::span<const GemRow> GemTable();
std::span<const MaterialRow> MaterialTable();

}  // namespace Brawlmere
