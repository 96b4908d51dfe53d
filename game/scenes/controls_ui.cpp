/*
 * Lays the fight's touch controls on a canvas of their own: an on-screen joystick and, above it,
 * two jump buttons in the lower corners. The joystick's objects go to ManagerInput and the button
 * group to UIControls, which also receives the jumps. Both the joystick and the group start
 * inactive, so nothing shows until other code turns them on.
 */
#include "game/scenes/controls_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/ui/on_screen_joystick.hpp"
#include "game/characters/manager_input.hpp"
#include "game/characters/ui_controls.hpp"
#include "game/scenes/ui_factory.hpp"

namespace Brawlmere {

namespace {

// Above the arena and the HUD, below the demo menu, the pause screen and the veil.
constexpr int kControlsCanvasOrder = 20;
// Mostly transparent, so the fight stays visible through the button; the arrow on it is nearly
// opaque.
constexpr engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.22f};
constexpr engine::Color kArrow{1.0f, 1.0f, 1.0f, 0.9f};

// A white arrow pointing right, for the jump buttons (mirrored for the left one).
engine::ImagePtr ArrowPicture() {
    // Drawn on the first call and kept; both buttons share the one picture.
    static const engine::ImagePtr image = [] {
        constexpr int kSide = 96;
        auto img = std::make_shared<engine::Image>(kSide, kSide);
        // A chevron-like triangle with soft edges: inside when left of both slanted edges.
        const float tipX = 78.0f, baseX = 26.0f, half = 30.0f, mid = kSide * 0.5f;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Sampled at the pixel's centre.
                const float px = x + 0.5f, py = y + 0.5f;
                // Runs from 0 at the base to 1 at the tip, and the half-height shrinks with it. At
                // px = 52, along is 0.5 and reach is 15, so rows from 33 to 63 are filled. Beyond
                // the tip reach turns negative and the pixel stays clear.
                const float along = (px - baseX) / (tipX - baseX);
                const float reach = half * (1.0f - along);
                const float inside = std::min({px - baseX, reach - std::fabs(py - mid)});
                // Alpha climbs from 0 to 1 as inside goes from -0.5 to 0.5, which gives an edge
                // one pixel wide.
                img->SetPixel(x, y, {1, 1, 1, std::clamp(inside + 0.5f, 0.0f, 1.0f)});
            }
        img->Touch();
        return img;
    }();
    return image;
}

engine::Button& JumpButton(engine::Host& host, const char* name, engine::Transform& parent,
                           bool left, engine::Vec2 anchor) {
    // Both anchors are the same corner point, so the button has no size until SetFixedSize below
    // gives it one.
    engine::Button& button =
        ui::MakeButton(host, name, parent, "", anchor, anchor, kButtonFace, {});
    auto& rect = engine::GetOrAddRectTransform(button.gameObject());
    // The x offset changes sign with the side, so both buttons sit 40 units inwards from their
    // corner.
    rect.SetFixedSize(anchor, {150.0f, 150.0f}, {left ? 40.0f : -40.0f, 40.0f});
    engine::GameObject& arrow = engine::CreateUiObject(host, "Arrow", &button.transform());
    // An inset of 24 on each side leaves a 102-unit arrow on the 150-unit button.
    engine::GetOrAddRectTransform(arrow).StretchToParent(24, 24, 24, 24);
    auto& image = arrow.AddComponent<engine::UiImage>();
    image.sprite = engine::Sprite::FromImage(ArrowPicture());
    image.color = kArrow;
    // Presses pass through the picture to the button beneath.
    image.raycastTarget = false;
    if (left) arrow.transform().SetLocalScale({-1.0f, 1.0f});
    return button;
}

}  // namespace

engine::GameObject& BuildControlsUi(engine::Host& host, engine::Transform& parent,
                                    ManagerInput& input) {
    engine::Canvas& canvas =
        ui::MakeCanvas(host, "Controls UI", kControlsCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    auto& controls = root.AddComponent<UIControls>();

    // The joystick lies under the buttons: a press on a button never starts it.
    engine::OnScreenJoystick& joystick = engine::MakeOnScreenJoystick(host, root.transform());
    // The objects stay reachable through input while inactive, so ManagerInput can be given them
    // now.
    joystick.gameObject().SetActive(false);
    input.joystick = &joystick.gameObject();
    input.joystickDrag = &joystick.handle->gameObject();

    // One parent for both buttons lets a single SetActive show or hide them together. It is
    // stretched over the canvas so that the anchors {0, 0} and {1, 0} mean the screen's lower
    // corners.
    engine::GameObject& buttons = engine::CreateUiObject(host, "Jump Buttons", &root.transform());
    engine::GetOrAddRectTransform(buttons).StretchToParent();
    engine::Button& left = JumpButton(host, "Jump Left", buttons.transform(), true, {0, 0});
    engine::Button& right = JumpButton(host, "Jump Right", buttons.transform(), false, {1, 0});
    left.onClick.Subscribe(controls, [&controls] { controls.JumpLeft(); });
    right.onClick.Subscribe(controls, [&controls] { controls.JumpRight(); });
    controls.jumpButtons = &buttons;
    buttons.SetActive(false);
    return root;
}

}  // namespace Brawlmere
