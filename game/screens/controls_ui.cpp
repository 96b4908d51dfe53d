#include "game/screens/controls_ui.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/on_screen_joystick.hpp"
#include "game/characters/manager_input.hpp"
#include "game/screens/jump_button.hpp"
#include "game/screens/jump_controls.hpp"
#include "game/screens/ui_factory.hpp"

namespace Brawlmere {

namespace {

// Above the arena and the HUD, below the demo menu, the pause screen and the veil.
constexpr int kControlsCanvasOrder = 20;
// The ring is drawn below the finger and to the side away from the fighter it flies.
constexpr engine::Vec2 kJoystickDrawOffset{140.0f, -140.0f};
// The arrows sit in the bottom corners, a little in from the edges.
constexpr engine::Vec2 kArrowInset{ui::kJumpButtonInset, ui::kJumpButtonInset};

}  // namespace

engine::GameObject& BuildControlsUi(engine::Host& host, engine::Transform& parent,
                                    ManagerInput& input) {
    engine::Canvas& canvas =
        ui::MakeCanvas(host, "Controls UI", kControlsCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    auto& controls = root.AddComponent<UIControls>();

    // The joystick lies under the buttons: a press on a button never starts it.
    engine::OnScreenJoystick& joystick = engine::MakeOnScreenJoystick(host, root.transform());
    joystick.drawOffset = kJoystickDrawOffset;
    joystick.gameObject().SetActive(false);
    input.joystick = &joystick.gameObject();
    input.joystickDrag = &joystick.handle->gameObject();

    engine::GameObject& buttons = engine::CreateUiObject(host, "Jump Buttons", &root.transform());
    engine::GetOrAddRectTransform(buttons).StretchToParent();
    engine::Button& left =
        ui::MakeJumpButton(host, "Jump Left", buttons.transform(), true, {0, 0}, kArrowInset);
    engine::Button& right =
        ui::MakeJumpButton(host, "Jump Right", buttons.transform(), false, {1, 0}, kArrowInset);
    left.onClick.Subscribe(controls, [&controls] { controls.JumpLeft(); });
    right.onClick.Subscribe(controls, [&controls] { controls.JumpRight(); });
    controls.jumpButtons = &buttons;
    buttons.SetActive(false);
    return root;
}

}  // namespace Brawlmere
