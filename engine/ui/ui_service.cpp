/*
 * Keeps the list of enabled canvases, flattens them into elements in drawing order, and uses that
 * order both to draw and to find what the pointer hits. Each frame FrameStart turns the input into
 * enter, exit, down, drag, up and click calls, then updates the keyboard navigation. hovered_ and
 * pressed_ carry the pointer's targets between frames as handles, since a component may be
 * destroyed in between.
 */
#include "engine/ui/ui_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace engine {
namespace {

template <typename Fn>
void Send(Component* target, Fn&& fn) {
    // Checked at each send, because an earlier event of the same frame may have disabled or
    // destroyed the target.
    if (!target || !target->IsAlive() || !target->isActiveAndEnabled()) return;
    if (auto* handler = dynamic_cast<PointerHandler*>(target)) fn(*handler);
}

}  // namespace

UiService::UiService(Host& host) : UiService(host, FontLibrary::Shared()) {}

UiService::UiService(Host& host, std::shared_ptr<FontLibrary> fonts)
    : host_(host), fonts_(fonts ? std::move(fonts) : FontLibrary::Shared()) {
    // Canvases enabled before the service existed.
    for (Canvas* canvas : host.FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled()) RegisterCanvas(canvas);
}

UiService::~UiService() = default;

void UiService::RegisterCanvas(Canvas* canvas) {
    if (!canvas) return;
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (const auto& h : canvases_)
        if (h.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiService::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
    // The kept shapes are keyed by the canvas's address, so the entry has to go along with the
    // canvas.
    layouts_.Forget(canvas);
}

std::vector<Canvas*> UiService::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const auto& h : canvases_) {
        Canvas* c = h.get();
        if (c && c->isActiveAndEnabled() && c->drawsOnItsOwn()) out.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder stay in the order they were registered and the
    // later one draws on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

std::vector<UiElement> UiService::CollectElements(Vec2 screenSize) const {
    std::vector<UiElement> elements;
    for (const Canvas* canvas : CanvasesInDrawOrder())
        layouts_.Collect(*canvas, screenSize, elements);
    return elements;
}

Vec2 UiService::ScreenSize() const {
    return {static_cast<float>(host_.screen.width), static_cast<float>(host_.screen.height)};
}

Graphic* UiService::Raycast(Vec2 screenPoint) const {
    const std::vector<UiElement> elements = CollectElements(ScreenSize());
    // Walks from the topmost element down. The interactable flag is not tested here, so a disabled
    // control still covers what lies beneath it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
        const Affine2& m = it->layout.toScreen;
        // Such a matrix has no usable inverse to bring the screen point into the element's space.
        if (std::fabs(m.Determinant()) < 1e-12f) continue;  // scaled to nothing
        if (it->graphic->HitTest(m.Inverse().Apply(screenPoint), it->layout)) return it->graphic;
    }
    return nullptr;
}

bool UiService::IsPointerOverUI() const {
    return IsPointerOverUI(host_.input.pointerPosition());
}

Component* UiService::HandlerAt(Vec2 screenPoint) const {
    Graphic* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    // Climbs from the hit graphic to the nearest object with an enabled handler, so pressing a
    // button's label reaches the button. If there is none the result is null; graphics underneath
    // are not tried.
    for (const Transform* t = &hit->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        }
    }
    return nullptr;
}

void UiService::FrameStart(Host& host) {
    HandlePointer(host);
    navigation_.Update(host, *this);
}

void UiService::HandlePointer(Host& host) {
    const Input& input = host.input;
    const Vec2 position = input.pointerPosition();
    const bool pressed = input.pointerPressed();
    const bool released = input.pointerReleased();
    // Last frame's release ends the press; a press and its release in one frame keep it for this
    // frame, which is when the game reads the tap.
    if (!pressed && !input.pointerHeld() && !released) pressOnUi_ = false;
    if (pressed) pressOnUi_ = Raycast(input.pointerPressPosition()) != nullptr;
    // Until the pointer first presses, releases or moves, its position means nothing and must not
    // highlight a control.
    if (pressed || released || input.pointerHeld() || position != lastPointer_)
        pointerKnown_ = true;
    if (!pointerKnown_) return;

    PointerEventData event{position, input.pointerPressPosition(), position - lastPointer_};
    auto hoverTo = [&](Component* now) {
        if (now == hovered_.get()) return;
        Component* before = hovered_.get();
        // Stored before the events go out, with the exit sent ahead of the enter.
        hovered_ = now;
        Send(before, [&](PointerHandler& h) { h.OnPointerExit(event); });
        Send(now, [&](PointerHandler& h) { h.OnPointerEnter(event); });
    };

    if (pressed) {
        // A press and its release can arrive in one frame: the press counts where it began.
        const Vec2 at = input.pointerPressPosition();
        event.position = at;
        Component* target = HandlerAt(at);
        // Enter has to precede down, as Selectable shows Pressed only with the pointer inside. For
        // a press on A and a release on B in one frame, A gets enter, down and exit, B gets enter,
        // then A gets up and no click.
        hoverTo(target);
        pressed_ = target;
        Send(target, [&](PointerHandler& h) { h.OnPointerDown(event); });
        event.position = position;
    }

    // Looked up again after the down event, whose handler may have opened or closed something
    // under the pointer.
    Component* over = HandlerAt(position);
    hoverTo(over);

    // Drags go to the component that took the press, wherever the pointer is now. The press frame
    // is left out because its delta includes movement from before the press.
    if (input.pointerHeld() && pressed_ && event.delta != Vec2{} && !pressed)
        Send(pressed_.get(), [&](PointerHandler& h) { h.OnDrag(event); });

    if (released) {
        Component* target = pressed_.get();
        // Cleared before the callbacks, so the press is already over when they run.
        pressed_.reset();
        Send(target, [&](PointerHandler& h) { h.OnPointerUp(event); });
        // A click needs the same handler at both ends, not the same graphic: pressing a button's
        // label and releasing on its background counts.
        if (target && target == over)
            Send(target, [&](PointerHandler& h) { h.OnPointerClick(event); });
    }
    // Updated last, since the delta and the movement test above compare with the previous frame's
    // position.
    lastPointer_ = position;
}

void UiService::DrawOverlay(Host&, RenderContext& context) {
    const Vec2 screen{static_cast<float>(context.width()), static_cast<float>(context.height())};
    FontLibrary* fonts = fonts_->available() ? fonts_.get() : nullptr;
    for (const UiElement& e : CollectElements(screen)) {
        // The list was gathered before the first Draw, so a graphic may have been destroyed since.
        if (!e.graphic->IsAlive()) continue;
        e.graphic->Draw({context, fonts, e.layout, e.alpha});
    }
    // Drawn after every canvas, so it lies on top of them.
    navigation_.Draw(context);
}

void UiService::Shutdown(Host&) {
    // Drops the handles and kept shapes so that nothing here refers to scene objects after
    // shutdown.
    canvases_.clear();
    layouts_.Clear();
    hovered_.reset();
    pressed_.reset();
    pressOnUi_ = false;
    navigation_.Clear();
}

}  // namespace engine
