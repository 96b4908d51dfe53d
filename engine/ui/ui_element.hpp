#pragma once
// One graphic of a canvas as it will be drawn this frame: its layout and what the canvas groups
// above it say. Canvases are flattened into lists of these in drawing order; ray casts walk the
// same lists backwards, so what is drawn on top is what the pointer hits.
#include <vector>

#include "engine/ui/rect_layout.hpp"

namespace engine {

class Canvas;
class Graphic;

struct UiElement {
    Graphic* graphic = nullptr;
    RectLayout layout;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Appends the graphics of one canvas (not those of nested canvases that draw on their own).
void CollectCanvasElements(const Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out);

}  // namespace engine
