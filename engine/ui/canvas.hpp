#pragma once
// The root of a UI tree, drawn over the world in screen space. Canvases draw in ascending
// sortingOrder (ties in the order they were enabled); inside one, objects draw in hierarchy
// order, later siblings on top. The scaler part follows Unity's CanvasScaler: with
// ScaleWithScreenSize, a screen of referenceResolution is one pixel per unit, and other screens
// scale by a logarithmic blend of the width and height ratios (matchWidthOrHeight 0 = width,
// 1 = height).
//
// A canvas inside another one is laid out by its RectTransform and drawn as part of the outer
// canvas, unless overrideSorting gives it its own place in the order.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize

    // Screen pixels per canvas unit on a screen of the given size.
    float ScaleFactorFor(Vec2 screenSize) const;
    float scaleFactor() const;  // for the host's screen

    // Not inside another enabled canvas: lays out against the whole screen.
    bool isRootCanvas() const;
    // Drawn as its own entry of the order: a root, or a nested canvas overriding the sorting.
    bool drawsOnItsOwn() const { return overrideSorting || isRootCanvas(); }

    // The whole-screen rectangle in canvas units, as the root of a layout.
    RectLayout RootLayout(Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
