#pragma once
// The amounts and factors that turn what happened into damage, beside the limb health setting
// they are weighed against (ManagerSettings::characterLimbHealth).

namespace Brawlmere {

// Every hit a limb takes is softened by this, so the weapons' amounts break a limb of the
// default health in a few blows rather than one.
constexpr float kLimbDamageDivisor = 1.5f;
// A faster limb of the opponent bumping into one.
constexpr float kImpactDamage = 1.0f;
// A burning limb takes this much every kFireDamageInterval seconds until the fire goes out.
constexpr float kFireDamage = 0.5f;
constexpr float kFireDamageInterval = 0.5f;
// An eater's bite: a nibble, so it takes many bites to break a limb.
constexpr float kEaterBiteDamage = 0.25f;
// Far beyond a limb's health: every limb it hits breaks at once.
constexpr float kBreakEveryLimbDamage = 1000.0f;

// A shot of several projectiles (a shotgun's pellets) deals its damage once, shared among them.
constexpr float PerProjectileDamage(float damage, int projectilesPerShot) {
    return damage / static_cast<float>(projectilesPerShot);
}

// Props: a brain takes ten times what a shot or a blade deals to a crate or a zombie's part.
constexpr float kBrainDamageFactor = 10.0f;
// A zombie's limb punching one of its parts.
constexpr float kPunchDamage = 0.25f;
// A zombie whose head is hit dies at once.
constexpr float kHeadToZombieDamage = 1000.0f;

}  // namespace Brawlmere
