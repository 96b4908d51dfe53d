/*
 * Paints the breakable props as stacks of coloured layers, listed from back to front.
 * RegisterPropArt hands each prop's name and layer function to RegisterProp, which looks up the
 * shape and registers one painter for the whole and one for each piece. Each painter builds the
 * full layer list, and Paint fills it onto a canvas; for a piece, Paint also clips the layers to
 * the piece's region and shows just its bounds. Layers are written in the whole prop's pixels, so
 * a piece carries the same grain, light and pattern it had before the break.
 */
#include "game/art/prop_art.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "game/art/art_noise.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/prop_shapes.hpp"

namespace Brawlmere {

namespace {

using art::PictureCanvas;
using art::PropShape;
using art::Shape;
using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr Color kInk = art::kFighterInk;

// One coat of paint over a region of the prop, in the prop's pixels.
struct Layer {
    // The order of layers in the vector is the order of painting, so a later layer covers an
    // earlier one.
    Shape shape;
    // Called with a point in the prop's pixels even when a piece is being painted, since Paint
    // adds the area's origin back.
    PictureCanvas::Paint paint;
};

// Wraps one colour as a paint that ignores the position, so flat and shaded layers go through the
// same Fill call.
Layer Flat(Shape shape, Color color) {
    return {std::move(shape), [color](Vec2) { return color; }};
}

// Moves a shape by minus `by`: the distance is looked up at p + by, and the bounds move the
// opposite way to match. With `by` {20, 30}, the prop's point (25, 40) lands at (5, 10) on the
// canvas.
Shape Shift(const Shape& s, Vec2 by) {
    return {[d = s.distance, by](Vec2 p) { return d(p + by); },
            {s.bounds.x - by.x, s.bounds.y - by.y, s.bounds.width, s.bounds.height}};
}

// Paints the layers inside `clip` (none: everything) onto a canvas showing `area` of the prop.
engine::Sprite Paint(const PropShape& prop, const std::vector<Layer>& layers, Rect area,
                     const Shape* clip, Vec2 pivotPixel) {
    // Rounded up so that a fractional area loses no pixels at its right or top edge.
    const int w = static_cast<int>(std::ceil(area.width));
    const int h = static_cast<int>(std::ceil(area.height));
    PictureCanvas canvas(w, h);
    const Vec2 origin{area.x, area.y};
    for (const Layer& layer : layers) {
        // A piece's clip lies inside the prop's outline, so whatever sticks out of the outline,
        // such as the wide ink rim, the gem's wings or the ends of its bow, is missing from the
        // pieces.
        const Shape shape = clip ? art::Intersect(layer.shape, *clip) : layer.shape;
        canvas.Fill(Shift(shape, origin),
                    [paint = layer.paint, origin](Vec2 p) { return paint(p + origin); });
    }
    // The rim is clipped away from a piece, so its edge, cracks included, is inked here after the
    // layers.
    if (clip) canvas.Fill(Shift(art::Outline(*clip, 1.4f), origin), art::WithAlpha(kInk, 0.85f));
    engine::Sprite sprite = canvas.ToSprite(art::kPropPixelsPerUnit);
    // The pivot becomes a fraction of the canvas, measured against the rounded size. The vase's
    // pivot (37, 2) on a 74 by 96 canvas gives (0.5, 0.021).
    sprite.pivot = {(pivotPixel.x - area.x) / static_cast<float>(w),
                    (pivotPixel.y - area.y) / static_cast<float>(h)};
    (void)prop;
    return sprite;
}

// ---- the vase: terracotta with a glazed band, lit from the upper left

float VaseLight(Vec2 p, const PropShape& s) {
    // For the 74 px vase this is 35, so t runs from about -1 to 1 across the belly. The light is
    // about 1.09 at the middle, peaks near 1.36 at t = -0.45 where the shine sits, and falls to
    // about 0.54 at t = 0.9.
    const float half = s.width * 0.5f - 2.0f;
    const float t = (p.x - s.pivot.x) / half;
    const float shine = std::exp(-std::pow((t + 0.45f) * 4.0f, 2.0f)) * 0.35f;
    return std::clamp(1.08f - 0.55f * t * t - 0.1f * t + shine, 0.45f, 1.4f);
}

// The lit paints keep a reference to `s`, so the shape must outlive the layers. It does here,
// because PropShapeOf returns shapes that live until the program ends.
std::vector<Layer> VaseLayers(const PropShape& s) {
    const Color clay = Color::Hex(0xC9683E);
    const Color glaze = Color::Hex(0x2F8A94);
    const Color cream = Color::Hex(0xF3E6C8);
    auto lit = [&s](Color c) {
        return [c, &s](Vec2 p) {
            const float l = VaseLight(p, s);
            // The light can exceed 1, so the channels are capped: the clay's red, 0.79, times 1.36
            // would be 1.07.
            return Color{std::min(1.0f, c.r * l), std::min(1.0f, c.g * l), std::min(1.0f, c.b * l),
                         1.0f};
        };
    };
    std::vector<Layer> layers;
    layers.push_back(Flat(art::Grow(s.outline, 2.6f), kInk));
    layers.push_back({s.outline, lit(clay)});
    // The box spans y 32 to 52, and the intersection bends its ends to the belly's curve.
    const Shape band = art::Intersect(s.outline, art::RoundedBox({0, 32, 74, 20}, 0.0f));
    layers.push_back({band, lit(glaze)});
    // A cream zigzag around the band, and thin rings at the neck.
    layers.push_back({art::Intersect(s.outline, art::Stroke({{0, 38},
                                                             {9, 46},
                                                             {18, 38},
                                                             {27, 46},
                                                             {36, 38},
                                                             {45, 46},
                                                             {54, 38},
                                                             {63, 46},
                                                             {72, 38}},
                                                            1.8f)),
                      lit(cream)});
    // The rings at 33 and 51 edge the glazed band; those at 72 and 84 mark the bottom and top of
    // the neck.
    for (const float y : {33.0f, 51.0f, 72.0f, 84.0f})
        layers.push_back(Flat(art::Intersect(s.outline, art::Capsule({0, y}, {74, y}, 1.0f)),
                              art::WithAlpha(kInk, 0.55f)));
    // The open mouth.
    layers.push_back(Flat(art::Ellipse({s.pivot.x, 91.0f}, {15.0f, 2.6f}), Color::Hex(0x3A1C12)));
    return layers;
}

// ---- the crate: a frame of boards around a braced panel, nailed at the corners

PictureCanvas::Paint Wood(Color base, bool along, uint32_t seed) {
    // The noise changes nine times faster across the board (0.45) than along it (0.05), which
    // stretches it into streaks. The seed gives a board its own grain.
    return [base, along, seed](Vec2 p) {
        const float u = along ? p.x : p.y;
        const float v = along ? p.y : p.x;
        const float grain = art::Fractal(seed, u * 0.05f, v * 0.45f, 3);
        const float light = 0.82f + 0.32f * grain;
        return art::Shade(base, light);
    };
}

std::vector<Layer> BoxLayers(const PropShape& s) {
    const Color board = Color::Hex(0xC08A4E);
    const Color panel = Color::Hex(0x8E5E32);
    // The same edges that Box() in the prop's shape derives from kCrate and kPlank. Keep them
    // equal, or the pieces will break beside the painted boards instead of along them.
    const float lo = 2.0f, hi = 90.0f, a = 16.0f, b = 76.0f;
    std::vector<Layer> layers;
    layers.push_back(Flat(art::Grow(s.outline, 2.6f), kInk));
    layers.push_back({art::RoundedBox({a, a, b - a, b - a}, 0.0f), Wood(panel, true, 11)});
    // Boards of the panel behind the brace.
    for (const float y : {36.0f, 56.0f})
        layers.push_back(Flat(art::Capsule({a, y}, {b, y}, 0.8f), art::WithAlpha(kInk, 0.5f)));
    // The same polygon as the brace's cut in Box(), running from the bottom left corner of the
    // panel to the top right.
    const Shape brace =
        art::Polygon({{a, a}, {a + 12, a}, {b, b - 12}, {b, b}, {b - 12, b}, {a, a + 12}});
    layers.push_back(Flat(art::Grow(brace, 1.4f), art::WithAlpha(kInk, 0.8f)));
    layers.push_back({brace, Wood(board, true, 23)});
    const Shape top = art::RoundedBox({lo, b, hi - lo, hi - b}, 2.0f);
    const Shape bottom = art::RoundedBox({lo, lo, hi - lo, a - lo}, 2.0f);
    const Shape left = art::RoundedBox({lo, a, a - lo, b - a}, 1.0f);
    const Shape right = art::RoundedBox({b, a, hi - b, b - a}, 1.0f);
    // The frame is painted after the brace, so it covers the brace's ink where that spills past
    // the panel. The posts take `along` false, which turns their grain upright.
    for (const auto& [shape, along, seed] :
         {std::tuple{left, false, 5u}, std::tuple{right, false, 7u}, std::tuple{top, true, 3u},
          std::tuple{bottom, true, 9u}}) {
        layers.push_back({shape, Wood(board, along, seed)});
        layers.push_back(Flat(art::Outline(shape, 1.1f), art::WithAlpha(kInk, 0.7f)));
    }
    // A lighter top edge on every board reads as depth at small sizes.
    layers.push_back(
        Flat(art::Capsule({lo + 3, hi - 3}, {hi - 3, hi - 3}, 1.2f), Color{1, 0.9f, 0.7f, 0.45f}));
    // 9 and 83 are the middles of the planks (2 to 16 and 76 to 90), and 46 is half the crate's
    // height.
    for (const Vec2 nail :
         {Vec2{9, 9}, Vec2{83, 9}, Vec2{9, 83}, Vec2{83, 83}, Vec2{9, 46}, Vec2{83, 46}})
        layers.push_back(Flat(art::Circle(nail, 2.2f), Color::Hex(0x3B3F46)));
    return layers;
}

// ---- the gift gem: a cut stone tied with a golden ribbon, on buzzing wings

std::vector<Layer> GiftGemLayers(const PropShape& s) {
    const Color wing{0.86f, 0.95f, 1.0f, 0.75f};
    const Color gold = Color::Hex(0xF2C230);
    std::vector<Layer> layers;
    // The wings come before the stone so that it hides their inner ends; `side` mirrors them about
    // x = 42.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 c{42.0f + side * 24.0f, 62.0f};
        const Shape w = art::Ellipse(c, {17.0f, 8.0f});
        layers.push_back(Flat(art::Grow(w, 2.0f), art::WithAlpha(kInk, 0.9f)));
        layers.push_back(Flat(w, wing));
        layers.push_back(Flat(art::Capsule(c - Vec2{side * 10, 2}, c + Vec2{side * 8, 3}, 0.9f),
                              art::WithAlpha(kInk, 0.35f)));
    }
    layers.push_back(Flat(art::Grow(s.outline, 2.6f), kInk));
    // The first five are the corners of the gem's outline in GiftGem(); `cm` is the inner point
    // where the facets meet. Move them together with the outline.
    const Vec2 tl{26, 56}, tr{58, 56}, gl{14, 42}, gr{70, 42}, tip{42, 8}, cm{42, 42};
    const struct {
        std::vector<Vec2> corners;
        float light;
    } facets[] = {{{tl, tr, cm}, 1.0f},
                  {{tl, cm, gl}, 0.8f},
                  {{tr, gr, cm}, 0.55f},
                  {{gl, cm, tip}, 0.7f},
                  {{cm, gr, tip}, 0.4f}};
    const Color stone = Color::Hex(0xE0327A);
    for (const auto& f : facets) {
        // Maps a facet's light to a brightness: 1.0 gives 1.15 and 0.4 gives 0.79.
        const float l = 0.55f + 0.6f * f.light;
        // Grown by 0.4 px so that neighbouring facets overlap and leave no hairline gap between
        // them.
        layers.push_back(Flat(art::Grow(art::Polygon(f.corners), 0.4f),
                              Color{std::min(1.0f, stone.r * l), std::min(1.0f, stone.g * l),
                                    std::min(1.0f, stone.b * l), 1.0f}));
    }
    // A second pass, so that no facet's fill covers the edge line of one painted before it.
    for (const auto& f : facets)
        layers.push_back(
            Flat(art::Outline(art::Polygon(f.corners), 0.9f), art::WithAlpha(kInk, 0.35f)));
    // The ribbon, tied in a bow on top.
    layers.push_back(Flat(art::Intersect(s.outline, art::RoundedBox({38, 0, 8, 76}, 0.0f)), gold));
    layers.push_back(Flat(art::Intersect(s.outline, art::RoundedBox({0, 30, 84, 7}, 0.0f)), gold));
    // The loops reach from x 26 to 42 and from 42 to 58, and the knot painted after them hides
    // where they meet.
    for (const float side : {-1.0f, 1.0f}) {
        const Shape loop = art::Ellipse({42.0f + side * 8.0f, 62.0f}, {8.0f, 5.5f});
        layers.push_back(Flat(art::Grow(loop, 2.0f), kInk));
        layers.push_back(Flat(loop, gold));
        layers.push_back(
            Flat(art::Ellipse({42.0f + side * 8.0f, 62.0f}, {3.5f, 2.0f}), art::Shade(gold, 0.6f)));
    }
    layers.push_back(Flat(art::Circle({42, 60}, 3.6f), art::Shade(gold, 0.8f)));
    layers.push_back(Flat(art::Capsule({28, 50}, {34, 50}, 1.3f), Color::White()));
    layers.push_back(Flat(art::Capsule({31, 47}, {31, 53}, 1.3f), Color::White()));
    return layers;
}

using LayersOf = std::vector<Layer> (*)(const PropShape&);

// An unknown name registers nothing and reports nothing, so the names passed in must be ones
// PropShapeOf knows.
void RegisterProp(ArtRegistry& registry, const char* unlockName, LayersOf layersOf) {
    const PropShape* shape = art::PropShapeOf(unlockName);
    if (!shape) return;
    // The painter keeps the shape's pointer beyond this call, which relies on the shape being a
    // static of PropShapeOf.
    registry.Register(ContentNames::DestructiblePicture(unlockName), [shape, layersOf] {
        return Paint(*shape, layersOf(*shape),
                     {0, 0, static_cast<float>(shape->width), static_cast<float>(shape->height)},
                     nullptr, shape->pivot);
    });
    for (size_t i = 0; i < shape->pieces.size(); ++i)
        registry.Register(PropPiecePicture(unlockName, static_cast<int>(i)), [shape, layersOf, i] {
            // The index is also the number in the picture's name, so the order of pieces in the
            // shape must stay the order the names expect. The pivot is the piece's centre of area,
            // not the prop's.
            const art::PropPiece& piece = shape->pieces[i];
            const Shape clip = art::Intersect(shape->outline, art::Polygon(piece.cut));
            return Paint(*shape, layersOf(*shape), piece.bounds, &clip, piece.centre);
        });
}

}  // namespace

void RegisterPropArt(ArtRegistry& registry) {
    RegisterProp(registry, "Vase", VaseLayers);
    RegisterProp(registry, "Box", BoxLayers);
    RegisterProp(registry, "Gift Gem", GiftGemLayers);
}

}  // namespace Brawlmere
