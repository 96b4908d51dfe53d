#pragma once
// Registers the catalogue's pictures that are drawn from the catalogue's own facts: the arena,
// pose, gem and material pictures, under the names the catalogue looks them up by.
namespace Brawlmere {

class ArtRegistry;

void RegisterContentArt(ArtRegistry& registry);

}  // namespace Brawlmere
