#pragma once
// The weapons' pictures and the points their templates take from them. Every weapon is drawn
// facing +x with its pivot where the holding hand grips it, at the body's pixels per unit, so a
// weapon is sized to the fighter's hand whatever the fighter's scale. docs/weapons.md is the brief
// of each look.
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace Brawlmere {

class ArtRegistry;
struct WeaponLook;

// Where a weapon's picture puts things, in world units from its pivot (the holding hand), +x
// forward, as a fighter facing right holds it.
struct WeaponFrame {
    engine::Vec2 size;            // the drawn body; melee and throwables collide with this box
    engine::Vec2 muzzle;          // where shots leave ("Muzzle")
    engine::Vec2 ejector;         // where spent containers leave ("Ejector")
    engine::Vec2 grip;            // the second hand of a two-handed weapon ("Grip")
    engine::Vec2 projectileSize;  // the drawn shot's box; zero for a shot that has no picture
    engine::Vec2 centre;          // the middle of the drawn body (where `size` sits)
    engine::Vec2 containerSize;   // the spent container's box; zero for weapons that eject none
    float muzzleFlashScale = 0;   // of kMuzzleFlashPicture at the muzzle; 0 for no flash
};

// The frame of a weapon of this look (its row's; WeaponFrameOf in weapon_table.hpp finds it by
// name).
WeaponFrame WeaponFrameOfLook(const WeaponLook& look);

// A weapon's shot ("Weapon Projectile/Bazookus") and its spent container ("Weapon
// Container/Boomboster"), registered for the weapons that have one. The weapon itself, in the
// hand and on the catalogue's tiles, is ContentNames::WeaponPicture.
inline std::string WeaponProjectilePicture(std::string_view unlockName) {
    return "Weapon Projectile/" + std::string(unlockName);
}
inline std::string WeaponContainerPicture(std::string_view unlockName) {
    return "Weapon Container/" + std::string(unlockName);
}
inline constexpr std::string_view kMuzzleFlashPicture = "Muzzle Flash";

// Registers the pictures of the weapon with this unlock name and look (the look must outlive
// the registry: a row of the weapon table); RegisterWeaponArt (content_art.hpp) does every row.
void RegisterWeaponPictures(ArtRegistry& registry, std::string_view unlockName,
                            const WeaponLook& look);
void RegisterMuzzleFlashPicture(ArtRegistry& registry);
// Paints a weapon's pictures (the weapon, its shot and container) ahead of their first use, on
// any thread.
void WarmWeaponArt(const ArtRegistry& registry, std::string_view unlockName);

}  // namespace Brawlmere
