#include "game/content/content_tables.hpp"

namespace Brawlmere {

// The kinds of soul gem, in list order; `code` is the kind the player's choice stores.
namespace {
constexpr GemRow kGems[] = {
    {90, 0, "Normal Gem", "Jump Gem", "Камень прыжка", kFree, nullptr},                   // 0
    {91, 1, "Melee Gem", "Fight Gem", "Камень битвы", 100, &SaveData::unlockedMeleeGem},  // 1
};
}  // namespace

std::span<const GemRow> GemTable() {
    return kGems;
}

}  // namespace Brawlmere
