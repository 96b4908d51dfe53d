#include "game/content/content_tables.hpp"

namespace Brawlmere {

// The arenas, in list order. Build indices 0 to 3 are the startup, consent, menu and
// customization scenes.
namespace {
constexpr ArenaRow kArenas[] = {
    {21, 4, "Forest", "Field", "Поле", kFree, nullptr},                           // 0
    {22, 5, "Mountains", "Mountains", "Горы", 90, &SaveData::unlockedMountains},  // 1
    {24, 6, "Desert", "Desert", "Пустыня", 140, &SaveData::unlockedDesert},       // 2
    {31, 7, "Cave", "Cave", "Пещера", 170, &SaveData::unlockedCave},              // 3
    {98, 8, "Sunset", "Sunset", "Закат", 190, &SaveData::unlockedSunset},         // 4
    {106, 9, "Space", "Space", "Космос", 100, &SaveData::unlockedSpace},          // 5
};
}  // namespace

std::span<const ArenaRow> ArenaTable() {
    return kArenas;
}

}  // namespace Brawlmere
