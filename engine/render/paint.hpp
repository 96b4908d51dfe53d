#pragma once
// What an ImagePainter fills a shape with: a flat colour, a linear or radial gradient, or value
// noise between two colours. Positions are in the image's pixels (y down).
#include <initializer_list>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/value_noise.hpp"

namespace engine {

struct GradientStop {
    float t;
    Color color;
};

// Colours along 0..1, blended with premultiplied alpha so fades to transparent stay clean.
class Gradient {
public:
    Gradient(Color from, Color to) : stops_{{0.0f, from}, {1.0f, to}} {}
    Gradient(std::initializer_list<GradientStop> stops);
    explicit Gradient(std::vector<GradientStop> stops);

    const std::vector<GradientStop>& stops() const { return stops_; }
    Color Evaluate(float t) const;

private:
    void Normalize();
    std::vector<GradientStop> stops_;
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial, Noise };

    Paint(Color color) : kind_(Kind::Solid), color_(color) {}  // NOLINT: a colour is a paint

    // The gradient runs from `from` (t = 0) to `to` (t = 1) and is flat beyond them.
    static Paint Linear(Vec2 from, Vec2 to, Gradient gradient);
    static Paint Vertical(float top, float bottom, Color topColor, Color bottomColor) {
        return Linear({0, top}, {0, bottom}, Gradient(topColor, bottomColor));
    }
    static Paint Horizontal(float left, float right, Color leftColor, Color rightColor) {
        return Linear({left, 0}, {right, 0}, Gradient(leftColor, rightColor));
    }
    // t is the distance from the centre over the radius; radii may differ for an elliptic fade.
    static Paint Radial(Vec2 center, Vec2 radii, Gradient gradient);
    static Paint Radial(Vec2 center, float radius, Gradient gradient) {
        return Radial(center, {radius, radius}, std::move(gradient));
    }
    // Fractal value noise with cells of cellSize pixels, mapped through the gradient.
    static Paint Noise(ValueNoise noise, float cellSize, Gradient gradient, int octaves = 4);

    Kind kind() const { return kind_; }
    Color color() const { return color_; }
    const Gradient& gradient() const { return gradient_; }
    Vec2 from() const { return from_; }
    Vec2 to() const { return to_; }
    Vec2 radii() const { return to_; }
    const ValueNoise& noise() const { return noise_; }
    float cellSize() const { return cellSize_; }
    int octaves() const { return octaves_; }

private:
    Paint(Kind kind, Gradient gradient) : kind_(kind), gradient_(std::move(gradient)) {}
    Kind kind_;
    Color color_{};
    Gradient gradient_{Color::White(), Color::White()};
    Vec2 from_{};
    Vec2 to_{};
    ValueNoise noise_{};
    float cellSize_ = 1.0f;
    int octaves_ = 1;
};

}  // namespace engine
