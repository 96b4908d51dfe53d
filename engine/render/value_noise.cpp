/*
 * Makes smooth pseudo-random values by hashing integer lattice points and blending the four around
 * a position, then sums octaves of the result. Sample and Fractal compute one point at a time.
 * ValueNoiseRows serves evenly spaced points instead: it works out cells and x fades once, then
 * keeps two hashed lattice rows per octave between calls. Both paths rely on the same hash, fade
 * and octave shifts, so a change to the blending in one has to be made in the other.
 */
#include "engine/render/value_noise.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Far-off coordinates would overflow the lattice index; the pattern repeats beyond this anyway.
constexpr float kCoordinateLimit = 1.0e7f;

// Each step can be undone in 32 bits, because the shifts are xored in and the multipliers are odd,
// so different inputs never give the same output.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The slope and curvature are zero at 0 and 1, so neighbouring cells meet without a visible
// crease. Fade(0.5) is 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// NaN would pass through a clamp, and casting it to an integer is undefined, so non-finite input
// becomes 0.
float Sanitize(float v) {
    return std::isfinite(v) ? std::clamp(v, -kCoordinateLimit, kCoordinateLimit) : 0.0f;
}

// Each octave is shifted so their lattices do not line up into visible seams.
float OctaveShift(int octave) {
    return static_cast<float>(octave) * 17.31f;
}

}  // namespace

// The row part of the hash is separate so that one result serves every column of a lattice row.
uint32_t ValueNoise::RowHash(int64_t iy) const {
    return Mix(Mix(seed_ * 0x9e3779b9u + 0x632be5abu) ^ static_cast<uint32_t>(iy) * 0xc2b2ae35u);
}

float ValueNoise::Lattice(uint32_t rowHash, int64_t ix) {
    const uint32_t h = Mix(rowHash ^ static_cast<uint32_t>(ix) * 0x85ebca6bu);
    // The upper 24 bits fit a float exactly, and the scale maps 0..16777215 onto 0..1 with both
    // ends included.
    return static_cast<float>(h >> 8) * (1.0f / 16777215.0f);
}

float ValueNoise::Sample(float x, float y) const {
    x = Sanitize(x);
    y = Sanitize(y);
    // Floor, unlike truncation, stays consistent below zero: -0.25 lies in cell -1 at offset 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    const float tx = Fade(x - fx), ty = Fade(y - fy);
    const uint32_t row0 = RowHash(iy), row1 = RowHash(iy + 1);
    const float a = Lattice(row0, ix), b = Lattice(row0, ix + 1);
    const float c = Lattice(row1, ix), d = Lattice(row1, ix + 1);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float ValueNoise::Fractal(float x, float y, int octaves, float lacunarity, float gain) const {
    octaves = std::clamp(octaves, 1, 12);
    float sum = 0.0f, weight = 1.0f, total = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        const float shift = OctaveShift(i);
        sum += weight * Sample(x * frequency + shift, y * frequency - shift);
        total += weight;
        weight *= gain;
        frequency *= lacunarity;
    }
    // Dividing by the summed weights keeps the result in 0..1 for a non-negative gain; three
    // octaves at gain 0.5 sum to 1.75. A negative gain can bring the total to zero or below.
    return total > 0.0f ? sum / total : 0.0f;
}

// The row helper lives for this one call, so its cached lattice rows are lost afterwards. Callers
// filling many rows over the same x range gain more by keeping a ValueNoiseRows.
void ValueNoise::FractalRow(float x, float y, float step, int count, float* out, int octaves,
                            float lacunarity, float gain) const {
    if (count <= 0 || !out) return;
    ValueNoiseRows rows(*this, x, step, count, octaves, lacunarity, gain);
    const float* values = rows.Row(y);
    std::copy(values, values + count, out);
}

ValueNoiseRows::ValueNoiseRows(const ValueNoise& noise, float x, float step, int count, int octaves,
                               float lacunarity, float gain)
    : noise_(noise), x_(x), step_(step), count_(std::max(0, count)) {
    octaves = std::clamp(octaves, 1, 12);
    out_.assign(static_cast<size_t>(count_), 0.0f);
    float weight = 1.0f, frequency = 1.0f;
    const bool finite =
        std::isfinite(x) && std::isfinite(step) && std::isfinite(lacunarity) && std::isfinite(gain);
    for (int o = 0; o < octaves; ++o) {
        Octave oct;
        oct.frequency = frequency;
        oct.shift = OctaveShift(o);
        oct.weight = weight;
        const double start = double(x) * frequency + oct.shift;
        const double delta = double(step) * frequency;
        const double end = start + delta * std::max(0, count_ - 1);
        // Cell indices count up from the first point's cell, so a negative step cannot use the
        // tables, and a step of one cell or more would hash columns it skips. The negated
        // comparisons also catch NaN. Such octaves go through Sample for each point.
        oct.direct = !finite || !(std::fabs(start) < kCoordinateLimit) ||
                     !(std::fabs(end) < kCoordinateLimit) || delta < 0.0 || delta >= 1.0;
        if (!oct.direct && count_ > 0) {
            oct.firstCell = static_cast<int64_t>(std::floor(start));
            oct.cell.resize(static_cast<size_t>(count_));
            oct.fade.resize(static_cast<size_t>(count_));
            int lastCell = 0;
            for (int i = 0; i < count_; ++i) {
                // Multiplying by i instead of adding delta repeatedly keeps rounding errors from
                // building up along the row.
                const double p = start + delta * i;
                const auto c = static_cast<int64_t>(std::floor(p));
                oct.cell[size_t(i)] = static_cast<int>(c - oct.firstCell);
                oct.fade[size_t(i)] =
                    Fade(std::clamp(static_cast<float>(p - static_cast<double>(c)), 0.0f, 1.0f));
                lastCell = std::max(lastCell, oct.cell[size_t(i)]);
            }
            // The last cell also needs its right neighbour. Starting at 0.5 with step 0.25, four
            // points lie in cells 0, 0, 1, 1, so three lattice values are needed.
            oct.top.resize(static_cast<size_t>(lastCell) + 2);
            oct.bottom.resize(oct.top.size());
        }
        totalWeight_ += weight;
        octaves_.push_back(std::move(oct));
        weight *= gain;
        frequency *= lacunarity;
    }
}

void ValueNoiseRows::Fill(std::vector<float>& values, uint32_t rowHash, int64_t firstCell) const {
    for (size_t c = 0; c < values.size(); ++c)
        values[c] = ValueNoise::Lattice(rowHash, firstCell + static_cast<int64_t>(c));
}

// Returns a buffer owned by this object, which the next call overwrites. Going through y in small
// increasing steps is cheapest, since the lattice rows are then mostly reused.
const float* ValueNoiseRows::Row(float y) {
    std::fill(out_.begin(), out_.end(), 0.0f);
    for (Octave& oct : octaves_) {
        const float py = std::isfinite(y) ? y * oct.frequency - oct.shift : 0.0f;
        if (oct.direct) {
            for (int i = 0; i < count_; ++i)
                out_[size_t(i)] +=
                    oct.weight * noise_.Sample((x_ + step_ * i) * oct.frequency + oct.shift, py);
            continue;
        }
        const float sy = Sanitize(py);
        const float fy = std::floor(sy);
        const auto iy = static_cast<int64_t>(fy);
        const float ty = Fade(sy - fy);
        // Output rows within one lattice row hash nothing new: at frequency 1 and no shift, y 2.1
        // and 2.9 share rows 2 and 3.
        if (iy != oct.latticeRow) {
            // Moving down one lattice row reuses the old lower row as the new upper one.
            if (oct.latticeRow != INT64_MIN && iy == oct.latticeRow + 1) {
                std::swap(oct.top, oct.bottom);
            } else {
                Fill(oct.top, noise_.RowHash(iy), oct.firstCell);
            }
            // After a swap this buffer holds the outdated upper row, so it is filled again in both
            // cases.
            Fill(oct.bottom, noise_.RowHash(iy + 1), oct.firstCell);
            oct.latticeRow = iy;
        }
        const float* top = oct.top.data();
        const float* bottom = oct.bottom.data();
        for (int i = 0; i < count_; ++i) {
            const int c = oct.cell[size_t(i)];
            const float tx = oct.fade[size_t(i)];
            const float t = top[c] + (top[c + 1] - top[c]) * tx;
            const float b = bottom[c] + (bottom[c + 1] - bottom[c]) * tx;
            out_[size_t(i)] += oct.weight * (t + (b - t) * ty);
        }
    }
    if (totalWeight_ > 0.0f) {
        const float inv = 1.0f / totalWeight_;
        for (float& v : out_) v *= inv;
    }
    return out_.data();
}

}  // namespace engine
