#pragma once
// A sine by table lookup for synthesis loops, where std::sin would dominate the cost.
namespace engine::synth {

// sin(2π · cycles), accurate to about 1e-5.
float SineCycles(double cycles);

}  // namespace engine::synth
