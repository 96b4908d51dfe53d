#pragma once
// The keyboard over the UI: Tab (Shift+Tab back) and the arrows move a visible focus over the
// controls of the topmost active UiScreen that the pointer could reach (not hidden, not covered,
// interactable), Enter activates the focused control, Escape backs out of the screen, and F11
// asks for the window to fill the display or not. Keys it acts on are consumed, so the game does
// not act on them too. The focus ring shows only while the keyboard is in use: a press of the
// pointer hides it.
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Host;
class RenderContext;
class UiScreen;
class UiService;

class KeyboardNavigation {
public:
    static constexpr Color kFocusColor{1.0f, 0.83f, 0.29f, 1.0f};

    // Reads this frame's keys; run after the pointer was handled.
    void Update(Host& host, const UiService& ui);
    // The ring around the focused control, over everything else.
    void Draw(RenderContext& context) const;

    Selectable* focused() const { return focused_.get(); }
    bool isFocusVisible() const { return visible_ && focused_; }
    // Puts the focus on a control (shown as with the keyboard).
    void Focus(Selectable* selectable);
    void Clear();

    // The screen the keyboard works on, or null.
    static UiScreen* ActiveScreen(const Host& host);
    // The controls of a screen the keyboard can reach, in tree order.
    static std::vector<Selectable*> Reachable(const UiScreen& screen, const UiService& ui);

private:
    void MoveFocus(const std::vector<Selectable*>& candidates, MoveDirection direction);
    void StepFocus(const std::vector<Selectable*>& candidates, int step);

    Handle<Selectable> focused_;
    bool visible_ = false;
};

}  // namespace engine
