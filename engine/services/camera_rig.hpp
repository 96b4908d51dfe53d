#pragma once
// The camera rig: frames the main camera on weighted targets and shakes it. Each target pulls
// the camera's x by its horizontal weight and its y by its vertical weight; weights fade in and
// out over a blend time. With no target the camera rests where the scene put it. Shakes run on
// real time, so they still show during slow motion.
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/service.hpp"

namespace engine {

class Camera;
class GameObject;

struct ShakePreset {
    Vec2 strength{0.25f, 0.25f};  // largest offset in world units, per axis
    float duration = 0.3f;        // real seconds
    float frequency = 25.0f;      // wobbles per second
};

class CameraRig : public Service {
public:
    // Smoothing time of the follow, in real seconds (0 = snap).
    float smoothTime = 0.25f;
    // The first preset is the impact shake the game plays on hits and clashes.
    std::vector<ShakePreset> shakePresets{{{0.22f, 0.18f}, 0.3f, 26.0f},
                                          {{0.5f, 0.4f}, 0.6f, 18.0f}};

    void AddCameraTarget(GameObject& target, float horizontalWeight = 1.0f,
                         float verticalWeight = 1.0f, float blendSeconds = 0.0f, Vec2 offset = {});
    // Fades the target out over blendSeconds, then forgets it.
    void RemoveCameraTarget(const GameObject& target, float blendSeconds = 0.0f);
    void RemoveAllCameraTargets();
    bool HasTarget(const GameObject& target) const;
    size_t targetCount() const;

    void Shake(int presetIndex = 0);
    void StopShaking() { shakes_.clear(); }
    bool isShaking() const { return !shakes_.empty(); }

    // Raised once the rig has placed the camera for the frame, so what follows the screen's
    // edges reads this frame's view rather than the last one.
    Event<> cameraPlaced;

    // Where the rig wants the camera this frame, before shaking.
    Vec2 framedPosition() const { return framed_; }

    // Keeps the view inside the box (the scene's backdrop) however far the targets fly; an axis
    // on which the view is larger than the box is centred on it. Forgotten with the scene.
    void SetBounds(Vec2 min, Vec2 max);
    void ClearBounds() { bounded_ = false; }
    bool hasBounds() const { return bounded_; }

    void LateUpdate(Host& host) override;
    void SceneUnloaded(Host& host) override;

private:
    struct Target {
        Handle<GameObject> object;
        float horizontal;
        float vertical;
        Vec2 offset;
        float influence;     // 0..1, the blend in or out
        float blendSeconds;  // of the current blend
        bool leaving;
    };
    struct ActiveShake {
        ShakePreset preset;
        float elapsed;
        float phase;
    };
    Vec2 Goal(Vec2 rest) const;
    Vec2 Bounded(Vec2 centre, const Camera& camera) const;

    std::vector<Target> targets_;
    std::vector<ActiveShake> shakes_;
    Handle<Camera> camera_;
    Vec2 rest_{};  // where the camera stood before the rig moved it
    Vec2 framed_{};
    Vec2 velocity_{};
    bool bounded_ = false;
    Vec2 boundsMin_{};
    Vec2 boundsMax_{};
};

}  // namespace engine
