#include "game/screens/tutorial_screens.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/picture_canvas.hpp"
#include "game/screens/card_palette.hpp"
#include "game/screens/new_tutorial.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/screens/ui_tutorial.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/localization.hpp"

namespace Brawlmere {

namespace {

// Over the HUD (10), the jump controls (20) and the goal bar (120), so an explanation screen
// covers them all; under the gift card, the pause menu and the veil.
constexpr int kTutorialCanvasOrder = 130;

// The HUD's pause and slow-motion controls sit in this top-right corner (canvas units); the
// blockers leave it free, so both stay usable all through the tutorial.
constexpr float kCornerWidth = 250.0f;
constexpr float kCornerHeight = 136.0f;
// The souls, the goal line and its reset control at the top left: the overlay takes their taps.
constexpr engine::Vec2 kHudShieldSize{660.0f, 210.0f};

constexpr engine::Color kOverlayDim{0.0f, 0.0f, 0.0f, 0.22f};
constexpr engine::Color kScreenDim{0.0f, 0.0f, 0.0f, 0.30f};
constexpr engine::Color kCard{0.165f, 0.208f, 0.314f, 0.97f};  // the card palette, nearly opaque
constexpr engine::Color kHint{0.08f, 0.09f, 0.13f, 0.86f};
constexpr engine::Color kPointerShadow{0.0f, 0.0f, 0.0f, 0.4f};

engine::GameObject& Area(engine::Host& host, std::string name, engine::Transform& parent) {
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    engine::GetOrAddRectTransform(o).StretchToParent();
    return o;
}

// A dim over the whole screen; with `takesTaps`, the taps of all of it but the corner of the pause
// and slow-motion controls (two clear rectangles), which stay usable under the dim.
engine::GameObject& Dim(engine::Host& host, std::string name, engine::Transform& parent,
                        engine::Color color, bool takesTaps) {
    engine::GameObject& o = Area(host, std::move(name), parent);
    ui::MakeFill(host, "Dim", o.transform(), color).raycastTarget = false;
    if (!takesTaps) return o;
    engine::UiImage& below =
        ui::MakeFill(host, "Below The Corner", o.transform(), engine::Color::Clear());
    engine::GetOrAddRectTransform(below.gameObject()).StretchToParent(0, 0, 0, kCornerHeight);
    engine::UiImage& beside =
        ui::MakeFill(host, "Beside The Corner", o.transform(), engine::Color::Clear());
    auto& rect = engine::GetOrAddRectTransform(beside.gameObject());
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.SetOffsetMin({0.0f, -kCornerHeight});
    rect.SetOffsetMax({-kCornerWidth, 0.0f});
    return o;
}

// An arrowhead on a short shaft pointing down, its tip at the bottom edge.
engine::Sprite PaintDownArrow() {
    static const engine::Sprite sprite = [] {
        art::PictureCanvas canvas(64, 80);
        canvas.Fill(art::Grow(art::Polygon({{32, 4}, {60, 38}, {4, 38}}), 2.0f),
                    engine::Color::White());
        canvas.Fill(art::RoundedBox({22, 34, 20, 42}, 6), engine::Color::White());
        return canvas.ToSprite();
    }();
    return sprite;
}

// The arrow the tutorial places over a fighter's chest (its pivot at the tip).
engine::GameObject& MakePointer(engine::Host& host, std::string name, engine::Transform& parent) {
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    auto& rect = engine::GetOrAddRectTransform(o);
    rect.SetFixedSize({0.0f, 0.0f}, {64.0f, 80.0f});
    rect.pivot = {0.5f, 0.0f};
    for (const bool shadow : {true, false}) {
        engine::GameObject& part =
            engine::CreateUiObject(host, shadow ? "Arrow Shadow" : "Arrow", &o.transform());
        auto& partRect = engine::GetOrAddRectTransform(part);
        partRect.StretchToParent();
        if (shadow) partRect.anchoredPosition = {4.0f, -4.0f};
        auto& image = part.AddComponent<engine::UiImage>();
        image.sprite = PaintDownArrow();
        image.preserveAspect = true;
        image.color = shadow ? kPointerShadow : ui::kAccent;
        image.raycastTarget = false;
    }
    o.SetActive(false);
    return o;
}

// A card in the middle of the screen with a text of the word table, its buttons below.
engine::Transform& Card(engine::Host& host, std::string name, engine::Transform& parent, Word text,
                        engine::Vec2 anchorMin = {0.13f, 0.10f},
                        engine::Vec2 anchorMax = {0.87f, 0.84f}) {
    auto& card = ui::MakePanel(host, std::move(name), parent, anchorMin, anchorMax, kCard);
    auto& t = card.transform();
    auto& words = ui::MakeWordText(host, "Text", t, text, {0.04f, 0.24f}, {0.96f, 0.96f},
                                   {.size = 34,
                                    .color = palette::kText,
                                    .alignment = engine::TextAnchor::MiddleCenter,
                                    .bestFit = true});
    words.resizeTextMinSize = 12;
    return t;
}

engine::Button& NextButton(engine::Host& host, engine::Transform& card, Word caption,
                           std::function<void()> action) {
    return ui::MakeWordButton(host, "Tutorial Next", card, caption, {0.16f, 0.05f}, {0.84f, 0.19f},
                              palette::kConfirm, std::move(action),
                              {.size = 30, .color = palette::kText, .bold = true});
}

// Return presses the screen's button; Escape is left to the pause control.
void KeyboardScreen(engine::GameObject& screen, engine::Button& first) {
    screen.AddComponent<engine::UiScreen>().firstSelected = &first;
}

// A screen of one card whose one button goes on.
engine::GameObject& ExplanationScreen(engine::Host& host, engine::Transform& parent, int step,
                                      Word text, Word caption, std::function<void()> action) {
    engine::GameObject& screen = Area(host, "Tutorial Screen " + std::to_string(step), parent);
    engine::Transform& card = Card(host, "Card", screen.transform(), text);
    KeyboardScreen(screen, NextButton(host, card, caption, std::move(action)));
    return screen;
}

// An exercise: a short hint that lets every tap through, at the bottom between the jump
// buttons, under the fighters' band: above them it covered the pointer over a close opponent.
engine::GameObject& ExerciseScreen(engine::Host& host, engine::Transform& parent, int step,
                                   std::string_view english, std::string_view russian) {
    engine::GameObject& screen = Area(host, "Tutorial Screen " + std::to_string(step), parent);
    auto& banner =
        ui::MakePanel(host, "Hint", screen.transform(), {0.26f, 0.02f}, {0.74f, 0.13f}, kHint);
    banner.raycastTarget = false;
    auto& hint = ui::MakeText(host, "Text", banner.transform(), "", {0.04f, 0.08f}, {0.96f, 0.92f},
                              {.size = 34, .color = ui::kLightText, .bold = true, .bestFit = true});
    hint.raycastTarget = false;
    Localize(hint, [english = std::string(english),
                    russian = std::string(russian)](std::string_view language) {
        return std::string(PickByLanguage(english, russian, language));
    });
    return screen;
}

}  // namespace

engine::GameObject& BuildTutorialScreens(engine::Host& host, engine::Transform& parent) {
    engine::Canvas& canvas =
        ui::MakeCanvas(host, "Tutorial UI", kTutorialCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    engine::Transform& r = root.transform();
    root.AddComponent<UITutorial>();

    // Dims the fight; its only taps are those of the HUD's top-left controls (another goal),
    // which lead away from what the tutorial is teaching. The arena's taps go through.
    engine::GameObject& overlay = Dim(host, "Tutorial Overlay", r, kOverlayDim, false);
    engine::UiImage& shield =
        ui::MakeFill(host, "HUD Shield", overlay.transform(), engine::Color::Clear());
    engine::GetOrAddRectTransform(shield.gameObject()).SetFixedSize({0.0f, 1.0f}, kHudShieldSize);
    // The player's own half of the screen (its chest, its left jump) until the exercise of
    // dropping the weapons.
    engine::UiImage& leftSide = ui::MakePanel(host, "Tutorial Left Side Block", r, {0.0f, 0.0f},
                                              {0.5f, 1.0f}, engine::Color::Clear());
    // Everything under an explanation screen.
    engine::GameObject& screenBlock = Dim(host, "Tutorial Tap Block", r, kScreenDim, true);

    engine::GameObject& opponentPointer = MakePointer(host, "Tutorial Opponent Pointer", r);
    engine::GameObject& playerPointer = MakePointer(host, "Tutorial Player Pointer", r);

    auto& tutorial = root.AddComponent<NewTutorial>();
    NewTutorial* t = &tutorial;
    const auto next = [t] { t->NextStep(0.0f); };

    std::vector<engine::GameObject*> screens;
    // 0: the greeting.
    {
        engine::GameObject& screen = Area(host, "Tutorial Screen 0", r);
        engine::Transform& card = Card(host, "Card", screen.transform(), Word::Tutorial_greeting);
        engine::Button& accept = ui::MakeWordButton(
            host, "Tutorial Accept", card, Word::Tutorial_greeting_accept, {0.04f, 0.05f},
            {0.49f, 0.19f}, palette::kConfirm, [t] { t->AgreeToTutorial(); },
            {.size = 28, .color = palette::kText, .bold = true});
        ui::MakeWordButton(host, "Tutorial Decline", card, Word::Tutorial_greeting_decline,
                           {0.51f, 0.05f}, {0.96f, 0.19f}, palette::kLink,
                           [t] { t->DeclineTutorial(); }, {.size = 28, .color = palette::kText});
        KeyboardScreen(screen, accept);
        screens.push_back(&screen);
    }
    screens.push_back(&ExplanationScreen(host, r, 1, Word::Tutorial_shooting,
                                         Word::Tutorial_shooting_accept, next));
    screens.push_back(&ExerciseScreen(host, r, 2, "Tap your opponent to shoot it",
                                      "Нажмите на оппонента, чтобы выстрелить"));
    screens.push_back(
        &ExplanationScreen(host, r, 3, Word::Tutorial_flying, Word::Tutorial_flying_accept, next));
    screens.push_back(&ExerciseScreen(host, r, 4, "Tap your fighter to drop its weapons",
                                      "Нажмите на своего персонажа, чтобы бросить оружие"));
    // Before the fight: where the souls come from, and that the opponent will fight back.
    screens.push_back(&ExplanationScreen(host, r, 5, Word::Tutorial_souls_collection,
                                         Word::Tutorial_souls_collection_accept, next));
    // 6: any tap goes on (an arrow jumps); the card keeps clear of the arrows at the bottom.
    {
        engine::GameObject& screen = Area(host, "Tutorial Screen 6", r);
        engine::Transform& card = Card(host, "Card", screen.transform(), Word::Tutorial_jumping,
                                       {0.18f, 0.36f}, {0.82f, 0.86f});
        NextButton(host, card, Word::Tutorial_jumping_accept, [t] { t->DismissAnyTapScreen(); });
        screens.push_back(&screen);
    }
    screens.push_back(&ExplanationScreen(host, r, 7, Word::Tutorial_slowmotion,
                                         Word::Tutorial_slowmotion_accept,
                                         [t] { t->CloseScreen(); }));
    screens.push_back(&ExplanationScreen(host, r, 8, Word::Tutorial_first_soul,
                                         Word::Tutorial_first_soul_accept, next));
    // After the first soul: the counter it just raised.
    screens.push_back(
        &ExplanationScreen(host, r, 9, Word::Tutorial_goal, Word::Tutorial_goal_accept, next));
    screens.push_back(
        &ExplanationScreen(host, r, 10, Word::Tutorial_losing, Word::Tutorial_losing_accept, next));
    // 11: the unlocks, or, with nothing left to unlock, what is coming.
    {
        engine::GameObject& screen = Area(host, "Tutorial Screen 11", r);
        engine::GameObject& unlocks = Area(host, "Unlocks", screen.transform());
        engine::Transform& card = Card(host, "Card", unlocks.transform(), Word::Tutorial_unlocks);
        KeyboardScreen(unlocks, NextButton(host, card, Word::Tutorial_unlocks_accept, next));
        engine::GameObject& everything = Area(host, "Everything Unlocked", screen.transform());
        engine::Transform& last =
            Card(host, "Card", everything.transform(), Word::Tutorial_unlocked_everything);
        KeyboardScreen(everything,
                       NextButton(host, last, Word::Tutorial_unlocked_everything_accept, next));
        everything.SetActive(false);
        tutorial.unlocksCard = &unlocks;
        tutorial.everythingUnlockedCard = &everything;
        screens.push_back(&screen);
    }
    screens.push_back(&ExplanationScreen(host, r, 12, Word::Tutorial_unlocked_bugs,
                                         Word::Tutorial_unlocked_bugs_accept, next));

    tutorial.canvas = &canvas;
    tutorial.tapBlockOverlay = &overlay;
    tutorial.tapBlockLeftSideOfScreen = &leftSide.gameObject();
    tutorial.tapBlockScreen = &screenBlock;
    tutorial.opponentPointer = &opponentPointer;
    tutorial.playerPointer = &playerPointer;
    for (engine::GameObject* screen : screens) {
        screen->SetActive(false);
        tutorial.tutorialScreens.emplace_back(screen);
    }
    overlay.SetActive(false);
    leftSide.gameObject().SetActive(false);
    screenBlock.SetActive(false);
    return root;
}

}  // namespace Brawlmere
