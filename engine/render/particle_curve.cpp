/*
 * Interpolates a value between time-sorted keys; the key-list constructor drops non-finite keys
 * and falls back to a constant 1, so the other methods can read the first key unchecked.
 */
#include "engine/render/particle_curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleCurve::ParticleCurve(std::initializer_list<ParticleCurveKey> keys) : keys_(keys) {
    std::erase_if(keys_, [](const ParticleCurveKey& k) {
        return !std::isfinite(k.t) || !std::isfinite(k.value);
    });
    if (keys_.empty()) keys_ = {{0.0f, 1.0f}};
    std::stable_sort(
        keys_.begin(), keys_.end(),
        [](const ParticleCurveKey& a, const ParticleCurveKey& b) { return a.t < b.t; });
}

float ParticleCurve::Evaluate(float t) const {
    // The negated test also sends a NaN t to the first value.
    if (keys_.size() == 1 || !(t > keys_.front().t)) return keys_.front().value;
    if (t >= keys_.back().t) return keys_.back().value;
    size_t i = 1;
    while (keys_[i].t < t) ++i;
    // The loop needs no bounds check, as t is below the last key's. Keys (0.5, 4) and (1, 0) at t
    // = 0.75 give 4 - 4 * 0.25 / 0.5 = 2.
    const ParticleCurveKey& a = keys_[i - 1];
    const ParticleCurveKey& b = keys_[i];
    const float span = b.t - a.t;
    return span > 0.0f ? a.value + (b.value - a.value) * (t - a.t) / span : b.value;
}

// Straight segments peak at their ends, so checking the keys is enough.
float ParticleCurve::Largest() const {
    float largest = keys_.front().value;
    for (const ParticleCurveKey& k : keys_) largest = std::max(largest, k.value);
    return largest;
}

}  // namespace engine
