#pragma once
// The pictures a weapon leaves its hand with: shots in flight (facing +x, turning about their
// middle), spent containers, and the one muzzle flash every gun shares.
#include "engine/render/sprite.hpp"
#include "game/art/weapon_looks.hpp"

namespace Brawlmere {

engine::Sprite PaintShot(ShotLook shot);
engine::Sprite PaintContainer(ContainerLook container);
// Its pivot is the middle of its back edge, to sit on the muzzle.
engine::Sprite PaintMuzzleFlash();

}  // namespace Brawlmere
