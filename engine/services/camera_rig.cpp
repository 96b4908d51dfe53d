#include "engine/services/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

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

void CameraRig::SetViewInsets(ViewInsets insets) {
    auto fraction = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 0.45f) : 0.0f; };
    insets_ = {fraction(insets.left), fraction(insets.right), fraction(insets.bottom),
               fraction(insets.top)};
}

Vec2 CameraRig::RestScreenToWorldPoint(const Camera& camera, Vec2 screen) const {
    const bool known = camera_.get() == &camera;
    const Vec2 centre = known ? rest_ : camera.transform().position();
    const float half = known ? restSize_ : camera.orthographicSize;
    const Screen& s = camera.host().screen;
    const float height = static_cast<float>(std::max(1, s.height));
    const float unitsPerPixel = 2.0f * std::max(half, 1e-4f) / height;
    return centre + Vec2{screen.x - 0.5f * static_cast<float>(std::max(1, s.width)),
                         screen.y - 0.5f * height} *
                        unitsPerPixel;
}

CameraRig::Box CameraRig::TargetsBox(Vec2 goal) const {
    // A target on its way out is no longer kept in view: a limb flying off does not drag the zoom
    // after it while its pull fades.
    Box box;
    for (const Target& t : targets_) {
        if (!t.object || t.leaving || t.influence <= 0.0f) continue;
        Rect r{t.object->transform().position().x, t.object->transform().position().y, 0, 0};
        if (const auto* renderer = t.object->GetComponent<Renderer>();
            renderer && renderer->isActiveAndEnabled()) {
            Rect drawn;
            if (renderer->GetWorldBounds(drawn)) r = drawn;
        }
        r.x += t.offset.x;
        r.y += t.offset.y;
        // Blending in, the box grows from the framed point out to the target.
        auto blend = [&](float v, float from) { return from + (v - from) * t.influence; };
        if (t.horizontal > 0.0f) {
            box.lo.x = std::min(box.lo.x, blend(r.x, goal.x));
            box.hi.x = std::max(box.hi.x, blend(r.x + r.width, goal.x));
        }
        if (t.vertical > 0.0f) {
            box.lo.y = std::min(box.lo.y, blend(r.y, goal.y));
            box.hi.y = std::max(box.hi.y, blend(r.y + r.height, goal.y));
        }
    }
    return box;
}

float CameraRig::LargestSize(float aspect) const {
    if (!bounded_) return 1e6f;
    return std::max(1e-3f, std::min(0.5f * (boundsMax_.y - boundsMin_.y),
                                    0.5f * (boundsMax_.x - boundsMin_.x) / aspect));
}

float CameraRig::SizeToFrame(const Box& box, float aspect, float margin) const {
    const float freeX = std::max(0.1f, 1.0f - shownInsets_.left - shownInsets_.right);
    const float freeY = std::max(0.1f, 1.0f - shownInsets_.bottom - shownInsets_.top);
    float need = 0.0f;
    if (box.framesX())
        need = std::max(need, (box.hi.x - box.lo.x + 2.0f * margin) / (2.0f * aspect * freeX));
    if (box.framesY())
        need = std::max(need, (box.hi.y - box.lo.y + 2.0f * margin) / (2.0f * freeY));
    return std::min(need, LargestSize(aspect));
}

float CameraRig::SizeGoal(const Box& box, float aspect) const {
    if (!box.framesX() && !box.framesY()) return restSize_;
    const float largest = LargestSize(aspect);
    return std::clamp(SizeToFrame(box, aspect, std::max(0.0f, framingMargin)),
                      std::min(minOrthographicSize, largest), largest);
}

Vec2 CameraRig::PlaceBox(const Box& box, Vec2 centre, float size, float aspect, float margin,
                         bool clampOnly) const {
    // The free part of the view must hold the box: the centre lies between the least and the
    // most that allow it; a box too large for it is centred on it.
    auto axis = [&](bool framed, float lo, float hi, float c, float half, float low, float high,
                    float at) {
        if (!framed) return c;
        const float least = hi + margin - half * (1.0f - 2.0f * high);
        const float most = lo - margin + half * (1.0f - 2.0f * low);
        if (least > most) return 0.5f * (least + most);
        // The weighted mean sits at its place in the free part, as far as that allows.
        const float freeAt = -half + 2.0f * half * (low + at * (1.0f - low - high));
        const float preferred = clampOnly ? c : c - freeAt;
        return std::clamp(preferred, least, most);
    };
    return {axis(box.framesX(), box.lo.x, box.hi.x, centre.x, size * aspect, shownInsets_.left,
                 shownInsets_.right, 0.5f),
            axis(box.framesY(), box.lo.y, box.hi.y, centre.y, size, shownInsets_.bottom,
                 shownInsets_.top, std::clamp(framedHeight, 0.0f, 1.0f))};
}

Vec2 CameraRig::Bounded(Vec2 centre, float size, float aspect) const {
    if (!bounded_) return centre;
    const Vec2 half{size * aspect, size};
    auto axis = [](float c, float half, float lo, float hi) {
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
    if (camera_.get() != camera) {
        camera_ = camera;
        rest_ = t.position();
        restSize_ = camera->orthographicSize;
        framed_ = rest_;
        velocity_ = {};
        size_ = restSize_;
        sizeVelocity_ = 0.0f;
        shownInsets_ = insets_;
        insetsVelocity_ = {};
    }
    const float dt = host.time.unscaledDeltaTime;
    const float aspect = camera->aspect();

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

    // The zoom eases in and the follow eases along, critically damped: smooth, no overshoot.
    // Whatever the easing lags behind, a target knocked fast never goes under the bands or out
    // of the window: the view widens and moves at once just as far as that needs, and the easing
    // goes on from there. The margin kept around the targets soaks up their flailing, so only a
    // real rush forces the view, and then with half the margin left.
    auto damp = [dt](float& value, float target, float& velocity, float time) {
        if (time <= 0.0f) {
            value = target;
            velocity = 0.0f;
        } else if (dt > 0.0f) {
            value = SmoothDamp(value, target, velocity, time, dt);
        }
    };
    // The bands change as controls show and hide: a control that appears takes its room at once,
    // so nothing is ever under it; room given back is taken up smoothly.
    auto band = [&](float& shown, float wanted, float& velocity) {
        damp(shown, wanted, velocity, wanted > shown ? 0.0f : zoomSmoothTime);
    };
    band(shownInsets_.left, insets_.left, insetsVelocity_.left);
    band(shownInsets_.right, insets_.right, insetsVelocity_.right);
    band(shownInsets_.bottom, insets_.bottom, insetsVelocity_.bottom);
    band(shownInsets_.top, insets_.top, insetsVelocity_.top);

    const Vec2 goal = zoomsToTargets ? Goal(rest_) : rest_;
    const Box box = zoomsToTargets ? TargetsBox(goal) : Box{};
    damp(size_, SizeGoal(box, aspect), sizeVelocity_, zoomSmoothTime);
    const float keptMargin = 0.5f * std::max(0.0f, framingMargin);
    if (const float need = SizeToFrame(box, aspect, keptMargin); need > size_) {
        size_ = need;
        sizeVelocity_ = 0.0f;
    }
    const Vec2 centre = PlaceBox(box, goal, size_, aspect, std::max(0.0f, framingMargin), false);
    damp(framed_.x, centre.x, velocity_.x, smoothTime);
    damp(framed_.y, centre.y, velocity_.y, smoothTime);
    const Vec2 kept = PlaceBox(box, framed_, size_, aspect, keptMargin, true);
    if (kept.x != framed_.x) velocity_.x = 0.0f;
    if (kept.y != framed_.y) velocity_.y = 0.0f;
    framed_ = kept;
    const float shown = size_;

    Vec2 shake{};
    for (ActiveShake& s : shakes_) {
        s.elapsed += dt;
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
    // A shake is as large on the screen however close the zoom is.
    if (restSize_ > 0.0f) shake = shake * (shown / restSize_);
    // Only what is shown is held inside the box, shake included, so a fighter flung high never
    // shows the world past the backdrop.
    camera->orthographicSize = shown;
    // What leaves a close view is still in the scene: it becomes invisible only once it leaves
    // the scene's own view too (a lobbed shot arcing over a close view keeps flying).
    const Vec2 restHalf{restSize_ * aspect, restSize_};
    camera->alsoSees =
        Rect{rest_.x - restHalf.x, rest_.y - restHalf.y, 2.0f * restHalf.x, 2.0f * restHalf.y};
    t.SetPosition(Bounded(framed_ + shake, shown, aspect));
    cameraPlaced.Raise();
}

void CameraRig::SceneUnloaded(Host&) {
    targets_.clear();
    bounded_ = false;
    insets_ = shownInsets_ = insetsVelocity_ = {};
    shakes_.clear();
    camera_.reset();
}

}  // namespace engine
