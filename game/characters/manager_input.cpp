/*
 * Turns the raw pointer state into one sample a frame and keeps the joystick placed and shown.
 * Update reads the position first, then lets a screen claim the press, and then sets the tap, hold
 * and release flags, so a claimed touch is already blocked in the frame it begins. Player code
 * reads the sample through PointerOf and asks here for the point that pulls the flown fighter.
 */
#include "game/characters/manager_input.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/on_screen_joystick.hpp"
#include "game/characters/character.hpp"
#include "game/characters/player.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"

namespace Brawlmere {

namespace {
constexpr int kRangedOnly = 2;
}  // namespace

void ManagerInput::Awake() {
    host().Register(*this);
}

void ManagerInput::OnDestroy() {
    host().Unregister(*this);
}

// Callers need no null check: without an input manager they get a shared sample whose flags are
// all false. Otherwise the reference is to the live sample, which changes with the next Update.
const ManagerInput::Sample& ManagerInput::PointerOf(const ManagerInput* input) {
    static const Sample kNone;
    return input ? input->pointer : kNone;
}

// Without a scene camera the point passes through unchanged, here and in WorldToScreen.
engine::Vec2 ManagerInput::ScreenToWorld(const engine::Host& host, engine::Vec2 screen) {
    const engine::Camera* camera = SceneCamera(host);
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

engine::Vec2 ManagerInput::WorldToScreen(const engine::Host& host, engine::Vec2 world) {
    const engine::Camera* camera = SceneCamera(host);
    return camera ? camera->WorldToScreenPoint(world) : world;
}

void ManagerInput::Update() {
    const engine::Input& input = host().input;
    pointer.screenPoint = input.pointerPosition();
    pointer.worldPoint = ScreenToWorld(host(), pointer.screenPoint);
    // A touch the sandbox is using (a spawn's tap, a drag) steers nothing.
    if (takesPress && input.pointerPressed() && takesPress(pointer.worldPoint))
        pointerClaimed = true;
    // A claim counts in the sandbox alone. It silences the three flags, while the points above
    // still follow the finger.
    const bool busy = pointerClaimed && PlaysSandbox(host());
    pointer.hasTap = !busy && input.pointerPressed();
    pointer.hasHold = !busy && input.pointerHeld();
    pointer.hasRelease = !busy && input.pointerReleased();
    // The joystick is drawn on the side away from the fighter it flies.
    if (auto* stick = Joystick()) {
        const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
        const Character* fighter =
            gameplay && gameplay->player ? gameplay->player->character : nullptr;
        // Cleared before it is set, so a point from an earlier frame does not linger when there is
        // no fighter or its hips are missing.
        stick->avoidScreenPoint.reset();
        if (fighter && fighter->Part(BodyPart::Hips))
            stick->avoidScreenPoint =
                WorldToScreen(host(), fighter->Part(BodyPart::Hips)->position());
    }
}

engine::OnScreenJoystick* ManagerInput::Joystick() const {
    return joystick ? joystick->GetComponent<engine::OnScreenJoystick>() : nullptr;
}

void ManagerInput::EnableJoystick() {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    // The joystick stays hidden in the ranged-only mode, where there is no flight, unless the
    // tutorial is running.
    if (!gameplay || gameplay->isTutorial || gameplay->gameMode != kRangedOnly) {
        if (joystick && !joystick->activeSelf()) joystick->SetActive(true);
    } else {
        DisableJoystick();
    }
}

void ManagerInput::DisableJoystick() {
    if (joystick && joystick->activeSelf()) joystick->SetActive(false);
}

bool ManagerInput::IsJoystickInUse() const {
    if (!joystick || !joystick->activeInHierarchy()) return false;
    const auto& children = joystick->transform().children();
    return !children.empty() && children.front()->gameObject().activeSelf();
}

engine::Vec2 ManagerInput::JoystickDragWorldPoint() const {
    // The handle's own point comes first, then the position of the drag object, and last the
    // pointer itself, so there is always a point to return.
    if (const auto* stick = Joystick()) return ScreenToWorld(host(), stick->handleScreenPoint());
    return joystickDrag ? joystickDrag->transform().position() : pointer.worldPoint;
}

}  // namespace Brawlmere
