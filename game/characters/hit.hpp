#pragma once
// One hit on a limb: how much, whether it is heard, whether it is fire or lightning (no juice,
// fewer chips), and what dealt it, so traces and later rules can tell hits apart.

namespace Brawlmere {

enum class HitCause {
    Shot,          // a projectile that struck: a bullet, an arrow, a thrown weapon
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
};

}  // namespace Brawlmere
