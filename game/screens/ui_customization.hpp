#pragma once
// The customization screen, in the customization arena: tile panels of every owned pose, costume,
// clothing part, weapon, gem and material, arrow selectors that step through the owned records,
// the colour, the name and the random-equipment switch. Every choice goes into the player data at
// once and shows on the dummy (the scene's one character) at once; Apply starts playing.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_grid.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/content/content_records.hpp"
#include "game/content/shop_item.hpp"

namespace Brawlmere {

class Character;
class Localization;

class UICustomization : public engine::Component {
public:
    static constexpr int kNameLimit = 24;
    static constexpr const char* kNameKey = "Name";

    // The tile panels, in the order they are filled.
    enum class Panel {
        Poses,
        Full,
        Head,
        Face,
        Torso,
        Legs,
        Hands,
        Feet,
        Melee,
        Throwing,
        OneHanded,
        TwoHanded,
        Gems,
        Materials,
        Count
    };
    // The clothing regions, in the player data's order.
    enum class Region { Head, Face, Torso, Hands, Legs, Feet };

    bool backHandTurn = true;
    engine::Handle<engine::Text> backWeaponName, frontWeaponName, meleeWeaponName, poseName,
        headName, faceName, torsoName, handsName, legsName, feetName, gemName, materialName;
    engine::Handle<Character> character;
    engine::Handle<engine::GameObject> dunespoke;        // the cross-promotion button
    engine::Handle<engine::GameObject> currentCategory;  // the open sub-category bar
    engine::Handle<engine::ScrollGrid> currentPanel;
    engine::Handle<engine::GameObject> currentSelectedShopObject;
    engine::Sprite emptySpritePlaceholder;  // the "Nothing" tile's own drawn picture
    std::array<engine::Handle<engine::ScrollGrid>, static_cast<size_t>(Panel::Count)> panels;
    engine::Handle<engine::GameObject> colorPanel;  // the colour choice (not a tile panel)
    engine::Handle<engine::UiImage> frontWeaponArrowLeftButton, frontWeaponArrowRightButton;
    engine::Handle<engine::Button> frontWeaponLeftButton, frontWeaponRightButton;
    engine::Color inactiveColor{0.45f, 0.45f, 0.45f, 0.6f};
    bool isShopHidden = false;
    bool isSubCategoryPanelShown = false;
    engine::Handle<engine::InputField> nameInput;
    engine::Handle<engine::Text> playerGems;
    engine::Handle<engine::Toggle> randomEquipment;
    engine::Handle<engine::GameObject> shop;
    engine::Handle<engine::UiImage> colorPreview;
    engine::Handle<Localization> shopToggleCaption;  // "Hide" while shown, "Show" while hidden
    int savedBackWeaponIndex = 0;
    int savedFrontWeaponIndex = 0;
    int savedFrontHandWeaponIndex = 0;

    engine::Handle<engine::ScrollGrid>& PanelOf(Panel panel) {
        return panels[static_cast<size_t>(panel)];
    }

    void ShowHideShop();
    void ShowScrollPanel(Panel panel);
    void ShowScrollPanelHideSubCategory(Panel panel);
    void ShowSubCategory(engine::GameObject& category);
    void HideSubCategories();
    void ShowColors();
    void UpdateColor(engine::Color color);
    void ChangeBackWeapon(int step);
    void ChangeFrontWeapon(int step);
    void ChangeMeleeWeapon(int step);
    void ChangePose(int step);
    void ChangeRegion(Region region, int step);
    void Apply();
    // The cross-promotion button: opens the promoted game's store page, once.
    void Dunespoke();
    static constexpr const char* kVisitedDunespokeKey = "Visited dunespoke";
    // Leaves for the menu over the demo fights, keeping the name typed.
    void BackToMenu();
    void SaveCharacterName();
    void SwitchRandomManualPlayer(bool playersAction);
    // A tap on a tile of `panel` showing record `id`.
    void Tap(Panel panel, int id, engine::GameObject& tile);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BuildPanel(Panel panel);
    void BuildAllPanels();
    // A tile named after the record's unlock name (the same in every language).
    void AddTile(Panel panel, int id, const std::string& unlockName, const std::string& name,
                 const PictureRef& main, const PictureRef& second, ShopItem::Type type,
                 bool automatic);
    void ShowLabels();
    void ShowDummysGem();
    void TintFrontWeaponControls();
    void GiveArm(bool back, int position);
    void ShowMelee(int position);
    void PutRegionOnDummy(Region region);
    void PutAllRegionsOnDummy();
    void Highlight(engine::GameObject* tile);
    Character* Dummy();

    std::string builtLanguage_;
    bool started_ = false;
};

}  // namespace Brawlmere
