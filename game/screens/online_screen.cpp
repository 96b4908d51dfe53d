/*
 * Builds the online interface from code: the panel with its region rows and room field, the
 * waiting box, the notice card and the no-internet window. The builders create the objects and
 * hand them to ManagerNetwork, OnlinePanel, OnlineNotice and the connection checker, which need
 * them to show, hide and fill the parts later. Most captions start empty because the components
 * write them in the current language. Buttons reach the network and the selector through handles
 * captured by value, checked at each press. The panel, waiting box, Cancel button and card start
 * hidden, and OpenOnlinePanel brings the panel up.
 */
#include "game/screens/online_screen.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/online/internet_connection_checker.hpp"
#include "game/online/manager_network.hpp"
#include "game/online/no_internet_text.hpp"
#include "game/online/region_selector.hpp"
#include "game/screens/internet_connection_window.hpp"
#include "game/screens/online_notice.hpp"
#include "game/screens/online_panel.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/game_settings.hpp"

namespace Brawlmere {
namespace {

// Over the demo menu (which goes to 32765 once the first arena shows), under the veil.
constexpr int kOnlineCanvasOrder = 32766;
// The notice of why online play ended stays over the veil, beside the preferences notice.
constexpr int kOnlineNoticeOrder = 40001;
constexpr engine::Color kFieldColor{0.95f, 0.95f, 0.97f, 1.0f};
constexpr engine::Color kFieldText = engine::Color::Hex(0x20232C);

// Builds the field as a panel with three children, the typed text, the placeholder and the caret,
// then wires them into one InputField. The placeholder also goes to OnlinePanel, which fills it in
// the current language.
engine::InputField& MakeRoomField(engine::Host& host, engine::Transform& parent,
                                  OnlinePanel& panel) {
    auto& field =
        ui::MakePanel(host, "Room Name", parent, {0.52f, 0.40f}, {0.97f, 0.50f}, kFieldColor);
    auto& text = ui::MakeText(
        host, "Room Name Text", field.transform(), "", {0, 0}, {1, 1},
        {.size = 24, .color = kFieldText, .alignment = engine::TextAnchor::MiddleLeft});
    engine::GetOrAddRectTransform(text.gameObject()).StretchToParent(12, 2, 12, 2);
    // A long name runs on in one line instead of wrapping inside the low field.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    auto& placeholder =
        ui::MakeText(host, "Room Name Placeholder", field.transform(), "", {0, 0}, {1, 1},
                     {.size = 20,
                      .color = engine::Color{0.5f, 0.5f, 0.55f, 1},
                      .alignment = engine::TextAnchor::MiddleLeft,
                      .bestFit = true});
    engine::GetOrAddRectTransform(placeholder.gameObject()).StretchToParent(12, 2, 12, 2);
    auto& caret = ui::MakeCaret(host, "Room Name Caret", field.transform(), kFieldText);
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    // The field keeps its own colour whatever state it is in.
    input.transition = engine::SelectableTransition::None;
    input.textComponent = &text;
    input.placeholder = &placeholder;
    input.caret = &caret;
    // A room name takes at most 32 characters.
    input.characterLimit = 32;
    panel.roomPlaceholder = &placeholder;
    return input;
}

// Gives the notice a canvas of its own, so it shows with the online panel closed and keeps its
// higher order.
void BuildOnlineNotice(engine::Host& host, engine::Transform& parent,
                       const engine::Handle<ManagerNetwork>& lobby) {
    auto& canvas =
        ui::MakeCanvas(host, "Online Notice", kOnlineNoticeOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    // The component sits on the canvas, not on the card it hides. On the card its Update would
    // stop with the first hiding, and no later notice could bring the card back.
    auto& notice = canvas.gameObject().AddComponent<OnlineNotice>();
    // Between the fight's top bar and the fighters, clear of the pause and slow-motion controls.
    auto& card = ui::MakePanel(host, "Online Notice Card", canvas.transform(), {0.22f, 0.70f},
                               {0.78f, 0.84f}, ui::kPanelColor);
    notice.message = &ui::MakeText(host, "Online Notice Text", card.transform(), "", {0.03f, 0.08f},
                                   {0.76f, 0.92f},
                                   {.size = 24,
                                    .color = ui::kLightText,
                                    .alignment = engine::TextAnchor::MiddleLeft,
                                    .bestFit = true});
    engine::Button& dismiss = ui::MakeButton(host, "Dismiss Online Notice", card.transform(), "",
                                             {0.79f, 0.2f}, {0.97f, 0.8f}, ui::kAccent,
                                             [lobby] {
                                                 if (lobby) lobby->DismissNotice();
                                             },
                                             {.size = 24, .color = ui::kLightText, .bold = true});
    notice.dismissCaption = ui::CaptionOf(dismiss);
    notice.card = &card.gameObject();
    card.gameObject().SetActive(false);
}

}  // namespace

// Builds the window for a lost connection and hands its canvas to the checker as the object to use
// when the internet is missing.
void BuildConnectionWindow(engine::Host& host, engine::Transform& parent,
                           InternetConnectionChecker& checker) {
    auto& canvas = ui::MakeCanvas(host, "No Internet UI", kOnlineCanvasOrder, {1280.0f, 720.0f},
                                  0.5f, &parent);
    ui::MakeFill(host, "No Internet Shade", canvas.transform(), engine::Color{0, 0, 0, 0.85f});
    auto& text =
        ui::MakeText(host, "No Internet Text", canvas.transform(), "", {0.1f, 0.35f}, {0.9f, 0.65f},
                     {.size = 40, .color = ui::kLightText, .bold = true, .bestFit = true});
    // The text is empty at first; this component receives it as the place for its words.
    canvas.gameObject().AddComponent<NoInternetText>().text = &text;
    // Hidden before it wakes, so it does not pause anything at start.
    canvas.gameObject().SetActive(false);
    canvas.gameObject().AddComponent<InternetConnectionWindow>();
    checker.MissingInternetConnectionObject = &canvas.gameObject();
}

// Shows the panel, then starts the ping measurement and the lobby connection. Without a network
// manager or a region selector nothing happens, not even the panel opening.
void OpenOnlinePanel(engine::Host& host) {
    auto* network = host.Locate<ManagerNetwork>();
    auto* selector = host.FindObjectOfType<RegionSelector>();
    if (!network || !selector) return;
    if (network->networkUI) network->networkUI->SetActive(true);
    selector->MeasurePings();
    selector->ConnectLobby();
}

// Builds the panel, the waiting box, Cancel and the notice, and fills in the members of network
// and selector that point to them. The selector's region table is replaced here with the one from
// the game settings, so rows and selector share the same indices.
void BuildOnlineScreen(engine::Host& host, engine::Transform& parent, ManagerNetwork& network,
                       RegionSelector& selector) {
    auto& canvas =
        ui::MakeCanvas(host, "Online UI", kOnlineCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    // Sits on the canvas, which stays active, and not on the panel's root. The waiting text and
    // the Cancel caption are outside that root and must be kept current while the panel is closed.
    auto& panelComponent = canvas.gameObject().AddComponent<OnlinePanel>();
    // The button callbacks run long after this function returns; they copy these handles and test
    // them before each call.
    const engine::Handle<ManagerNetwork> lobby(&network);
    const engine::Handle<RegionSelector> regions(&selector);

    // The online panel.
    auto& root = host.CreateObject("Network UI", &canvas.transform());
    engine::GetOrAddRectTransform(root).StretchToParent(0, 0, 0, 0);
    ui::MakeFill(host, "Online Shade", root.transform(), engine::Color{0, 0, 0, 0.75f});
    // Positions inside the box are fractions of it. Regions take the left column, 0.03 to 0.45;
    // the right column, 0.52 to 0.97, holds from the top the connected region and Go Offline, what
    // is being played, the room name, Begin and the status.
    auto& box = ui::MakePanel(host, "Online Panel", root.transform(), {0.06f, 0.06f},
                              {0.94f, 0.94f}, ui::kPanelColor);
    auto& p = box.transform();
    const ui::TextStyle heading{.size = 40,
                                .color = ui::kLightText,
                                .bold = true,
                                .alignment = engine::TextAnchor::MiddleLeft,
                                .bestFit = true};
    const ui::TextStyle body{.size = 24,
                             .color = ui::kLightText,
                             .alignment = engine::TextAnchor::UpperLeft,
                             .bestFit = true};
    panelComponent.title =
        &ui::MakeText(host, "Online Title", p, "", {0.03f, 0.87f}, {0.5f, 0.97f}, heading);
    panelComponent.regionCaption =
        &ui::MakeText(host, "Region Caption", p, "", {0.03f, 0.79f}, {0.45f, 0.86f},
                      {.size = 24,
                       .color = ui::kAccent,
                       .bold = true,
                       .alignment = engine::TextAnchor::MiddleLeft});
    // One row per region, in the table's order (the selector wakes only once the scene is built).
    selector.regions = GameSettings::Of(host).regions;
    const float top = 0.78f, bottom = 0.04f;
    // The column is shared by at least 11 rows. With 5 regions a row is still 0.74 / 11, about
    // 0.067 high, so a short table does not stretch its buttons; with 20 it is 0.037 and the last
    // row still ends at 0.04. The minimum also avoids dividing by zero for an empty table.
    const float step =
        (top - bottom) / static_cast<float>(std::max<size_t>(selector.regions.size(), 11));
    for (size_t i = 0; i < selector.regions.size(); ++i) {
        // The callback needs the region's own index, which may differ from its place in the loop.
        // It is copied because the loop variable is gone by the time of a press.
        const int index = selector.regions[i].index;
        // Rows run downwards: row 0 starts at 0.78 and row 1 a step lower, at about 0.713 with 11
        // rows. The 0.006 added to each lower edge leaves a gap between neighbours.
        const float y1 = top - step * static_cast<float>(i);
        engine::Button& row = ui::MakeButton(
            host, "Region " + selector.regions[i].token, p, selector.regions[i].name,
            {0.03f, y1 - step + 0.006f}, {0.45f, y1}, ui::kTileColor,
            [regions, index] {
                if (regions) regions->Choose(index);
            },
            {.size = 20, .color = ui::kLightText, .alignment = engine::TextAnchor::MiddleLeft});
        // Only a row with a caption is registered, since OnlinePanel has nothing to write into
        // otherwise; the button works either way.
        if (auto* caption = ui::CaptionOf(row)) {
            engine::GetOrAddRectTransform(caption->gameObject()).StretchToParent(14, 0, 8, 0);
            panelComponent.rows.push_back({&row, caption, index});
        }
    }
    panelComponent.connectedRegion =
        &ui::MakeText(host, "Connected Region", p, "", {0.52f, 0.87f}, {0.78f, 0.97f},
                      {.size = 22,
                       .color = ui::kAccent,
                       .alignment = engine::TextAnchor::MiddleLeft,
                       .bestFit = true});
    // The network manager receives this text, as it does the room field, the Begin button and the
    // status text below; nothing here writes into them.
    network.currentlyPlaying =
        &ui::MakeText(host, "Currently Playing", p, "", {0.52f, 0.54f}, {0.97f, 0.84f}, body);
    network.roomName = &MakeRoomField(host, p, panelComponent);
    engine::Button& begin =
        ui::MakeButton(host, "Begin", p, "", {0.52f, 0.24f}, {0.74f, 0.36f}, ui::kAccent,
                       [lobby] {
                           if (lobby) lobby->JoinToRoom();
                       },
                       {.size = 32, .color = ui::kLightText, .bold = true});
    network.beginButton = &begin;
    panelComponent.beginCaption = ui::CaptionOf(begin);
    engine::Button& leave =
        ui::MakeButton(host, "Go Offline", p, "", {0.80f, 0.88f}, {0.97f, 0.97f}, ui::kPlainButton,
                       [lobby] {
                           if (lobby) lobby->Disconnect();
                       },
                       {.size = 22, .color = ui::kLightText, .bold = true});
    panelComponent.leaveCaption = ui::CaptionOf(leave);
    network.statusText =
        &ui::MakeText(host, "Online Status", p, "", {0.52f, 0.04f}, {0.97f, 0.20f}, body);
    // Only the root is hidden, not the canvas, so the waiting box and Cancel can show without the
    // panel.
    network.networkUI = &root;
    root.SetActive(false);

    // Waiting in a room for the other player; Cancel sits inside the panel, clear of the
    // arena selector below it.
    auto& waiting = ui::MakePanel(host, "Waiting UI", canvas.transform(), {0.25f, 0.42f},
                                  {0.75f, 0.64f}, ui::kPanelColor);
    // Uses the upper part of the box to leave room for Cancel: the box spans 0.42 to 0.64 of the
    // canvas, so the text begins at 0.42 + 0.45 * 0.22, about 0.519, and the button ends at 0.52.
    panelComponent.waitingText =
        &ui::MakeText(host, "Waiting Text", waiting.transform(), "", {0.04f, 0.45f}, {0.96f, 0.95f},
                      {.size = 28, .color = ui::kLightText, .bestFit = true});
    network.waitingUI = &waiting.gameObject();
    waiting.gameObject().SetActive(false);
    // Cancel is a child of the canvas, not of the waiting box, so the network manager can show and
    // hide it separately through cancelUI.
    engine::Button& cancel = ui::MakeButton(host, "Cancel", canvas.transform(), "", {0.42f, 0.44f},
                                            {0.58f, 0.52f}, ui::kPlainButton,
                                            [lobby] {
                                                if (lobby) lobby->Cancel();
                                            },
                                            {.size = 28, .color = ui::kLightText, .bold = true});
    panelComponent.cancelCaption = ui::CaptionOf(cancel);
    network.cancelUI = &cancel.gameObject();
    cancel.gameObject().SetActive(false);

    // Takes the outer parent, not this canvas, so the notice does not depend on whether the online
    // canvas is active.
    BuildOnlineNotice(host, parent, lobby);
}

}  // namespace Brawlmere
