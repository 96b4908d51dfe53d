#pragma once
// Draws a sprite at its object: the sprite's pivot sits on the object's origin and the whole
// world matrix applies (rotation, non-uniform and mirroring scale).
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::White();  // multiplies the sprite's pixels
    // Mirror the picture about the object's origin along local x / y.
    bool flipX = false;
    bool flipY = false;
    // The least share of the screen's height the picture's longer side is drawn at, scaled about
    // the object's origin: a small shot stays readable however far the view is zoomed out. Only
    // the drawing grows; bounds and physics keep the picture's own size. 0: none.
    float minScreenFraction = 0.0f;

    void Draw(RenderContext& context, const Camera& camera) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    // The sprite's corners in the object's space: bottom-left, bottom-right, top-right, top-left.
    void LocalCorners(Vec2 out[4]) const;
};

}  // namespace engine
