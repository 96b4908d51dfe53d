#include "engine/ui/ui_element.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

void Walk(const GameObject& object, const RectLayout& layout, GroupState groups,
          std::vector<UiElement>& out) {
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) groups.Apply(*g);
    for (const auto& c : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->enabled() || !graphic->IsAlive()) continue;
        out.push_back({graphic, layout, groups.alpha, groups.blocksRaycasts, groups.interactable});
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        if (!o.activeSelf() || !o.IsAlive()) continue;
        if (const Canvas* nested = o.GetComponent<Canvas>()) {
            // A disabled canvas hides what it holds; an overriding one is drawn in its own turn.
            if (!nested->enabled() || nested->overrideSorting) continue;
        }
        const auto* rt = o.GetComponent<RectTransform>();
        Walk(o, rt ? rt->LayoutIn(layout) : layout, groups, out);
    }
}

}  // namespace

void CollectCanvasElements(const Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out) {
    const GameObject& object = canvas.gameObject();
    if (!canvas.isActiveAndEnabled()) return;
    const RectLayout layout = LayoutOf(object, screenSize);
    Walk(object, layout, GroupState::Above(object), out);
}

}  // namespace engine
