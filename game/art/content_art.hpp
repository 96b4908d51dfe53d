#pragma once
// Registers the catalogue's pictures that are drawn from the catalogue's own facts: the arena,
// pose, gem and material pictures, and every weapon's from its row, under the names the
// catalogue and the templates look them up by.
namespace Brawlmere {

class ArtRegistry;

void RegisterContentArt(ArtRegistry& registry);
// Every weapon's pictures (its body, shot and container) and the one muzzle flash.
void RegisterWeaponArt(ArtRegistry& registry);

}  // namespace Brawlmere
