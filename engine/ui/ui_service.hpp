#pragma once
// The UI of the host: keeps the enabled canvases, draws them over the world (as a render
// overlay) and feeds them the pointer each frame, right after input is sampled.
//
// Ray casts find the topmost graphic under a point: canvases from the highest sortingOrder
// down, and inside a canvas from the last drawn back. Only enabled graphics with raycastTarget
// count, and not below a canvas group that lets rays through. The pointer events then go to the
// nearest PointerHandler from that graphic up its parents; a graphic with none above it (a
// veil, a panel) simply swallows the pointer.
//
// Canvases register with the service as they are enabled (those enabled before it was added are
// picked up when it is made). The keyboard's focus is KeyboardNavigation's. Hand it to the render
// service with AddOverlay.
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/service.hpp"
#include "engine/render/font.hpp"
#include "engine/render/render_service.hpp"
#include "engine/ui/keyboard_navigation.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Host;

class UiService : public Service, public Overlay {
public:
    explicit UiService(Host& host);                             // with a font library of its own
    UiService(Host& host, std::shared_ptr<FontLibrary> fonts);  // sharing one
    ~UiService() override;

    FontLibrary& fonts() { return *fonts_; }

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Canvases that draw on their own, in drawing order (ascending sortingOrder, ties in the
    // order they were enabled).
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Every graphic of every canvas in drawing order, laid out for a screen of this size. The
    // trees' shapes are kept between calls; the layout itself is always current.
    std::vector<UiElement> CollectElements(Vec2 screenSize) const;

    // The topmost graphic the pointer would hit at a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    // Whether a point is over UI (the game ignores touches there).
    bool IsPointerOverUI(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    bool IsPointerOverUI() const;
    // The pointer went down on the UI and has not come up yet (or came up this frame): the press
    // belongs to the UI even when the control it hit hid itself at once (a jump button), so the
    // game under it must not take it as its own tap.
    bool IsPressOnUI() const { return pressOnUi_; }

    // The component that takes the pointer events of what lies under a point, or null.
    Component* HandlerAt(Vec2 screenPoint) const;

    KeyboardNavigation& navigation() { return navigation_; }
    const KeyboardNavigation& navigation() const { return navigation_; }

    // How often a tree's shape had to be found again (for tests and benchmarks).
    uint64_t layoutRebuildCount() const { return layouts_.rebuildCount(); }

    void FrameStart(Host& host) override;
    void DrawOverlay(Host& host, RenderContext& context) override;
    void Shutdown(Host& host) override;

private:
    Vec2 ScreenSize() const;
    void HandlePointer(Host& host);

    Host& host_;
    std::shared_ptr<FontLibrary> fonts_;
    std::vector<Handle<Canvas>> canvases_;  // in the order they were enabled
    mutable UiLayoutCache layouts_;
    KeyboardNavigation navigation_;

    Handle<Component> hovered_;
    Handle<Component> pressed_;
    bool pressOnUi_ = false;
    Vec2 lastPointer_{};
    bool pointerKnown_ = false;  // no hover before the pointer has shown up at all
};

}  // namespace engine
