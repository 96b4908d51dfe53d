/*
 * Steers the main camera once per frame from a list of weighted targets and a list of running
 * shakes. LateUpdate advances the blends, drops finished targets, asks Goal for the weighted
 * position, follows it smoothly, adds the shakes and clamps the result with Bounded. The smoothed
 * position is kept apart from the shaken and clamped one, so neither effect feeds back into the
 * follow. Adding, removing and shaking only edit the lists; the camera moves at the next
 * LateUpdate.
 */
#include "engine/services/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"

namespace engine {

void CameraRig::AddCameraTarget(GameObject& target, float horizontalWeight, float verticalWeight,
                                float blendSeconds, Vec2 offset) {
    // An object has at most one entry. Adding it again replaces the weights and offset but keeps
    // the influence reached so far, and cancels a fade-out: re-added at 0.4 with a blend of 0.5 s,
    // it is back at full pull after 0.3 s.
    for (Target& t : targets_) {
        if (t.object.get() == &target) {
            t = {&target,     horizontalWeight, verticalWeight, offset,
                 t.influence, blendSeconds,     false};
            if (blendSeconds <= 0.0f) t.influence = 1.0f;
            return;
        }
    }
    targets_.push_back({&target, horizontalWeight, verticalWeight, offset,
                        blendSeconds > 0.0f ? 0.0f : 1.0f, blendSeconds, false});
}

void CameraRig::RemoveCameraTarget(const GameObject& target, float blendSeconds) {
    for (auto it = targets_.begin(); it != targets_.end(); ++it) {
        if (it->object.get() != &target) continue;
        if (blendSeconds <= 0.0f) {
            targets_.erase(it);
        } else {
            // The entry stays and keeps pulling until LateUpdate has faded it to 0. The fade
            // starts from the current influence, so from 0.6 a blend of 2 s ends after 1.2 s.
            it->leaving = true;
            it->blendSeconds = blendSeconds;
        }
        return;
    }
}

void CameraRig::RemoveAllCameraTargets() {
    targets_.clear();
}

// A target that is fading out no longer counts, though it still pulls on the camera.
bool CameraRig::HasTarget(const GameObject& target) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return t.object.get() == &target && !t.leaving; });
}

size_t CameraRig::targetCount() const {
    return static_cast<size_t>(std::count_if(
        targets_.begin(), targets_.end(), [](const Target& t) { return t.object && !t.leaving; }));
}

void CameraRig::Shake(int presetIndex) {
    if (presetIndex < 0 || static_cast<size_t>(presetIndex) >= shakePresets.size()) return;
    // The preset is copied, so later edits to shakePresets leave running shakes alone. The phase
    // depends on how many are running, which keeps shakes started together from moving in step.
    shakes_.push_back({shakePresets[static_cast<size_t>(presetIndex)], 0.0f,
                       static_cast<float>(shakes_.size()) * 1.7f});
}

Vec2 CameraRig::Goal(Vec2 rest) const {
    // Each axis is the weighted mean of the targets on it; an axis nobody pulls stays at rest.
    float wx = 0, wy = 0, sx = 0, sy = 0;
    for (const Target& t : targets_) {
        if (!t.object) continue;
        const Vec2 p = t.object->transform().position() + t.offset;
        const float h = t.horizontal * t.influence, v = t.vertical * t.influence;
        sx += p.x * h;
        wx += h;
        sy += p.y * v;
        wy += v;
    }
    // Targets blending in or out share the pull with the rest position.
    const float restX = std::max(0.0f, 1.0f - wx), restY = std::max(0.0f, 1.0f - wy);
    // Weights adding up to less than 1 leave the remainder to the rest position: one target at x =
    // 8 with weight 0.25 and rest at 0 gives 2. From 1 upwards rest has no say, so targets at 0
    // and 10 with weight 1 each give 5.
    return {(sx + rest.x * restX) / std::max(wx + restX, 1e-6f),
            (sy + rest.y * restY) / std::max(wy + restY, 1e-6f)};
}

void CameraRig::SetBounds(Vec2 min, Vec2 max) {
    bounded_ = true;
    boundsMin_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
    boundsMax_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
}

Vec2 CameraRig::Bounded(Vec2 centre, const Camera& camera) const {
    if (!bounded_) return centre;
    const Vec2 half{camera.orthographicSize * camera.aspect(), camera.orthographicSize};
    auto axis = [](float c, float half, float lo, float hi) {
        // Besides centring, this keeps the clamp's limits in order, which std::clamp requires.
        // With a half width of 8, a box from 0 to 20 allows centres from 8 to 12, while a box from
        // 0 to 10 gives 5.
        if (hi - lo <= 2.0f * half) return (lo + hi) * 0.5f;
        return std::clamp(c, lo + half, hi - half);
    };
    return {axis(centre.x, half.x, boundsMin_.x, boundsMax_.x),
            axis(centre.y, half.y, boundsMin_.y, boundsMax_.y)};
}

void CameraRig::LateUpdate(Host& host) {
    Camera* camera = Camera::main(host);
    if (!camera) return;
    Transform& t = camera->transform();
    // A newly seen camera supplies the rest position before the rig first moves it, and the follow
    // starts there with no leftover speed.
    if (camera_.get() != camera) {
        camera_ = camera;
        rest_ = t.position();
        framed_ = rest_;
        velocity_ = {};
    }
    const float dt = host.time.unscaledDeltaTime;

    // Blends, and targets that are gone or have faded out.
    for (Target& target : targets_) {
        if (target.blendSeconds <= 0.0f) {
            target.influence = target.leaving ? 0.0f : 1.0f;
        } else {
            const float step = dt / target.blendSeconds;
            target.influence =
                std::clamp(target.influence + (target.leaving ? -step : step), 0.0f, 1.0f);
        }
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const Target& x) {
                                      return !x.object || (x.leaving && x.influence <= 0.0f);
                                  }),
                   targets_.end());

    // A critically damped follow: smooth, no overshoot.
    const Vec2 goal = Goal(rest_);
    if (smoothTime <= 0.0f) {
        framed_ = goal;
        // Dropping the speed keeps an old motion from resuming if smoothing is turned on again.
        velocity_ = {};
    } else if (dt > 0.0f) {
        framed_ = {SmoothDamp(framed_.x, goal.x, velocity_.x, smoothTime, dt),
                   SmoothDamp(framed_.y, goal.y, velocity_.y, smoothTime, dt)};
    }

    Vec2 shake{};
    for (ActiveShake& s : shakes_) {
        s.elapsed += dt;
        // Falls from 1 to 0 over the shake and is squared below, so halfway through a quarter of
        // the strength remains. The wave factors add up to 1, which keeps one shake within its
        // strength.
        const float left =
            1.0f - std::clamp(s.elapsed / std::max(s.preset.duration, 1e-4f), 0.0f, 1.0f);
        const float w = 2.0f * kPi * s.preset.frequency * s.elapsed + s.phase;
        // Two incommensurate waves per axis read as a tremble rather than a wobble.
        shake.x += s.preset.strength.x * left * left *
                   (0.7f * std::sin(w) + 0.3f * std::sin(w * 2.31f + 1.0f));
        shake.y += s.preset.strength.y * left * left *
                   (0.7f * std::cos(w * 1.13f) + 0.3f * std::sin(w * 1.87f + 2.0f));
    }
    shakes_.erase(
        std::remove_if(shakes_.begin(), shakes_.end(),
                       [](const ActiveShake& s) { return s.elapsed >= s.preset.duration; }),
        shakes_.end());
    // The follow keeps its own pace; only what is shown is held inside the box, shake included,
    // so a fighter flung high never shows the world past the backdrop.
    t.SetPosition(Bounded(framed_ + shake, *camera));
    cameraPlaced.Raise();
}

void CameraRig::SceneUnloaded(Host&) {
    targets_.clear();
    bounded_ = false;
    shakes_.clear();
    // Forgetting the camera makes the next LateUpdate take a fresh rest position, even from the
    // same camera.
    camera_.reset();
}

}  // namespace engine
