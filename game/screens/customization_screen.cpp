/*
 * Builds the whole customization canvas in code and wires it to a UICustomization component. The
 * component is added first, because the sections after it store their texts, buttons and panels in
 * its fields. Widgets hold no logic: a click looks the component up through the host and calls one
 * of its methods, which then works on the stored fields. The left column holds the name field, the
 * random-equipment switch and ten arrow selectors; the right side holds a top bar and the shop
 * with its tabs, tile panels and colour choice. Tile panels, the colour panel and both
 * sub-category bars are built hidden.
 */
#include "game/screens/customization_screen.hpp"

#include <array>

#include "engine/core/host.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_grid.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_customization.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/navigation_text.hpp"

namespace Brawlmere {

namespace {

using Panel = UICustomization::Panel;
using Region = UICustomization::Region;

constexpr int kScreenOrder = 150;
// Inside the shop: the category tabs on top, the sub-category bar under them, the tiles below.
constexpr float kTabsBottom = 0.905f;
// Both limits are fractions of the shop's height. Tile panels fill 0 to 0.815, the sub-category
// bar takes 0.82 to 0.90 after its small gaps, and the category tabs run from 0.905 to the top.
constexpr float kBarBottom = 0.815f;

// Looked up at the moment of the click instead of being captured, so a callback that finds no
// screen simply does nothing.
UICustomization* Screen(const engine::Host& host) {
    return host.Locate<UICustomization>();
}

// A thin bar "‹ name ›" with a caption above the name.
struct ArrowRow {
    engine::Text* name;
    engine::Button* left;
    engine::Button* right;
};

// The step callback is shared by both arrows, which call it with -1 and 1. The id prefixes the
// object names, so "Pose" yields "Pose Selector", "Pose Name", "Pose Next" and so on. The returned
// pointers refer to objects in the scene, and the caller keeps those it needs.
ArrowRow MakeArrowRow(engine::Host& host, std::string id, engine::Transform& parent, Word word,
                      float bottom, float top, std::function<void(int)> step) {
    auto& row =
        ui::MakePanel(host, id + " Selector", parent, {0.0f, bottom}, {1.0f, top}, ui::kPanelColor);
    auto& r = row.transform();
    ui::MakeWordText(
        host, id + " Label", r, word, {0.17f, 0.55f}, {0.83f, 0.98f},
        {.size = 15, .color = engine::Color{0.7f, 0.74f, 0.82f, 1.0f}, .bestFit = true});
    // Starts empty; the caller stores this text in the screen, which can then write the current
    // choice into it.
    auto& name = ui::MakeText(host, id + " Name", r, "", {0.17f, 0.04f}, {0.83f, 0.6f},
                              {.size = 20, .color = ui::kLightText, .bold = true, .bestFit = true});
    engine::Button& left = ui::MakeButton(host, id + " Previous", r, "‹", {0.01f, 0.08f},
                                          {0.15f, 0.92f}, ui::kPlainButton, [step] { step(-1); },
                                          {.size = 30, .color = ui::kLightText, .bold = true});
    engine::Button& right =
        ui::MakeButton(host, id + " Next", r, "›", {0.85f, 0.08f}, {0.99f, 0.92f}, ui::kPlainButton,
                       [step] { step(1); }, {.size = 30, .color = ui::kLightText, .bold = true});
    return {&name, &left, &right};
}

// Makes a hidden scrolling grid over the part of the shop below the bars. Its own image is clear
// because one shared background, made before the panels, gives them all their colour.
engine::ScrollGrid& MakeTilePanel(engine::Host& host, std::string name, engine::Transform& shop) {
    engine::GameObject& view = engine::CreateUiObject(host, std::move(name), &shop);
    auto& rect = engine::GetOrAddRectTransform(view);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, kBarBottom};
    // With a zero size delta the rect is exactly the area between its anchors, so it follows the
    // canvas at any resolution. The other blocks of this screen are laid out the same way.
    rect.sizeDelta = {0, 0};
    view.AddComponent<engine::UiImage>().color = engine::Color::Clear();
    auto& grid = view.AddComponent<engine::ScrollGrid>();
    grid.cellSize = {118.0f, 132.0f};
    grid.spacing = {10.0f, 10.0f};
    view.SetActive(false);
    return grid;
}

// The player's colours to choose from.
constexpr std::array<uint32_t, 18> kColors{
    0xE8A33D, 0xD9483B, 0xE86FA8, 0x9B59D0, 0x4A6FE3, 0x3DB7E8, 0x3DD9B0, 0x4CC35A, 0xA7D63F,
    0xF2D43D, 0xF28C3D, 0x8C5A3C, 0xFFFFFF, 0xB8BCC8, 0x6C7080, 0x2B2E38, 0x7FE0FF, 0xFF7F7F};

}  // namespace

// Call it on a host that outlives the screen: the callbacks hold the host by reference. The order
// of the sections matters where a later one uses an earlier object, as the key handling does with
// the Apply button.
void BuildCustomizationScreen(engine::Host& host) {
    auto& canvas = ui::MakeCanvas(host, "Customization UI", kScreenOrder);
    auto& c = canvas.transform();
    auto& screen = canvas.gameObject().AddComponent<UICustomization>();
    // The "Nothing" tile of the weapon panels: an empty hand.
    {
        // A red cross on a clear 32 by 32 picture. Column i gets three pixels round row i and
        // three round row 31 - i, so column 4 is painted at rows 3 to 5 and 26 to 28.
        auto image = std::make_shared<engine::Image>(32, 32);
        image->Fill(engine::Color::Clear());
        for (int i = 4; i < 28; ++i)
            for (int w = -1; w <= 1; ++w) {
                // Rows run from 3 to 28 with the present limits, so the clamp starts to matter
                // once the strokes are lengthened to the picture's edges.
                image->SetPixel(i, std::clamp(i + w, 0, 31), engine::Color{0.85f, 0.3f, 0.3f, 1});
                image->SetPixel(i, std::clamp(31 - i + w, 0, 31),
                                engine::Color{0.85f, 0.3f, 0.3f, 1});
            }
        image->Touch();
        screen.emptySpritePlaceholder = engine::Sprite::FromImage(image);
    }

    // ---- the left column: name, random equipment, arrow selectors ----
    auto& left = engine::CreateUiObject(host, "Selectors", &c);
    {
        auto& rect = engine::GetOrAddRectTransform(left);
        rect.anchorMin = {0.01f, 0.02f};
        rect.anchorMax = {0.25f, 0.98f};
        rect.sizeDelta = {0, 0};
    }
    // The parent of everything in the left column; the fractions below are measured against this
    // column, not against the canvas.
    auto& l = left.transform();
    // The name field.
    auto& field = ui::MakePanel(host, "Name", l, {0.0f, 0.915f}, {1.0f, 1.0f},
                                engine::Color{0.95f, 0.95f, 0.97f, 1.0f});
    auto& selection = ui::MakeFill(host, "Name Selection", field.transform(),
                                   engine::Color{0.55f, 0.7f, 1.0f, 0.6f});
    {
        auto& rect = engine::GetOrAddRectTransform(selection.gameObject());
        // Both anchors lie on the left edge and the width is zero, so there is nothing to see
        // until the input field gives the mark a width. The pivot on the left makes it grow to the
        // right.
        rect.anchorMin = {0.0f, 0.2f};
        rect.anchorMax = {0.0f, 0.8f};
        rect.pivot = {0.0f, 0.5f};
        rect.sizeDelta = {0, 0};
        // The mark lies over the field and must not take the presses meant for it.
        selection.raycastTarget = false;
    }
    auto& text = ui::MakeText(host, "Name Text", field.transform(), "", {0, 0}, {1, 1},
                              {.size = 22,
                               .color = engine::Color::Hex(0x20232C),
                               .alignment = engine::TextAnchor::MiddleLeft});
    // The placeholder further down has the same margins, so typed text begins where the hint
    // stood.
    engine::GetOrAddRectTransform(text.gameObject()).StretchToParent(12, 2, 12, 2);
    // A long name stays on one line instead of wrapping out of the low field.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    auto& placeholder = ui::MakeWordText(host, "Name Placeholder", field.transform(),
                                         Word::Name_label, {0, 0}, {1, 1},
                                         {.size = 18,
                                          .color = engine::Color{0.5f, 0.5f, 0.55f, 1},
                                          .alignment = engine::TextAnchor::MiddleLeft,
                                          .bestFit = true});
    engine::GetOrAddRectTransform(placeholder.gameObject()).StretchToParent(12, 2, 12, 2);
    auto& caret =
        ui::MakeCaret(host, "Name Caret", field.transform(), engine::Color::Hex(0x20232C));
    // The component sits on the panel itself, while the text, hint, caret and selection are its
    // children. All four have to exist before they are wired here.
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    // Keeps the panel's light colour steady while the pointer is over it or the field is in use.
    input.transition = engine::SelectableTransition::None;
    input.textComponent = &text;
    input.placeholder = &placeholder;
    input.caret = &caret;
    input.selection = &selection;
    // The limit belongs to UICustomization, so the field and the code that handles names share one
    // number.
    input.characterLimit = UICustomization::kNameLimit;
    // Saving happens when editing ends, not on every keystroke. The text handed to the callback is
    // ignored; the screen has the field itself through nameInput.
    input.onEndEdit.Subscribe([&host](const std::string&) {
        if (auto* s = Screen(host)) s->SaveCharacterName();
    });
    screen.nameInput = &input;

    // The random-equipment switch.
    auto& toggleBox =
        ui::MakePanel(host, "Random Equipment", l, {0.0f, 0.835f}, {1.0f, 0.905f}, ui::kPanelColor);
    auto& box = ui::MakePanel(host, "Random Equipment Box", toggleBox.transform(), {0.03f, 0.15f},
                              {0.16f, 0.85f}, engine::Color{0.9f, 0.9f, 0.92f, 1});
    auto& mark = ui::MakePanel(host, "Random Equipment Mark", box.transform(), {0.2f, 0.2f},
                               {0.8f, 0.8f}, ui::kAccent);
    // The mark lies on top of the box, so it lets presses through to the switch.
    mark.raycastTarget = false;
    ui::MakeWordText(host, "Random Equipment Label", toggleBox.transform(),
                     Word::Appear_With_Random_Equipment, {0.19f, 0.05f}, {0.98f, 0.95f},
                     {.size = 16,
                      .color = ui::kLightText,
                      .alignment = engine::TextAnchor::MiddleLeft,
                      .bestFit = true});
    // The switch sits on the outer panel, which makes the whole row its area and not just the
    // small box. The mark shows the state; the box is the graphic that reacts to the pointer.
    auto& toggle = toggleBox.gameObject().AddComponent<engine::Toggle>();
    toggle.graphic = &mark;
    toggle.targetGraphic = &box;
    // The new value is dropped: the true passed on is a fixed argument, not the state of the
    // switch. The screen can read the state through randomEquipment, which is set just below.
    toggle.onValueChanged.Subscribe([&host](bool) {
        if (auto* s = Screen(host)) s->SwitchRandomManualPlayer(true);
    });
    screen.randomEquipment = &toggle;

    // Ten arrow selectors.
    struct Row {
        const char* id;
        Word word;
        std::function<void(int)> step;
        // Points at the screen's own handle for this row's name; the loop below fills it once the
        // row has been built.
        engine::Handle<engine::Text>* label;
    };
    // Makes the callback for one region. The region is copied into the inner function, so it stays
    // valid after this builder returns.
    const auto region = [&host](Region r) {
        return [&host, r](int step) {
            if (auto* s = Screen(host)) s->ChangeRegion(r, step);
        };
    };
    // The order here is the order on the screen, from top to bottom. Front Weapon has to stay
    // second, because the loop below picks out its arrows by index.
    const Row rows[] = {
        {"Back Weapon", Word::Back_arm,
         [&host](int s) {
             if (Screen(host)) Screen(host)->ChangeBackWeapon(s);
         },
         &screen.backWeaponName},
        {"Front Weapon", Word::Front_arm,
         [&host](int s) {
             if (Screen(host)) Screen(host)->ChangeFrontWeapon(s);
         },
         &screen.frontWeaponName},
        {"Melee Weapon", Word::Melee,
         [&host](int s) {
             if (Screen(host)) Screen(host)->ChangeMeleeWeapon(s);
         },
         &screen.meleeWeaponName},
        {"Pose", Word::Pose,
         [&host](int s) {
             if (Screen(host)) Screen(host)->ChangePose(s);
         },
         &screen.poseName},
        {"Head", Word::Hair, region(Region::Head), &screen.headName},
        {"Face", Word::Face, region(Region::Face), &screen.faceName},
        {"Torso", Word::Torso, region(Region::Torso), &screen.torsoName},
        {"Hands", Word::Hands, region(Region::Hands), &screen.handsName},
        {"Legs", Word::Legs, region(Region::Legs), &screen.legsName},
        {"Feet", Word::Feet, region(Region::Feet), &screen.feetName},
    };
    // Row i starts at 0.82 - i * 0.082 and leaves a gap of 0.008 beneath it. The tenth row, i = 9,
    // runs from 0.082 down to 0.008, so the column is full: an eleventh would fall below its
    // bottom edge unless the height shrinks.
    constexpr float kRowsTop = 0.82f, kRowHeight = 0.082f;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float top = kRowsTop - static_cast<float>(i) * kRowHeight;
        const ArrowRow row = MakeArrowRow(host, rows[i].id, l, rows[i].word,
                                          top - kRowHeight + 0.008f, top, rows[i].step);
        *rows[i].label = row.name;
        // Index 1 is the front weapon, the one selector whose arrows the screen keeps, both as
        // buttons and as images.
        if (i == 1) {
            screen.frontWeaponLeftButton = row.left;
            screen.frontWeaponRightButton = row.right;
            screen.frontWeaponArrowLeftButton = row.left->GetComponent<engine::UiImage>();
            screen.frontWeaponArrowRightButton = row.right->GetComponent<engine::UiImage>();
        }
    }

    // ---- the shop on the right ----
    auto& top = ui::MakePanel(host, "Top Bar", c, {0.50f, 0.895f}, {0.99f, 0.98f}, ui::kPanelColor);
    // Shown as souls, but stored in the field playerGems. The zero is a starting text until the
    // screen writes the real amount.
    auto& souls = ui::MakeText(host, "Souls", top.transform(), "0", {0.02f, 0.05f}, {0.3f, 0.95f},
                               {.size = 34,
                                .color = ui::kAccent,
                                .bold = true,
                                .alignment = engine::TextAnchor::MiddleLeft,
                                .bestFit = true});
    screen.playerGems = &souls;
    // This bar hangs from the canvas and not from the shop, so the button is still there to bring
    // the shop back after hiding it.
    engine::Button& hide =
        ui::MakeScreenTextButton(host, "Hide Shop", top.transform(), ScreenText::HideShop,
                                 {0.33f, 0.12f}, {0.6f, 0.88f}, ui::kPlainButton,
                                 [&host] {
                                     if (Screen(host)) Screen(host)->ShowHideShop();
                                 },
                                 {.size = 26, .color = ui::kLightText, .bold = true});
    // The screen receives the caption's Localization component and not the text. If the button has
    // no caption, the field is left as it was.
    if (engine::Text* caption = ui::CaptionOf(hide))
        screen.shopToggleCaption = caption->GetComponent<Localization>();
    engine::Button& apply = ui::MakeWordButton(
        host, "Apply", top.transform(), Word::Apply, {0.63f, 0.08f}, {0.99f, 0.92f}, ui::kAccent,
        [&host] {
            if (Screen(host)) Screen(host)->Apply();
        },
        {.size = 32, .color = ui::kAccentText, .bold = true});
    // Back to the menu for the mouse, as Escape; every choice is kept, as with Apply.
    engine::Button& back =
        ui::MakeButton(host, "Back", c, "", {0.265f, 0.895f}, {0.40f, 0.98f}, ui::kPlainButton,
                       [&host] {
                           if (Screen(host)) Screen(host)->BackToMenu();
                       },
                       {.size = 30, .color = ui::kLightText, .bold = true});
    // The button is made with an empty caption, because its text is put together from the arrow
    // sign and a translated word. Passing a function lets Localize build the whole string for a
    // given language.
    if (engine::Text* caption = ui::CaptionOf(back))
        Localize(*caption, [](std::string_view language) {
            return "‹ " + std::string(NavigationTextOf(NavigationText::Back, language));
        });
    // The promoted game, on the floor under the dummy; shown where its store page is set.
    {
        engine::Button& promo = ui::MakeWordButton(
            host, "Dunespoke", c, Word::Dunespoke, {0.262f, 0.015f}, {0.495f, 0.115f}, ui::kAccent,
            [&host] {
                if (Screen(host)) Screen(host)->Dunespoke();
            },
            {.size = 20, .color = ui::kAccentText, .bold = true});
        // Kept as an object, so the button can be switched on or off together with its caption.
        screen.dunespoke = &promo.gameObject();
    }
    auto& keys = canvas.gameObject().AddComponent<engine::UiScreen>();
    // The same call as the Back button's, so leaving by key and leaving by mouse cannot drift
    // apart.
    keys.back = [&host] {
        if (Screen(host)) Screen(host)->BackToMenu();
    };
    // Selection starts on Apply when the screen is driven without a pointer. This has to come
    // after the button is made.
    keys.firstSelected = &apply;

    auto& shopObject = engine::CreateUiObject(host, "Shop", &c);
    {
        auto& rect = engine::GetOrAddRectTransform(shopObject);
        rect.anchorMin = {0.50f, 0.02f};
        rect.anchorMax = {0.99f, 0.885f};
        rect.sizeDelta = {0, 0};
    }
    // Hiding this one object takes the tabs, panels, colour choice and page arrows with it, as
    // they are all its children.
    screen.shop = &shopObject;
    auto& shop = shopObject.transform();
    // Made before the panels, so it is drawn behind them. It ignores the pointer and leaves
    // presses to the tiles.
    ui::MakePanel(host, "Shop Background", shop, {0, 0}, {1, kBarBottom}, ui::kPanelColor)
        .raycastTarget = false;

    // PanelOf gives access to the screen's slot for a panel, and the new grid is stored there. A
    // panel added to the enumeration needs a line below, or its slot stays without a grid for the
    // tabs to show.
    const auto panel = [&](Panel p, const char* name) {
        screen.PanelOf(p) = &MakeTilePanel(host, name, shop);
    };
    panel(Panel::Poses, "Poses Panel");
    panel(Panel::Full, "Costumes Panel");
    panel(Panel::Head, "Head Panel");
    panel(Panel::Face, "Face Panel");
    panel(Panel::Torso, "Torso Panel");
    panel(Panel::Legs, "Legs Panel");
    panel(Panel::Hands, "Hands Panel");
    panel(Panel::Feet, "Feet Panel");
    panel(Panel::Melee, "Melee Panel");
    panel(Panel::Throwing, "Throwing Panel");
    panel(Panel::OneHanded, "One-handed Panel");
    panel(Panel::TwoHanded, "Two-handed Panel");
    panel(Panel::Gems, "Gems Panel");
    panel(Panel::Materials, "Materials Panel");

    // The colour choice.
    auto& colors = engine::CreateUiObject(host, "Colors Panel", &shop);
    {
        // Takes the same area as the tile panels. It is not a scroll grid, so it has a field of
        // its own in the screen instead of a Panel slot.
        auto& rect = engine::GetOrAddRectTransform(colors);
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, kBarBottom};
        rect.sizeDelta = {0, 0};
    }
    auto& preview = ui::MakePanel(host, "Color Preview", colors.transform(), {0.04f, 0.78f},
                                  {0.30f, 0.96f}, engine::Color::White());
    preview.raycastTarget = false;
    // The screen keeps the swatch so that it can show the chosen colour.
    screen.colorPreview = &preview;
    ui::MakeWordText(host, "Color Label", colors.transform(), Word::Color, {0.33f, 0.78f},
                     {0.96f, 0.96f},
                     {.size = 30,
                      .color = ui::kLightText,
                      .bold = true,
                      .alignment = engine::TextAnchor::MiddleLeft,
                      .bestFit = true});
    constexpr int kColumns = 6;
    // Eighteen colours in six columns make three rows. Index 7 is column 1 of row 1: x = 0.04 +
    // 0.155 = 0.195 and y = 0.56 - 0.24 = 0.32. The last row starts at 0.08, so a fourth would
    // fall below the panel.
    for (size_t i = 0; i < kColors.size(); ++i) {
        const engine::Color color = engine::Color::Hex(kColors[i]);
        const float x = 0.04f + static_cast<float>(i % kColumns) * 0.155f;
        const float y = 0.56f - static_cast<float>(i / kColumns) * 0.24f;
        // The colour is copied into the callback, since the loop's variable is gone by the time of
        // a click. Object names count from 1.
        ui::MakeButton(host, "Color " + std::to_string(i + 1), colors.transform(), "", {x, y},
                       {x + 0.14f, y + 0.2f}, color, [&host, color] {
                           if (Screen(host)) Screen(host)->UpdateColor(color);
                       });
    }
    colors.SetActive(false);
    screen.colorPanel = &colors;

    // Categories, and the sub-category bars of clothes and weapons.
    const auto bar = [&](const char* name) -> engine::GameObject& {
        auto& o = engine::CreateUiObject(host, name, &shop);
        auto& rect = engine::GetOrAddRectTransform(o);
        rect.anchorMin = {0.0f, kBarBottom + 0.005f};
        rect.anchorMax = {1.0f, kTabsBottom - 0.005f};
        rect.sizeDelta = {0, 0};
        // Both bars fill the same strip, so they begin hidden and the category tabs ask for the
        // one they need.
        o.SetActive(false);
        return o;
    };
    engine::GameObject& clothesBar = bar("Clothes Bar");
    engine::GameObject& weaponsBar = bar("Weapons Bar");
    const ui::TextStyle tab{.size = 19, .color = ui::kLightText, .bold = true};
    const auto tabs =
        [&](engine::Transform& parent, float bottom, float topAnchor,
            std::initializer_list<std::tuple<const char*, Word, std::function<void()>>> list) {
            // The tabs share the width equally: six categories get about 0.167 each and seven
            // kinds of clothes about 0.143, less 0.004 at either side as a gap.
            const float width = 1.0f / static_cast<float>(list.size());
            float x = 0.0f;
            for (const auto& [name, word, action] : list) {
                engine::Button& button = ui::MakeWordButton(
                    host, name, parent, word, {x + 0.004f, bottom}, {x + width - 0.004f, topAnchor},
                    ui::kPlainButton, action, tab);
                // Narrow tabs: the caption takes nearly the whole face, so long Russian words
                // keep a readable size.
                if (engine::Text* caption = ui::CaptionOf(button))
                    engine::GetOrAddRectTransform(caption->gameObject())
                        .StretchToParent(3, 6, 3, 6);
                x += width;
            }
        };
    // For tabs inside a sub-category bar: the panel changes and the bar is left alone.
    const auto show = [&host](Panel p) {
        return [&host, p] {
            if (Screen(host)) Screen(host)->ShowScrollPanel(p);
        };
    };
    // For categories without a bar of their own, where a bar opened earlier has to go.
    const auto showAlone = [&host](Panel p) {
        return [&host, p] {
            if (Screen(host)) Screen(host)->ShowScrollPanelHideSubCategory(p);
        };
    };
    // The callbacks below copy these pointers, so they refer to the bars themselves and to nothing
    // local to this function.
    engine::GameObject* clothes = &clothesBar;
    engine::GameObject* weapons = &weaponsBar;
    auto& tabsRow = engine::CreateUiObject(host, "Categories", &shop);
    {
        auto& rect = engine::GetOrAddRectTransform(tabsRow);
        rect.anchorMin = {0.0f, kTabsBottom};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0, 0};
    }
    tabs(tabsRow.transform(), 0.0f, 1.0f,
         {{"Poses Tab", Word::Poses, showAlone(Panel::Poses)},
          {"Clothes Tab", Word::Clothes,
           [&host, clothes] {
               // One check covers both calls that follow.
               if (!Screen(host)) return;
               // Opens the bar and then the panel of its first tab, Full, so that the bar and the
               // tiles agree from the start. Weapons does the same with Melee; if the first tab of
               // a bar changes, change the panel here too.
               Screen(host)->ShowSubCategory(*clothes);
               Screen(host)->ShowScrollPanel(Panel::Full);
           }},
          {"Weapons Tab", Word::Weapons,
           [&host, weapons] {
               if (!Screen(host)) return;
               Screen(host)->ShowSubCategory(*weapons);
               Screen(host)->ShowScrollPanel(Panel::Melee);
           }},
          {"Gems Tab", Word::Gems, showAlone(Panel::Gems)},
          {"Materials Tab", Word::Materials, showAlone(Panel::Materials)},
          {"Color Tab", Word::Color, [&host] {
               if (Screen(host)) Screen(host)->ShowColors();
           }}});
    // The panel given to a tab must be one registered above, as the screen finds the grid by that
    // value.
    tabs(clothesBar.transform(), 0.0f, 1.0f,
         {{"All Clothes", Word::Full, show(Panel::Full)},
          {"Head Clothes", Word::Head, show(Panel::Head)},
          {"Face Clothes", Word::Face, show(Panel::Face)},
          {"Torso Clothes", Word::Torso, show(Panel::Torso)},
          {"Hands Clothes", Word::Hands, show(Panel::Hands)},
          {"Legs Clothes", Word::Legs, show(Panel::Legs)},
          {"Feet Clothes", Word::Feet, show(Panel::Feet)}});
    tabs(weaponsBar.transform(), 0.0f, 1.0f,
         {{"Melee Weapons", Word::Melee, show(Panel::Melee)},
          {"Throwing Weapons", Word::Throwing, show(Panel::Throwing)},
          {"One-handed Weapons", Word::Onehanded, show(Panel::OneHanded)},
          {"Two-handed Weapons", Word::Twohanded, show(Panel::TwoHanded)}});

    // Page arrows for the tile panels.
    const auto page = [&host](float pages) {
        return [&host, pages] {
            // The panel is read at the click, so one pair of arrows serves whichever grid is
            // current. With no current panel the click does nothing.
            if (auto* s = Screen(host); s && s->currentPanel) s->currentPanel->ScrollBy(pages);
        };
    };
    // Negative anchors put the arrows outside the shop's left edge, in the gap beside it: -0.075
    // of a shop 0.49 wide is about 0.037 of the canvas. As children of the shop they still
    // disappear with it.
    ui::MakeButton(host, "Tiles Up", shop, "▲", {-0.075f, 0.30f}, {-0.01f, 0.45f}, ui::kPlainButton,
                   page(-1.0f), {.size = 28, .color = ui::kLightText});
    ui::MakeButton(host, "Tiles Down", shop, "▼", {-0.075f, 0.12f}, {-0.01f, 0.27f},
                   ui::kPlainButton, page(1.0f), {.size = 28, .color = ui::kLightText});
}

}  // namespace Brawlmere
