#include "game/content/content_tables.hpp"

namespace Brawlmere {

// The breakable props the arenas are dressed with; both are always owned.
namespace {
constexpr DestructibleRow kDestructibles[] = {
    {"Vase", "Ваза", 15},  // 0
    {"Box", "Ящик", 15},   // 1
};
}  // namespace

std::span<const DestructibleRow> DestructibleTable() {
    return kDestructibles;
}

}  // namespace Brawlmere
