#pragma once
// The camera rig: frames the main camera on weighted targets and shakes it. Each target pulls
// the camera's x by its horizontal weight and its y by its vertical weight; weights fade in and
// out over a blend time. The zoom keeps every target (its drawn box, or its point) in view,
// clear of the screen's bands a HUD covers, and as close as that allows; both the follow and the
// zoom are critically damped. With no target the camera rests where and as large as the scene
// put it. Shakes run on real time, so they still show during slow motion.
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/service.hpp"

namespace engine {

class Camera;
class GameObject;

// Fractions of the screen (0..1 of its width or height) along each edge that the framing keeps
// the targets out of: the bands the game's controls cover.
struct ViewInsets {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    bool operator==(const ViewInsets&) const = default;
};

struct ShakePreset {
    Vec2 strength{0.25f, 0.25f};  // largest offset in world units, per axis
    float duration = 0.3f;        // real seconds
    float frequency = 25.0f;      // wobbles per second
};

class CameraRig : public Service {
public:
    // Smoothing time of the follow and of the zoom, in real seconds (0 = snap).
    float smoothTime = 0.25f;
    float zoomSmoothTime = 0.35f;
    // The closest the zoom comes (half the view's height in world units), and the free space kept
    // around the targets' box in world units.
    float minOrthographicSize = 1.5f;
    float framingMargin = 0.3f;
    // Where the targets' weighted mean sits up the free part of the view (0 its bottom, 1 its
    // top) when the box leaves room.
    float framedHeight = 0.5f;
    // Off, the view rests where and as large as the scene put it, targets or not (a screen played
    // over the whole arena); shakes still play.
    bool zoomsToTargets = true;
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

    // Where and how large the rig wants the view this frame, before shaking.
    Vec2 framedPosition() const { return framed_; }
    float framedSize() const { return size_; }

    // The bands the targets are kept out of; cleared with the scene.
    void SetViewInsets(ViewInsets insets);
    const ViewInsets& viewInsets() const { return insets_; }

    // A screen point (pixels, origin bottom left) through the view the scene gave the camera,
    // before any framing moved or zoomed it: what stays put while the view follows the targets.
    Vec2 RestScreenToWorldPoint(const Camera& camera, Vec2 screen) const;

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
    struct Box {
        Vec2 lo{1e30f, 1e30f};
        Vec2 hi{-1e30f, -1e30f};
        bool framesX() const { return lo.x <= hi.x; }
        bool framesY() const { return lo.y <= hi.y; }
    };
    Vec2 Goal(Vec2 rest) const;
    Box TargetsBox(Vec2 goal) const;
    float SizeToFrame(const Box& box, float aspect, float margin) const;
    float SizeGoal(const Box& box, float aspect) const;
    float LargestSize(float aspect) const;
    Vec2 PlaceBox(const Box& box, Vec2 centre, float size, float aspect, float margin,
                  bool clampOnly) const;
    Vec2 Bounded(Vec2 centre, float size, float aspect) const;

    std::vector<Target> targets_;
    std::vector<ActiveShake> shakes_;
    Handle<Camera> camera_;
    Vec2 rest_{};         // where the camera stood before the rig moved it
    float restSize_ = 0;  // and how large its view was
    Vec2 framed_{};
    Vec2 velocity_{};
    float size_ = 0;
    float sizeVelocity_ = 0;
    ViewInsets insets_{};       // as the game set them
    ViewInsets shownInsets_{};  // eased towards them
    ViewInsets insetsVelocity_{};
    bool bounded_ = false;
    Vec2 boundsMin_{};
    Vec2 boundsMax_{};
};

}  // namespace engine
