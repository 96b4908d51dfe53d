#include "game/scenes/camera_safe_area.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/host.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/on_screen_joystick.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/gem_pointer.hpp"

namespace Brawlmere {

namespace {

// Below this the graphic is not really seen.
constexpr float kSeenAlpha = 0.02f;

// The gem pointers show only while a gem is out of view, and the joystick under the finger; the
// finders' tags count, as they keep to the ground's height and the fighters stand above them.
bool FollowsTheWorldOrTheFinger(const engine::Graphic& graphic) {
    for (const engine::Transform* t = &graphic.transform(); t; t = t->parent()) {
        const engine::GameObject& o = t->gameObject();
        if (o.GetComponent<GemPointer>() || o.GetComponent<engine::OnScreenJoystick>()) return true;
    }
    return false;
}

bool Seen(const engine::UiElement& e) {
    const engine::Graphic& g = *e.graphic;
    if (g.DrawColor(g.color, e.alpha).a < kSeenAlpha) return false;
    if (const auto* text = dynamic_cast<const engine::Text*>(&g); text && text->text.empty())
        return false;
    return !FollowsTheWorldOrTheFinger(g);
}

}  // namespace

engine::ViewInsets CameraSafeArea::Measure() const {
    const auto* ui = host().Locate<ManagerUserInterface>();
    const auto& screen = host().screen;
    const float w = static_cast<float>(std::max(1, screen.width));
    const float h = static_cast<float>(std::max(1, screen.height));
    engine::ViewInsets px{};
    if (!ui) return px;
    std::vector<engine::UiElement> elements;
    for (const auto* root : {ui->uiGameplay.get(), ui->uiControls.get(), ui->uiDemo.get()}) {
        if (!root || !root->activeInHierarchy()) continue;
        for (const engine::Canvas* canvas :
             const_cast<engine::GameObject*>(root)->GetComponentsInChildren<engine::Canvas>())
            if (canvas->isActiveAndEnabled() && canvas->drawsOnItsOwn())
                engine::CollectCanvasElements(*canvas, {w, h}, elements);
    }
    for (const engine::UiElement& e : elements) {
        if (!Seen(e)) continue;
        const engine::Rect r = e.layout.ScreenBounds();
        // A backdrop of the whole screen covers nothing in particular.
        if (r.width >= 0.5f * w && r.height >= 0.5f * h) continue;
        const engine::Vec2 c = r.Center();
        if (r.height > 0.5f * h) {
            // A column takes a band off its side.
            if (c.x < 0.5f * w)
                px.left = std::max(px.left, r.x + r.width);
            else
                px.right = std::max(px.right, w - r.x);
        } else if (c.y >= 0.5f * h) {
            px.top = std::max(px.top, h - r.y);
        } else {
            px.bottom = std::max(px.bottom, r.y + r.height);
        }
    }
    return {px.left / w, px.right / w, px.bottom / h, px.top / h};
}

// Before the rig places the camera in the same frame. The sandbox is played over the whole
// arena, between its columns of controls: there the view keeps the arena's size.
void CameraSafeArea::LateUpdate() {
    auto* rig = host().GetService<engine::CameraRig>();
    if (!rig) return;
    rig->zoomsToTargets = !PlaysSandbox(host());
    rig->SetViewInsets(Measure());
}

}  // namespace Brawlmere
