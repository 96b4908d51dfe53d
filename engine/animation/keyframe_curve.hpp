#pragma once
// Values keyed at times, read at any time between. Before the first key the curve holds the first
// value, after the last the last one. Values that cannot be blended (sprites) always step.
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class Interpolation {
    Constant,  // holds each key's value until the next key (a step at the key's time)
    Linear,    // straight from key to key
    Smooth,    // eases out of the first and into the last key, passes inner keys without stopping
};

template <typename T>
struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    T value{};
};

namespace detail {

// The arithmetic blending needs, for the types that have it.
inline float Scaled(float v, float s) {
    return v * s;
}
inline Vec2 Scaled(Vec2 v, float s) {
    return v * s;
}
inline Color Scaled(Color v, float s) {
    return {v.r * s, v.g * s, v.b * s, v.a * s};
}
inline float Sum(float a, float b) {
    return a + b;
}
inline Vec2 Sum(Vec2 a, Vec2 b) {
    return a + b;
}
inline Color Sum(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <typename T>
concept Blendable = requires(T a, float s) {
    { Scaled(a, s) } -> std::same_as<T>;
    { Sum(a, a) } -> std::same_as<T>;
};

}  // namespace detail

template <typename T>
class KeyframeCurve {
public:
    static constexpr bool kBlendable = detail::Blendable<T>;

    KeyframeCurve() = default;
    // Keys are ordered by time (equal times keep their order: the later one wins from then on);
    // keys at times that are not finite are dropped, negative times count as zero.
    KeyframeCurve(std::vector<Keyframe<T>> keys, Interpolation interpolation)
        : keys_(std::move(keys)),
          interpolation_(kBlendable ? interpolation : Interpolation::Constant) {
        std::erase_if(keys_, [](const Keyframe<T>& k) { return !std::isfinite(k.time); });
        for (auto& k : keys_) k.time = std::max(0.0f, k.time);
        std::stable_sort(
            keys_.begin(), keys_.end(),
            [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    }

    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe<T>>& keys() const { return keys_; }
    Interpolation interpolation() const { return interpolation_; }
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // The value of the latest key at or before `time` (the first key's before it); the curve
    // must not be empty.
    const T& Held(float time) const {
        const size_t next = NextKey(time);
        return keys_[next == 0 ? 0 : next - 1].value;
    }

    T Evaluate(float time) const {
        if (keys_.empty()) return T{};
        const size_t next = NextKey(time);
        if (next == 0) return keys_.front().value;
        if (next == keys_.size()) return keys_.back().value;
        const size_t i = next - 1;
        if constexpr (kBlendable) {
            const Keyframe<T>& a = keys_[i];
            const Keyframe<T>& b = keys_[i + 1];
            const float span = b.time - a.time;  // > 0: b is later than time, a is not
            const float u = (time - a.time) / span;
            switch (interpolation_) {
                case Interpolation::Constant:
                    return a.value;
                case Interpolation::Linear:
                    return detail::Sum(detail::Scaled(a.value, 1.0f - u),
                                       detail::Scaled(b.value, u));
                case Interpolation::Smooth:
                    return Hermite(i, u, span);
            }
        }
        return keys_[i].value;
    }

private:
    // Index of the first key later than `time`.
    size_t NextKey(float time) const {
        const auto next =
            std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe<T>& k) { return t < k.time; });
        return static_cast<size_t>(next - keys_.begin());
    }

    // Cubic Hermite between keys i and i + 1 with Catmull-Rom slopes (flat at the ends).
    T Hermite(size_t i, float u, float span) const requires detail::Blendable<T> {
        const float u2 = u * u;
        const float u3 = u2 * u;
        const float h00 = 2 * u3 - 3 * u2 + 1;
        const float h10 = u3 - 2 * u2 + u;
        const float h01 = -2 * u3 + 3 * u2;
        const float h11 = u3 - u2;
        T value = detail::Sum(detail::Scaled(keys_[i].value, h00),
                              detail::Scaled(keys_[i + 1].value, h01));
        value = detail::Sum(value, detail::Scaled(Slope(i), h10 * span));
        return detail::Sum(value, detail::Scaled(Slope(i + 1), h11 * span));
    }
    T Slope(size_t i) const requires detail::Blendable<T> {
        if (i == 0 || i + 1 >= keys_.size()) return detail::Scaled(keys_[i].value, 0.0f);
        const float dt = keys_[i + 1].time - keys_[i - 1].time;
        if (dt <= 0.0f) return detail::Scaled(keys_[i].value, 0.0f);
        return detail::Scaled(
            detail::Sum(keys_[i + 1].value, detail::Scaled(keys_[i - 1].value, -1.0f)), 1.0f / dt);
    }

    std::vector<Keyframe<T>> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace engine
