#pragma once
// One animation: keyed local positions, rotations (degrees, blended as keyed, so 0 to 720 spins
// twice), scales, colours and sprites of parts named by their path below the animated object
// ("Body/Arm Front/Hand"; "" is the object itself), and events that send a method name to the
// object's components at given times. Clips hold no state of a run: many animators share one.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/keyframe_curve.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class AnimationClip {
public:
    struct Event {
        float time = 0.0f;
        std::string method;  // sent with GameObject::SendMessage
    };
    template <typename T>
    struct Track {
        std::string path;
        KeyframeCurve<T> curve;
    };

    explicit AnimationClip(std::string name = {}, bool loop = false)
        : name_(std::move(name)), loop_(loop) {}

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // One pass: the latest key or event, or longer if set so (a pause before a loop restarts).
    float length() const { return length_; }
    void SetLength(float seconds);

    // Setting a property of a path again replaces its keys.
    AnimationClip& SetLocalPosition(std::string path, std::vector<Keyframe<Vec2>> keys,
                                    Interpolation interpolation = Interpolation::Linear);
    AnimationClip& SetLocalRotation(std::string path, std::vector<Keyframe<float>> keys,
                                    Interpolation interpolation = Interpolation::Linear);
    AnimationClip& SetLocalScale(std::string path, std::vector<Keyframe<Vec2>> keys,
                                 Interpolation interpolation = Interpolation::Linear);
    // Colour and sprite of the part's SpriteRenderer; sprites switch at their keys.
    AnimationClip& SetColor(std::string path, std::vector<Keyframe<Color>> keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& SetSprite(std::string path, std::vector<Keyframe<Sprite>> keys);
    // Events at the same time are sent in the order they were added. A time that is not finite
    // is ignored; a negative one counts as zero.
    AnimationClip& AddEvent(float time, std::string method);

    const std::vector<Track<Vec2>>& localPositions() const { return positions_; }
    const std::vector<Track<float>>& localRotations() const { return rotations_; }
    const std::vector<Track<Vec2>>& localScales() const { return scales_; }
    const std::vector<Track<Color>>& colors() const { return colors_; }
    const std::vector<Track<Sprite>>& sprites() const { return sprites_; }
    const std::vector<Event>& events() const { return events_; }  // by time

private:
    template <typename T>
    AnimationClip& Set(std::vector<Track<T>>& tracks, std::string path, KeyframeCurve<T> curve);
    void Extend(float time) { length_ = std::max(length_, time); }

    std::string name_;
    bool loop_ = false;
    float length_ = 0.0f;
    std::vector<Track<Vec2>> positions_;
    std::vector<Track<float>> rotations_;
    std::vector<Track<Vec2>> scales_;
    std::vector<Track<Color>> colors_;
    std::vector<Track<Sprite>> sprites_;
    std::vector<Event> events_;
};

}  // namespace engine
