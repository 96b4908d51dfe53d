/*
 * Holds the constant list of body materials and lends it out as a read-only span. The second
 * number in each row equals the row's position, while the first does not follow it.
 */
#include "game/content/content_tables.hpp"

namespace Brawlmere {

// The body materials, in list order; `code` is the character's material number.
namespace {
constexpr MaterialRow kMaterials[] = {
    {92, 0, "Wood", "Дерево", kFree, nullptr},                      // 0
    {93, 1, "Metal", "Металл", 100, &SaveData::unlockedMetal},      // 1
    {94, 2, "Grass", "Трава", 30, &SaveData::unlockedGrass},        // 2
    {95, 3, "Rubber", "Резина", 60, &SaveData::unlockedRubber},     // 3
    {96, 4, "Plastic", "Пластик", 50, &SaveData::unlockedPlastic},  // 4
    {97, 5, "Glass", "Стекло", 60, &SaveData::unlockedGlass},       // 5
    {101, 6, "Rock", "Камень", 80, &SaveData::unlockedRock},        // 6
    {102, 7, "Carton", "Картон", 20, &SaveData::unlockedCarton},    // 7
    {103, 8, "Cotton", "Хлопок", 40, &SaveData::unlockedCotton},    // 8
};
}  // namespace

// The span points into the static array, so it stays valid for the whole run.
std::span<const MaterialRow> MaterialTable() {
    return kMaterials;
}

}  // namespace Brawlmere
