#pragma once
// Game time follows timeScale; real time does not. With a fixed frame time, real time advances by
// exactly that much each frame, so runs are reproducible.
#include <cstdint>

namespace engine {

struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest game-time step one frame may take
    // One frame runs at most maximumDeltaTime / fixedDeltaTime fixed steps, never more than this.
    static constexpr int kMostFixedSteps = 1000;

    // Set by the host each frame (inside fixed steps, deltaTime is fixedDeltaTime).
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;                  // game seconds since start
    double unscaledTime = 0.0;          // real seconds since start, frame-stepped
    double realtimeSinceStartup = 0.0;  // same clock as unscaledTime
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
