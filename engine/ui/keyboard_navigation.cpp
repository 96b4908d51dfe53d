/*
 * Moves a keyboard focus over the controls of the topmost screen and draws a ring around the
 * focused one. After F11 and the pointer, Update picks that screen, handles at most one action a
 * frame in the order Escape, Return, Tab, arrows, and checks the focus against Reachable before
 * acting on it. focused_ and visible_ are kept apart: a pointer press sets the focus but hides the
 * ring, and a Tab or arrow then shows it again before moving anything.
 */
#include "engine/ui/keyboard_navigation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_screen.hpp"
#include "engine/ui/ui_service.hpp"

namespace engine {
namespace {

// The sorting order of the canvas an object is drawn with.
int DrawOrderOf(const GameObject& object) {
    // Stays at the lowest value when no enabled canvas that draws on its own is found on the way
    // up, so such a screen ranks last.
    int order = std::numeric_limits<int>::min();
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const Canvas* canvas = t->gameObject().GetComponent<Canvas>();
        if (canvas && canvas->isActiveAndEnabled() && canvas->drawsOnItsOwn())
            return canvas->sortingOrder;
    }
    return order;
}

Vec2 ScreenCentre(const Selectable& selectable) {
    const auto* rect = selectable.GetComponent<RectTransform>();
    if (!rect) return {};
    const Rect r = rect->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vec2 DirectionOf(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};  // screen pixels grow upwards
        case MoveDirection::Down:
            break;
    }
    return {0, -1};
}

}  // namespace

// The canvas sorting order decides first, then the depth in the hierarchy: order 5 at depth 1
// beats order 0 at depth 4.
UiScreen* KeyboardNavigation::ActiveScreen(const Host& host) {
    UiScreen* best = nullptr;
    int bestOrder = 0, bestDepth = 0;
    for (UiScreen* screen : host.FindObjectsOfType<UiScreen>()) {
        if (!screen->isActiveAndEnabled() || screen->gameObject().destroyRequested()) continue;
        const int order = DrawOrderOf(screen->gameObject());
        const int depth = screen->transform().depth();
        // Later ones win ties: the screen opened last.
        if (!best || order > bestOrder || (order == bestOrder && depth >= bestDepth)) {
            best = screen;
            bestOrder = order;
            bestDepth = depth;
        }
    }
    return best;
}

// Only the middle of a control is tested, so one whose centre is covered is left out even if its
// edges show.
std::vector<Selectable*> KeyboardNavigation::Reachable(const UiScreen& screen,
                                                       const UiService& ui) {
    std::vector<Selectable*> out;
    GameObject& root = const_cast<GameObject&>(screen.gameObject());
    for (Selectable* s : root.GetComponentsInChildren<Selectable>()) {
        if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        // What the pointer would reach at its middle: a control under a panel is not offered.
        if (ui.HandlerAt(ScreenCentre(*s)) != s) continue;
        out.push_back(s);
    }
    return out;
}

void KeyboardNavigation::Focus(Selectable* selectable) {
    focused_ = selectable;
    visible_ = selectable != nullptr;
}

void KeyboardNavigation::Clear() {
    focused_.reset();
    visible_ = false;
}

// Wraps at both ends: with 3 candidates, step -1 from index 0 gives (0 - 1 + 3) % 3 = 2. Without a
// focus among the candidates, a forward step starts at the first and a backward one at the last.
void KeyboardNavigation::StepFocus(const std::vector<Selectable*>& candidates, int step) {
    if (candidates.empty()) return;
    const auto at = std::find(candidates.begin(), candidates.end(), focused_.get());
    const int n = static_cast<int>(candidates.size());
    int index = 0;
    if (at != candidates.end()) {
        index = (static_cast<int>(at - candidates.begin()) + step % n + n) % n;
    } else if (step < 0) {
        index = n - 1;
    }
    Focus(candidates[static_cast<size_t>(index)]);
}

void KeyboardNavigation::MoveFocus(const std::vector<Selectable*>& candidates,
                                   MoveDirection direction) {
    Selectable* from = focused_.get();
    // A focus that is gone or out of reach gives no place to move from, so the first candidate is
    // taken instead.
    if (!from || std::find(candidates.begin(), candidates.end(), from) == candidates.end()) {
        if (!candidates.empty()) Focus(candidates.front());
        return;
    }
    const Vec2 origin = ScreenCentre(*from);
    const Vec2 d = DirectionOf(direction);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == from) continue;
        const Vec2 offset = ScreenCentre(*s) - origin;
        const float along = offset.x * d.x + offset.y * d.y;
        // Controls behind, level with or within one pixel of the origin do not count as lying in
        // that direction.
        if (along <= 1.0f) continue;
        // Sideways distance counts double: going right, a control 100 ahead in the same row scores
        // 100, while one 40 ahead and 40 off the row scores 40 + 80 = 120 and loses.
        const float across = std::fabs(offset.x * d.y - offset.y * d.x);
        // The nearest in that direction, keeping to the row or column it is in.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) Focus(best);
    visible_ = true;
}

void KeyboardNavigation::Update(Host& host, const UiService& ui) {
    Input& input = host.input;
    if (input.GetKeyDown(Key::F11)) {
        input.ConsumeKeyDown(Key::F11);
        if (auto* display = host.GetService<DisplaySettings>())
            display->fullScreen = !display->fullScreen;
    }
    if (input.pointerPressed()) {
        // The pointer takes over: the focus goes where it pressed, without the ring.
        focused_ = dynamic_cast<Selectable*>(ui.HandlerAt(input.pointerPressPosition()));
        visible_ = false;
    }

    UiScreen* screen = ActiveScreen(host);
    if (!screen) {
        Clear();
        return;
    }
    const bool tab = input.GetKeyDown(Key::Tab);
    const bool submit = input.GetKeyDown(Key::Return);
    const bool escape = input.GetKeyDown(Key::Escape);
    MoveDirection direction{};
    Key arrowKey = Key::None;
    constexpr std::pair<Key, MoveDirection> kArrows[] = {{Key::Left, MoveDirection::Left},
                                                         {Key::Right, MoveDirection::Right},
                                                         {Key::Up, MoveDirection::Up},
                                                         {Key::Down, MoveDirection::Down}};
    for (const auto& [key, to] : kArrows) {
        if (!input.GetKeyDown(key)) continue;
        arrowKey = key;
        direction = to;
        break;
    }
    const bool arrow = arrowKey != Key::None;
    if (!tab && !submit && !escape && !arrow) {
        // A focus left behind on another screen, or on a control gone, is dropped.
        if (Selectable* f = focused_.get(); f && !f->isActiveAndEnabled()) Clear();
        return;
    }

    const std::vector<Selectable*> candidates = Reachable(*screen, ui);
    Selectable* focused = focused_.get();
    // The focused control may have been covered, disabled or left on another screen since the last
    // key.
    if (focused && std::find(candidates.begin(), candidates.end(), focused) == candidates.end()) {
        Clear();
        focused = nullptr;
    }
    // The key is consumed only if the screen has a back action; otherwise it is left for other
    // readers. Nothing after back() touches the screen, which the action may have closed.
    if (escape) {
        if (screen->back) {
            input.ConsumeKeyDown(Key::Escape);
            screen->back();
        }
        return;
    }
    if (submit) {
        // With the ring hidden, Return is neither acted on nor consumed here, so an input field
        // focused by a tap can still read it to end its edit.
        if (focused && visible_) {
            input.ConsumeKeyDown(Key::Return);
            focused->OnSubmit();
        }
        return;
    }
    if (!focused) {
        // The first key only places the focus, on the screen's chosen control if it is reachable,
        // else on the first candidate. With no candidate the key is not consumed.
        Selectable* first = screen->firstSelected.get();
        if (!first || std::find(candidates.begin(), candidates.end(), first) == candidates.end())
            first = candidates.empty() ? nullptr : candidates.front();
        if (!first) return;
        Focus(first);
        input.ConsumeKeyDown(tab ? Key::Tab : arrowKey);
        return;
    }
    if (tab) {
        input.ConsumeKeyDown(Key::Tab);
        const bool back = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
        if (!visible_) {
            visible_ = true;
            return;
        }
        StepFocus(candidates, back ? -1 : 1);
        return;
    }
    input.ConsumeKeyDown(arrowKey);
    // A hidden ring comes back first; then the control may take the arrow (a slider's steps).
    if (!visible_) {
        visible_ = true;
        return;
    }
    // A control that uses the arrow itself returns true and keeps the focus.
    if (focused->OnMove(direction)) return;
    MoveFocus(candidates, direction);
}

void KeyboardNavigation::Draw(RenderContext& context) const {
    if (!isFocusVisible()) return;
    const Selectable* f = focused_.get();
    if (!f->isActiveAndEnabled()) return;
    const auto* rect = f->GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 screen{static_cast<float>(context.width()), static_cast<float>(context.height())};
    const RectLayout layout = rect->Layout(screen);
    const Rect r = layout.ScreenBounds();
    // The thickness follows the canvas scale but does not go below 2 pixels: scale 1 gives 3, 2
    // gives 6, and 0.5 rounds 1.5 to 2.
    const float t = std::max(2.0f, std::round(3.0f * layout.canvasScale));
    const float g = t;  // gap between the control and the ring
    const Rect outer{r.x - g - t, r.y - g - t, r.width + 2 * (g + t), r.height + 2 * (g + t)};
    context.FillRect({outer.x, outer.y, outer.width, t}, kFocusColor);
    context.FillRect({outer.x, outer.y + outer.height - t, outer.width, t}, kFocusColor);
    // The side bars are shortened by the top and bottom ones, so no corner is painted twice.
    context.FillRect({outer.x, outer.y + t, t, outer.height - 2 * t}, kFocusColor);
    context.FillRect({outer.x + outer.width - t, outer.y + t, t, outer.height - 2 * t},
                     kFocusColor);
}

}  // namespace engine
