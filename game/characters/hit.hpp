#pragma once
// One hit on a limb: how much, whether it is heard, whether it is fire or lightning (no juice,
// fewer chips), and what dealt it, so traces and later rules can tell hits apart.
#include <string_view>

namespace Brawlmere {

class Character;

enum class HitCause {
    Shot,          // a shot that struck: a bullet, a pellet, a bolt
    Thrown,        // a thrown weapon that struck (a knife, a bottle)
    Melee,         // a held melee weapon
    Explosion,     // a grenade or an exploding shot
    Fire,          // the limb burning
    Lightning,     // a lightning field's bolt
    Bite,          // an eater's bite
    Impact,        // a faster limb of the opponent bumping into it
    OutOfWeapons,  // a weapons-only fight lost by running out of weapons
    Remote,        // told by the limb's owner over the network, which does not carry the cause
};

struct Hit {
    float amount = 0.0f;
    HitCause cause = HitCause::Impact;
    bool playSound = true;
    bool elemental = false;
    // Where a fighter's weapon dealt it: the weapon's unlock name and the fighter (both must
    // outlive the call).
    std::string_view item = {};
    const Character* by = nullptr;
};

// The trace's name of a cause: "shot", "thrown", "melee", "explosion", "fire", "lightning",
// "bite", "impact" or "other".
std::string_view HitCauseName(HitCause cause);

}  // namespace Brawlmere
