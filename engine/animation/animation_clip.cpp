/*
 * Builds up a clip by adding keyed tracks and events, and keeps its length in step with them. The
 * typed setters wrap their keys in a curve and pass it to one shared template, which replaces or
 * appends the track for that path. Length only grows, and events stay sorted by time as they are
 * inserted.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationClip::SetLength(float seconds) {
    // An infinite length could never be lowered again, as Extend only takes the larger value. For
    // the same reason a length of 2 on a clip with a key at 3 leaves 3.
    if (std::isfinite(seconds)) Extend(seconds);
}

template <typename T>
AnimationClip& AnimationClip::Set(std::vector<Track<T>>& tracks, std::string path,
                                  KeyframeCurve<T> curve) {
    // Must come before the curve is moved away. Replacing a 3 second curve with a 1 second one
    // still leaves the length at 3.
    Extend(curve.duration());
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [&](const Track<T>& t) { return t.path == path; });
    if (it != tracks.end()) {
        it->curve = std::move(curve);
    } else {
        tracks.push_back({std::move(path), std::move(curve)});
    }
    return *this;
}

AnimationClip& AnimationClip::SetLocalPosition(std::string path, std::vector<Keyframe<Vec2>> keys,
                                               Interpolation interpolation) {
    return Set(positions_, std::move(path), KeyframeCurve<Vec2>(std::move(keys), interpolation));
}

AnimationClip& AnimationClip::SetLocalRotation(std::string path, std::vector<Keyframe<float>> keys,
                                               Interpolation interpolation) {
    return Set(rotations_, std::move(path), KeyframeCurve<float>(std::move(keys), interpolation));
}

AnimationClip& AnimationClip::SetLocalScale(std::string path, std::vector<Keyframe<Vec2>> keys,
                                            Interpolation interpolation) {
    return Set(scales_, std::move(path), KeyframeCurve<Vec2>(std::move(keys), interpolation));
}

AnimationClip& AnimationClip::SetColor(std::string path, std::vector<Keyframe<Color>> keys,
                                       Interpolation interpolation) {
    return Set(colors_, std::move(path), KeyframeCurve<Color>(std::move(keys), interpolation));
}

AnimationClip& AnimationClip::SetSprite(std::string path, std::vector<Keyframe<Sprite>> keys) {
    // Pictures can't be blended, so the curve is always Constant.
    return Set(sprites_, std::move(path),
               KeyframeCurve<Sprite>(std::move(keys), Interpolation::Constant));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string method) {
    // A NaN would break the ordering that the search below relies on.
    if (!std::isfinite(time)) return *this;
    time = std::max(0.0f, time);
    Extend(time);
    // After every event at or before this time: equal times keep the order of adding.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, {time, std::move(method)});
    return *this;
}

}  // namespace engine
