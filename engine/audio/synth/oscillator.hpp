#pragma once
// A band-limited oscillator (polyBLEP edges, so saws and squares do not alias into hiss).
#include <cmath>

#include "engine/audio/synth/sine_table.hpp"

namespace engine::synth {

enum class Waveform { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    Oscillator() = default;
    explicit Oscillator(double phase) : phase_(phase - std::floor(phase)) {}

    // One sample at `frequency` Hz; `pulseWidth` shapes the square.
    float Next(Waveform shape, double frequency, double sampleRate, float pulseWidth = 0.5f) {
        const double step = std::fabs(frequency) / sampleRate;
        const double t = phase_;
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        switch (shape) {
            case Waveform::Sine:
                return SineCycles(t);
            case Waveform::Triangle:
                return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
            case Waveform::Saw:
                return static_cast<float>(2.0 * t - 1.0 - Blep(t, step));
            case Waveform::Square: {
                double v = t < pulseWidth ? 1.0 : -1.0;
                v += Blep(t, step);
                double shifted = t + (1.0 - pulseWidth);
                shifted -= std::floor(shifted);
                v -= Blep(shifted, step);
                return static_cast<float>(v);
            }
        }
        return 0.0f;
    }

    double phase() const { return phase_; }

private:
    // Smooths a unit step at phase 0 over one sample either side.
    static double Blep(double t, double dt) {
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            const double x = t / dt;
            return x + x - x * x - 1.0;
        }
        if (t > 1.0 - dt) {
            const double x = (t - 1.0) / dt;
            return x * x + x + x + 1.0;
        }
        return 0.0;
    }

    double phase_ = 0.0;
};

}  // namespace engine::synth
