/*
 * Declares the functions that draw the weapons, grouped by the source file that defines them. They
 * share one signature, which matches WeaponPainter, so the table in weapon_looks.cpp can keep each
 * as a plain function pointer in its weapon's row. A painter returns nothing and draws through the
 * pen it is given. A new one needs a declaration here, a body in the fitting art file and a row in
 * the table.
 */
#pragma once
// Who draws each weapon: one painter per look, in body pixels around the holding hand.
namespace Brawlmere::art {

// The name alone is enough for reference parameters, so the table can point to the painters
// without seeing the pen's definition.
class WeaponPen;

// Firearms and launchers (weapon_gun_art.cpp).
void PaintPulalker(WeaponPen& pen);
void PaintBoomboster(WeaponPen& pen);
void PaintRattatacker(WeaponPen& pen);
void PaintMinipuffer(WeaponPen& pen);
void PaintSoroka(WeaponPen& pen);
void PaintTurtler(WeaponPen& pen);
void PaintSnipurus(WeaponPen& pen);
void PaintMinipukanus(WeaponPen& pen);
void PaintGrenowcher(WeaponPen& pen);
void PaintBazookus(WeaponPen& pen);
void PaintMustol(WeaponPen& pen);
void PaintPenetrauncher(WeaponPen& pen);
void PaintUzikus(WeaponPen& pen);
void PaintAutoshotgunus(WeaponPen& pen);
void PaintAutoseeker(WeaponPen& pen);

// Odd guns: rays, fire, air, ice, slime, lightning (weapon_odd_gun_art.cpp).
void PaintFlamepewer(WeaponPen& pen);
void PaintBinkgun(WeaponPen& pen);
void PaintIdletator(WeaponPen& pen);
void PaintHotusMomentus(WeaponPen& pen);
void PaintBlowshooher(WeaponPen& pen);
void PaintTempodowner(WeaponPen& pen);
void PaintMastablasta(WeaponPen& pen);
void PaintPluvakus(WeaponPen& pen);
void PaintTesler(WeaponPen& pen);

// Things thrown from the hand (weapon_throwable_art.cpp).
void PaintKunaidur(WeaponPen& pen);
void PaintBottle(WeaponPen& pen);
void PaintSnowball(WeaponPen& pen);
void PaintAxe(WeaponPen& pen);
void PaintNinjuken(WeaponPen& pen);
// The one weapon in this group whose row doesn't throw the weapon itself: it fires a Card from a
// muzzle at (7, 10).
void PaintDeckOfCards(WeaponPen& pen);
void PaintDart(WeaponPen& pen);
void PaintSpear(WeaponPen& pen);
void PaintGrenady(WeaponPen& pen);
void PaintKnifus(WeaponPen& pen);
void PaintFlameCocktail(WeaponPen& pen);
void PaintBallOfFire(WeaponPen& pen);
void PaintBrick(WeaponPen& pen);
void PaintStikusBombus(WeaponPen& pen);
void PaintSuckusExplodus(WeaponPen& pen);

// Melee items (weapon_melee_art.cpp).
void PaintHeadknocker(WeaponPen& pen);
void PaintKatana(WeaponPen& pen);
void PaintSaberus(WeaponPen& pen);
void PaintLightwaver(WeaponPen& pen);
void PaintChainroller(WeaponPen& pen);
void PaintCrowbar(WeaponPen& pen);
void PaintMachetus(WeaponPen& pen);
void PaintGuitar(WeaponPen& pen);
void PaintSword(WeaponPen& pen);
void PaintBasebatus(WeaponPen& pen);
void PaintRubbatus(WeaponPen& pen);
void PaintGrassSword(WeaponPen& pen);
void PaintPanos(WeaponPen& pen);

}  // namespace Brawlmere::art
