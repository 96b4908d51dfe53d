/*
 * Runs the customization screen: it fills a grid of tiles per panel from the unlocked catalogue
 * records, and dresses a dummy character in what the player picks. Taps on tiles and steps of the
 * arrows both write the choice into ManagerData, change the dummy and then refresh the labels from
 * the saved data. Clothes are worn either as a whole costume or region by region, and a negative
 * selected skin index marks the second way. Start must have run before names are saved or a
 * language switch is followed. Tile ids are positions in the catalogue's lists.
 */
#include "game/content/ui_customization.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/props/item.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/weapon_kinds.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/scenes/screen_widgets.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_data_bundle.hpp"

namespace Brawlmere {

namespace {

using Panel = UICustomization::Panel;
using Region = UICustomization::Region;

// Tint of a tile's background while the tile is not the highlighted one.
constexpr engine::Color kDimmed{0.25f, 0.25f, 0.25f, 1.0f};
// Pictures stay readable on a tile that is not highlighted.
constexpr engine::Color kDimmedPicture{0.7f, 0.7f, 0.7f, 1.0f};
// AddTile gives these names to the tile's pictures and TintTile recognises them by name, so both
// must use the same constants.
constexpr const char* kPictureName = "Picture";
constexpr const char* kSecondPictureName = "Second Picture";

// May be null; each caller tests the result before using it.
ManagerContent* Content() {
    return ManagerContent::instance;
}

// What the code needs to treat the six clothes regions alike: reading and writing the chosen skin
// position, the pictures gathered for it, and the skin members that belong to it.
struct RegionAccess {
    int32_t (*get)();
    void (*set)(int32_t);
    const std::vector<PictureRef>* sprites;
    std::vector<PictureRef SkinStruct::*> parts;
};

// The region's numeric value is the index, so the rows must stand in the order of Region's
// enumerators. `get` and `set` are filled from the same overloaded name; the type of each member
// selects the reading or the writing overload.
const RegionAccess& Access(Region region) {
    static const std::array<RegionAccess, 6> kRegions{{
        {&ManagerData::selectedHeadSkinIndex,
         &ManagerData::selectedHeadSkinIndex,
         &ManagerData::selectedHeadSkinSprites,
         {&SkinStruct::backHead, &SkinStruct::frontHead}},
        {&ManagerData::selectedFaceSkinIndex,
         &ManagerData::selectedFaceSkinIndex,
         &ManagerData::selectedFaceSkinSprites,
         {&SkinStruct::face}},
        {&ManagerData::selectedTorsoSkinIndex,
         &ManagerData::selectedTorsoSkinIndex,
         &ManagerData::selectedTorsoSkinSprites,
         {&SkinStruct::spine, &SkinStruct::chest, &SkinStruct::neck, &SkinStruct::backUpperArm,
          &SkinStruct::backForearm, &SkinStruct::frontUpperArm, &SkinStruct::frontForearm}},
        {&ManagerData::selectedHandsSkinIndex,
         &ManagerData::selectedHandsSkinIndex,
         &ManagerData::selectedHandsSkinSprites,
         {&SkinStruct::backHand, &SkinStruct::frontHand}},
        {&ManagerData::selectedLegsSkinIndex,
         &ManagerData::selectedLegsSkinIndex,
         &ManagerData::selectedLegsSkinSprites,
         {&SkinStruct::hips, &SkinStruct::backThigh, &SkinStruct::backShin, &SkinStruct::frontThigh,
          &SkinStruct::frontShin}},
        {&ManagerData::selectedFeetSkinIndex,
         &ManagerData::selectedFeetSkinIndex,
         &ManagerData::selectedFeetSkinSprites,
         {&SkinStruct::backFoot, &SkinStruct::frontFoot}},
    }};
    return kRegions[static_cast<size_t>(region)];
}

// One picture is enough: a skin that has only a frontFoot counts as having feet. ChangeRegion uses
// this to pass over skins that would change nothing.
bool HasRegion(const SkinStruct& skin, Region region) {
    for (auto part : Access(region).parts)
        if (skin.*part) return true;
    return false;
}

// Call it for region panels only, as Tap does: a panel that is not listed would come back as Feet.
Region RegionOf(Panel panel) {
    switch (panel) {
        case Panel::Head:
            return Region::Head;
        case Panel::Face:
            return Region::Face;
        case Panel::Torso:
            return Region::Torso;
        case Panel::Hands:
            return Region::Hands;
        case Panel::Legs:
            return Region::Legs;
        default:
            return Region::Feet;
    }
}

// Relies on the region panels standing next to each other in the enumeration, from Head to Feet. A
// new panel put between them would be taken for a region.
bool IsRegionPanel(Panel panel) {
    return panel >= Panel::Head && panel <= Panel::Feet;
}

// Steps `from` by `step` through [0, last]: below `low` wraps to the last, past the end lands on
// `end` and stops there; `skip` says which positions to step over.
template <typename Skip>
int StepThrough(int from, int step, int last, int low, int end, Skip skip) {
    // With last 4, low 1 and end 1, a step of -1 from 1 gives 0, which is below low and becomes 4;
    // a step of +1 from 4 gives 5 and returns 1. `end` is returned without asking `skip`, so
    // callers choose a position that is acceptable in any case.
    int i = from;
    // The limit matters when stepping down: the wrap to `last` would otherwise go round forever if
    // `skip` refused every position.
    for (int tries = 0; tries <= last + 1; ++tries) {
        i += step;
        if (i < low) i = last;
        if (i > last) return end;
        if (!skip(i)) return i;
    }
    // Nothing acceptable was found, so the selection stays where it was.
    return from;
}

template <typename List>
std::string NameAt(const List& list, int position) {
    // A position without a record gives an empty text, which clears the label instead of leaving
    // the previous name on it.
    const auto record = list.Find(position);
    return record ? record->localizedName : std::string();
}

// Writes only when the text differs, so it can be called every frame, as LateUpdate does, without
// touching an unchanged label. An unset label is ignored.
void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (text && text->text != value) text->text = std::move(value);
}

// Recolours the tile's background and pictures at once, with no fade time. Images named "Gem" or
// "Auto" keep their own colours, so the badge looks the same on highlighted and dimmed tiles.
void TintTile(engine::GameObject& tile, bool highlighted) {
    for (auto* image : tile.GetComponentsInChildren<engine::UiImage>(true)) {
        const std::string& name = image->gameObject().name();
        if (name == "Gem" || name == "Auto") continue;
        const bool picture = name == kPictureName || name == kSecondPictureName;
        image->CrossFadeColor(
            highlighted ? engine::Color::White() : (picture ? kDimmedPicture : kDimmed), 0.0f, true,
            true);
    }
}

}  // namespace

void UICustomization::Awake() {
    instance = this;
}

void UICustomization::OnDestroy() {
    // Cleared only if it still points here, so destroying an old screen does not drop a newer one
    // that has already taken its place.
    if (instance == this) instance = nullptr;
}

// Hides the gameplay interface and the controls while this screen is open; OnDisable brings both
// back.
void UICustomization::OnEnable() {
    if (auto* ui = ManagerUserInterface::instance) {
        if (ui->uiGameplay) ui->uiGameplay->SetActive(false);
        if (ui->uiControls) ui->uiControls->SetActive(false);
    }
    if (colorPreview) colorPreview->color = ManagerData::color();
}

void UICustomization::OnDisable() {
    // Closing the screen by any route stores the typed name, not just Apply.
    SaveCharacterName();
    if (auto* ui = ManagerUserInterface::instance) {
        if (ui->uiGameplay) ui->uiGameplay->SetActive(true);
        if (ui->uiControls) ui->uiControls->SetActive(true);
    }
}

// Returns the character shown on the screen, looking for it again whenever the handle is empty.
// The result can still be null, so callers test it.
Character* UICustomization::Dummy() {
    if (!character) character = host().FindObjectOfType<Character>();
    return character.get();
}

void UICustomization::Start() {
    savedBackWeaponIndex = ManagerData::selectedBackItemIndex();
    savedFrontWeaponIndex = ManagerData::selectedFrontItemIndex();
    const auto* content = Content();
    const auto back = content ? content->items.Find(savedBackWeaponIndex) : nullptr;
    // Decides which hand the next tapped weapon goes to. The back hand comes first when it is
    // empty, its item is unknown, or it holds a two-handed weapon; with a one-handed weapon at
    // position 3 the first tap fills the front hand.
    backHandTurn = savedBackWeaponIndex <= 0 || !back || back->isTwoHanded;
    if (randomEquipment)
        randomEquipment->SetIsOnWithoutNotify(
            ManagerSettings::playerAppearsWithRandomUnlockedEquipment());
    // Time runs at normal speed here, whatever scale was set before the screen opened.
    host().time.timeScale = 1.0f;
    character = host().FindObjectOfType<Character>();
    if (nameInput) {
        const auto* store = host().GetService<engine::PreferenceStore>();
        const std::string stored = store ? store->GetString(kNameKey, "") : std::string();
        nameInput->SetTextWithoutNotify(stored);
        // The field may alter what it is given, so a difference after setting it shows that the
        // stored name did not fit its rules.
        if (nameInput->text() != stored)
            engine::log::Warning(
                "The saved character name was too long or held control "
                "characters; it shows cleaned");
    }
    ShowLabels();
    TintFrontWeaponControls();
    BuildAllPanels();
    ShowScrollPanelHideSubCategory(Panel::Gems);
    // Set last. Until then SaveCharacterName does nothing, so a screen disabled before Start
    // cannot overwrite the stored name with a field that was never filled.
    started_ = true;
}

void UICustomization::BuildAllPanels() {
    // Remembered here so that Update rebuilds once per language switch and not in every frame
    // after it.
    builtLanguage_ = ManagerSettings::language();
    for (int p = 0; p < static_cast<int>(Panel::Count); ++p) BuildPanel(static_cast<Panel>(p));
    // The highlighted tile was among those just destroyed, so the handle is dropped; no tile is
    // highlighted until the next tap.
    currentSelectedShopObject.reset();
}

void UICustomization::AddTile(Panel panel, int id, const std::string& name, const PictureRef& main,
                              const PictureRef& second, ShopItem::Type type, bool automatic) {
    // A panel whose grid is not set simply gets no tiles.
    auto& grid = PanelOf(panel);
    if (!grid) return;
    engine::Host& h = host();
    engine::Button& button =
        ui::MakeButton(h, name.empty() ? std::to_string(id) : name, grid->transform(), "", {0, 0},
                       {1, 1}, ui::kTileColor, {});
    // TintTile does the colouring, so the button's own state colours are turned off to keep them
    // from interfering.
    button.transition = engine::SelectableTransition::None;
    engine::GameObject& tile = button.gameObject();
    // The button's built-in caption is removed because the "Name" text made below, at the foot of
    // the tile, takes its place.
    if (engine::Text* caption = ui::CaptionOf(button)) h.Destroy(caption->gameObject());
    auto& t = tile.transform();
    const bool weapon = panel >= Panel::Melee && panel <= Panel::TwoHanded;
    auto& picture = ui::MakePicture(h, kPictureName, t, {0.08f, 0.28f}, {0.92f, 0.95f}, main);
    // Position 0 in the weapon panels is the "Nothing" tile. When it has no picture of its own, it
    // shows the placeholder.
    if (!main && weapon && id == 0) {
        picture.sprite = emptySpritePlaceholder;
        picture.color = engine::Color::White();
    }
    if (second) ui::MakePicture(h, kSecondPictureName, t, {0.08f, 0.28f}, {0.92f, 0.95f}, second);
    ui::MakeText(h, "Name", t, name, {0.04f, 0.02f}, {0.96f, 0.27f},
                 {.size = 18, .color = ui::kLightText, .bold = true, .bestFit = true});
    auto& item = tile.AddComponent<ShopItem>();
    item.id = id;
    item.type = type;
    // The badge is made for each tile of these three panels and merely switched off when the
    // weapon is not automatic. Melee tiles have none, and their autoBadge stays empty.
    if (panel == Panel::Throwing || panel == Panel::OneHanded || panel == Panel::TwoHanded) {
        auto& badge = ui::MakePanel(h, "Auto", t, {0.55f, 0.78f}, {0.98f, 0.98f},
                                    engine::Color::Hex(0xD9483B));
        badge.raycastTarget = false;
        ui::MakeText(h, "Auto Text", badge.transform(), "Auto", {0, 0}, {1, 1},
                     {.size = 14, .color = engine::Color::White(), .bold = true, .bestFit = true});
        item.autoBadge = &badge.gameObject();
        badge.gameObject().SetActive(automatic);
    }
    // The handler keeps a plain pointer to the tile. That holds because the button, and with it
    // the subscription, sits on the same object.
    engine::GameObject* self = &tile;
    button.onClick.Subscribe([this, panel, id, self] { Tap(panel, id, *self); });
    // A new tile starts dimmed. This has to follow the making of the pictures, since TintTile
    // colours the images it finds under the tile at that moment.
    TintTile(tile, false);
    grid->Add(tile);
}

void UICustomization::BuildPanel(Panel panel) {
    auto& grid = PanelOf(panel);
    const ManagerContent* content = Content();
    if (!grid || !content) return;
    // The old tiles are destroyed before the grid's list is cleared, because the list is what
    // leads to them. Rebuilding a panel therefore never doubles its tiles.
    for (const auto& old : grid->items())
        if (old) host().Destroy(*old);
    grid->Clear();

    // Adds the unlocked weapons of one group. Position 0 skips the group test, so each of the four
    // weapon panels can offer "Nothing"; it must still be unlocked.
    const auto weapons = [&](auto passes) {
        for (size_t p = 0; p < content->items.size(); ++p) {
            const auto& r = content->items[p];
            if (!r->isUnlocked || (p != 0 && !passes(*r))) continue;
            AddTile(panel, static_cast<int>(p), r->localizedName, r->sprite, nullptr,
                    ShopItem::Type::Weapon, r->isAutomatic);
        }
    };
    // Adds the unlocked skins that have something for this panel. `pictures` returns the main
    // picture, an optional second one and whether the skin belongs here; position 0, the base
    // look, is listed even when it does not pass.
    const auto skins = [&](auto pictures) {
        for (size_t p = 0; p < content->skins.size(); ++p) {
            const auto& r = content->skins[p];
            if (!r->isUnlocked) continue;
            const auto [main, second, passes] = pictures(*r);
            if (p != 0 && !passes) continue;
            AddTile(panel, static_cast<int>(p), r->localizedName, main, second,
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
                    AddTile(panel, static_cast<int>(p), r->localizedName, r->sprite, nullptr,
                            ShopItem::Type::Pose, false);
            }
            break;
        case Panel::Full:
            skins([](const SkinStruct& s) { return Pictures{s.preview, nullptr, true}; });
            break;
        case Panel::Head:
            skins([](const SkinStruct& s) {
                // The back picture is the main one with the front drawn over it. If a skin has
                // only a front, that becomes the main picture, so the tile is not left without
                // one.
                return Pictures{s.backHead ? s.backHead : s.frontHead,
                                s.backHead ? s.frontHead : nullptr, s.backHead || s.frontHead};
            });
            break;
        case Panel::Face:
            skins([](const SkinStruct& s) { return Pictures{s.face, nullptr, bool(s.face)}; });
            break;
        case Panel::Torso:
            // The chest alone decides whether a skin gets a torso tile, and the hips do the same
            // for legs below; the other parts of these regions are not asked.
            skins([](const SkinStruct& s) { return Pictures{s.chest, nullptr, bool(s.chest)}; });
            break;
        case Panel::Legs:
            skins([](const SkinStruct& s) { return Pictures{s.hips, nullptr, bool(s.hips)}; });
            break;
        case Panel::Hands:
            skins([](const SkinStruct& s) {
                // Hands prefer the front picture while feet prefer the back one; in both cases the
                // other serves when the preferred one is missing, and a single picture is shown.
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
        // Gem and material tiles carry no ShopItem type; Tap tells them apart by the panel it was
        // given.
        case Panel::Gems:
            for (size_t p = 0; p < content->gems.size(); ++p) {
                const auto& r = content->gems[p];
                if (r->isUnlocked)
                    AddTile(panel, static_cast<int>(p), r->localizedName, r->sprite, nullptr,
                            ShopItem::Type::None, false);
            }
            break;
        case Panel::Materials:
            for (size_t p = 0; p < content->materials.size(); ++p) {
                const auto& r = content->materials[p];
                if (r->isUnlocked)
                    AddTile(panel, static_cast<int>(p), r->localizedName, r->sprite, nullptr,
                            ShopItem::Type::None, false);
            }
            break;
        case Panel::Count:
            break;
    }
}

// ---- the dummy ------------------------------------------------------------------------------

void UICustomization::GiveArm(bool back, int position) {
    Character* dummy = Dummy();
    const ManagerContent* content = Content();
    Arm* arm = dummy ? (back ? dummy->backArm : dummy->frontArm) : nullptr;
    if (!arm || !content) return;
    const auto record = content->items.Find(position);
    // Without a template (the "Nothing" tile) the arm is emptied.
    if (arm->item) host().Destroy(arm->item->gameObject());
    // The handle is emptied along with the item, so GiveItem does not find the arm still holding
    // an object that is being destroyed.
    arm->item.reset();
    if (!record || !record->prefab) return;
    arm->GiveItem(record->prefab);
}

void UICustomization::ShowMelee(int position) {
    Character* dummy = Dummy();
    const ManagerContent* content = Content();
    if (!dummy || !dummy->meleeSpawn || !content) return;
    // The spawn point holds one shown weapon at a time, so removing the first child is enough
    // before the next copy is made.
    const auto& shown = dummy->meleeSpawn->children();
    if (!shown.empty()) host().Destroy(shown.front()->gameObject());
    const auto record = content->items.Find(position);
    if (!record || !record->prefab) return;
    engine::GameObject& copy = record->prefab->Instantiate(host(), dummy->meleeSpawn);
    // The copy is for show, so its colliders are switched off, inactive children included, and it
    // cannot push the dummy about.
    for (auto* collider : copy.GetComponentsInChildren<engine::Collider2D>(true))
        collider->SetEnabled(false);
    const engine::Vec2 scale = copy.transform().localScale();
    // A template mirrored by a negative x scale is turned back: (-1.5, 1) becomes (1.5, 1).
    copy.transform().SetLocalScale({std::fabs(scale.x), scale.y});
}

// Applies the pictures gathered last. After a change of the selection LoadIndividualSkinsSprites
// has to run first, otherwise the dummy gets the earlier clothes.
void UICustomization::PutRegionOnDummy(Region region) {
    if (Character* dummy = Dummy())
        for (const PictureRef& sprite : *Access(region).sprites) dummy->ApplySkinPartially(sprite);
}

// Takes off whatever is worn, gathers the pictures for the saved selections, and then puts on all
// six regions. Used whenever the dummy changes from a costume to separate clothes.
void UICustomization::PutAllRegionsOnDummy() {
    Character* dummy = Dummy();
    if (!dummy) return;
    dummy->RemoveSkin();
    ManagerData::LoadIndividualSkinsSprites();
    for (int r = 0; r < 6; ++r) PutRegionOnDummy(static_cast<Region>(r));
}

// ---- taps -----------------------------------------------------------------------------------

void UICustomization::Tap(Panel panel, int id, engine::GameObject& tile) {
    ManagerContent* content = Content();
    if (!content) return;
    Highlight(&tile);
    Character* dummy = Dummy();
    switch (panel) {
        case Panel::Poses:
            ManagerData::selectedPoseIndex(id);
            if (const auto pose = content->poses.Find(id); pose && dummy)
                dummy->ApplyPose(pose->pose);
            break;
        case Panel::Full:
            if (ManagerData::selectedSkinIndex() < 0) ManagerData::selectedSkinIndex(0);
            // Skin 0 goes on before the tapped costume, so whatever that costume leaves alone
            // shows the base look and not the previous costume.
            if (dummy && !content->skins.empty()) dummy->ApplySkin(content->skins[0]->sprites);
            ManagerData::selectedSkinIndex(id);
            if (const auto skin = content->skins.Find(id); skin && dummy)
                dummy->ApplySkin(skin->sprites);
            break;
        case Panel::Head:
        case Panel::Face:
        case Panel::Torso:
        case Panel::Hands:
        case Panel::Legs:
        case Panel::Feet: {
            const Region region = RegionOf(panel);
            const RegionAccess& access = Access(region);
            // The dummy may still wear a costume, so the saved separate clothes are put on before
            // the tapped region changes.
            PutAllRegionsOnDummy();
            // The region starts from the base look, so parts this skin leaves alone show it.
            access.set(0);
            ManagerData::LoadIndividualSkinsSprites();
            PutRegionOnDummy(region);
            // The second pass lays the chosen skin over the base look. The pictures are gathered
            // again because the selection has changed since the last gathering.
            access.set(id);
            ManagerData::LoadIndividualSkinsSprites();
            PutRegionOnDummy(region);
            // From here on the separate clothes count, not a costume.
            ManagerData::selectedSkinIndex(-1);
            break;
        }
        case Panel::Melee:
            if (ManagerData::selectedMeleeItemIndex() != id)
                ManagerData::selectedMeleeItemIndex(id);
            ShowMelee(id);
            break;
        case Panel::Throwing:
        case Panel::OneHanded:
        case Panel::TwoHanded: {
            const auto record = content->items.Find(id);
            // Hands take turns: with the back hand due, tapping 5 and then 7 puts 5 in the back
            // hand and 7 in the front, and the back hand is due again. Two-handed weapons go to
            // the back arm regardless of the turn.
            if (backHandTurn || panel == Panel::TwoHanded) {
                // Tapping the weapon this hand already holds changes nothing and leaves the turn
                // with the same hand, so the next different weapon replaces it.
                if (ManagerData::selectedBackItemIndex() == id) {
                    backHandTurn = true;
                    break;
                }
                backHandTurn = false;
                ManagerData::selectedBackItemIndex(id);
                GiveArm(true, id);
                // A real two-handed weapon needs both arms, so the front one is emptied. The turn
                // goes back to the back hand, so the next tap replaces this weapon instead of
                // filling the front hand beside it. The "Nothing" tile has no template and leaves
                // the front arm alone.
                if (record && record->prefab && panel == Panel::TwoHanded) {
                    backHandTurn = true;
                    ManagerData::selectedFrontItemIndex(0);
                    GiveArm(false, 0);
                }
            } else {
                if (ManagerData::selectedFrontItemIndex() == id) {
                    backHandTurn = false;
                    break;
                }
                backHandTurn = true;
                ManagerData::selectedFrontItemIndex(id);
                GiveArm(false, id);
            }
            break;
        }
        case Panel::Gems:
            if (const auto gem = content->gems.Find(id)) {
                // What is saved is the record's code, not the tapped position.
                ManagerData::chosenGemType(gem->code);
                if (dummy && dummy->gem)
                    if (auto* sprite =
                            dummy->gem->gameObject().GetComponent<engine::SpriteRenderer>();
                        sprite && gem->sprite)
                        sprite->sprite = gem->sprite->sprite;
            }
            break;
        case Panel::Materials:
            if (const auto material = content->materials.Find(id)) {
                // ShowLabels looks the saved code up as a list position; the material table
                // enforces that row i has code i, so the two agree there.
                ManagerData::chosenBodyMaterial(material->code);
                if (dummy) dummy->ChangeMaterial(static_cast<Character::Materials>(material->code));
            }
            break;
        case Panel::Count:
            break;
    }
    // Both read the saved selections back, so they have to run after the switch has written them.
    ShowLabels();
    TintFrontWeaponControls();
}

// ---- arrows ---------------------------------------------------------------------------------

void UICustomization::ChangeBackWeapon(int step) {
    const ManagerContent* content = Content();
    if (!content || content->items.empty()) return;
    const int last = static_cast<int>(content->items.size()) - 1;
    const int before = ManagerData::selectedBackItemIndex();
    // Low and end are 1, so the arrows pass over position 0 and the back hand is not emptied this
    // way. With a single item `last` is 0 and std::min brings `end` down to 0, keeping it inside
    // the list.
    const int now = StepThrough(before, step, last, 1, std::min(1, last), [&](int i) {
        const auto& r = content->items[static_cast<size_t>(i)];
        return !r->isUnlocked || r->isMelee;
    });
    // Without a real change the arms are left alone, so the dummy's weapons are not destroyed and
    // made again.
    if (now == before) return;
    ManagerData::selectedBackItemIndex(now);
    GiveArm(true, now);
    const auto record = content->items.Find(now);
    // A two-handed weapon occupies both arms, so the front one is emptied along with the change.
    if (record && record->isTwoHanded) {
        savedFrontHandWeaponIndex = ManagerData::selectedFrontItemIndex();
        ManagerData::selectedFrontItemIndex(0);
        GiveArm(false, 0);
    } else {
        ManagerData::selectedFrontItemIndex(savedFrontHandWeaponIndex);
        GiveArm(false, savedFrontHandWeaponIndex);
    }
    ShowLabels();
    TintFrontWeaponControls();
}

void UICustomization::ChangeFrontWeapon(int step) {
    const ManagerContent* content = Content();
    if (!content || content->items.empty()) return;
    const auto back = content->items.Find(ManagerData::selectedBackItemIndex());
    // The front hand is not free while the back weapon needs both; TintFrontWeaponControls greys
    // the controls out under the same condition.
    if (back && back->isTwoHanded) return;
    const int last = static_cast<int>(content->items.size()) - 1;
    const int now =
        StepThrough(ManagerData::selectedFrontItemIndex(), step, last, 0, 0, [&](int i) {
            const auto& r = content->items[static_cast<size_t>(i)];
            return !r->isUnlocked || r->isTwoHanded || r->isMelee;
        });
    ManagerData::selectedFrontItemIndex(now);
    GiveArm(false, now);
    ShowLabels();
}

void UICustomization::ChangeMeleeWeapon(int step) {
    const ManagerContent* content = Content();
    if (!content || content->items.empty()) return;
    const int last = static_cast<int>(content->items.size()) - 1;
    const int now =
        StepThrough(ManagerData::selectedMeleeItemIndex(), step, last, 0, 0, [&](int i) {
            const auto& r = content->items[static_cast<size_t>(i)];
            // Position 0 is exempt from both tests, so "Nothing" can be reached by stepping down
            // as well as by running past the end.
            return i != 0 && (!r->isMelee || !r->isUnlocked);
        });
    ManagerData::selectedMeleeItemIndex(now);
    ShowLabels();
    ShowMelee(now);
}

void UICustomization::ChangePose(int step) {
    const ManagerContent* content = Content();
    if (!content || content->poses.empty()) return;
    const int last = static_cast<int>(content->poses.size()) - 1;
    // Locked poses are stepped over; past the last pose the selection returns to pose 0.
    const int now = StepThrough(ManagerData::selectedPoseIndex(), step, last, 0, 0, [&](int i) {
        return !content->poses[static_cast<size_t>(i)]->isUnlocked;
    });
    ManagerData::selectedPoseIndex(now);
    if (Character* dummy = Dummy())
        dummy->ApplyPose(content->poses[static_cast<size_t>(now)]->pose);
    ShowLabels();
}

// Moves one region to the next owned skin that has a part for it. If skins 0 to 4 are owned and
// only 3 has a face, stepping up from 0 passes 1 and 2 and stops at 3; the next step passes 4 and
// returns to 0.
void UICustomization::ChangeRegion(Region region, int step) {
    const ManagerContent* content = Content();
    if (!content || content->skins.empty()) return;
    // Arrows dress part by part: a costume worn so far comes off first.
    if (ManagerData::selectedSkinIndex() >= 0) {
        ManagerData::selectedSkinIndex(-1);
        PutAllRegionsOnDummy();
    }
    const RegionAccess& access = Access(region);
    const int last = static_cast<int>(content->skins.size()) - 1;
    int at = access.get();
    // A single StepThrough looks only at ownership, so the search repeats until the skin also has
    // this region. The count limits the rounds.
    for (int tries = 0; tries <= last + 1; ++tries) {
        // Back to the base look, then the next owned skin's part.
        const int chosen = access.get();
        access.set(0);
        ManagerData::LoadIndividualSkinsSprites();
        PutRegionOnDummy(region);
        access.set(chosen);
        at = StepThrough(at, step, last, 0, 0, [&](int i) {
            return !content->skins[static_cast<size_t>(i)]->isUnlocked;
        });
        access.set(at);
        ManagerData::LoadIndividualSkinsSprites();
        PutRegionOnDummy(region);
        // Position 0 ends the search whether or not it has the region, because it stands for the
        // base look.
        if (at == 0 || HasRegion(*content->skins[static_cast<size_t>(at)], region)) break;
    }
    ShowLabels();
}

// ---- panels and bars ------------------------------------------------------------------------

void UICustomization::ShowHideShop() {
    isShopHidden = !isShopHidden;
    if (shop) shop->SetActive(!isShopHidden);
    // The caption names what the next press will do: with the shop hidden it offers to show it.
    if (shopToggleCaption)
        shopToggleCaption->screenText = isShopHidden ? ScreenText::ShowShop : ScreenText::HideShop;
}

// Opens one panel and closes the colour panel and the panel shown before, so the two kinds are not
// open together. It also changes what the dummy wears to suit the panel.
void UICustomization::ShowScrollPanel(Panel panel) {
    if (colorPanel) colorPanel->SetActive(false);
    if (currentPanel) currentPanel->gameObject().SetActive(false);
    currentPanel = PanelOf(panel);
    if (currentPanel) currentPanel->gameObject().SetActive(true);
    ManagerContent* content = Content();
    Character* dummy = Dummy();
    if (panel == Panel::Full) {
        // The full-costume panel needs a costume to show, so a player in separate clothes is given
        // costume 0; opening the panel is enough to save that.
        if (ManagerData::selectedSkinIndex() < 0) ManagerData::selectedSkinIndex(0);
        if (const auto skin =
                content ? content->skins.Find(ManagerData::selectedSkinIndex()) : nullptr;
            skin && dummy)
            dummy->ApplySkin(skin->sprites);
    } else if (IsRegionPanel(panel)) {
        // Opening a region panel only shows the separate clothes. The selected costume remains
        // saved until a tile is tapped or an arrow is used.
        PutAllRegionsOnDummy();
    }
}

// For panels outside a sub-category: the open category closes before the panel appears.
void UICustomization::ShowScrollPanelHideSubCategory(Panel panel) {
    HideSubCategories();
    ShowScrollPanel(panel);
}

void UICustomization::ShowSubCategory(engine::GameObject& category) {
    // The previous category is hidden only if it is another one, so choosing the open category
    // again keeps it open.
    if (currentCategory && currentCategory.get() != &category) currentCategory->SetActive(false);
    currentCategory = &category;
    category.SetActive(true);
    isSubCategoryPanelShown = true;
}

void UICustomization::HideSubCategories() {
    if (currentCategory) currentCategory->SetActive(false);
    isSubCategoryPanelShown = false;
}

void UICustomization::ShowColors() {
    HideSubCategories();
    if (currentPanel) currentPanel->gameObject().SetActive(false);
    // No grid is current while the colours are shown, so the next ShowScrollPanel has no earlier
    // panel to hide.
    currentPanel.reset();
    if (colorPanel) colorPanel->SetActive(true);
}

void UICustomization::UpdateColor(engine::Color color) {
    SaveData& record = SaveDataBundle::SaveData();
    record.color_r = color.r;
    record.color_g = color.g;
    record.color_b = color.b;
    ManagerData::color(color);
    // The preview and the gem take the colour as read back from the saved data, so they show it
    // with alpha 1 whatever alpha was passed in.
    if (colorPreview) colorPreview->color = ManagerData::color();
    if (Character* dummy = Dummy(); dummy && dummy->gem)
        if (auto* sprite = dummy->gem->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->color = ManagerData::color();
}

// ---- single controls ------------------------------------------------------------------------

void UICustomization::Apply() {
    // The name is stored before the fight starts, and this happens even when there is no gameplay
    // manager to start it.
    SaveCharacterName();
    if (ManagerGameplay::instance) ManagerGameplay::instance->StartPlaying();
}

void UICustomization::SaveCharacterName() {
    if (!nameInput || !started_) return;
    // The text is cleaned and cut to kNameLimit before it is stored, so that Start can show it
    // again unchanged.
    if (auto* store = host().GetService<engine::PreferenceStore>())
        store->SetString(kNameKey, engine::InputField::Clean(nameInput->text(), kNameLimit));
}

void UICustomization::SwitchRandomManualPlayer(bool playersAction) {
    // Changes made by code are ignored; only the player's own use of the toggle reaches the
    // settings.
    if (playersAction && randomEquipment)
        ManagerSettings::playerAppearsWithRandomUnlockedEquipment(randomEquipment->isOn());
}

// ---- every frame ----------------------------------------------------------------------------

void UICustomization::Highlight(engine::GameObject* tile) {
    if (tile == currentSelectedShopObject.get()) return;
    if (currentSelectedShopObject) TintTile(*currentSelectedShopObject, false);
    currentSelectedShopObject = tile;
    if (tile) TintTile(*tile, true);
}

// Rewrites all twelve names from the saved selections, so callers need not say what changed;
// SetText skips the labels that are already right.
void UICustomization::ShowLabels() {
    const ManagerContent* content = Content();
    if (!content) return;
    SetText(backWeaponName, NameAt(content->items, ManagerData::selectedBackItemIndex()));
    SetText(frontWeaponName, NameAt(content->items, ManagerData::selectedFrontItemIndex()));
    SetText(meleeWeaponName, NameAt(content->items, ManagerData::selectedMeleeItemIndex()));
    SetText(poseName, NameAt(content->poses, ManagerData::selectedPoseIndex()));
    SetText(headName, NameAt(content->skins, ManagerData::selectedHeadSkinIndex()));
    SetText(faceName, NameAt(content->skins, ManagerData::selectedFaceSkinIndex()));
    SetText(torsoName, NameAt(content->skins, ManagerData::selectedTorsoSkinIndex()));
    SetText(handsName, NameAt(content->skins, ManagerData::selectedHandsSkinIndex()));
    SetText(legsName, NameAt(content->skins, ManagerData::selectedLegsSkinIndex()));
    SetText(feetName, NameAt(content->skins, ManagerData::selectedFeetSkinIndex()));
    SetText(gemName, NameAt(content->gems, ManagerData::chosenGemType()));
    SetText(materialName, NameAt(content->materials, ManagerData::chosenBodyMaterial()));
}

// Greys out and disables the front weapon's name, arrows and buttons while the back weapon is
// two-handed. Without a catalogue or a back item they stay enabled.
void UICustomization::TintFrontWeaponControls() {
    const ManagerContent* content = Content();
    const auto back = content ? content->items.Find(ManagerData::selectedBackItemIndex()) : nullptr;
    const bool blocked = back && back->isTwoHanded;
    const engine::Color tint = blocked ? inactiveColor : engine::Color::White();
    // The name takes the tint's colour but stays fully opaque, whereas the arrows below take the
    // tint's alpha as well.
    if (frontWeaponName) frontWeaponName->color = {tint.r, tint.g, tint.b, 1.0f};
    // The arrows keep their own face colour, dimmed by the tint.
    for (auto* image : {frontWeaponArrowLeftButton.get(), frontWeaponArrowRightButton.get()})
        if (image)
            image->color = {ui::kPlainButton.r * tint.r, ui::kPlainButton.g * tint.g,
                            ui::kPlainButton.b * tint.b, tint.a};
    for (auto* button : {frontWeaponLeftButton.get(), frontWeaponRightButton.get()})
        if (button) button->interactable = !blocked;
}

void UICustomization::Update() {
    // A language switch renames every tile and label at once.
    if (started_ && ManagerSettings::language() != builtLanguage_) {
        // Tiles copy their names from the catalogue when they are built, so the catalogue has to
        // be set up for the new language before the panels are.
        if (ManagerContent* content = Content()) content->Initialize();
        engine::ScrollGrid* shown = currentPanel.get();
        BuildAllPanels();
        if (shown) currentPanel = shown;
        ShowLabels();
    }
}

void UICustomization::LateUpdate() {
    // Read every frame, so the count is right however the souls were changed. A negative count is
    // shown as 0.
    if (playerGems) SetText(playerGems, std::to_string(std::max(0, ManagerData::souls())));
}

}  // namespace Brawlmere
