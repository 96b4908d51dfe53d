#pragma once
// Emitters for the particle tests: built inside an activation batch, so they wake (and play on
// awake) with their settings in place, as a template loads.
#include <functional>
#include <string>

#include "engine/core/host.hpp"
#include "engine/render/particle_system.hpp"

namespace particle_test {

constexpr double kFrame = 1.0 / 60.0;

// A still emitter: no stream, no gravity, long-lived particles, unless `setup` says otherwise.
inline engine::ParticleSystem& Emitter(engine::Host& host,
                                       const std::function<void(engine::ParticleSystem&)>& setup,
                                       engine::Vec2 at = {}, const std::string& name = "effect") {
    engine::Host::ActivationBatch batch(host);
    auto& object = host.CreateObject(name);
    object.transform().SetPosition(at);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.rateOverTime = 0.0f;
    system.startLifetime = 100.0f;
    system.startSpeed = 0.0f;
    system.duration = 100.0f;
    setup(system);
    return system;
}

inline void Advance(engine::Host& host, double seconds, double frame = kFrame) {
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) host.Frame(frame);
}

}  // namespace particle_test
