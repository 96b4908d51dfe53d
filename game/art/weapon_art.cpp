/*
 * Derives a weapon's pictures and its attachment points from one look, so the two agree. Looks are
 * measured in body pixels from the holding hand, and the frame converts them to world units.
 * Registration stores painters under names built from the unlock name, and warming asks for those
 * same names.
 */
#include "game/art/weapon_art.hpp"

#include "game/art/art_registry.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/weapon_looks.hpp"
#include "game/art/weapon_pen.hpp"
#include "game/art/weapon_shot_art.hpp"
#include "game/content/content_names.hpp"

namespace Brawlmere {

namespace {

engine::Vec2 Units(engine::Vec2 bodyPixels) {
    return bodyPixels / kBodyPixelsPerUnit;
}

engine::Sprite PaintWeapon(const WeaponLook& look, bool aboutItsMiddle) {
    art::WeaponPen pen(look.body);
    look.paint(pen);
    // The pivot is the look's origin, the holding hand, unless the picture has to turn about the
    // body's middle, as a thrown weapon does in flight.
    return pen.Draw(aboutItsMiddle ? look.body.Center() : engine::Vec2{});
}

}  // namespace

WeaponFrame WeaponFrameOfLook(const WeaponLook& look) {
    WeaponFrame frame;
    frame.size = Units({look.body.width, look.body.height});
    // A thrown weapon leaves the hand from where it is drawn, turning about its middle.
    frame.muzzle = Units(look.shot == ShotLook::Thrown ? look.body.Center() : look.muzzle);
    frame.ejector = Units(look.ejector);
    frame.grip = Units(look.grip);
    // A thrown weapon is its own projectile, so its box is the drawn body's, matching the picture
    // registered for it below.
    frame.projectileSize =
        Units(look.shot == ShotLook::Thrown ? engine::Vec2{look.body.width, look.body.height}
                                            : ShotSize(look.shot));
    frame.centre = Units(look.body.Center());
    frame.containerSize = Units(ContainerSize(look.container));
    frame.muzzleFlashScale = look.flash;
    return frame;
}

void RegisterWeaponPictures(ArtRegistry& registry, std::string_view unlockName,
                            const WeaponLook& look) {
    // The weapon painters keep this pointer and read the look when they run, which is why the row
    // has to outlive the registry. The shot and container painters copy their one value instead.
    const WeaponLook* row = &look;
    registry.Register(ContentNames::WeaponPicture(unlockName),
                      [row] { return PaintWeapon(*row, false); });
    if (look.shot == ShotLook::Thrown)
        registry.Register(WeaponProjectilePicture(unlockName),
                          [row] { return PaintWeapon(*row, true); });
    else if (look.shot != ShotLook::None)
        registry.Register(WeaponProjectilePicture(unlockName),
                          [shot = look.shot] { return PaintShot(shot); });
    if (look.container != ContainerLook::NoContainer)
        registry.Register(WeaponContainerPicture(unlockName),
                          [container = look.container] { return PaintContainer(container); });
}

void RegisterMuzzleFlashPicture(ArtRegistry& registry) {
    registry.Register(std::string(kMuzzleFlashPicture), [] { return PaintMuzzleFlash(); });
}

void WarmWeaponArt(const ArtRegistry& registry, std::string_view unlockName) {
    // All three names are passed on, even for a weapon that registered no shot or container, so
    // Warm has to accept names the registry does not hold.
    registry.Warm(ContentNames::WeaponPicture(unlockName));
    registry.Warm(WeaponProjectilePicture(unlockName));
    registry.Warm(WeaponContainerPicture(unlockName));
}

}  // namespace Brawlmere
