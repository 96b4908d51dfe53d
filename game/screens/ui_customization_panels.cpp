/*
 * Fills the screen's grids with tiles made from the content lists. BuildAllPanels calls BuildPanel
 * for each panel; BuildPanel empties the grid, picks the unlocked records that belong there and
 * hands them to AddTile, which makes the button, pictures, caption and click handler. A tile's id
 * is the record's position in its full content list, not its place in the grid, and Tap receives
 * it with the panel. A rebuild destroys the old tiles, so nothing may hold on to one across it.
 */
#include "game/screens/ui_customization.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/weapon_kinds.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/customization_parts.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

using namespace customization;

void UICustomization::BuildAllPanels() {
    // Tile captions come from the records' localized names, so the language they were built in is
    // kept alongside them.
    builtLanguage_ = ManagerSettings::Of(host()).language();
    for (int p = 0; p < static_cast<int>(Panel::Count); ++p) BuildPanel(static_cast<Panel>(p));
    // The handle may refer to a tile that BuildPanel has just destroyed, so no selection is
    // carried over.
    currentSelectedShopObject.reset();
}

void UICustomization::AddTile(Panel panel, int id, const std::string& unlockName,
                              const std::string& name, const PictureRef& main,
                              const PictureRef& second, ShopItem::Type type, bool automatic) {
    auto& grid = PanelOf(panel);
    if (!grid) return;
    engine::Host& h = host();
    // The button starts without a caption or handler. Its caption object is destroyed below in
    // favour of a text under the picture, and the handler needs the tile's address, which exists
    // only once the button is made.
    engine::Button& button =
        ui::MakeButton(h, unlockName, grid->transform(), "", {0, 0}, {1, 1}, ui::kTileColor, {});
    // Keeps the button from recolouring the tile by itself; TintTile sets the look.
    button.transition = engine::SelectableTransition::None;
    engine::GameObject& tile = button.gameObject();
    if (engine::Text* caption = ui::CaptionOf(button)) h.Destroy(caption->gameObject());
    auto& t = tile.transform();
    // Relies on Melee, Throwing, OneHanded and TwoHanded standing together in the enum: a panel
    // inserted between them would count as a weapon panel too.
    const bool weapon = panel >= Panel::Melee && panel <= Panel::TwoHanded;
    auto& picture = ui::MakePicture(h, kPictureName, t, {0.08f, 0.28f}, {0.92f, 0.95f}, main);
    if (!main && weapon && id == 0) {
        picture.sprite = emptySpritePlaceholder;
        picture.color = engine::Color::White();
    }
    // Both pictures use the same anchors, so they overlap, as the back and front of a head must.
    if (second) ui::MakePicture(h, kSecondPictureName, t, {0.08f, 0.28f}, {0.92f, 0.95f}, second);
    ui::MakeText(h, "Name", t, name, {0.04f, 0.02f}, {0.96f, 0.27f},
                 {.size = 18, .color = ui::kLightText, .bold = true, .bestFit = true});
    auto& item = tile.AddComponent<ShopItem>();
    item.id = id;
    item.type = type;
    // Melee tiles get no badge. On the other three weapon panels it is made for a non-automatic
    // weapon too, only inactive, so autoBadge is set on each of their tiles.
    if (panel == Panel::Throwing || panel == Panel::OneHanded || panel == Panel::TwoHanded) {
        auto& badge = ui::MakePanel(h, "Auto", t, {0.55f, 0.78f}, {0.98f, 0.98f},
                                    engine::Color::Hex(0xD9483B));
        // The badge covers a corner of the tile, and taps on its background should reach the
        // button beneath.
        badge.raycastTarget = false;
        ui::MakeText(h, "Auto Text", badge.transform(), "Auto", {0, 0}, {1, 1},
                     {.size = 14, .color = engine::Color::White(), .bold = true, .bestFit = true});
        item.autoBadge = &badge.gameObject();
        badge.gameObject().SetActive(automatic);
    }
    // The handler belongs to the button on this same tile, so the captured pointer lasts as long
    // as the handler does. The screen is captured as well and must outlive its tiles.
    engine::GameObject* self = &tile;
    button.onClick.Subscribe([this, panel, id, self] { Tap(panel, id, *self); });
    TintTile(tile, false);
    grid->Add(tile);
}

void UICustomization::BuildPanel(Panel panel) {
    auto& grid = PanelOf(panel);
    const ManagerContent* content = Content(host());
    if (!grid || !content) return;
    // The grid's list is how the old tiles are reached, so they are destroyed before Clear empties
    // it.
    for (const auto& old : grid->items())
        if (old) host().Destroy(*old);
    grid->Clear();

    const auto weapons = [&](auto passes) {
        for (size_t p = 0; p < content->items.size(); ++p) {
            const auto& r = content->items[p];
            // Position 0 skips the group test and so appears on all four weapon panels if
            // unlocked. With records 0, 1 (melee) and 2 (throwing) unlocked, the Throwing panel
            // gets ids 0 and 2.
            if (!r->isUnlocked || (p != 0 && !passes(*r))) continue;
            AddTile(panel, static_cast<int>(p), r->unlockName, r->localizedName, r->sprite, nullptr,
                    ShopItem::Type::Weapon, r->isAutomatic);
        }
    };
    // The callback returns the main picture, an optional second one and whether the skin has this
    // part. Taking it as auto lets this lambda stand before Pictures is declared.
    const auto skins = [&](auto pictures) {
        for (size_t p = 0; p < content->skins.size(); ++p) {
            const auto& r = content->skins[p];
            if (!r->isUnlocked) continue;
            const auto [main, second, passes] = pictures(*r);
            // The base skin stays on each clothing panel even without a picture for the part, so
            // the region can be set back to it.
            if (p != 0 && !passes) continue;
            AddTile(panel, static_cast<int>(p), r->unlockName, r->localizedName, main, second,
                    ShopItem::Type::Skin, false);
        }
    };
    struct Pictures {
        PictureRef main, second;
        bool passes;
    };
    switch (panel) {
        case Panel::Poses:
            for (size_t p = 0; p < content->poses.size(); ++p) {
                const auto& r = content->poses[p];
                if (r->isUnlocked)
                    AddTile(panel, static_cast<int>(p), r->unlockName, r->localizedName, r->sprite,
                            nullptr, ShopItem::Type::Pose, false);
            }
            break;
        case Panel::Full:
            // Always passes, so an unlocked costume without a preview still gets its tile.
            skins([](const SkinStruct& s) { return Pictures{s.preview, nullptr, true}; });
            break;
        case Panel::Head:
            skins([](const SkinStruct& s) {
                // With both head pictures the back one is main and the front one second. With only
                // a front, it becomes main and second stays null, so it is not drawn twice.
                return Pictures{s.backHead ? s.backHead : s.frontHead,
                                s.backHead ? s.frontHead : nullptr, s.backHead || s.frontHead};
            });
            break;
        case Panel::Face:
            skins([](const SkinStruct& s) { return Pictures{s.face, nullptr, bool(s.face)}; });
            break;
        case Panel::Torso:
            skins([](const SkinStruct& s) { return Pictures{s.chest, nullptr, bool(s.chest)}; });
            break;
        case Panel::Legs:
            skins([](const SkinStruct& s) { return Pictures{s.hips, nullptr, bool(s.hips)}; });
            break;
        case Panel::Hands:
            skins([](const SkinStruct& s) {
                // One picture stands for the pair: the front hand if there is one, otherwise the
                // back. Feet below prefer the back one.
                return Pictures{s.frontHand ? s.frontHand : s.backHand, nullptr,
                                s.backHand || s.frontHand};
            });
            break;
        case Panel::Feet:
            skins([](const SkinStruct& s) {
                return Pictures{s.backFoot ? s.backFoot : s.frontFoot, nullptr,
                                s.backFoot || s.frontFoot};
            });
            break;
        case Panel::Melee:
            weapons([](const ItemStruct& r) { return WeaponGroupOf(r) == WeaponGroup::Melee; });
            break;
        case Panel::Throwing:
            weapons([](const ItemStruct& r) { return WeaponGroupOf(r) == WeaponGroup::Throwing; });
            break;
        case Panel::OneHanded:
            weapons([](const ItemStruct& r) { return WeaponGroupOf(r) == WeaponGroup::OneHanded; });
            break;
        case Panel::TwoHanded:
            weapons([](const ItemStruct& r) { return WeaponGroupOf(r) == WeaponGroup::TwoHanded; });
            break;
        case Panel::Gems:
            // Gem and material tiles both carry Type::None, so the item's type cannot tell them
            // apart; the panel given to Tap does.
            for (size_t p = 0; p < content->gems.size(); ++p) {
                const auto& r = content->gems[p];
                if (r->isUnlocked)
                    AddTile(panel, static_cast<int>(p), r->unlockName, r->localizedName, r->sprite,
                            nullptr, ShopItem::Type::None, false);
            }
            break;
        case Panel::Materials:
            for (size_t p = 0; p < content->materials.size(); ++p) {
                const auto& r = content->materials[p];
                if (r->isUnlocked)
                    AddTile(panel, static_cast<int>(p), r->unlockName, r->localizedName, r->sprite,
                            nullptr, ShopItem::Type::None, false);
            }
            break;
        // Count is the number of panels, and the loop in BuildAllPanels stops before it.
        case Panel::Count:
            break;
    }
}

}  // namespace Brawlmere
