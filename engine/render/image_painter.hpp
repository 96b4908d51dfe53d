#pragma once
// Anti-aliased drawing onto an Image for procedural art. Coordinates are the image's pixels with
// y down: pixel (i, j) covers [i, i+1] x [j, j+1], its centre is (i + 0.5, j + 0.5). A Rect's
// x, y is its corner nearest the origin (top left here). Everything blends source-over into the
// image's straight-alpha pixels; the image is touched after each operation.
//
// Fills (polygons, circles, ellipses, rounded rectangles) are scan converted with exact area
// coverage; strokes use distance to the centre line, so joins and caps are round.
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/value_noise.hpp"

namespace engine {

enum class FillRule { NonZero, EvenOdd };

class ImagePainter {
public:
    explicit ImagePainter(Image& target);

    Image& target() { return target_; }
    // Limits drawing to a rectangle of the image (clipped to the image itself).
    void SetClip(Rect clip);
    void ClearClip();

    // Replaces every pixel (no blending).
    void Clear(Color color);

    void FillRect(Rect rect, const Paint& paint);
    void FillRoundedRect(Rect rect, float radius, const Paint& paint);
    void FillCircle(Vec2 center, float radius, const Paint& paint);
    void FillEllipse(Vec2 center, Vec2 radii, float rotationDegrees, const Paint& paint);
    // Any outline, convex, concave or self-crossing.
    void FillPolygon(std::span<const Vec2> outline, const Paint& paint,
                     FillRule rule = FillRule::NonZero);
    // Several outlines filled together: holes by opposite winding (NonZero) or by EvenOdd.
    void FillPath(std::span<const std::vector<Vec2>> outlines, const Paint& paint,
                  FillRule rule = FillRule::NonZero);

    // Round caps and round joins; overlapping parts are covered once.
    void StrokeLine(Vec2 from, Vec2 to, float width, const Paint& paint);
    void StrokePolyline(std::span<const Vec2> points, float width, const Paint& paint,
                        bool closed = false);
    void StrokeCircle(Vec2 center, float radius, float width, const Paint& paint);

    // Draws src scaled into dest with bilinear filtering, tinted.
    void DrawImage(const Image& src, Rect dest, Color tint = Color::White());
    void DrawImage(const Image& src, Vec2 topLeft, Color tint = Color::White()) {
        DrawImage(src, {topLeft.x, topLeft.y, float(src.width()), float(src.height())}, tint);
    }

    // Grain: brightens and darkens the colour of painted pixels by fractal noise
    // (strength 0..1); transparency is kept.
    void ApplyNoise(const ValueNoise& noise, float cellSize, float strength, int octaves = 3);
    void ApplyNoise(Rect area, const ValueNoise& noise, float cellSize, float strength,
                    int octaves = 3);

    // Segments per full turn that keep a circle of this radius within 0.05 px of true.
    static int CircleSegments(float radius);

private:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        int width() const { return x1 - x0; }
        int height() const { return y1 - y0; }
    };
    Box BoundsOf(float minX, float minY, float maxX, float maxY) const;
    void BeginMask(const Box& box);
    void RasterizeEdges(std::span<const Vec2> outline);
    void ResolveCoverage(FillRule rule);
    void AddEdge(Vec2 a, Vec2 b);
    void AccumulateEdge(float x0, float y0, float x1, float y1);
    void CompositeMask(const Paint& paint);
    void FillOutlines(std::span<const std::vector<Vec2>> outlines, const Paint& paint,
                      FillRule rule);

    Image& target_;
    Box clip_;
    Box mask_;
    std::vector<float> coverage_;     // mask_ sized
    std::vector<float> accumulator_;  // (width + 2) per row
};

}  // namespace engine
