/*
 * Evaluates gradients and builds the paints that use them. The stop-list constructors pass their
 * stops through Normalize, which leaves them finite, sorted and not empty; Evaluate relies on this
 * when it reads the front and back stops. The Paint factories bound their sizes once, at
 * construction.
 */
#include "engine/render/paint.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Gradient::Gradient(std::initializer_list<GradientStop> stops) : stops_(stops) {
    Normalize();
}

Gradient::Gradient(std::vector<GradientStop> stops) : stops_(std::move(stops)) {
    Normalize();
}

void Gradient::Normalize() {
    // A NaN position would break the ordering that the sort requires.
    std::erase_if(stops_, [](const GradientStop& s) { return !std::isfinite(s.t); });
    if (stops_.empty()) stops_ = {{0.0f, Color::Clear()}, {1.0f, Color::Clear()}};
    // Stable, so two inner stops at the same t keep their given order and form a hard edge:
    // exactly at t the first colour shows, just past it the second.
    std::stable_sort(stops_.begin(), stops_.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.t < b.t; });
}

Color Gradient::Evaluate(float t) const {
    // Infinities count as 0 too, so +infinity does not select the last stop.
    if (!std::isfinite(t)) t = 0.0f;
    if (t <= stops_.front().t) return stops_.front().color;
    if (t >= stops_.back().t) return stops_.back().color;
    size_t i = 1;
    while (i < stops_.size() && stops_[i].t < t) ++i;
    const GradientStop& a = stops_[i - 1];
    const GradientStop& b = stops_[i];
    const float span = b.t - a.t;
    const float f = span > 0.0f ? (t - a.t) / span : 1.0f;
    // Premultiplied blend: a transparent stop's colour does not tint its neighbours.
    const float alpha = Lerp(a.color.a, b.color.a, f);
    if (alpha <= 0.0f)
        return {Lerp(a.color.r, b.color.r, f), Lerp(a.color.g, b.color.g, f),
                Lerp(a.color.b, b.color.b, f), 0.0f};
    // Opaque red fading to alpha 0 gives, at f = 0.5, wa = 0.5, wb = 0 and alpha = 0.5, so red
    // stays 0.5 / 0.5 = 1.
    const float wa = a.color.a * (1.0f - f), wb = b.color.a * f;
    return {(a.color.r * wa + b.color.r * wb) / alpha, (a.color.g * wa + b.color.g * wb) / alpha,
            (a.color.b * wa + b.color.b * wb) / alpha, alpha};
}

Paint Paint::Linear(Vec2 from, Vec2 to, Gradient gradient) {
    Paint p(Kind::Linear, std::move(gradient));
    p.from_ = from;
    p.to_ = to;
    return p;
}

Paint Paint::Radial(Vec2 center, Vec2 radii, Gradient gradient) {
    Paint p(Kind::Radial, std::move(gradient));
    p.from_ = center;
    // to_ doubles as the radii here, and radii() reads it back. The sign is dropped and the lower
    // bound keeps a division by the radius finite.
    p.to_ = {std::max(1e-3f, std::fabs(radii.x)), std::max(1e-3f, std::fabs(radii.y))};
    return p;
}

Paint Paint::Noise(ValueNoise noise, float cellSize, Gradient gradient, int octaves) {
    Paint p(Kind::Noise, std::move(gradient));
    p.noise_ = noise;
    p.cellSize_ = std::isfinite(cellSize) ? std::max(1e-3f, cellSize) : 1.0f;
    p.octaves_ = std::clamp(octaves, 1, 12);
    return p;
}

}  // namespace engine
