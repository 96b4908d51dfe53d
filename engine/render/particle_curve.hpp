#pragma once
// A value along a particle's life (0 at birth, 1 at death): keys joined by straight lines, held
// flat before the first and after the last. Colours along a life use Gradient (paint.hpp).
#include <initializer_list>
#include <vector>

namespace engine {

struct ParticleCurveKey {
    float t;
    float value;
};

class ParticleCurve {
public:
    ParticleCurve(float constant = 1.0f) : keys_{{0.0f, constant}} {}  // NOLINT: a constant
    ParticleCurve(float from, float to) : keys_{{0.0f, from}, {1.0f, to}} {}
    ParticleCurve(std::initializer_list<ParticleCurveKey> keys);

    const std::vector<ParticleCurveKey>& keys() const { return keys_; }
    float Evaluate(float t) const;
    // The largest value anywhere on the curve (for bounds).
    float Largest() const;

private:
    std::vector<ParticleCurveKey> keys_;
};

}  // namespace engine
