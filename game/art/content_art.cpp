/*
 * Gives the registry a painter for each row of the arena, pose, gem and material tables, under a
 * name built from the row's unlock name. Each painter is a closure that holds just the number it
 * has to paint.
 */
#include "game/art/content_art.hpp"

#include "game/art/arena_art.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/gem_art.hpp"
#include "game/art/material_art.hpp"
#include "game/art/pose_art.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"

namespace Brawlmere {

void RegisterContentArt(ArtRegistry& registry) {
    // The arenas are drawn in list order, as the scenes are built.
    int arenaNumber = 0;
    // An arena's number is its place in the table, not a field of the row, so reordering the rows
    // changes which picture each name gets.
    for (const ArenaRow& row : ArenaTable()) {
        const int number = arenaNumber++;
        registry.Register(ContentNames::ArenaPicture(row.unlockName),
                          [number] { return PaintArenaPicture(number); });
    }
    for (const PoseRow& row : PoseTable()) {
        // Copied out so the closure holds a plain int and no reference to the row.
        const int pose = row.pose;
        registry.Register(ContentNames::PosePicture(row.unlockName),
                          [pose] { return PaintPosePicture(pose); });
    }
    for (const GemRow& row : GemTable()) {
        const int code = row.code;
        registry.Register(ContentNames::GemPicture(row.unlockName),
                          [code] { return PaintGemPicture(code); });
    }
    for (const MaterialRow& row : MaterialTable()) {
        const int code = row.code;
        registry.Register(ContentNames::MaterialPicture(row.unlockName),
                          [code] { return PaintMaterialPicture(code); });
    }
}

}  // namespace Brawlmere
