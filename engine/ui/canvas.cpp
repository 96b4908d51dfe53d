#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/ui/ui_service.hpp"

namespace engine {
namespace {
// The smallest scale a canvas takes, so that a degenerate window never divides by zero.
constexpr float kMinScale = 1e-3f;

const Canvas* EnclosingCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}
}  // namespace

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(constantScaleFactor) ? std::max(constantScaleFactor, kMinScale) : 1.0f;
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    // Unity's blend: average the width and height ratios in log space, so that doubling one side
    // and halving the other balances out at match 0.5.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float blended = Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight));
    const float scale = std::exp2(blended);
    return std::isfinite(scale) ? std::max(scale, kMinScale) : 1.0f;
}

float Canvas::scaleFactor() const {
    const Screen& s = host().screen;
    return ScaleFactorFor({static_cast<float>(s.width), static_cast<float>(s.height)});
}

bool Canvas::isRootCanvas() const {
    return EnclosingCanvas(*this) == nullptr;
}

RectLayout Canvas::RootLayout(Vec2 screenSize) const {
    const float scale = ScaleFactorFor(screenSize);
    RectLayout layout;
    layout.rect = {0, 0, screenSize.x / scale, screenSize.y / scale};
    layout.toScreen = Affine2{scale, 0, 0, scale, 0, 0};
    layout.canvasScale = scale;
    return layout;
}

void Canvas::OnEnable() {
    if (auto* ui = host().GetService<UiService>()) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = host().GetService<UiService>()) ui->UnregisterCanvas(this);
}

}  // namespace engine
