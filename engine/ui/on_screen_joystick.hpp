#pragma once
// A floating on-screen joystick: a press inside its area that lands on no other UI control makes
// the ring appear under the finger, the handle follows the finger but never leaves the ring, and
// a small dead zone around the centre reads as no push at all. The first child (the ring with
// the handle) is visible only while the joystick is in use, so others can tell by looking at it.
//
// The ring can be drawn a little away from the finger (`drawOffset`), so that it hides neither
// the finger's target nor what the finger steers (`avoidScreenPoint`); the push and the handle
// point it reports are still read from the press point.
//
// The joystick reads the host's pointer itself; its own graphics are no ray cast targets, so a
// game asking "is the pointer over UI" is not told yes by the joystick.
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class RectTransform;
class Transform;

class OnScreenJoystick : public Component {
public:
    // The ring's radius in canvas units, and the dead zone as a fraction of it.
    float radius = 90.0f;
    float deadZone = 0.15f;
    Handle<RectTransform> background;  // the ring, the area's first child
    Handle<RectTransform> handle;      // the knob, a child of the ring
    // Where the ring is drawn from the press point, in canvas units; zero draws it under the
    // finger. x is a distance to one side: the side away from `avoidScreenPoint` (the right one
    // when there is none); y is up (negative: below the finger).
    Vec2 drawOffset{};
    // What the drawn ring keeps clear of, in screen pixels (the thing being steered), if anything.
    std::optional<Vec2> avoidScreenPoint;

    bool inUse() const { return inUse_; }
    // The push, each axis -1 to 1 and its length at most 1; zero inside the dead zone.
    Vec2 value() const { return value_; }
    // Where the ring's centre and the handle are, in screen pixels.
    Vec2 centreScreenPoint() const { return centre_; }
    Vec2 handleScreenPoint() const { return centre_ + handleOffset_; }
    // Where the ring and the handle are drawn, in screen pixels (the above, moved by the offset).
    Vec2 drawnCentreScreenPoint() const { return drawnCentre_; }
    Vec2 drawnHandleScreenPoint() const { return drawnCentre_ + handleOffset_; }

    void Update() override;
    void OnDisable() override;

private:
    void Begin(Vec2 screenPoint);
    void Follow(Vec2 screenPoint);
    void End();
    void Place();
    Vec2 DrawnCentre(Vec2 pressPoint) const;
    float PixelsPerUnit() const;

    bool inUse_ = false;
    Vec2 centre_{};
    Vec2 drawnCentre_{};
    Vec2 handleOffset_{};  // screen pixels from the centre
    Vec2 value_{};
};

// The area (filling `parent`), its ring and handle, painted as soft white circles. The ring is
// hidden until used.
OnScreenJoystick& MakeOnScreenJoystick(Host& host, Transform& parent, Color ring = {1, 1, 1, 0.35f},
                                       Color knob = {1, 1, 1, 0.8f});

}  // namespace engine
