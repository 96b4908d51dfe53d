#pragma once
// Smooth 2D value noise from a seed: the same seed gives the same texture on every run and
// platform. One lattice cell per unit; Fractal sums octaves for grain with detail.
#include <cstdint>
#include <vector>

namespace engine {

class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed = 1) : seed_(seed) {}

    uint32_t seed() const { return seed_; }
    // 0..1, continuous, smooth between lattice points.
    float Sample(float x, float y) const;
    // 0..1: octaves of Sample, each `lacunarity` times finer and `gain` times weaker.
    float Fractal(float x, float y, int octaves = 4, float lacunarity = 2.0f,
                  float gain = 0.5f) const;
    // Fractal at (x + i * step, y) for i in 0..count-1 into out.
    void FractalRow(float x, float y, float step, int count, float* out, int octaves = 4,
                    float lacunarity = 2.0f, float gain = 0.5f) const;

private:
    friend class ValueNoiseRows;
    uint32_t RowHash(int64_t iy) const;
    static float Lattice(uint32_t rowHash, int64_t ix);
    uint32_t seed_;
};

// Fractal noise over the same run of x for one row after another (filling an image): lattice
// values and horizontal weights are worked out once and shared by all rows.
class ValueNoiseRows {
public:
    ValueNoiseRows(const ValueNoise& noise, float x, float step, int count, int octaves = 4,
                   float lacunarity = 2.0f, float gain = 0.5f);
    // Values for row y, valid until the next call.
    const float* Row(float y);

private:
    struct Octave {
        float frequency = 1.0f;
        float shift = 0.0f;
        float weight = 1.0f;
        bool direct = false;  // unusual spacing: sample each point
        int64_t firstCell = 0;
        std::vector<int> cell;    // per point, relative to firstCell
        std::vector<float> fade;  // per point
        int64_t latticeRow = INT64_MIN;
        std::vector<float> top, bottom;  // lattice values of rows latticeRow and latticeRow + 1
    };
    void Fill(std::vector<float>& values, uint32_t rowHash, int64_t firstCell) const;
    const ValueNoise& noise_;
    float x_;
    float step_;
    int count_;
    float totalWeight_ = 0.0f;
    std::vector<Octave> octaves_;
    std::vector<float> out_;
};

}  // namespace engine
