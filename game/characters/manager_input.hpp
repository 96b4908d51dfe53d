#pragma once
// Samples the pointer once a frame for everything that plays: where it is on the screen and in
// the world, and whether it was pressed, is held or was released. Also shows and hides the
// on-screen joystick that flies a fighter without ranged weapons.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class OnScreenJoystick;
class GameObject;
class Transform;
}  // namespace engine

namespace Brawlmere {

class ManagerInput : public engine::Component {
public:
    // The pointer this frame.
    struct Sample {
        engine::Vec2 screenPoint{};
        engine::Vec2 worldPoint{};
        bool hasTap = false;
        bool hasHold = false;
        bool hasRelease = false;
    };
    Sample pointer;
    // Set by a screen that uses the pointer for itself (the sandbox's spawn tap, its drag): in the
    // sandbox such a touch steers nothing.
    bool pointerClaimed = false;
    // Asked as a press begins, before anything reads it: true when a screen takes that press for
    // itself (the sandbox's drag on a loose thing), which then claims the pointer from this frame.
    std::function<bool(engine::Vec2 worldPoint)> takesPress;

    // The joystick's object (its first child shows while in use) and its handle. The handle is
    // drawn beside the finger; the fighter is pulled toward where it would be under the finger.
    engine::Handle<engine::GameObject> joystick;
    engine::Handle<engine::GameObject> joystickDrag;

    void EnableJoystick();
    void DisableJoystick();
    // Whether the joystick is in use this frame (its ring is showing).
    bool IsJoystickInUse() const;
    // Where the flown fighter is pulled: the handle's point under the finger, in the world.
    engine::Vec2 JoystickDragWorldPoint() const;
    // What `input` sampled this frame; nothing pressed without an input manager.
    static const Sample& PointerOf(const ManagerInput* input);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static engine::Vec2 ScreenToWorld(const engine::Host& host, engine::Vec2 screen);
    static engine::Vec2 WorldToScreen(const engine::Host& host, engine::Vec2 world);

private:
    engine::OnScreenJoystick* Joystick() const;
};

}  // namespace Brawlmere
