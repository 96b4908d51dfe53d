#pragma once
// What stands on an arena's ground in the backdrop: trees, pines, cacti, crystals, silhouettes,
// planets. Painted over the sky and ridges; the floor strip covers their feet.
namespace engine {
class Image;
}

namespace Brawlmere {

struct BackdropArt;

enum class BackdropDecor { None, Trees, Pines, Cacti, Crystals, Silhouettes, Planets };

// `groundRow` is the image row of the ground line; the image has the backdrop's pixels per unit.
void PaintDecorations(engine::Image& image, const BackdropArt& art, float groundRow);

}  // namespace Brawlmere
