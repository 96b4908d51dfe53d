/*
 * Builds the basic UI pieces and returns references to the new components, so callers can adjust
 * them further. Apart from canvases, every piece starts from UiObject, which places a new object
 * between two anchors of its parent. Larger pieces are layered on smaller ones: a caret is a
 * reshaped fill, and a button is a panel with a text on top. Panels, and buttons through them,
 * share one image that is drawn in code on first use.
 */
#include "game/screens/ui_factory.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"

namespace Brawlmere::ui {

namespace {

// A white rounded square for nine-slicing: the corners keep their curve at any button size.
engine::ImagePtr RoundedSquare() {
    // Drawn on the first call and shared afterwards, so a change to its pixels would show on every
    // panel.
    static const engine::ImagePtr image = [] {
        constexpr int kSide = 64;
        constexpr float kRadius = 20.0f;
        auto img = std::make_shared<engine::Image>(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Distance outside the rounded rectangle, for one pixel of anti-aliasing.
                const float px = x + 0.5f, py = y + 0.5f;
                // Nearest point of the inner square from 20 to 44. Along a straight edge only one
                // axis differs from the pixel, so the curve appears in the corners alone.
                const float cx = std::clamp(px, kRadius, kSide - kRadius);
                const float cy = std::clamp(py, kRadius, kSide - kRadius);
                const float d = std::hypot(px - cx, py - cy) - kRadius;
                // Pixel (0, 0) lies about 7.6 outside the curve and gets 0; (6, 5) lies about 0.19
                // inside and gets about 0.69; (0, 32) lies 0.5 inside and gets 1.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                img->SetPixel(x, y, {1, 1, 1, coverage});
            }
        }
        img->Touch();
        return img;
    }();
    return image;
}

engine::GameObject& UiObject(engine::Host& host, std::string name, engine::Transform& parent,
                             engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    auto& rect = engine::GetOrAddRectTransform(o);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // With no extra size or offset the rectangle is exactly the region between the anchors and
    // follows the parent's size.
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
    return o;
}

}  // namespace

engine::Canvas& MakeCanvas(engine::Host& host, std::string name, int sortingOrder,
                           engine::Vec2 reference, float match, engine::Transform* parent) {
    // Made directly because UiObject needs a parent, while a canvas may have none.
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), parent);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.referenceResolution = reference;
    canvas.matchWidthOrHeight = match;
    return canvas;
}

engine::UiImage& MakeFill(engine::Host& host, std::string name, engine::Transform& parent,
                          engine::Color color, float inset) {
    engine::GameObject& o = UiObject(host, std::move(name), parent, {0, 0}, {1, 1});
    // The anchors already span the parent; this adds the margin, so an inset of 10 leaves 10 units
    // free on each side.
    engine::GetOrAddRectTransform(o).StretchToParent(inset, inset, inset, inset);
    auto& image = o.AddComponent<engine::UiImage>();
    image.color = color;
    return image;
}

engine::UiImage& MakeCaret(engine::Host& host, std::string name, engine::Transform& field,
                           engine::Color color) {
    engine::UiImage& caret = MakeFill(host, std::move(name), field, color);
    auto& rect = engine::GetOrAddRectTransform(caret.gameObject());
    // Both anchors share x = 0, so the width comes from sizeDelta alone, 2 units. The height is
    // 60% of the field: 30 units in a field 50 high.
    rect.anchorMin = {0.0f, 0.2f};
    rect.anchorMax = {0.0f, 0.8f};
    rect.pivot = {0.0f, 0.5f};
    rect.sizeDelta = {2.0f, 0.0f};
    caret.raycastTarget = false;
    return caret;
}

engine::UiImage& MakePanel(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Color color) {
    engine::GameObject& o = UiObject(host, std::move(name), parent, anchorMin, anchorMax);
    auto& image = o.AddComponent<engine::UiImage>();
    image.color = color;
    image.sprite = engine::Sprite::FromImage(RoundedSquare());
    image.type = engine::ImageType::Sliced;
    // The border must cover the image's 20-pixel corner radius. At 24 it leaves a middle strip of
    // 16 pixels with straight edges, which can stretch without bending the corners.
    image.border = {24, 24, 24, 24};
    image.pixelsPerUnitMultiplier = 1.5f;  // corners of about 13 canvas units
    return image;
}

engine::Text& MakeText(engine::Host& host, std::string name, engine::Transform& parent,
                       std::string text, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                       const TextStyle& style) {
    engine::GameObject& o = UiObject(host, std::move(name), parent, anchorMin, anchorMax);
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = style.size;
    t.color = style.color;
    t.bold = style.bold;
    t.alignment = style.alignment;
    if (style.bestFit) {
        t.resizeTextForBestFit = true;
        // The text may shrink to a third of its size but not below 8: size 28 goes down to 9,
        // while size 18 stops at 8 instead of 6.
        t.resizeTextMinSize = std::max(8, style.size / 3);
        t.resizeTextMaxSize = style.size;
    }
    return t;
}

engine::Button& MakeButton(engine::Host& host, std::string name, engine::Transform& parent,
                           std::string caption, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           engine::Color face, std::function<void()> onClick,
                           const TextStyle& captionStyle) {
    // The name is copied here, not moved, and the panel's image doubles as the graphic the button
    // acts on.
    engine::UiImage& background = MakePanel(host, name, parent, anchorMin, anchorMax, face);
    engine::GameObject& o = background.gameObject();
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &background;
    // An empty std::function throws when called, so it is not subscribed. Callers may pass {} and
    // subscribe later, as the customization tiles do.
    if (onClick) button.onClick.Subscribe(std::move(onClick));

    TextStyle style = captionStyle;
    // Overrides the caller's choice, so the style's size is an upper limit for a button's caption.
    style.bestFit = true;
    engine::Text& label =
        MakeText(host, "Caption", o.transform(), std::move(caption), {0, 0}, {1, 1}, style);
    engine::GetOrAddRectTransform(label.gameObject()).StretchToParent(16, 8, 16, 8);
    return button;
}

}  // namespace Brawlmere::ui
