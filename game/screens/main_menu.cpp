/*
 * Builds two screens in code, the main menu on a canvas it is given and the goal selection on a
 * canvas of its own. Each builder makes the widgets, hands the changing ones to the components
 * that fill them, and binds the buttons to lambdas that look up their target when pressed. The
 * goal screen is built once and left inactive; ShowGoalSelection then switches it on and off for
 * the Goals button, the Close button and the back key. The lambdas keep a reference to the host,
 * so it must outlive both screens.
 */
#include "game/screens/main_menu.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/online/online_button_caption.hpp"
#include "game/screens/arena_selector_ui.hpp"
#include "game/screens/goal_selection_ui.hpp"
#include "game/screens/menu_goal_line.hpp"
#include "game/screens/online_screen.hpp"
#include "game/screens/screen_widgets.hpp"

namespace Brawlmere {

namespace {

// Over the demo menu, which sits over the veil once the first demo arena shows.
constexpr int kGoalSelectionOrder = 32767;

// A stripe of every arena's sky: any of them.
engine::Sprite RandomArenaPicture() {
    // The picture is one 16-pixel column per arena, 54 pixels high, each filled with that arena's
    // top sky colour. With five arenas it is 80 by 54, and arena 2 fills x from 32 to 47. The
    // width follows the table, so a new arena adds its stripe without a change here.
    constexpr int kStripe = 16, kHeight = 54;
    const std::span<const ArenaRow> arenas = ArenaTable();
    const int count = static_cast<int>(arenas.size());
    auto image = std::make_shared<engine::Image>(count * kStripe, kHeight);
    for (int a = 0; a < count; ++a) {
        const BackdropArt art = arenas[static_cast<size_t>(a)].backdrop();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kStripe; ++x) image->SetPixel(a * kStripe + x, y, art.skyTop);
    }
    image->Touch();
    return engine::Sprite::FromImage(image);
}

// Takes a pointer to a member function so that the menu's buttons share one lookup. The manager is
// found at the press and not when the menu is built; without one the press does nothing.
void WithGameplay(const engine::Host& host, void (ManagerGameplay::*action)()) {
    if (auto* gameplay = host.Locate<ManagerGameplay>()) (gameplay->*action)();
}

// The two corner pairs passed to each widget are fractions of its parent, with y growing upward.
// This panel spans 0.38 to 0.62 across, the same as Play, and starts at 0.235, just above Play's
// top edge at 0.215.
void BuildArenaSelector(engine::Host& host, engine::Transform& menu) {
    auto& panel = ui::MakePanel(host, "Arena Selector", menu, {0.38f, 0.235f}, {0.62f, 0.36f},
                                ui::kPanelColor);
    auto& p = panel.transform();
    auto& selector = panel.gameObject().AddComponent<ArenaSelectorUI>();
    // The stand-for-any picture is drawn here, once for each menu built, and kept by the selector.
    selector.randomArenaImage = RandomArenaPicture();
    auto& picture =
        ui::MakePicture(host, "Arena Picture", p, {0.17f, 0.12f}, {0.40f, 0.88f}, nullptr);
    picture.color = engine::Color::White();
    // The picture fills its whole frame; keeping the aspect would let the stripes' width, which
    // depends on the number of arenas, decide its shape.
    picture.preserveAspect = false;
    ui::MakeScreenText(host, "Arena Label", p, ScreenText::Arena, {0.43f, 0.55f}, {0.83f, 0.92f},
                       {.size = 18,
                        .color = engine::Color{0.75f, 0.78f, 0.85f, 1.0f},
                        .alignment = engine::TextAnchor::MiddleLeft,
                        .bestFit = true});
    auto& name = ui::MakeText(host, "Arena Name", p, "", {0.43f, 0.08f}, {0.83f, 0.58f},
                              {.size = 26,
                               .color = ui::kLightText,
                               .bold = true,
                               .alignment = engine::TextAnchor::MiddleLeft,
                               .bestFit = true});
    // The name is created empty and the picture without a sprite; the selector receives both so
    // that it can fill them in.
    selector.arenaName = &name;
    selector.arenaSprite = &picture;
    // The arrow buttons hold a handle by value, not a reference to the selector, and test it on
    // each press, so a press after the selector is gone does nothing.
    engine::Handle<ArenaSelectorUI> handle(&selector);
    ui::MakeButton(host, "Previous Arena", p, "‹", {0.02f, 0.1f}, {0.15f, 0.9f}, ui::kPlainButton,
                   [handle] {
                       if (handle) handle->PreviousArena();
                   },
                   {.size = 40, .color = ui::kLightText, .bold = true});
    ui::MakeButton(host, "Next Arena", p, "›", {0.85f, 0.1f}, {0.98f, 0.9f}, ui::kPlainButton,
                   [handle] {
                       if (handle) handle->NextArena();
                   },
                   {.size = 40, .color = ui::kLightText, .bold = true});
}

}  // namespace

// The demo menu's canvas must already exist, and gameplay is written to here: it receives the
// badge object. Play is kept by reference because the screen component at the end needs it as the
// first selection.
void BuildMainMenu(engine::Host& host, engine::Transform& menu, ManagerGameplay& gameplay) {
    ui::MakeWordText(host, "Title", menu, Word::Brawlmere, {0.15f, 0.66f}, {0.85f, 0.92f},
                     {.size = 120, .color = ui::kLightText, .bold = true, .bestFit = true});

    const ui::TextStyle big{.size = 56, .color = ui::kAccentText, .bold = true};
    const ui::TextStyle plain{.size = 36, .color = ui::kLightText, .bold = true};
    // Customize, Play and Sandbox form the bottom row, each 0.24 of the width with gaps of 0.06:
    // 0.08 to 0.32, 0.38 to 0.62 and 0.68 to 0.92. Play is also taller and takes the accent colour
    // and the larger text.
    engine::Button& play = ui::MakeScreenTextButton(
        host, "Play", menu, ScreenText::Play, {0.38f, 0.05f}, {0.62f, 0.215f}, ui::kAccent,
        [&host] { WithGameplay(host, &ManagerGameplay::StartPlaying); }, big);
    ui::MakeScreenTextButton(
        host, "Customize", menu, ScreenText::Customize, {0.08f, 0.06f}, {0.32f, 0.195f},
        ui::kPlainButton, [&host] { WithGameplay(host, &ManagerGameplay::CustomizeFromMenu); },
        plain);
    engine::Button& sandbox = ui::MakeScreenTextButton(
        host, "Sandbox", menu, ScreenText::Sandbox, {0.68f, 0.06f}, {0.92f, 0.195f},
        ui::kPlainButton, [&host] { WithGameplay(host, &ManagerGameplay::StartSandbox); }, plain);
    // The badge is a child of the Sandbox button and moves with it. Its far corner at 1.04 and
    // 1.14 lies beyond the button's own edge at 1, so it sticks out at the top right.
    auto& badge = ui::MakePanel(host, "New Sandbox", sandbox.transform(), {0.72f, 0.72f},
                                {1.04f, 1.14f}, engine::Color::Hex(0xD9483B));
    // The badge covers part of the button. Both it and its text must let the pointer through, or a
    // press on that corner would not reach Sandbox.
    badge.raycastTarget = false;
    auto& badgeText = ui::MakeScreenText(
        host, "New Sandbox Text", badge.transform(), ScreenText::NewBadge, {0, 0}, {1, 1},
        {.size = 18, .color = engine::Color::White(), .bold = true, .bestFit = true});
    badgeText.raycastTarget = false;
    // Gameplay gets the whole badge, not just the text its field is named for, so switching that
    // object hides the red panel and the word together.
    gameplay.NewSandboxText = &badge.gameObject();

    BuildArenaSelector(host, menu);

    ui::MakeScreenTextButton(host, "Goals", menu, ScreenText::Goals, {0.83f, 0.87f}, {0.98f, 0.97f},
                             ui::kPlainButton, [&host] { ShowGoalSelection(host, true); },
                             {.size = 30, .color = ui::kLightText, .bold = true});
    // The caption starts empty and is handed to OnlineButtonCaption, which owns its wording from
    // then on. The goal line below is set up the same way with MenuGoalLine.
    engine::Button& online = ui::MakeButton(
        host, "Online", menu, "", {0.83f, 0.76f}, {0.98f, 0.855f}, ui::kPlainButton,
        [&host] { OpenOnlinePanel(host); }, {.size = 30, .color = ui::kLightText, .bold = true});
    online.gameObject().AddComponent<OnlineButtonCaption>().caption = ui::CaptionOf(online);
    auto& goal = ui::MakeText(host, "Goal Line", menu, "", {0.2f, 0.6f}, {0.8f, 0.66f},
                              {.size = 24, .color = ui::kLightText, .bestFit = true});
    goal.gameObject().AddComponent<MenuGoalLine>().text = &goal;
    ui::MakeWordButton(host, "Quit", menu, Word::Quit, {0.02f, 0.87f}, {0.14f, 0.97f},
                       ui::kPlainButton, [&host] { host.Quit(); },
                       {.size = 30, .color = ui::kLightText, .bold = true});
    // The keyboard starts on Play; the menu is the bottom screen, so Escape has nothing to leave.
    menu.gameObject().AddComponent<engine::UiScreen>().firstSelected = &play;
}

// The component's fields are filled in as the widgets are made, and the canvas is switched off at
// the end, when everything is wired.
void BuildGoalSelectionScreen(engine::Host& host, engine::Transform& parent) {
    auto& canvas = ui::MakeCanvas(host, "Goal Selection", kGoalSelectionOrder, {1280.0f, 720.0f},
                                  0.5f, &parent);
    auto& c = canvas.transform();
    // Dark enough that the menu behind does not show through the list's words.
    ui::MakeFill(host, "Goal Selection Shade", c, engine::Color{0, 0, 0, 0.8f});
    // The panel takes 0.92 by 0.90 of the canvas, about 1178 by 648 units at 1280 by 720.
    // Everything below is placed in fractions of this panel, not of the screen.
    auto& panel = ui::MakePanel(host, "Goal Selection Panel", c, {0.04f, 0.05f}, {0.96f, 0.95f},
                                ui::kPanelColor);
    auto& p = panel.transform();
    ui::MakeScreenText(host, "Goals Heading", p, ScreenText::GoalsHeading, {0.03f, 0.88f},
                       {0.6f, 0.98f},
                       {.size = 40,
                        .color = ui::kLightText,
                        .bold = true,
                        .alignment = engine::TextAnchor::MiddleLeft,
                        .bestFit = true});
    ui::MakeScreenText(host, "Goals Hint", p, ScreenText::GoalsHint, {0.03f, 0.81f}, {0.75f, 0.88f},
                       {.size = 20,
                        .color = engine::Color{0.75f, 0.78f, 0.85f, 1.0f},
                        .alignment = engine::TextAnchor::MiddleLeft,
                        .bestFit = true});

    auto& screen = canvas.gameObject().AddComponent<GoalSelectionUI>();
    // The souls counter, which also takes the hidden unlock-everything taps.
    engine::Button& souls = ui::MakeButton(host, "Souls Amount", p, "0", {0.62f, 0.885f},
                                           {0.78f, 0.975f}, ui::kTileColor,
                                           [&host] {
                                               if (auto* content = host.Locate<ManagerContent>())
                                                   content->Cheat();
                                           },
                                           {.size = 34, .color = ui::kAccent, .bold = true});
    // Without a transition the button shows no change under the pointer or when pressed, so it
    // reads as a plain counter.
    souls.transition = engine::SelectableTransition::None;
    // The button's own caption serves as the counter; the "0" it was built with is a placeholder
    // for the screen to replace.
    screen.soulsAmount = ui::CaptionOf(souls);
    engine::Button& close = ui::MakeScreenTextButton(
        host, "Close Goals", p, ScreenText::Close, {0.80f, 0.885f}, {0.97f, 0.975f}, ui::kAccent,
        [&host] { ShowGoalSelection(host, false); },
        {.size = 30, .color = ui::kAccentText, .bold = true});
    // The back key runs the same call as the Close button, so both ways out leave the screen in
    // the same state.
    auto& keys = canvas.gameObject().AddComponent<engine::UiScreen>();
    keys.back = [&host] { ShowGoalSelection(host, false); };
    keys.firstSelected = &close;

    engine::GameObject& view = engine::CreateUiObject(host, "Goal Buttons", &p);
    auto& rect = engine::GetOrAddRectTransform(view);
    rect.anchorMin = {0.07f, 0.11f};
    rect.anchorMax = {0.93f, 0.80f};
    // With a zero size delta the rectangle is exactly the area between its anchors: 0.86 by 0.69
    // of the panel, about 1013 by 447 units at 1280 by 720. Before any spacing that holds six
    // cells of 150 across and two full rows of 170.
    rect.sizeDelta = {0, 0};
    // A clear surface, so a drag over the gaps between buttons scrolls.
    view.AddComponent<engine::UiImage>().color = engine::Color::Clear();
    auto& grid = view.AddComponent<engine::ScrollGrid>();
    grid.cellSize = {150.0f, 170.0f};
    screen.scroll = &grid;
    // As with the arena arrows, the scroll buttons test a handle before use. Up passes -1 and Down
    // +1, so a positive amount moves toward the end of the list.
    engine::Handle<engine::ScrollGrid> g(&grid);
    ui::MakeButton(host, "Goals Up", p, "▲", {0.94f, 0.43f}, {0.99f, 0.58f}, ui::kPlainButton,
                   [g] {
                       if (g) g->ScrollBy(-1.0f);
                   },
                   {.size = 32, .color = ui::kLightText, .bold = true});
    ui::MakeButton(host, "Goals Down", p, "▼", {0.94f, 0.25f}, {0.99f, 0.40f}, ui::kPlainButton,
                   [g] {
                       if (g) g->ScrollBy(1.0f);
                   },
                   {.size = 32, .color = ui::kLightText, .bold = true});

    // Under the list: how far the souls are from the goal, and which page shows.
    screen.soulsMessage =
        &ui::MakeText(host, "Goals Souls Message", p, "", {0.07f, 0.015f}, {0.78f, 0.10f},
                      {.size = 24,
                       .color = ui::kLightText,
                       .bold = true,
                       .alignment = engine::TextAnchor::MiddleLeft,
                       .bestFit = true});
    screen.pageLabel = &ui::MakeText(host, "Goals Page", p, "", {0.80f, 0.015f}, {0.93f, 0.10f},
                                     {.size = 24,
                                      .color = ui::kLightText,
                                      .bold = true,
                                      .alignment = engine::TextAnchor::MiddleRight,
                                      .bestFit = true});

    canvas.gameObject().SetActive(false);
}

// The search is told to include inactive objects. A closed screen is inactive, so without that
// argument it could be hidden but never opened again.
void ShowGoalSelection(const engine::Host& host, bool shown) {
    // The screen's own object is its canvas, hidden while closed.
    if (auto* screen = host.FindObjectOfType<GoalSelectionUI>(true))
        screen->gameObject().SetActive(shown);
}

}  // namespace Brawlmere
