/*
 * Shows a shop of looks and equipment beside a dummy fighter, and keeps that fighter and the
 * choices stored in ManagerData in step. Start reads the stored choices, builds the panels and
 * opens the gems. From then on a tap on a tile goes through Tap, which stores the choice, changes
 * the dummy and refreshes the labels. The panel methods swap what is visible and, for skin panels,
 * dress the dummy again from the stored choice. backHandTurn carries over between taps and decides
 * which hand gets the next one-handed weapon.
 */
#include "game/screens/ui_customization.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/gem_charge.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/weapon_kinds.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/props/item.hpp"
#include "game/screens/customization_parts.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

using namespace customization;

namespace {
// Set as the gem's local scale outright, not multiplied into the one it had.
constexpr float kPreviewGemScale = 1.75f;
}  // namespace

// Pairs with the Unregister in OnDestroy, so the host knows this screen from waking to
// destruction, even while it is disabled.
void UICustomization::Awake() {
    host().Register(*this);
}

void UICustomization::OnDestroy() {
    host().Unregister(*this);
}

// Hides the fight's HUD and controls while this screen is up; OnDisable is what brings them back.
void UICustomization::OnEnable() {
    if (auto* ui = host().Locate<ManagerUserInterface>()) {
        if (ui->uiGameplay) ui->uiGameplay->SetActive(false);
        if (ui->uiControls) ui->uiControls->SetActive(false);
    }
    if (colorPreview) colorPreview->color = ManagerData::Of(host()).color();
    // The promotion shows only where its store page is set.
    if (engine::GameObject* promo = dunespoke.get();
        promo && GameSettings::Of(host()).dunespokeStoreUrl.empty())
        promo->SetActive(false);
}

// The HUD and the controls are switched on whatever their state was before this screen opened.
void UICustomization::OnDisable() {
    SaveCharacterName();
    if (auto* ui = host().Locate<ManagerUserInterface>()) {
        if (ui->uiGameplay) ui->uiGameplay->SetActive(true);
        if (ui->uiControls) ui->uiControls->SetActive(true);
    }
}

// Searches the scene only while the handle is empty. The result is null when there is no fighter,
// so callers check it before use.
Character* UICustomization::Dummy() {
    if (!character) character = host().FindObjectOfType<Character>();
    return character.get();
}

void UICustomization::Start() {
    savedBackWeaponIndex = ManagerData::Of(host()).selectedBackItemIndex();
    savedFrontWeaponIndex = ManagerData::Of(host()).selectedFrontItemIndex();
    const auto* content = Content(host());
    const auto back = content ? content->items.Find(savedBackWeaponIndex) : nullptr;
    // Picks the hand for the first weapon tapped. An empty, unknown or two-handed back weapon
    // gives the back hand the turn. With a known one-handed weapon at index 3 in the back hand,
    // the first tap fills the front hand instead.
    backHandTurn = savedBackWeaponIndex <= 0 || !back || back->isTwoHanded;
    if (randomEquipment)
        randomEquipment->SetIsOnWithoutNotify(
            ManagerSettings::Of(host()).playerAppearsWithRandomUnlockedEquipment());
    SetTimeScale(host(), 1.0f, "customization");
    character = host().FindObjectOfType<Character>();
    if (nameInput) {
        const auto* store = host().GetService<engine::PreferenceStore>();
        const std::string stored = store ? store->GetString(kNameKey, "") : std::string();
        // Filling the field from the store is no edit by the player, hence no notification. The
        // field may clean what it is given, so reading it back and comparing shows whether the
        // stored name was changed. The store keeps the old text until SaveCharacterName runs.
        nameInput->SetTextWithoutNotify(stored);
        if (nameInput->text() != stored)
            engine::log::Warning(
                "The saved character name was too long or held control "
                "characters; it shows cleaned");
    }
    ShowLabels();
    TintFrontWeaponControls();
    BuildAllPanels();
    ShowScrollPanelHideSubCategory(Panel::Gems);
    ShowDummysGem();
    // Set last, because SaveCharacterName does nothing before it: a screen disabled before Start
    // would otherwise store the text of a field not yet filled over the saved name. Update waits
    // for it too before watching the language.
    started_ = true;
}

// ---- the dummy ------------------------------------------------------------------------------

void UICustomization::GiveArm(bool back, int position) {
    // Changes only what the dummy holds; the caller stores the index in ManagerData.
    Character* dummy = Dummy();
    const ManagerContent* content = Content(host());
    Arm* arm = dummy ? (back ? dummy->backArm : dummy->frontArm) : nullptr;
    if (!arm || !content) return;
    const auto record = content->items.Find(position);
    // Without a template (the "Nothing" tile) the arm is emptied.
    if (arm->item) host().Destroy(arm->item->gameObject());
    // Cleared by hand so the arm does not go on pointing at the destroyed item, both on the early
    // return below and when GiveItem runs.
    arm->item.reset();
    if (!record || !record->prefab) return;
    arm->GiveItem(record->prefab);
}

// The spawn point is expected to hold one preview at most, as only its first child is removed
// before the new copy goes in. An index without a template leaves it empty.
void UICustomization::ShowMelee(int position) {
    Character* dummy = Dummy();
    const ManagerContent* content = Content(host());
    if (!dummy || !dummy->meleeSpawn || !content) return;
    const auto& shown = dummy->meleeSpawn->children();
    if (!shown.empty()) host().Destroy(shown.front()->gameObject());
    const auto record = content->items.Find(position);
    if (!record || !record->prefab) return;
    engine::GameObject& copy = record->prefab->Instantiate(host(), dummy->meleeSpawn);
    // The copy is there to be looked at, so its colliders are switched off to keep it out of the
    // physics.
    for (auto* collider : copy.GetComponentsInChildren<engine::Collider2D>(true))
        collider->SetEnabled(false);
    // Undoes a template mirrored along x: a scale of (-0.5, 0.5) becomes (0.5, 0.5).
    const engine::Vec2 scale = copy.transform().localScale();
    copy.transform().SetLocalScale({std::fabs(scale.x), scale.y});
}

// Reads the sprite lists already loaded into ManagerData. After a region's index changes,
// LoadIndividualSkinsSprites has to run first, or the dummy gets the sprites of the earlier
// choice.
void UICustomization::PutRegionOnDummy(Region region) {
    Character* dummy = Dummy();
    const ManagerData* data = host().Locate<ManagerData>();
    if (dummy && data)
        for (const PictureRef& sprite : data->*Access(region).sprites)
            dummy->ApplySkinPartially(sprite);
}

// Takes the whole skin off before the regions go on, so nothing of a full skin stays under a look
// mixed from parts.
void UICustomization::PutAllRegionsOnDummy() {
    Character* dummy = Dummy();
    if (!dummy) return;
    dummy->RemoveSkin();
    if (ManagerData* data = host().Locate<ManagerData>())
        data->LoadIndividualSkinsSprites(Content(host()));
    // Regions are walked by number, so their values must run from 0 to 5 without a gap; one added
    // past 5 would not be drawn until this bound grows.
    for (int r = 0; r < 6; ++r) PutRegionOnDummy(static_cast<Region>(r));
}

// ---- taps -----------------------------------------------------------------------------------

void UICustomization::Tap(Panel panel, int id, engine::GameObject& tile) {
    ManagerContent* content = Content(host());
    if (!content) return;
    // Lit before the switch, so the tile shows as picked even when the choice turns out to be the
    // one already held.
    Highlight(&tile);
    Character* dummy = Dummy();
    switch (panel) {
        case Panel::Poses:
            ManagerData::Of(host()).selectedPoseIndex(id);
            if (const auto pose = content->poses.Find(id); pose && dummy)
                dummy->ApplyPose(pose->pose);
            break;
        case Panel::Full:
            // A negative index means the look is mixed from regions, as the region case below
            // leaves it. It becomes 0 before the tapped skin is stored.
            if (ManagerData::Of(host()).selectedSkinIndex() < 0)
                ManagerData::Of(host()).selectedSkinIndex(0);
            // The first skin goes on underneath, so parts the tapped one leaves alone show it and
            // not the last skin tried.
            if (dummy && !content->skins.empty()) dummy->ApplySkin(content->skins[0]->sprites);
            ManagerData::Of(host()).selectedSkinIndex(id);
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
            // The dummy may still be wearing a full skin, so the stored mix is put on before one
            // region of it changes.
            PutAllRegionsOnDummy();
            // The region starts from the base look, so parts this skin leaves alone show it.
            access.set(host(), 0);
            if (ManagerData* data = host().Locate<ManagerData>())
                data->LoadIndividualSkinsSprites(Content(host()));
            PutRegionOnDummy(region);
            // Each change of index needs its own load before the region is drawn. Tapping head 4
            // stores 0, loads and draws the base head, then stores 4, loads and draws that one on
            // top.
            access.set(host(), id);
            if (ManagerData* data = host().Locate<ManagerData>())
                data->LoadIndividualSkinsSprites(Content(host()));
            PutRegionOnDummy(region);
            // Marks that no single skin describes the look any more. Opening the Full panel later
            // turns this back into 0.
            ManagerData::Of(host()).selectedSkinIndex(-1);
            break;
        }
        case Panel::Melee:
            if (ManagerData::Of(host()).selectedMeleeItemIndex() != id)
                ManagerData::Of(host()).selectedMeleeItemIndex(id);
            // The preview is rebuilt even when the stored index was already this one.
            ShowMelee(id);
            break;
        case Panel::Throwing:
        case Panel::OneHanded:
        case Panel::TwoHanded: {
            const auto record = content->items.Find(id);
            // One-handed and throwing weapons take the hands in turn. Starting with empty hands,
            // tapping 3 fills the back hand, 5 the front and 7 replaces the 3 in the back. A
            // two-handed weapon goes to the back hand whoever's turn it is.
            if (backHandTurn || panel == Panel::TwoHanded) {
                // A weapon already in the hand whose turn it is stays there, and that hand keeps
                // the turn, so the next different weapon replaces it. The front branch does the
                // same.
                if (ManagerData::Of(host()).selectedBackItemIndex() == id) {
                    backHandTurn = true;
                    break;
                }
                backHandTurn = false;
                ManagerData::Of(host()).selectedBackItemIndex(id);
                GiveArm(true, id);
                // A two-handed weapon needs the front hand empty, so index 0 is stored there and
                // the arm is cleared. The turn returns to the back hand, so the next one-handed
                // weapon replaces the two-handed one.
                if (record && record->prefab && panel == Panel::TwoHanded) {
                    backHandTurn = true;
                    ManagerData::Of(host()).selectedFrontItemIndex(0);
                    GiveArm(false, 0);
                }
            } else {
                if (ManagerData::Of(host()).selectedFrontItemIndex() == id) {
                    backHandTurn = false;
                    break;
                }
                backHandTurn = true;
                ManagerData::Of(host()).selectedFrontItemIndex(id);
                GiveArm(false, id);
            }
            break;
        }
        case Panel::Gems:
            // The record's code is stored, not the tile's id. An id without a record changes
            // nothing.
            if (const auto gem = content->gems.Find(id)) {
                ManagerData::Of(host()).chosenGemType(gem->code);
                // A gem chosen starts empty: the charge of the last one is not its.
                if (auto* charge = host().GetService<GemCharge>()) charge->energy = 0.0f;
                if (dummy && dummy->gem)
                    if (auto* sprite =
                            dummy->gem->gameObject().GetComponent<engine::SpriteRenderer>();
                        sprite && gem->sprite)
                        sprite->sprite = gem->sprite->sprite;
            }
            break;
        case Panel::Materials:
            // The code is cast straight to Character::Materials, so the codes in the content must
            // match the values of that enum.
            if (const auto material = content->materials.Find(id)) {
                ManagerData::Of(host()).chosenBodyMaterial(material->code);
                if (dummy) dummy->ChangeMaterial(static_cast<Character::Materials>(material->code));
            }
            break;
        case Panel::Count:
            break;
    }
    // Reached by the cases that broke off early as well. The front controls follow because a
    // weapon tap can block or free the front hand.
    ShowLabels();
    TintFrontWeaponControls();
}

// ---- panels and bars ------------------------------------------------------------------------

void UICustomization::ShowHideShop() {
    // The caption names what the next press will do: with the shop hidden it reads as the offer to
    // show it.
    isShopHidden = !isShopHidden;
    if (shop) shop->SetActive(!isShopHidden);
    if (shopToggleCaption)
        shopToggleCaption->screenText = isShopHidden ? ScreenText::ShowShop : ScreenText::HideShop;
}

// Hides the old panel before showing the new one, so asking for the panel already open leaves it
// visible. Only the Full and region panels touch the dummy; the others leave it dressed as it was.
void UICustomization::ShowScrollPanel(Panel panel) {
    if (colorPanel) colorPanel->SetActive(false);
    if (currentPanel) currentPanel->gameObject().SetActive(false);
    currentPanel = PanelOf(panel);
    if (currentPanel) currentPanel->gameObject().SetActive(true);
    ManagerContent* content = Content(host());
    Character* dummy = Dummy();
    if (panel == Panel::Full) {
        // Opening this panel already changes the stored choice: a mixed look, held as a negative
        // index, becomes skin 0.
        if (ManagerData::Of(host()).selectedSkinIndex() < 0)
            ManagerData::Of(host()).selectedSkinIndex(0);
        if (const auto skin = content
                                  ? content->skins.Find(ManagerData::Of(host()).selectedSkinIndex())
                                  : nullptr;
            skin && dummy)
            dummy->ApplySkin(skin->sprites);
    } else if (IsRegionPanel(panel)) {
        PutAllRegionsOnDummy();
    }
}

void UICustomization::ShowScrollPanelHideSubCategory(Panel panel) {
    HideSubCategories();
    ShowScrollPanel(panel);
}

void UICustomization::ShowSubCategory(engine::GameObject& category) {
    if (currentCategory && currentCategory.get() != &category) currentCategory->SetActive(false);
    currentCategory = &category;
    category.SetActive(true);
    isSubCategoryPanelShown = true;
}

// currentCategory is kept, so the flag and not the handle tells whether a category is open.
void UICustomization::HideSubCategories() {
    if (currentCategory) currentCategory->SetActive(false);
    isSubCategoryPanelShown = false;
}

// The colours are not a scroll panel, so currentPanel is left empty while they show;
// ShowScrollPanel hides them again on the way back.
void UICustomization::ShowColors() {
    HideSubCategories();
    if (currentPanel) currentPanel->gameObject().SetActive(false);
    currentPanel.reset();
    if (colorPanel) colorPanel->SetActive(true);
}

// The gem is the part of the dummy that wears the player's colour (and the chosen gem's
// picture), but it sits inside a limb, often the chest under the front arm, where a colour
// picked shows nowhere. On this screen it is drawn over the whole body.
void UICustomization::ShowDummysGem() {
    Character* dummy = Dummy();
    if (!dummy || !dummy->gem) return;
    auto* stone = dummy->gem->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!stone) return;
    // Finds the lowest order that puts the stone above every other renderer of its sorting layer.
    // Orders compare only within a layer, so other layers are skipped, and so is what hangs under
    // the gem, since it rises along with it.
    int top = stone->sortingOrder;
    for (auto* renderer : dummy->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (renderer->sortingLayerName == stone->sortingLayerName.str() &&
            !renderer->transform().IsChildOf(*dummy->gem))
            top = std::max(top, renderer->sortingOrder + 1);
    // The blink over the stone keeps its place just above it.
    const int rise = top - stone->sortingOrder;
    // All of the gem's renderers rise by the same amount, which keeps their order among
    // themselves. With the stone at 3 and the highest limb at 12, top is 13 and the rise 10, so a
    // blink at 4 ends at 14.
    for (auto* renderer :
         dummy->gem->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->sortingOrder += rise;
    // Made for a fight it is a speck; here it is what the colour and gem choices show on.
    dummy->gem->SetLocalScale({kPreviewGemScale, kPreviewGemScale});
}

// Writes the colour to both the save record and ManagerData, then paints the preview and the gem
// with what ManagerData gives back, so both show the colour it holds. The record takes no alpha.
void UICustomization::UpdateColor(engine::Color color) {
    SaveData& record = SaveRecord::Of(host());
    record.color_r = color.r;
    record.color_g = color.g;
    record.color_b = color.b;
    ManagerData::Of(host()).color(color);
    if (colorPreview) colorPreview->color = ManagerData::Of(host()).color();
    if (Character* dummy = Dummy(); dummy && dummy->gem)
        if (auto* sprite = dummy->gem->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->color = ManagerData::Of(host()).color();
}

// ---- single controls ------------------------------------------------------------------------

void UICustomization::Dunespoke() {
    // No analytics recorder in this build: the visit is only logged.
    engine::log::Dev("analytics: Dunespoke clicks 1");
    const std::string& url = GameSettings::Of(host()).dunespokeStoreUrl;
    if (auto* opener = host().GetService<engine::UrlOpener>(); opener && !url.empty())
        opener->Open(url);
    // The visit is marked and the button hidden whether or not a page was opened.
    if (auto* store = host().GetService<engine::PreferenceStore>())
        store->SetInt(kVisitedDunespokeKey, 1);
    if (engine::GameObject* button = dunespoke.get()) button->SetActive(false);
}

// The name is stored before the fight starts, without relying on this screen being disabled on the
// way.
void UICustomization::Apply() {
    SaveCharacterName();
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->StartPlaying();
}

void UICustomization::BackToMenu() {
    SaveCharacterName();
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->ReturnToMenu();
}

void UICustomization::SaveCharacterName() {
    if (!nameInput || !started_) return;
    if (auto* store = host().GetService<engine::PreferenceStore>())
        store->SetString(kNameKey, engine::InputField::Clean(nameInput->text(), kNameLimit));
}

// With playersAction false the setting is left alone, so only a change made by the player is
// stored.
void UICustomization::SwitchRandomManualPlayer(bool playersAction) {
    if (playersAction && randomEquipment)
        ManagerSettings::Of(host()).playerAppearsWithRandomUnlockedEquipment(
            randomEquipment->isOn());
}

// ---- every frame ----------------------------------------------------------------------------

void UICustomization::Highlight(engine::GameObject* tile) {
    // A null tile just takes the light off the old one. Since the old tile is dimmed before the
    // new one is lit, no more than one is lit through here.
    if (tile == currentSelectedShopObject.get()) return;
    if (currentSelectedShopObject) TintTile(*currentSelectedShopObject, false);
    currentSelectedShopObject = tile;
    if (tile) TintTile(*tile, true);
}

// Reads every name from the stored choices and takes no arguments, so it serves after a tap and
// after a language switch alike.
void UICustomization::ShowLabels() {
    const ManagerContent* content = Content(host());
    if (!content) return;
    SetText(backWeaponName,
            NameAt(content->items, ManagerData::Of(host()).selectedBackItemIndex()));
    SetText(frontWeaponName,
            NameAt(content->items, ManagerData::Of(host()).selectedFrontItemIndex()));
    SetText(meleeWeaponName,
            NameAt(content->items, ManagerData::Of(host()).selectedMeleeItemIndex()));
    SetText(poseName, NameAt(content->poses, ManagerData::Of(host()).selectedPoseIndex()));
    SetText(headName, NameAt(content->skins, ManagerData::Of(host()).selectedHeadSkinIndex()));
    SetText(faceName, NameAt(content->skins, ManagerData::Of(host()).selectedFaceSkinIndex()));
    SetText(torsoName, NameAt(content->skins, ManagerData::Of(host()).selectedTorsoSkinIndex()));
    SetText(handsName, NameAt(content->skins, ManagerData::Of(host()).selectedHandsSkinIndex()));
    SetText(legsName, NameAt(content->skins, ManagerData::Of(host()).selectedLegsSkinIndex()));
    SetText(feetName, NameAt(content->skins, ManagerData::Of(host()).selectedFeetSkinIndex()));
    SetText(gemName, NameAt(content->gems, ManagerData::Of(host()).chosenGemType()));
    SetText(materialName, NameAt(content->materials, ManagerData::Of(host()).chosenBodyMaterial()));
}

void UICustomization::TintFrontWeaponControls() {
    const ManagerContent* content = Content(host());
    const auto back =
        content ? content->items.Find(ManagerData::Of(host()).selectedBackItemIndex()) : nullptr;
    const bool blocked = back && back->isTwoHanded;
    const engine::Color tint = blocked ? inactiveColor : engine::Color::White();
    // The name stays fully opaque even when the tint is not; the arrows below do take its alpha.
    if (frontWeaponName) frontWeaponName->color = {tint.r, tint.g, tint.b, 1.0f};
    // The arrows keep their own face colour, dimmed by the tint.
    for (auto* image : {frontWeaponArrowLeftButton.get(), frontWeaponArrowRightButton.get()})
        if (image)
            image->color = {ui::kPlainButton.r * tint.r, ui::kPlainButton.g * tint.g,
                            ui::kPlainButton.b * tint.b, tint.a};
    // The buttons lock along with the tint, so a dimmed arrow cannot put a weapon into a hand the
    // two-handed one occupies.
    for (auto* button : {frontWeaponLeftButton.get(), frontWeaponRightButton.get()})
        if (button) button->interactable = !blocked;
}

void UICustomization::Update() {
    // A language switch renames every tile and label at once.
    if (started_ && ManagerSettings::Of(host()).language() != builtLanguage_) {
        // The order matters: the content is initialized first, so the panels and labels built
        // after it pick up names in the new language. BuildAllPanels has to bring builtLanguage_
        // up to date, or this would run again every frame.
        if (ManagerContent* content = Content(host())) content->Initialize();
        // The open panel is remembered as a plain pointer and put back after the rebuild, so the
        // grids themselves must survive BuildAllPanels.
        engine::ScrollGrid* shown = currentPanel.get();
        BuildAllPanels();
        if (shown) currentPanel = shown;
        ShowLabels();
    }
}

// Refreshed every frame, so a change in the count needs no call from here or elsewhere. A negative
// count shows as 0.
void UICustomization::LateUpdate() {
    if (playerGems)
        SetText(playerGems, std::to_string(std::max(0, ManagerData::Of(host()).souls())));
}

}  // namespace Brawlmere
