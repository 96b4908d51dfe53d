/*
 * Reads sine values from a table of one full cycle, built on first use, and interpolates linearly
 * between neighbouring entries.
 */
#include "engine/audio/synth/sine_table.hpp"

#include <array>
#include <cmath>

namespace engine::synth {

namespace {
constexpr int kSize = 4096;

// One entry more than kSize, so that interpolating from entry 4095 still has a right-hand
// neighbour.
const std::array<float, kSize + 1>& Table() {
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * M_PI * i / kSize));
        return t;
    }();
    return table;
}
}  // namespace

float SineCycles(double cycles) {
    const auto& table = Table();
    // floor also brings negative phases into the cycle: -0.25 becomes 0.75, which is entry 3072,
    // where the sine is -1.
    const double wrapped = cycles - std::floor(cycles);
    const double at = wrapped * kSize;
    const int i = static_cast<int>(at);
    const float f = static_cast<float>(at - i);
    const float a = table[static_cast<size_t>(i)];
    return a + (table[static_cast<size_t>(i) + 1] - a) * f;
}

}  // namespace engine::synth
