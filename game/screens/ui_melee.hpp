#pragma once
// Punch and kick buttons that a charged gem gives: each press throws one of the player's hands
// (or feet) at a random limb of the opponent.
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Button;
class Rigidbody2D;
}  // namespace engine

namespace Brawlmere {

class Character;

class UIMelee : public engine::Component {
public:
    engine::Handle<engine::Button> punch;
    engine::Handle<engine::Button> kick;
    Character* player = nullptr;
    std::array<engine::Rigidbody2D*, 2> hands{};  // back, front
    std::array<engine::Rigidbody2D*, 2> feet{};   // back, front
    float handsForce = 100.0f;
    float feetForce = 100.0f;

    void Punch();
    void Kick();

    void Start() override;
    void Update() override;

private:
    // Throws one of the living bodies at a random living limb of the opponent; false when none
    // of them is left.
    bool Throw(const std::array<engine::Rigidbody2D*, 2>& bodies, float force, bool preferBack);
    // Wakes the opponent, frees the player and throws; a button with nothing left to throw
    // stops working.
    void Strike(const std::array<engine::Rigidbody2D*, 2>& bodies, float force, bool preferBack,
                engine::Button* button);
};

}  // namespace Brawlmere
