#pragma once
// Registers the fighter's pictures: every skin's clothes and preview (the catalogue's sprite sets),
// the body parts in every material, the cracks of every part and every material's debris.
namespace Brawlmere {

class ArtRegistry;

void RegisterFighterArt(ArtRegistry& registry);

// Paints every skin's clothes, one call a skin: the warm-up runs them on worker threads, so the
// catalogue only packs them when it gathers the sprite sets.
void WarmSkinArt(const ArtRegistry& registry, int skin);

}  // namespace Brawlmere
