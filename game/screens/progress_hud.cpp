/*
 * Builds two canvases of the fight screen: one with the goal bar, the unlock button and the
 * question before a goal is dropped, the other with the unlock banner. The bar and the button are
 * handed to components that hold plain pointers to their parts. The HUD's reset button runs
 * AskToResetGoal, which asks through the dialog and touches the catalogue only after a yes. The
 * banner is driven the other way, by the catalogue's OnUnlocked event. BuildGoalBar looks the HUD
 * up once, so the HUD has to be under the parent before it is called.
 */
#include "game/screens/progress_hud.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/screens/card_palette.hpp"
#include "game/screens/confirm_dialog.hpp"
#include "game/screens/goal_bar.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/screens/ui_unlocks.hpp"
#include "game/screens/unlock_control.hpp"
#include "game/settings/navigation_text.hpp"

namespace Brawlmere {

namespace {
// Well under the banner's order below, so an unlock is drawn over the goal bar.
constexpr int kGoalCanvasOrder = 120;
// Over every screen, the goal selection included (a tie goes to the canvas enabled later).
constexpr int kBannerCanvasOrder = 32767;

// The HUD's goal reset: the goal goes only once the player confirms, naming it. A goal that
// changed meanwhile is not dropped in its place.
void AskToResetGoal(engine::Host& host, ConfirmDialog& dialog) {
    // Read at the moment of the press; with no goal there is nothing to name and no question is
    // asked.
    const auto goal = UIGameplay::CurrentGoal(host.Locate<ManagerContent>());
    if (!goal) return;
    // Remembered with the question so the answer can be checked against it. Asked about goal 7 and
    // confirmed when the goal is already 9, the callback does nothing.
    const int id = ManagerData::Of(host).goalItemID();
    // Built as a string of its own and copied into the question, which may be worded again in
    // another language after this function has returned. A goal "Axe" of the group "Melee" reads
    // "Axe (Melee)".
    const std::string named = goal->name + " (" + goal->group + ")";
    dialog.Ask([named](std::string_view language) { return DropGoalQuestion(named, language); },
               [&host, id] {
                   auto* content = host.Locate<ManagerContent>();
                   // The catalogue is located again here instead of being kept from the press, so
                   // an answer that comes after it has gone is ignored.
                   if (content && ManagerData::Of(host).goalItemID() == id) content->GetNewGoal();
               });
}

}  // namespace

void BuildGoalBar(engine::Host& host, engine::Transform& parent) {
    auto& canvas =
        ui::MakeCanvas(host, "Goal UI", kGoalCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    // Asks for the canvas's own order instead of the one it would take from the HUD it is nested
    // in.
    canvas.overrideSorting = true;
    // The anchors below are fractions of this rectangle, so it has to cover the whole parent.
    engine::GetOrAddRectTransform(canvas.gameObject()).StretchToParent();
    auto& c = canvas.transform();

    // Clear of the souls box on a portrait screen too.
    auto& background = ui::MakePanel(host, "Goal Bar", c, {0.38f, 0.935f}, {0.62f, 0.975f},
                                     engine::Color::White());
    // The bar only informs: it, its fill and its label all let taps through to what lies beneath.
    background.raycastTarget = false;
    // The fill spans the whole bar, and the Filled type draws just a share of it, so progress can
    // be shown without resizing anything.
    auto& fill = ui::MakePanel(host, "Goal Bar Fill", background.transform(), {0, 0}, {1, 1},
                               engine::Color::White());
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.raycastTarget = false;
    // Made after the fill under the same parent, so the words are drawn over it.
    auto& label =
        ui::MakeText(host, "Goal Bar Souls", background.transform(), "", {0, 0}, {1, 1},
                     {.size = 20, .color = ui::kLightText, .bold = true, .bestFit = true});
    label.raycastTarget = false;

    // The component sits on the background and the fill and label are its children, so the
    // pointers go away together with what they point to.
    auto& bar = background.gameObject().AddComponent<GoalBar>();
    bar.fill = &fill;
    bar.background = &background;
    bar.label = &label;

    engine::Button& unlock = ui::MakeScreenTextButton(
        host, "Unlock", c, ScreenText::Unlock, {0.44f, 0.85f}, {0.56f, 0.925f}, ui::kAccent,
        [&host] {
            // Located at each tap; without a catalogue the tap does nothing.
            if (auto* content = host.Locate<ManagerContent>()) content->TapUnlock();
        },
        {.size = 30, .color = ui::kAccentText, .bold = true});
    // The button starts hidden and its control sits on the canvas object, which stays active. On
    // the button itself the control would be switched off along with it and could not bring it
    // back.
    unlock.gameObject().SetActive(false);
    canvas.gameObject().AddComponent<UnlockControl>().button = &unlock.gameObject();

    // Over the HUD and the goal bar: nothing under the question takes a tap.
    ConfirmDialog& confirm = BuildConfirmDialog(
        host, c,
        {.id = "Goal Reset",
         .confirmCaption =
             [](std::string_view language) {
                 return std::string(NavigationTextOf(NavigationText::DropGoal, language));
             },
         .confirmFace = palette::kQuit});
    // The search includes inactive objects, since the HUD may still be hidden while the screen is
    // built.
    const UIGameplay* hud = parent.gameObject().GetComponentInChildren<UIGameplay>(true);
    engine::Button* reset = hud && hud->goalResetButton
                                ? hud->goalResetButton->GetComponent<engine::Button>()
                                : nullptr;
    // A HUD without a reset button gets no question. Each call of this function subscribes once
    // more with its own dialog, so build the bar once per HUD.
    if (reset)
        reset->onClick.Subscribe([&host, dialog = &confirm] { AskToResetGoal(host, *dialog); });
}

engine::GameObject& BuildUnlockBanner(engine::Host& host, engine::Transform& parent,
                                      ManagerContent& content) {
    auto& canvas =
        ui::MakeCanvas(host, "Unlocks UI", kBannerCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    // One alpha for the whole banner, so the panel, picture and both lines fade as one.
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;  // the banner never takes a tap
    group.alpha = 0.0f;

    // Below the goal line and its control, above the fighters.
    auto& panel = ui::MakePanel(host, "Banner", canvas.transform(), {0.25f, 0.48f}, {0.75f, 0.68f},
                                ui::kPanelColor);
    auto& p = panel.transform();
    auto& picture =
        ui::MakePicture(host, "Unlock Picture", p, {0.03f, 0.08f}, {0.23f, 0.92f}, nullptr);
    // MakePicture leaves an image without a picture clear; this undoes it, and the handler below
    // sets the colour again with each unlock.
    picture.color = engine::Color::White();
    auto& heading = ui::MakeText(host, "Unlock Type", p, "", {0.26f, 0.52f}, {0.97f, 0.92f},
                                 {.size = 30, .color = ui::kAccent, .bold = true, .bestFit = true});
    auto& name = ui::MakeText(host, "Unlock Name", p, "", {0.26f, 0.08f}, {0.97f, 0.5f},
                              {.size = 36, .color = ui::kLightText, .bold = true, .bestFit = true});

    auto& banner = root.AddComponent<UIUnlocks>();
    banner.cg = &group;
    banner.unlockType = &heading;
    banner.unlockName = &name;
    // An unlock with an empty type announces nothing, yet its picture still replaces the old one.
    content.OnUnlocked.Subscribe(
        banner, [&host, image = &picture](std::string_view type, const std::string& unlocked,
                                          const PictureRef& shown) {
            if (!type.empty())
                if (UIUnlocks* found = UIUnlocks::Find(host)) found->ShowUnlock(type, unlocked);
            // A record without a picture (art still missing) shows none rather than a white box.
            image->sprite = shown ? shown->sprite : engine::Sprite{};
            // Set on each unlock together with the sprite: white has to undo the clear colour left
            // by an earlier record without a picture.
            image->color = shown ? engine::Color::White() : engine::Color::Clear();
        });
    // Hidden last, once the parts are wired; the handler above is what wakes it through
    // ShowUnlock.
    root.SetActive(false);
    return root;
}

}  // namespace Brawlmere
