/*
 * Paints white icons from a few simple shapes each. Every function keeps its sprite in a static
 * local filled on the first call, so later calls return a copy without painting again; the
 * language makes that first fill happen once even when several threads arrive together.
 */
#include "game/art/hud_art.hpp"

#include "game/art/art_shapes.hpp"
#include "game/art/picture_canvas.hpp"

namespace Brawlmere {

using engine::Color;
using engine::Vec2;

engine::Sprite PaintPauseIcon() {
    static const engine::Sprite sprite = [] {
        art::PictureCanvas canvas(96, 96);
        canvas.Fill(art::RoundedBox({22, 18, 18, 60}, 6), Color::White());
        canvas.Fill(art::RoundedBox({56, 18, 18, 60}, 6), Color::White());
        return canvas.ToSprite();
    }();
    return sprite;
}

engine::Sprite PaintSlowMotionIcon() {
    static const engine::Sprite sprite = [] {
        art::PictureCanvas canvas(96, 96);
        // Two glass bulbs meeting at the waist, capped top and bottom; sand in the lower one.
        canvas.Fill(art::RoundedBox({18, 80, 60, 8}, 4), Color::White());
        canvas.Fill(art::RoundedBox({18, 8, 60, 8}, 4), Color::White());
        const art::Shape glass = art::Union(art::Polygon({{24, 78}, {72, 78}, {52, 48}, {44, 48}}),
                                            art::Polygon({{44, 48}, {52, 48}, {72, 18}, {24, 18}}));
        // The band reaches 2.5 pixels to each side of the glass edge. It also crosses the waist,
        // where the bulbs only touch and the distance is zero.
        canvas.Fill(art::Outline(glass, 5.0f), Color::White());
        canvas.Fill(art::Polygon({{30, 20}, {66, 20}, {48, 38}}), Color::White());
        canvas.Fill(art::Polygon({{38, 68}, {58, 68}, {48, 56}}), Color::White());
        return canvas.ToSprite();
    }();
    return sprite;
}

engine::Sprite PaintPointerArrow() {
    static const engine::Sprite sprite = [] {
        art::PictureCanvas canvas(96, 96);
        // Growing rounds the corners and takes the tip from 94 to 95.5, just inside the 96-pixel
        // canvas.
        canvas.Fill(art::Grow(art::Polygon({{70, 30}, {94, 48}, {70, 66}}), 1.5f), Color::White());
        return canvas.ToSprite();
    }();
    return sprite;
}

engine::Sprite PaintFinderArrow() {
    static const engine::Sprite sprite = [] {
        art::PictureCanvas canvas(64, 64);
        canvas.Fill(art::Grow(art::Polygon({{32, 60}, {58, 30}, {6, 30}}), 2.0f), Color::White());
        // The shaft ends at 34, above the head's base at 30, so no seam shows between them.
        canvas.Fill(art::RoundedBox({24, 4, 16, 30}, 5), Color::White());
        return canvas.ToSprite();
    }();
    return sprite;
}

engine::Sprite PaintGoalResetIcon() {
    static const engine::Sprite sprite = [] {
        art::PictureCanvas canvas(96, 96);
        // A ring open at the upper right, its end turned into an arrow head: draw another.
        const art::Shape ring = art::Outline(art::Circle({48, 48}, 28), 9.0f);
        // The wedge spans 0 to 45 degrees from the centre; the arrow head then covers the ring's
        // upper end near (68, 68).
        const art::Shape gap = art::Polygon({{48, 48}, {96, 96}, {96, 48}});
        canvas.Fill(art::Subtract(ring, gap), Color::White());
        canvas.Fill(art::Polygon({{60, 62}, {90, 62}, {76, 86}}), Color::White());
        return canvas.ToSprite();
    }();
    return sprite;
}

engine::Sprite PaintPointerDisc() {
    static const engine::Sprite sprite = [] {
        art::PictureCanvas canvas(96, 96);
        // At equal size and centre, the pointer arrow's tip at 94 stands clear of this disc, which
        // ends at 78.
        canvas.Fill(art::Circle({48, 48}, 30), Color::White());
        return canvas.ToSprite();
    }();
    return sprite;
}

}  // namespace Brawlmere
