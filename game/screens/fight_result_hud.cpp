/*
 * Builds the HUD piece that tells how a fight ended: a root stretched over the HUD, a card for the
 * result line, and a smaller panel for the souls change. The tree is made first, then
 * FightResultFeedback goes on the root and is handed the parts it moves, fades or writes to. Both
 * panels start inactive, while the root that carries the component is left on.
 */
#include "game/screens/fight_result_hud.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/screens/fight_result_feedback.hpp"
#include "game/screens/ui_factory.hpp"

namespace Brawlmere {

namespace {

constexpr engine::Color kCardColor{0.06f, 0.07f, 0.11f, 0.72f};

// One line of bold text across the middle of its panel, as wide as it reads.
engine::Text& CenteredLine(engine::Host& host, const char* name, engine::Transform& panel,
                           int size) {
    engine::Text& text =
        ui::MakeText(host, name, panel, "", {0.5f, 0.0f}, {0.5f, 1.0f},
                     {.size = size, .color = engine::Color::White(), .bold = true});
    // Both horizontal anchors sit at the middle, so the rect gets no width from the panel.
    // Overflow keeps the line whole whatever width the rect has before the fitter sets it.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    text.gameObject().AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::FitMode::PreferredSize;
    return text;
}

}  // namespace

FightResultFeedback& BuildFightResultFeedback(engine::Host& host, engine::Transform& parent,
                                              engine::Canvas& canvas, engine::Text& soulsCounter) {
    engine::GameObject& root = engine::CreateUiObject(host, "Fight Result", &parent);
    engine::GetOrAddRectTransform(root).StretchToParent();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;  // it tells, it takes no tap

    const float y = FightResultFeedback::kCardAnchorY;
    engine::UiImage& card =
        ui::MakePanel(host, "Result Card", root.transform(), {0.5f, y}, {0.5f, y}, kCardColor);
    card.raycastTarget = false;
    auto& cardRect = engine::GetOrAddRectTransform(card.gameObject());
    cardRect.pivot = {0.5f, 0.5f};
    // The change rests kAmountDrop, 74 units, below this centre. Half of 72 and half of 56 take up
    // 64 of those, which leaves a gap of 10 between the two panels.
    cardRect.sizeDelta = {200.0f, FightResultFeedback::kCardHeight};
    engine::Text& line = CenteredLine(host, "Result Line", card.transform(), 40);

    // The change on a smaller panel, which moves and scales as one.
    engine::UiImage& box =
        ui::MakePanel(host, "Souls Change", root.transform(), {0, 0}, {0, 0}, kCardColor);
    box.raycastTarget = false;
    // Anchored to the root's bottom left corner with a centred pivot, so its position is the
    // panel's centre measured from that corner, which suits a panel that flies across the canvas.
    auto& boxRect = engine::GetOrAddRectTransform(box.gameObject());
    boxRect.pivot = {0.5f, 0.5f};
    boxRect.sizeDelta = {120.0f, FightResultFeedback::kAmountHeight};
    auto& boxGroup = box.gameObject().AddComponent<engine::CanvasGroup>();
    boxGroup.interactable = false;
    boxGroup.blocksRaycasts = false;
    engine::Text& amount = CenteredLine(host, "Amount", box.transform(), 44);

    auto& feedback = root.AddComponent<FightResultFeedback>();
    feedback.canvas = &canvas;
    feedback.group = &group;
    feedback.card = &cardRect;
    feedback.line = &line;
    feedback.amountBox = &boxRect;
    feedback.amountGroup = &boxGroup;
    feedback.amount = &amount;
    feedback.soulsCounter = &soulsCounter;
    card.gameObject().SetActive(false);
    box.gameObject().SetActive(false);
    return feedback;
}

}  // namespace Brawlmere
