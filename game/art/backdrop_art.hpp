#pragma once
// Procedural backdrops: a sky gradient, layered ridges of the arena's palette, and a few touches
// (sun, stars, snow caps). Drawn once per look and cached; wide enough for any phone screen.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "game/art/backdrop_decorations.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

struct BackdropArt {
    enum class Sky { Day, Dusk, Night, Cave };

    const char* name = "";
    engine::Color skyTop;
    engine::Color skyBottom;
    std::vector<engine::Color> ridges;  // far to near
    float ridgeRoughness = 0.5f;        // 0 rolling dunes .. 1 sharp peaks
    engine::Color ground;
    engine::Color groundEdge;
    Sky sky = Sky::Day;
    bool snowCaps = false;
    bool sun = false;
    engine::Color sunColor{1, 1, 1, 1};
    uint32_t seed = 1;
    bool hasFloor = true;  // open space has none
    BackdropDecor decor = BackdropDecor::None;

    static BackdropArt Menu();
    static BackdropArt Customization();
    // The arenas' looks, each named by its arena's row (arena_table.cpp).
    static BackdropArt Field();
    static BackdropArt Mountains();
    static BackdropArt Desert();
    static BackdropArt Cave();
    static BackdropArt Sunset();
    static BackdropArt Space();
};

// World size the backdrop covers, centred on the origin.
inline constexpr float kBackdropWidth = 32.0f;
inline constexpr float kBackdropHeight = 12.0f;
// Height of the ground's top edge in world units.
inline constexpr float kGroundTop = -3.5f;

// How far the ground strip reaches below the ground's top, enough for the tallest screens.
inline constexpr float kGroundStripDepth = 7.0f;
inline constexpr int kBackdropPixelsPerUnit = 40;

// The whole view; without the ground when the floor draws it (the arena's floor object).
engine::ImagePtr PaintBackdrop(const BackdropArt& art, bool withGround = true);
// The ground alone: its top row sits one pixel above kGroundTop, transparent above the edge.
engine::ImagePtr PaintGroundStrip(const BackdropArt& art);
// Places the backdrop without its ground (behind everything) in the scene being built.
void PlaceBackdrop(engine::Host& host, const BackdropArt& art);

}  // namespace Brawlmere
