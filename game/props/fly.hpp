#pragma once
// The gift gem's flight: it crosses the arena from the side it appeared on, wobbling as it
// goes, and is gone after kLifetime seconds. Breaking it mutes the music, pauses the game and
// raises the host's FightEvents::OnGiftGemBroken, once.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace Brawlmere {

class Fly : public engine::Component {
public:
    static constexpr float kLifetime = 10.0f;

    float speed = 2.5f;
    float angle = 0.0f;
    float angleSpeed = 2.5f;
    float minMaxPoint = 1.2f;
    float force = 18.0f;  // degrees of tilt at the top of the wobble
    bool gotMinSide = false;
    bool gotMaxSide = false;
    bool willMoveOtherSide = false;  // flies to the right

    void Break();

    void Awake() override;
    void Update() override;
    void OnMessage(std::string_view message) override;

private:
    // Pellets of one shot may all tell it to break in the same frame.
    bool broken_ = false;
};

}  // namespace Brawlmere
