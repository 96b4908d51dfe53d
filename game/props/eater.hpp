#pragma once
// The eater gun's critter: it jitters through the air, flies at a limb of its opponent, takes a
// bite, wanders off a little, and comes back for more until its time is up. Once either fighter
// is beaten it flies straight up and away.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace Brawlmere {

class Character;
class Limb;

class Eater : public engine::Component {
public:
    static constexpr float kReach = 0.1f;

    engine::Handle<Character> opponent;  // set by the firing item
    engine::Handle<Character> shooter;   // and whose it is, with the weapon's unlock name
    std::string weapon;
    float speed = 3.0f;
    engine::Handle<Limb> limbToAttack;
    bool isAttacking = true;
    engine::Vec2 goal;
    float timer = 0.0f;
    float lifetime = 8.0f;
    float waitingTime = 0.8f;
    float waitDistance = 0.6f;
    engine::Vec2 jiggle{2.0f, 2.0f};

    void Start() override;
    void Update() override;

private:
    void PickTarget();
    void Hunt(Limb& target, float dt);
};

}  // namespace Brawlmere
