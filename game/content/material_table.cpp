#include "game/content/content_tables.hpp"

#include <iterator>

#include "game/sound/body_sounds.hpp"

namespace Brawlmere {

// The body materials, in list order: id, code (the character's material number), key name,
// Russian name, base price, save-data flag, the change to every limb's health, the surface the
// painters draw, the recipe of a hit on it; then its debris: template name, light and dark
// colours, largest piece, gravity, longest lifetime.
namespace {
using namespace art;
using namespace sound;
// A row that leaves a member out does not compile.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// clang-format off
constexpr MaterialRow kMaterials[] = {
    {92, 0, "Wood", "Дерево", kFree, nullptr, 0.0f, WoodSurface, WoodKnock,
     {"Wooden Chips", {0.80f, 0.60f, 0.36f, 1}, {0.52f, 0.34f, 0.18f, 1}, 0.07f, 1.0f, 1.1f}},
    {93, 1, "Metal", "Металл", 100, &SaveData::unlockedMetal, 2.5f, MetalSurface, MetalClank,
     {"Metal Sparks", {1.00f, 0.92f, 0.55f, 1}, {1.00f, 0.62f, 0.18f, 1}, 0.03f, 0.4f, 0.5f}},
    {94, 2, "Grass", "Трава", 30, &SaveData::unlockedGrass, -1.0f, GrassSurface, GrassSwish,
     {"Grass Pieces", {0.55f, 0.82f, 0.32f, 1}, {0.26f, 0.55f, 0.18f, 1}, 0.06f, 0.5f, 1.2f}},
    {95, 3, "Rubber", "Резина", 60, &SaveData::unlockedRubber, 1.0f, RubberSurface, RubberBounce,
     {"Rubber Pieces", {0.28f, 0.26f, 0.26f, 1}, {0.12f, 0.12f, 0.12f, 1}, 0.07f, 1.0f, 1.0f}},
    {96, 4, "Plastic", "Пластик", 50, &SaveData::unlockedPlastic, 0.5f, PlasticSurface, PlasticTock,
     {"Plastic Pieces", {0.95f, 0.95f, 0.95f, 1}, {0.70f, 0.70f, 0.72f, 1}, 0.06f, 1.0f, 1.0f}},
    {97, 5, "Glass", "Стекло", 60, &SaveData::unlockedGlass, 1.5f, GlassSurface, GlassClink,
     {"Glass Pieces", {0.80f, 0.95f, 1.00f, 0.8f}, {0.55f, 0.80f, 0.92f, 0.6f}, 0.05f, 1.2f, 0.9f}},
    {101, 6, "Rock", "Камень", 80, &SaveData::unlockedRock, 2.0f, RockSurface, RockThud,
     {"Rock Pieces", {0.62f, 0.60f, 0.58f, 1}, {0.38f, 0.36f, 0.35f, 1}, 0.08f, 1.5f, 1.0f}},
    {102, 7, "Carton", "Картон", 20, &SaveData::unlockedCarton, -1.5f, CartonSurface, CartonBump,
     {"Carton Pieces", {0.78f, 0.64f, 0.45f, 1}, {0.60f, 0.47f, 0.31f, 1}, 0.07f, 0.8f, 1.1f}},
    {103, 8, "Cotton", "Хлопок", 40, &SaveData::unlockedCotton, -0.5f, CottonSurface, CottonPat,
     {"Cotton Pieces", {1.00f, 1.00f, 1.00f, 1}, {0.88f, 0.88f, 0.90f, 1}, 0.08f, 0.15f, 1.6f}},
};
// clang-format on
#pragma GCC diagnostic pop

// Codes are the list's places, one for every material the character and the sound library know;
// ids rise, names and debris templates are set and unique, and only the free material has no
// save-data flag.
constexpr bool MaterialsAreWhole() {
    if (std::size(kMaterials) != static_cast<size_t>(kBodyMaterialCount)) return false;
    for (size_t i = 0; i < std::size(kMaterials); ++i) {
        const MaterialRow& row = kMaterials[i];
        if (row.code != static_cast<int32_t>(i)) return false;
        if (i > 0 && row.id <= kMaterials[i - 1].id) return false;
        if (row.unlockName.empty() || row.russian.empty()) return false;
        if (row.debris.templateName.empty()) return false;
        if ((row.base == kFree) != (row.unlocked == nullptr)) return false;
        for (size_t j = 0; j < i; ++j)
            if (kMaterials[j].unlockName == row.unlockName ||
                kMaterials[j].debris.templateName == row.debris.templateName)
                return false;
    }
    return true;
}
static_assert(MaterialsAreWhole(), "material rows: codes, ids, names or debris are off");
static_assert(kBodyMaterialCount == sound::kBodyMaterials,
              "the sound library keeps hits for every material");
}  // namespace

// The span points into the static array, so it stays valid for the whole run.
std::span<const MaterialRow> MaterialTable() {
    return kMaterials;
}

const MaterialRow* MaterialRowOfCode(int code) {
    if (code < 0 || code >= static_cast<int>(std::size(kMaterials))) return nullptr;
    return &kMaterials[code];
}

}  // namespace Brawlmere
