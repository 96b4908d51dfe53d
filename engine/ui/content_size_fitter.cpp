/*
 * Keeps a rectangle as large as its text asks for. SetLayout takes the size from Preferred, which
 * lays the text out only when its cached inputs differ, and writes it to sizeDelta on the fitted
 * axes.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_service.hpp"

namespace engine {

Vec2 ContentSizeFitter::Preferred() {
    Text* text = gameObject().GetComponent<Text>();
    auto* ui = host().GetService<UiService>();
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!text || !ui || !rect) return {};
    RectLayout layout = rect->Layout();
    if (text->text == measured_.text && text->fontSize == measured_.fontSize &&
        layout.rect.width == measured_.width && layout.canvasScale == measured_.scale)
        return measured_.size;
    // The key holds the width the text was measured in. If the result then changes sizeDelta.x,
    // the next call sees another width and measures again.
    measured_ = {text->text, text->fontSize, layout.rect.width, layout.canvasScale, {}};
    // Measured in a box tall enough that no line is dropped.
    layout.rect.height = 100000.0f;
    text->Rebuild(ui->fonts(), layout);
    measured_.size = text->renderedSize();
    return measured_.size;
}

void ContentSizeFitter::SetLayout() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // Asked for once before either axis is written, so both come from one measurement.
    const Vec2 preferred = Preferred();
    // With both anchors on one line the rectangle's size is its sizeDelta.
    if (horizontalFit == FitMode::PreferredSize) rect->sizeDelta.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize) rect->sizeDelta.y = preferred.y;
}

}  // namespace engine
