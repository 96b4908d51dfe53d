/*
 * Sets the scale from the body's speed each frame, or eases it back to the scale captured in Start
 * once the body is all but still. Only the magnitude of the velocity counts, not its direction.
 */
#include "game/props/scale_by_velocity.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace Brawlmere {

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
        t.SetLocalScale({engine::SmoothDamp(s.x, startScale.x, restorationVelocity.x,
                                            restorationSpeed * dt, dt),
                         engine::SmoothDamp(s.y, startScale.y, restorationVelocity.y,
                                            restorationSpeed * dt, dt)});
        return;
    }
    const float e = speed * strength + bias;
    // The product of e and d stays startScale.Length(): for a start scale of {1, 1} and e = 2, d
    // is about 0.71. A zero e gives 0 instead of a division by zero.
    const float d = e != 0.0f ? startScale.Length() / e : 0.0f;
    t.SetLocalScale(axis == Axis::Y ? engine::Vec2{d, e} : engine::Vec2{e, d});
}

}  // namespace Brawlmere
