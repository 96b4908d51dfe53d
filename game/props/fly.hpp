#pragma once
// The gift gem's flight: it crosses the arena from the side it appeared on, wobbling as it
// goes, and is gone after kLifetime seconds. Breaking it mutes the music and pauses the game.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace Brawlmere {

class Fly : public engine::Component {
public:
    static constexpr float kLifetime = 10.0f;
    // A gift gem broke (once per gem): the game is paused and the music muted by now.
    static inline engine::Event<> OnBroken;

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
