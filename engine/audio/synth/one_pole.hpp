#pragma once
// The simplest smoothing filter: a one-pole low pass (and its high-pass complement).
#include <cmath>

namespace engine::synth {

class OnePole {
public:
    void Set(double cutoffHz, double sampleRate) {
        coefficient_ = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * cutoffHz / sampleRate));
    }
    float Low(float input) {
        state_ += coefficient_ * (input - state_);
        return state_;
    }
    float High(float input) { return input - Low(input); }
    void Reset() { state_ = 0.0f; }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

}  // namespace engine::synth
