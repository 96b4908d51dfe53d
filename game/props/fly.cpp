/*
 * Flies an object along a wavy line: Update swings angle between two limits, turns its sine into a
 * tilt, and moves along the tilted right axis, so the tilt itself bends the path. Break ends the
 * flight, whether called directly or by message.
 */
#include "game/props/fly.hpp"

#include <cmath>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "game/characters/fight_events.hpp"
#include "game/flow/manager_time.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

void Fly::Awake() {
    host().Destroy(gameObject(), kLifetime);
    // A start at exactly x = 0 counts as the right side and flies left.
    willMoveOtherSide = transform().position().x < 0.0f;
}

void Fly::Update() {
    if constexpr (engine::log::kDevelopment)
        if (host().input.GetKeyDown(engine::Key::Space)) {
            Break();
            return;
        }
    const float dt = host().time.deltaTime;
    // A triangle wave between the two sides, starting downward.
    if (!gotMinSide) {
        // With the defaults the first limit comes after 1.2 / 2.5 = 0.48 seconds, and each full
        // swing takes 0.96.
        angle -= angleSpeed * dt;
        if (angle <= -minMaxPoint) {
            angle = -minMaxPoint;
            gotMinSide = true;
            gotMaxSide = false;
        }
    } else if (!gotMaxSide) {
        angle += angleSpeed * dt;
        if (angle >= minMaxPoint) {
            angle = minMaxPoint;
            gotMaxSide = true;
            gotMinSide = false;
        }
    }
    transform().SetRotation(std::sin(angle) * force);
    const engine::Vec2 right = transform().right().Normalized();
    const engine::Vec2 heading = willMoveOtherSide ? right : right * -1.0f;
    transform().SetPosition(transform().position() + heading * (speed * dt));
}

void Fly::OnMessage(std::string_view message) {
    if (message == "Break") Break();
}

void Fly::Break() {
    // The flag is read and set in one step, so a repeated call cannot pause or raise the event
    // again.
    if (std::exchange(broken_, true)) return;
    if (ManagerAudio* audio = host().Locate<ManagerAudio>()) audio->MuteMusic();
    if (auto* time = host().Locate<ManagerTime>(); time && !time->isPaused) time->Pause(true);
    host().Destroy(gameObject());
    if (auto* events = host().GetService<FightEvents>()) events->OnGiftGemBroken.Raise();
}

}  // namespace Brawlmere
