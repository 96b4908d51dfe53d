#pragma once
// The breakable props' pictures, whole and in pieces: the vase, the crate and the gift gem.
#include <string>
#include <string_view>

#include "game/content/content_names.hpp"

namespace Brawlmere {

class ArtRegistry;

// "Prop/Vase/Piece 2": a piece of a prop, from 0, in the order of its shape's pieces.
inline std::string PropPiecePicture(std::string_view unlockName, int piece) {
    return ContentNames::Join(ContentNames::DestructiblePicture(unlockName),
                              "Piece " + std::to_string(piece));
}

// The props of the catalogue and the gift gem, whole (ContentNames::DestructiblePicture) and
// every piece.
void RegisterPropArt(ArtRegistry& registry);

}  // namespace Brawlmere
