/*
 * Resolves anchors, pivots and sizes into rectangles and maps to the screen. LayoutOf gathers an
 * object's ancestors, starts from the topmost enabled canvas and applies LayoutIn at each
 * RectTransform on the way down. No result is cached: Layout and size walk the chain on each call,
 * so field changes count at once, but repeated calls repeat the walk.
 */
#include "engine/ui/rect_transform.hpp"

#include <vector>

#include "engine/core/host.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y)};
}

// Moves one corner and keeps the opposite one: the old maximum is read before sizeDelta changes,
// then the position is rebuilt from the new size. SetOffsetMax mirrors this.
void RectTransform::SetOffsetMin(Vec2 value) {
    const Vec2 max = offsetMax();
    sizeDelta = max - value;
    anchoredPosition = value + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 min = offsetMin();
    sizeDelta = value - min;
    anchoredPosition = min + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

// Margins of 10 left and 20 right give sizeDelta.x = -30 and, with a centred pivot,
// anchoredPosition.x = -5. Changing the pivot afterwards shifts the element unless the margins are
// zero.
void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetFixedSize(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

// Example across a parent with x = -400 and width 800, stretched with sizeDelta.x = -30, position
// -5 and pivot 0.5: the size is 770, the pivot lands at -5, and the edges are at -390 and 380,
// which is 10 and 20 inside the parent.
RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
    const Rect& p = parent.rect;
    const Vec2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vec2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    const Vec2 span = aMax - aMin;
    const Vec2 size = span + sizeDelta;
    const Vec2 pivotAt = aMin + Vec2{span.x * pivot.x, span.y * pivot.y} + anchoredPosition;

    const Transform& t = transform();
    RectLayout out;
    // The rectangle is expressed around the pivot, so the rotation and scale below act about that
    // point.
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.toScreen = parent.toScreen * Affine2::Trs(pivotAt, t.localRotation(), t.localScale());
    out.canvasScale = parent.canvasScale;
    return out;
}

RectLayout RectTransform::Layout() const {
    const Screen& s = host().screen;
    return Layout({static_cast<float>(s.width), static_cast<float>(s.height)});
}

RectLayout RectTransform::Layout(Vec2 screenSize) const {
    return LayoutOf(gameObject(), screenSize);
}

Vec2 RectTransform::size() const {
    const Rect r = Layout().rect;
    return {r.width, r.height};
}

RectLayout LayoutOf(const GameObject& object, Vec2 screenSize) {
    // The chain from the object up to the root; the topmost enabled canvas starts the layout.
    std::vector<const GameObject*> chain;
    size_t rootIndex = SIZE_MAX;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // Each enabled canvas met on the way up overwrites the index, which leaves the topmost
        // one.
        if (const Canvas* c = o.GetComponent<Canvas>(); c && c->enabled()) rootIndex = chain.size();
        chain.push_back(&o);
    }
    RectLayout layout;
    size_t next = chain.size();
    if (rootIndex != SIZE_MAX) {
        layout = chain[rootIndex]->GetComponent<Canvas>()->RootLayout(screenSize);
        // The loop decrements before use, so it starts at the canvas's child and the canvas's own
        // RectTransform is not applied. Without a canvas it starts at the root object itself.
        next = rootIndex;
    } else {
        layout.rect = {0, 0, screenSize.x, screenSize.y};
    }
    while (next-- > 0) {
        if (const auto* rt = chain[next]->GetComponent<RectTransform>())
            layout = rt->LayoutIn(layout);
    }
    return layout;
}

RectTransform& GetOrAddRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

GameObject& CreateUiObject(Host& host, std::string name, Transform* parent) {
    GameObject& object = host.CreateObject(std::move(name), parent);
    object.AddComponent<RectTransform>();
    return object;
}

}  // namespace engine
