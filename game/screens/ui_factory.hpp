#pragma once
// Small builders for the screens' UI, so scene builders read like a layout.
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine {
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere::ui {

// A screen-space canvas scaled from a reference resolution.
engine::Canvas& MakeCanvas(engine::Host& host, std::string name, int sortingOrder,
                           engine::Vec2 reference = {1280.0f, 720.0f}, float match = 0.5f,
                           engine::Transform* parent = nullptr);

// A flat-coloured rectangle filling its parent, inset by margins (canvas units).
engine::UiImage& MakeFill(engine::Host& host, std::string name, engine::Transform& parent,
                          engine::Color color, float inset = 0.0f);

// A text field's caret: a thin bar at the field's left edge, taking no taps (the field moves it).
engine::UiImage& MakeCaret(engine::Host& host, std::string name, engine::Transform& field,
                           engine::Color color);

// A rectangle between two anchors of its parent (fractions), with a colour.
engine::UiImage& MakePanel(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Color color);

struct TextStyle {
    int size = 28;
    engine::Color color = engine::Color::White();
    bool bold = false;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool bestFit = false;
};

// A text filling a region of its parent between two anchors.
engine::Text& MakeText(engine::Host& host, std::string name, engine::Transform& parent,
                       std::string text, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                       const TextStyle& style);

// A rounded button with a caption that fits itself into the button.
engine::Button& MakeButton(engine::Host& host, std::string name, engine::Transform& parent,
                           std::string caption, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           engine::Color face, std::function<void()> onClick,
                           const TextStyle& captionStyle = {});

}  // namespace Brawlmere::ui
