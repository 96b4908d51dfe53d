#pragma once
// A sprite or a flat colour in a UI rectangle (Unity's UI Image; named apart from the CPU-side
// engine::Image). Without a sprite it fills the rectangle with its colour. As in Unity, a sprite
// of 100 pixels per unit shows one sprite pixel per canvas unit.
//   Simple  - the texture region stretched over the rectangle (or fitted, with preserveAspect);
//   Sliced  - nine-slice: the borders keep their size, the middle stretches (panels, buttons);
//   Filled  - only fillAmount of it shows, growing horizontally, vertically or round the clock
//             (bars, cooldowns).
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Slice borders in sprite pixels.
struct ImageBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

class UiImage : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // Simple and Filled

    ImageBorder border;      // Sliced
    bool fillCenter = true;  // Sliced
    // Scales the sprite's pixels per unit, for borders and native size.
    float pixelsPerUnitMultiplier = 1.0f;

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;

    // Sizes the rectangle to the sprite at pixelsPerUnit.
    void SetNativeSize();

    void Draw(const UiDrawArgs& args) override;

private:
    // The sprite's region as texture coordinates, the whole of it without a sprite.
    Rect UvRect() const { return sprite.valid() ? sprite.uv() : Rect{0, 0, 1, 1}; }
    const Image* Texture() const { return sprite.valid() ? sprite.texture.get() : nullptr; }
    Rect AspectFitted(const Rect& rect) const;
    void DrawSimple(const UiDrawArgs& args, Rect rect, Rect uv, Color color) const;
    void DrawSliced(const UiDrawArgs& args, Color color) const;
    void DrawFilled(const UiDrawArgs& args, Color color) const;
    void DrawRadial(const UiDrawArgs& args, Rect rect, Color color, float amount) const;
};

}  // namespace engine
