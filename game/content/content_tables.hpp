#pragma once
// The fixed facts of the catalogue, one table per list and one row per record, in list order:
// ids, key names, both display names, base prices, flags and codes, and the save-data flag that
// says whether the player owns the record. The weapons' rows, which also carry their numbers and
// looks, are weapon_table.hpp's.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/math.hpp"
#include "game/art/material_surface.hpp"
#include "game/content/content_records.hpp"
#include "game/state/save_data.hpp"

namespace Brawlmere {

struct BackdropArt;
namespace sound {
struct ImpactRecipe;
}

// The base price of a record that costs nothing whatever the remote settings say.
inline constexpr int32_t kFree = -1;

// The save-data flag that records ownership; none for records that are always owned.
using UnlockFlag = bool SaveData::*;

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

// An arena's backdrop: its painter's look (game/art/backdrop_art.hpp).
using BackdropLook = BackdropArt (*)();

inline constexpr engine::Vec2 kEarthGravity{0.0f, -9.81f};
// No gravity is open space: no floor, walls all round.
inline constexpr engine::Vec2 kNoGravity{0.0f, 0.0f};

// The unlock name is also the arena scene's name.
struct ArenaRow {
    int32_t id;
    int32_t buildIndex;
    std::string_view unlockName;
    std::string_view english;
    std::string_view russian;
    int32_t base;
    UnlockFlag unlocked;
    engine::Vec2 gravity;
    BackdropLook backdrop;
    constexpr bool isOpenSpace() const { return gravity.x == 0.0f && gravity.y == 0.0f; }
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

// The body materials, codes 0 to kBodyMaterialCount - 1.
inline constexpr int kBodyMaterialCount = 9;

// A body material's sound when a limb of it is hit: its recipe (game/sound/body_sounds.hpp).
using MaterialHitRecipe = sound::ImpactRecipe (*)();

// The debris a limb of a material throws off when hit or broken: a particle template of its own.
struct MaterialDebris {
    std::string_view templateName;
    engine::Color light, dark;
    float size;      // largest piece, world units (for a figure 1.6 units tall)
    float gravity;   // sparks and cotton barely fall, rock drops
    float lifetime;  // longest, seconds
};

// The English name is the key name.
struct MaterialRow {
    int32_t id;
    int32_t code;  // the character's material number, and the painters' (art::MaterialCode)
    std::string_view unlockName;
    std::string_view russian;
    int32_t base;
    UnlockFlag unlocked;
    float healthChange;  // added to every limb's health when a fighter takes this material
    art::MaterialSurface surface;
    MaterialHitRecipe hitSound;
    MaterialDebris debris;
};

std::span<const PoseRow> PoseTable();
std::span<const SkinPartSlot, kSkinPartCount> SkinPartSlots();
std::span<const SkinRow> SkinTable();
std::span<const DestructibleRow> DestructibleTable();
std::span<const ArenaRow> ArenaTable();
// The arena built at this scene index, or none (the menus, the customization arena).
const ArenaRow* ArenaRowOfScene(int buildIndex);
std::span<const GemRow> GemTable();
std::span<const MaterialRow> MaterialTable();
// The row of the material with this code (the character's number), or none.
const MaterialRow* MaterialRowOfCode(int code);

}  // namespace Brawlmere
