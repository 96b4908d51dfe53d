#include "game/content/content_tables.hpp"

#include <iterator>

#include "game/art/backdrop_art.hpp"
#include "game/content/build_indices.hpp"

namespace Brawlmere {

// The arenas, in list order and build order: build indices 0 to 3 are the startup, consent, menu
// and customization scenes. Each arena's scene is named after its unlock name.
namespace {
// A row that leaves a member out does not compile.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// clang-format off
constexpr ArenaRow kArenas[] = {
    {21, 4, "Forest", "Field", "Поле", kFree, nullptr, kEarthGravity, BackdropArt::Field},                         // 0
    {22, 5, "Mountains", "Mountains", "Горы", 90, &SaveData::unlockedMountains, kEarthGravity, BackdropArt::Mountains},  // 1
    {24, 6, "Desert", "Desert", "Пустыня", 140, &SaveData::unlockedDesert, kEarthGravity, BackdropArt::Desert},     // 2
    {31, 7, "Cave", "Cave", "Пещера", 170, &SaveData::unlockedCave, kEarthGravity, BackdropArt::Cave},              // 3
    {98, 8, "Sunset", "Sunset", "Закат", 190, &SaveData::unlockedSunset, kEarthGravity, BackdropArt::Sunset},       // 4
    {106, 9, "Space", "Space", "Космос", 100, &SaveData::unlockedSpace, kNoGravity, BackdropArt::Space},            // 5
};
// clang-format on
#pragma GCC diagnostic pop

// Ids rise, the scenes follow the customization arena one after another, names are set and
// unique, and only the free arena has no save-data flag.
constexpr bool ArenasAreWhole() {
    for (size_t i = 0; i < std::size(kArenas); ++i) {
        const ArenaRow& row = kArenas[i];
        if (i > 0 && row.id <= kArenas[i - 1].id) return false;
        if (row.buildIndex != BuildIndex::kFirstArena + static_cast<int32_t>(i)) return false;
        if (row.unlockName.empty() || row.english.empty() || row.russian.empty()) return false;
        if ((row.base == kFree) != (row.unlocked == nullptr)) return false;
        for (size_t j = 0; j < i; ++j)
            if (kArenas[j].unlockName == row.unlockName) return false;
    }
    return true;
}
static_assert(ArenasAreWhole(), "arena rows: ids, build indices or names are off");
}  // namespace

std::span<const ArenaRow> ArenaTable() {
    return kArenas;
}

const ArenaRow* ArenaRowOfScene(int buildIndex) {
    const int place = buildIndex - BuildIndex::kFirstArena;
    if (place < 0 || place >= static_cast<int>(std::size(kArenas))) return nullptr;
    return &kArenas[place];
}

}  // namespace Brawlmere
