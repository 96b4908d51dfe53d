#include "game/props/scale_by_velocity.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace Brawlmere {

namespace {
// A critically damped approach to target, as a spring with the given smoothing time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}
}  // namespace

void ScaleByVelocity::Awake() {
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody2D>();
}

void ScaleByVelocity::Start() {
    startScale = transform().localScale();
}

void ScaleByVelocity::Update() {
    if (!rigidbody) return;
    const float speed = rigidbody->velocity().Length();
    auto& t = transform();
    if (speed < 1e-4f) {
        const float dt = host().time.deltaTime;
        const engine::Vec2 s = t.localScale();
        t.SetLocalScale(
            {SmoothDamp(s.x, startScale.x, restorationVelocity.x, restorationSpeed * dt, dt),
             SmoothDamp(s.y, startScale.y, restorationVelocity.y, restorationSpeed * dt, dt)});
        return;
    }
    const float e = speed * strength + bias;
    const float d = e != 0.0f ? startScale.Length() / e : 0.0f;
    t.SetLocalScale(axis == Axis::Y ? engine::Vec2{d, e} : engine::Vec2{e, d});
}

}  // namespace Brawlmere
