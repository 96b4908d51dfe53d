/*
 * Walks the content tables and gives the registry one name and one painter for each picture. The
 * name is built from the row's unlock name, and the painter carries its own copy of the row's
 * value, so it doesn't refer back to the loop variable.
 */
#include "game/art/content_art.hpp"

#include "game/art/arena_art.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/art/gem_art.hpp"
#include "game/art/material_art.hpp"
#include "game/art/pose_art.hpp"
#include "game/art/weapon_art.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"

namespace Brawlmere {

void RegisterContentArt(ArtRegistry& registry) {
    // The row's backdrop is captured uncalled; look() runs inside the painter, so registering an
    // arena doesn't build its backdrop.
    for (const ArenaRow& row : ArenaTable())
        registry.Register(ContentNames::ArenaPicture(row.unlockName),
                          [look = row.backdrop] { return PaintArenaPicture(look()); });
    for (const PoseRow& row : PoseTable()) {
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
        registry.Register(ContentNames::MaterialPicture(row.unlockName),
                          [surface = row.surface] { return PaintMaterialPicture(surface); });
    }
}

void RegisterWeaponArt(ArtRegistry& registry) {
    // Row 0 is left out and gets no pictures here. subspan(1) needs a table of at least one row.
    for (const WeaponRow& row : WeaponTable().subspan(1))
        RegisterWeaponPictures(registry, row.unlockName, row.look);
    RegisterMuzzleFlashPicture(registry);
}

}  // namespace Brawlmere
