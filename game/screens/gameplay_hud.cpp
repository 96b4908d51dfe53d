/*
 * Builds the player fight's HUD as a tree of objects: a canvas, one stretched HUD object under it,
 * and inside that the markers, the souls panel, the goal line, the fight result and the corner
 * controls. Later siblings draw over earlier ones, so the order of the calls is also the layering.
 * The helpers make single pieces with fixed anchors and sizes. Once the pieces exist, UIGameplay
 * is added and handed those it works with, and last of all the canvas is switched off.
 */
#include "game/screens/gameplay_hud.hpp"
#include "game/screens/jump_button.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/art/hud_art.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/button_blink.hpp"
#include "game/screens/character_finder.hpp"
#include "game/screens/fight_result_hud.hpp"
#include "game/screens/gem_pointer.hpp"
#include "game/screens/jump_button.hpp"
#include "game/screens/set_height_to_sum_of_children_height.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/screens/ui_gameplay.hpp"

namespace Brawlmere {

namespace {

// Below the demo menu, the pause screen and the veil.
constexpr int kHudCanvasOrder = 10;
constexpr engine::Color kPanel{0.06f, 0.07f, 0.11f, 0.62f};
// Opaque, unlike kPanel: this panel lies on top of the white outline, which would show through a
// translucent one and leave no clean ring.
constexpr engine::Color kSoulsPanel{0.07f, 0.08f, 0.12f, 1.0f};
constexpr engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.38f};
// A faint white for the empty gem, which lies under the bright fill of the same size.
constexpr engine::Color kEmptyGem{1.0f, 1.0f, 1.0f, 0.28f};
constexpr engine::Color kCaption = engine::Color::Hex(0xFFF4E0);
constexpr float kEdge = 24.0f;  // canvas units from the screen's edges
constexpr float kControl = 92.0f;

// Pins an object to one anchor point with a fixed size, adding the rect if it has none. It returns
// the rect so that a caller can still change the pivot afterwards.
engine::RectTransform& Placed(engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 size,
                              engine::Vec2 position = {}) {
    auto& rect = engine::GetOrAddRectTransform(o);
    rect.SetFixedSize(anchor, size, position);
    return rect;
}

// A picture centred in its parent unless moved by `position`. It takes no raycasts, so a tap on an
// icon reaches the button beneath it. The sprite may be empty, as it is for the gems, whose images
// are handed to UIGameplay.
engine::UiImage& HudPicture(engine::Host& host, std::string name, engine::Transform& parent,
                            engine::Sprite sprite, engine::Color color, engine::Vec2 size,
                            engine::Vec2 position = {}) {
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    Placed(o, {0.5f, 0.5f}, size, position);
    auto& image = o.AddComponent<engine::UiImage>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A round control in a corner with an icon; it blinks when tapped.
engine::Button& CornerControl(engine::Host& host, std::string name, engine::Transform& parent,
                              engine::Vec2 position, engine::Sprite icon,
                              engine::UiImage** iconImage, std::function<void()> action) {
    // The button is made without an action because the handler needs the blink component, which
    // can only be added once the button's object exists. The handler is subscribed below.
    engine::Button& button =
        ui::MakeButton(host, std::move(name), parent, "", {1, 1}, {1, 1}, kPanel, nullptr);
    engine::GameObject& o = button.gameObject();
    Placed(o, {1.0f, 1.0f}, {kControl, kControl}, position);
    // The caption is not needed: the icon says it.
    if (engine::Transform* caption = o.transform().Find("Caption"))
        caption->gameObject().SetActive(false);
    auto& blink = o.AddComponent<ButtonBlink>();
    // 92 - 28 gives an icon 64 units wide, with a margin of 14 on each side.
    engine::UiImage& image = HudPicture(host, "Icon", o.transform(), std::move(icon),
                                        engine::Color::White(), {kControl - 28, kControl - 28});
    // The icon goes out through an optional pointer, for callers that tint it later; null means
    // the caller does not want it.
    if (iconImage) *iconImage = &image;
    // The blink is captured by reference, which holds because it sits on the same object as the
    // button. The action is moved into the handler, and the check matters: calling an empty
    // std::function throws, whereas here the button just blinks.
    button.onClick.Subscribe([&blink, action = std::move(action)] {
        blink.StartLerp();
        if (action) action();
    });
    return button;
}

// The pointer to one fighter's gem, with its shadow.
GemPointer& MakeGemPointer(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Canvas& canvas, bool player, engine::UiImage*& gemImage,
                           engine::UiImage*& gemShadow) {
    // The component goes on this outer object and the pictures under `Body`, so the body can be
    // switched off without switching off the component that has to bring it back. The gem images
    // return through the reference parameters, for UIGameplay to use.
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    Placed(o, {0.0f, 0.0f}, {72.0f, 72.0f}).pivot = {0.5f, 0.5f};
    engine::GameObject& body = engine::CreateUiObject(host, "Body", &o.transform());
    engine::GetOrAddRectTransform(body).StretchToParent();
    const engine::Vec2 offset{4.0f, -4.0f};
    // Shadows come before the shapes that cast them, and the arrow before the disc, so the disc
    // covers the middle of the arrow and the gem lies on top. One shared offset, 4 right and 4
    // down, makes the light fall the same way on each.
    auto& arrowShadow = HudPicture(host, "Arrow Shadow", body.transform(), PaintPointerArrow(),
                                   kShadow, {72, 72}, offset);
    HudPicture(host, "Disc Shadow", body.transform(), PaintPointerDisc(), kShadow, {72, 72},
               offset);
    auto& arrow = HudPicture(host, "Arrow", body.transform(), PaintPointerArrow(),
                             engine::Color::White(), {72, 72});
    HudPicture(host, "Disc", body.transform(), PaintPointerDisc(), kPanel, {72, 72});
    gemShadow = &HudPicture(host, "Gem Shadow", body.transform(), {}, kShadow, {34, 34}, offset);
    gemImage = &HudPicture(host, "Gem", body.transform(), {}, engine::Color::White(), {34, 34});
    auto& pointer = o.AddComponent<GemPointer>();
    pointer.tracksPlayer = player;
    pointer.canvas = &canvas;
    pointer.body = &body;
    pointer.arrow = arrow.rectTransform();
    pointer.arrowShadow = arrowShadow.rectTransform();
    pointer.gemImage = gemImage;
    pointer.inset = 46.0f;
    // 24 + 92 + 46 = 162 units. The corner controls end 116 below the top edge, so a pointer
    // centred at 162, reaching 36 up from its centre, stays 10 units clear of them.
    pointer.topInset = kEdge + kControl + 46.0f;
    body.SetActive(false);
    return pointer;
}

CharacterFinder& MakeFinder(engine::Host& host, std::string name, engine::Transform& parent,
                            engine::Canvas& canvas, bool player) {
    // The finder itself spans the whole parent, and only the small tag inside it is placed and
    // hidden, so the component stays on while its arrow is out of sight.
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    engine::GetOrAddRectTransform(o).StretchToParent();
    engine::GameObject& tag = engine::CreateUiObject(host, "Name", &o.transform());
    // In the ground under the fighter, pointing up at it: the floor line stays at a quarter of
    // the screen's height, and an arrow above it would cover the fighter.
    auto& tagRect = Placed(tag, {0.0f, 0.17f}, {40.0f, 40.0f});
    // On a canvas 720 units high the tag's centre is at 0.17 * 720, about 122, and its top at
    // about 142, under the floor line at 180.
    tagRect.pivot = {0.5f, 0.5f};
    auto& shadow = HudPicture(host, "Arrow Shadow", tag.transform(), PaintFinderArrow(), kShadow,
                              {40, 40}, {3, -3});
    auto& arrow = HudPicture(host, "Arrow", tag.transform(), PaintFinderArrow(),
                             engine::Color::White(), {40, 40});
    auto& finder = o.AddComponent<CharacterFinder>();
    finder.isPlayerFinder = player;
    // Between the jump buttons, which sit in the corners at the tags' height.
    finder.cornerClearance =
        ui::kJumpButtonInset + ui::kJumpButtonSide + CharacterFinder::kTagSpacing * 0.5f + 6.0f;
    finder.arrow = &arrow;
    finder.arrowShadow = shadow.rectTransform();
    finder.name = &tagRect;
    finder.canvas = &canvas;
    tag.SetActive(false);
    return finder;
}

}  // namespace

// Makes the whole HUD under `parent` and returns the canvas object, not the HUD object inside it.
// Switching the returned root on therefore shows everything built here at once. The host is
// captured by reference in the button handlers, so it must outlive the buttons.
engine::GameObject& BuildGameplayHud(engine::Host& host, engine::Transform& parent) {
    // The sizes and positions below are in units of this 1280 by 720 layout, not in screen pixels.
    engine::Canvas& canvas =
        ui::MakeCanvas(host, "Gameplay UI", kHudCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();

    engine::GameObject& hudObject = engine::CreateUiObject(host, "Gameplay HUD", &root.transform());
    engine::GetOrAddRectTransform(hudObject).StretchToParent();
    engine::Transform& h = hudObject.transform();

    // Pointers and markers first: the controls draw over them.
    engine::GameObject& finders = engine::CreateUiObject(host, "Characters Finder", &h);
    engine::GetOrAddRectTransform(finders).StretchToParent();
    MakeFinder(host, "Player Finder", finders.transform(), canvas, true);
    MakeFinder(host, "Opponent Finder", finders.transform(), canvas, false);

    // MakeGemPointer takes these by reference and fills them in, so both calls must come before
    // they are handed to UIGameplay below.
    engine::UiImage *playerGem = nullptr, *playerShadow = nullptr;
    engine::UiImage *aiGem = nullptr, *aiShadow = nullptr;
    MakeGemPointer(host, "Player Gem Pointer", h, canvas, true, playerGem, playerShadow);
    MakeGemPointer(host, "Opponent Gem Pointer", h, canvas, false, aiGem, aiShadow);

    // The souls: a panel ringed in the player's colour, the gem filling with its charge.
    engine::UiImage& ring =
        ui::MakePanel(host, "Souls Outline", h, {0, 1}, {0, 1}, engine::Color::White());
    ring.raycastTarget = false;
    // The ring starts 4 units further out than the panel and is 8 larger each way (244 against
    // 236, 100 against 92), which leaves a rim of 4 on every side. A change to the panel's size or
    // place must be made here too.
    Placed(ring.gameObject(), {0.0f, 1.0f}, {244.0f, 100.0f}, {kEdge - 4, -kEdge + 4});
    engine::UiImage& panel = ui::MakePanel(host, "Souls Panel", h, {0, 1}, {0, 1}, kSoulsPanel);
    panel.raycastTarget = false;
    Placed(panel.gameObject(), {0.0f, 1.0f}, {236.0f, 92.0f}, {kEdge, -kEdge});
    engine::Transform& p = panel.transform();
    engine::GameObject& gemGroup = engine::CreateUiObject(host, "Gem", &p);
    // The gem runs from 12 to 84 units inside the panel, and the number starts at 96, so the two
    // stay 12 apart. Best fit shrinks a long count to the space that remains.
    Placed(gemGroup, {0.0f, 0.5f}, {72.0f, 72.0f}, {12.0f, 0.0f});
    engine::UiImage& gemIcon =
        HudPicture(host, "Gem Icon", gemGroup.transform(), {}, kEmptyGem, {72, 72});
    engine::UiImage& gemFill =
        HudPicture(host, "Gem Fill", gemGroup.transform(), {}, engine::Color::White(), {72, 72});
    // The fill covers the faint gem exactly and shows only its charged part: nothing at 0, half of
    // the gem's height at 0.5.
    gemFill.type = engine::ImageType::Filled;
    gemFill.fillMethod = engine::FillMethod::Vertical;
    gemFill.fillAmount = 0.0f;
    engine::Text& souls = ui::MakeText(host, "Souls", p, "0", {0, 0}, {1, 1},
                                       {.size = 60,
                                        .color = kCaption,
                                        .bold = true,
                                        .alignment = engine::TextAnchor::MiddleLeft,
                                        .bestFit = true});
    engine::GetOrAddRectTransform(souls.gameObject()).StretchToParent(96, 8, 14, 8);

    // The goal line under the souls, as tall as its text.
    // The message stacks itself at the top of its holder, so the holder sets where it stands.
    engine::GameObject& goalHolder = engine::CreateUiObject(host, "Goal Line", &h);
    // The souls outline ends 20 + 100 = 120 units below the top edge, and this line starts at 24 +
    // 104 = 128, 8 units under it. The holder has no height of its own, being only a point to hang
    // the message from.
    Placed(goalHolder, {0.0f, 1.0f}, {560.0f, 0.0f}, {kEdge, -kEdge - 104});
    engine::GameObject& goalMessage =
        engine::CreateUiObject(host, "Goal Message", &goalHolder.transform());
    Placed(goalMessage, {0.0f, 1.0f}, {560.0f, 0.0f});
    goalMessage.AddComponent<engine::ContentSizeFitter>();
    engine::Text& goalDescription =
        ui::MakeText(host, "Goal Description", goalMessage.transform(), "", {0, 1}, {1, 1},
                     {.size = 24, .color = kCaption, .alignment = engine::TextAnchor::UpperLeft});
    auto& descriptionRect = engine::GetOrAddRectTransform(goalDescription.gameObject());
    // A pivot at the top keeps the first line in place as the fitter changes the height, so longer
    // text grows downwards only.
    descriptionRect.pivot = {0.0f, 1.0f};
    descriptionRect.sizeDelta = {0.0f, 30.0f};
    goalDescription.gameObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::FitMode::PreferredSize;
    engine::Text& goal =
        ui::MakeText(host, "Goal", goalMessage.transform(), "", {0, 1}, {1, 1},
                     {.size = 22, .color = kCaption, .alignment = engine::TextAnchor::UpperLeft});
    auto& goalRect = engine::GetOrAddRectTransform(goal.gameObject());
    goalRect.pivot = {0.0f, 1.0f};
    // The anchors span the message's width, so a zero here means the full 560 units; the height
    // comes from the fitter.
    goalRect.sizeDelta = {0.0f, 0.0f};
    goal.gameObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::FitMode::PreferredSize;
    goalMessage.AddComponent<SetHeightToSumOfChildrenHeight>();
    // Draws another goal in place of this one; it shows only while another goal can be drawn.
    // Its action, asking before the goal goes, is set with the goal bar (BuildGoalBar).
    engine::Button& goalResetButton =
        ui::MakeButton(host, "Goal Reset", h, "", {0, 1}, {0, 1}, kPanel, nullptr);
    engine::GameObject& goalReset = goalResetButton.gameObject();
    // The goal text ends at 24 + 560 = 584, so the button at 594 stands 10 units to its right,
    // level with the first line.
    Placed(goalReset, {0.0f, 1.0f}, {48.0f, 48.0f}, {kEdge + 570, -kEdge - 104});
    if (engine::Transform* caption = goalReset.transform().Find("Caption"))
        caption->gameObject().SetActive(false);
    HudPicture(host, "Icon", goalReset.transform(), PaintGoalResetIcon(), engine::Color::White(),
               {36, 36});

    // How the fight ended, under the controls.
    BuildFightResultFeedback(host, h, canvas, souls);

    // The corner controls.
    engine::UiImage* pauseIcon = nullptr;
    // The manager is looked up at each tap, not while building, so the HUD can be built before the
    // manager exists. A tap with no manager only blinks.
    engine::Button& pause =
        CornerControl(host, "Pause", h, {-kEdge, -kEdge}, PaintPauseIcon(), &pauseIcon, [&host] {
            if (auto* ui = host.Locate<ManagerUserInterface>()) ui->EnablePauseMenu();
        });
    engine::UiImage* slowIcon = nullptr;
    // One control and a gap of 16 to the left of the pause button: -24 - 92 - 16 = -132.
    engine::Button& slow = CornerControl(host, "Slow Motion", h, {-kEdge - kControl - 16, -kEdge},
                                         PaintSlowMotionIcon(), &slowIcon, [&host] {
                                             if (auto* time = host.Locate<ManagerTime>())
                                                 time->SwitchSlowMotion(true);
                                         });

    // Whole objects are handed over where a control is shown or hidden as one, and images where a
    // sprite, colour or fill has to change.
    auto& hud = hudObject.AddComponent<UIGameplay>();
    hud.charactersFinder = &finders;
    hud.gem = &gemGroup;
    hud.gemIcon = &gemIcon;
    hud.gemFill = &gemFill;
    hud.playerGemPointer = playerGem;
    hud.playerPointerShadow = playerShadow;
    hud.AIGemPointer = aiGem;
    hud.aiPointerShadow = aiShadow;
    hud.goalMessage = &goalMessage;
    hud.goalResetButton = &goalReset;
    hud.slowMotionField = &slow.gameObject();
    hud.manualSlowMotionIcon = slowIcon;
    hud.outline = &ring;
    hud.pause = &pause.gameObject();
    hud.souls = &souls;
    hud.goal = &goal;
    hud.goalDescription = &goalDescription;
    hud.disabledManualSlowmotionColor = {1.0f, 1.0f, 1.0f, 0.35f};
    // Starts in the same tint the component holds for slow motion being off, so the icon is right
    // before the first switch.
    if (slowIcon) slowIcon->color = hud.disabledManualSlowmotionColor;
    (void)pauseIcon;

    // Done last, and on the canvas root, so no part of the HUD shows until a caller turns the root
    // on.
    root.SetActive(false);
    return root;
}

}  // namespace Brawlmere
