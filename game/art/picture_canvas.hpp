#pragma once
// A small raster for procedural pictures. Shapes are signed distance functions in pixels, so
// every edge is anti-aliased the same way; paint is a flat colour or a function of the point.
// Coordinates: pixels, origin at the bottom left, y up.
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"

namespace Brawlmere::art {

struct Shape {
    // Negative inside, positive outside, in pixels.
    std::function<float(engine::Vec2)> distance;
    // Where the shape can be: painting looks nowhere else.
    engine::Rect bounds;
};

Shape Circle(engine::Vec2 centre, float radius);
// A segment with round ends (limbs, handles).
Shape Capsule(engine::Vec2 a, engine::Vec2 b, float radius);
Shape RoundedBox(engine::Rect box, float cornerRadius);
// Any simple polygon, in either winding.
Shape Polygon(std::vector<engine::Vec2> points);
Shape Ellipse(engine::Vec2 centre, engine::Vec2 radii);
// The band of `width` pixels around the shape's edge.
Shape Outline(Shape shape, float width);
// The shape grown (or shrunk, for negative amounts) by `amount` pixels.
Shape Grow(Shape shape, float amount);
Shape Intersect(Shape a, Shape b);
Shape Union(Shape a, Shape b);

class PictureCanvas {
public:
    using Paint = std::function<engine::Color(engine::Vec2)>;

    PictureCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays paint over the pixels the shape covers.
    void Fill(const Shape& shape, engine::Color color);
    void Fill(const Shape& shape, const Paint& paint);
    // Lays paint over every pixel.
    void FillAll(const Paint& paint);

    engine::ImagePtr ToImage() const;
    engine::Sprite ToSprite(float pixelsPerUnit = 100.0f) const;

private:
    void Blend(int x, int y, engine::Color color, float coverage);

    int width_;
    int height_;
    std::vector<engine::Color> pixels_;  // premultiplied, row 0 at the bottom
};

}  // namespace Brawlmere::art
