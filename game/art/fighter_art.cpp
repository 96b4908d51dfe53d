/*
 * Registers a fighter's pictures by crossing the content tables with the body part slots, so each
 * skin or material gets one picture a slot, and cracks and debris one a stage or piece. Each
 * painter captures plain numbers, a part or a surface by value. WarmSkinArt later asks for one
 * skin's pictures by the same names, so names built in the two functions must stay in step.
 */
#include "game/art/fighter_art.hpp"

#include "game/art/art_registry.hpp"
#include "game/art/body_part_art.hpp"
#include "game/art/crack_art.hpp"
#include "game/art/debris_art.hpp"
#include "game/art/effect_art.hpp"
#include "game/art/skin_clothing_art.hpp"
#include "game/art/skin_preview_art.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"

namespace Brawlmere {

void RegisterFighterArt(ArtRegistry& registry) {
    const auto skins = SkinTable();
    for (int skin = 0; skin < static_cast<int>(skins.size()); ++skin)
        for (const SkinPartSlot& slot : SkinPartSlots()) {
            const SkinPart part = slot.part;
            // The second name is the slot's alone and repeats for every skin, so only the first
            // tells the skins' pictures apart.
            registry.Register(
                ContentNames::SkinPartPicture(skins[skin].unlockName, slot.pictureName),
                std::string(slot.pictureName), [skin, part] { return PaintSkinPart(skin, part); });
        }
    // The first skin has no preview of its own: the screens show the standing pose for it.
    for (int skin = 1; skin < static_cast<int>(skins.size()); ++skin)
        registry.Register(ContentNames::SkinPreview(skins[skin].unlockName),
                          [skin] { return PaintSkinPreview(skin); });
    for (const MaterialRow& row : MaterialTable())
        for (const SkinPartSlot& slot : SkinPartSlots()) {
            const int code = row.code;
            const art::MaterialSurface surface = row.surface;
            const SkinPart part = slot.part;
            registry.Register(ContentNames::BodyPartPicture(row.unlockName, slot.pictureName),
                              std::string(slot.pictureName),
                              [code, surface, part] { return PaintBodyPart(code, surface, part); });
        }
    for (const SkinPartSlot& slot : SkinPartSlots())
        for (int stage = 1; stage <= kCrackStages; ++stage) {
            const SkinPart part = slot.part;
            registry.Register(ContentNames::CrackPicture(slot.pictureName, stage),
                              [part, stage] { return PaintCrack(part, stage); });
        }
    for (const MaterialRow& row : MaterialTable())
        for (int piece = 0; piece < kDebrisPieces; ++piece) {
            const int code = row.code;
            const art::MaterialSurface surface = row.surface;
            registry.Register(ContentNames::DebrisPicture(row.unlockName, piece),
                              [code, surface, piece] { return PaintDebris(code, surface, piece); });
        }
    RegisterEffectArt(registry);
}

void WarmSkinArt(const ArtRegistry& registry, int skin) {
    const auto skins = SkinTable();
    // An index outside the table does nothing, which also covers an empty table.
    if (skin < 0 || skin >= static_cast<int>(skins.size())) return;
    for (const SkinPartSlot& slot : SkinPartSlots())
        registry.Warm(ContentNames::SkinPartPicture(skins[skin].unlockName, slot.pictureName));
    // Skin 0 is skipped because RegisterFighterArt registers previews from skin 1 on.
    if (skin > 0) registry.Warm(ContentNames::SkinPreview(skins[skin].unlockName));
}

}  // namespace Brawlmere
