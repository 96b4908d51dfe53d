#pragma once
// A state-variable filter (the trapezoidal form): low, band and high pass at once, stable while
// its cutoff sweeps every sample.
#include <algorithm>
#include <cmath>

namespace engine::synth {

class StateVariableFilter {
public:
    struct Out {
        float low, band, high;
    };

    // `resonance` is Q: 0.5 gentle, 0.707 flat, higher rings.
    void Set(double cutoffHz, double resonance, double sampleRate) {
        const double nyquistSafe = std::clamp(cutoffHz, 10.0, sampleRate * 0.49);
        g_ = std::tan(M_PI * nyquistSafe / sampleRate);
        k_ = 1.0 / std::max(0.05, resonance);
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }

    Out Process(float input) {
        const double v3 = input - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        const double high = input - k_ * v1 - v2;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
    }

    void Reset() { ic1_ = ic2_ = 0.0; }

private:
    double g_ = 0.0, k_ = 1.414, a1_ = 1.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace engine::synth
