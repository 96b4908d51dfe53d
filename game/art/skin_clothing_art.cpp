/*
 * Paints the clothes of a numbered skin, one body part at a time. PaintSkinPart makes a canvas the
 * size of the part's frame, asks SkinDresses whether the skin covers that part, and if so passes
 * the skin's row of kLooks to PaintClothing, which picks the painter for the part. The painters
 * share a few helpers: LimbBand and Garment cut cloth shapes from the body's shape, ClothPaint
 * colours them, and Piece inks and shades them. Several details are chosen by an exact colour or
 * by another item of the look, so editing a row of kLooks can add or remove them.
 */
#include "game/art/skin_clothing_art.hpp"

#include <cmath>

#include "game/art/art_noise.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/body_part_shape.hpp"

namespace Brawlmere {

namespace {

using art::Mix;
using art::Shape;
using engine::Color;
using engine::Rect;
using engine::Vec2;
using enum SkinPart;

// ClothPaint turns a pattern into a function of the pixel. Bones is painted there as plain cloth;
// the bones themselves are drawn by the limb, hip and emblem painters, which test the top's
// pattern.
enum class Pattern : uint8_t { Plain, Plaid, Stripes, Hex, Plates, Quilt, Tubes, Glow, Bones };

// Colours are written as 0xRRGGBB.
struct Cloth {
    uint32_t base = 0;
    // Matters for plain cloth too: the top's accent colours emblems such as the fur front and the
    // medals, and the trousers' accent colours the leg wrappings and the chaps.
    uint32_t accent = 0;
    Pattern pattern = Pattern::Plain;
};

// Drawn on the chest and the spine, but other painters read it as well: Medals adds epaulettes and
// a collar tab, Vest adds rolled sleeves, chaps, spurs, a large buckle and a neckerchief, and Seam
// adds a scarf. Giving one of these to a new look brings its extras along.
enum class Emblem : uint8_t {
    None,
    Cross,
    FurFront,
    Lapels,
    Crescent,
    Abs,
    LabCoat,
    Ribs,
    Sash,
    Medals,
    Pocket,
    Vest,
    Seam
};
// Painted on the front head. Two other places test it: Keffiyeh together with a sash gives sandal
// straps, and the cap or fur hat decides the moustache's colour.
enum class Hat : uint8_t {
    None,
    KnightHelmet,
    Santa,
    Beanie,
    Cap,
    Ushanka,
    FlatTop,
    Headband,
    Keffiyeh,
    Hood,
    PeakedCap,
    SpaceDome,
    Cowboy,
    Bandana
};
// Painted on the back head from the same two hat colours, and chosen separately from the hat, so
// that a look may have hair at the back and no hat in front.
enum class BackHat : uint8_t { None, ShortHair, SpikyHair, UshankaFlap, HoodBack, Helmet, Tails };
// Painted on the face part. Skull also draws finger bones on the hands and vertebrae on the neck.
enum class FaceWear : uint8_t {
    None,
    Beard,
    Muzzle,
    Shades,
    Visor,
    ArmoredMask,
    ClothMask,
    Unibrow,
    Mustache,
    Skull,
    Wrap,
    Saw
};

// A skin's wardrobe. Sleeves reach `sleeve` of the upper arm (1 the whole); boots cover
// `boot` of the shin from the ankle; a cuff colour trims sleeve and trouser ends.
struct Look {
    Cloth top{};
    // Dresses upper arms and forearms; the top covers just the chest and spine.
    Cloth sleeves{};
    Cloth trousers{};
    uint32_t belt = 0;  // 0: no belt
    // Colours both the foot and the boot's shaft on the shin.
    uint32_t shoes = 0;
    uint32_t shoeAccent = 0;
    // At 0 the shin gets no shaft, while the foot is still painted as a shoe.
    float boot = 0.0f;
    // Unlike belt and cuff, 0 is not tested for in PaintHand, and the same goes for the neck in
    // PaintNeck: both would paint colour 0. A look that leaves these out relies on the skin table
    // listing the part as empty.
    uint32_t gloves = 0;
    uint32_t neck = 0;
    uint32_t cuff = 0;  // 0: none
    // Shortens the upper arm's cloth alone. A forearm that is painted gets a full sleeve, so bare
    // forearms have to come from the skin table.
    float sleeve = 1.0f;
    float trouserLength = 1.0f;  // of the thigh; shins are bare below shorts when less than 1
    uint32_t socks = 0;          // what dresses the shin when the trousers end above the knee
    Emblem emblem = Emblem::None;
    Hat hat = Hat::None;
    BackHat backHat = BackHat::None;
    FaceWear face = FaceWear::None;
    // Also the colour of hair at the back of the head and of the single eyebrow, so a look without
    // a hat may still need it.
    uint32_t hatColour = 0;
    uint32_t hatAccent = 0;
};

constexpr uint32_t kNone = 0;

// In catalogue order; the first skin is no costume.
const Look kLooks[] = {
    {},
    // Sir Don Digidon: a knight in plate with a red cross, helmet and plume.
    {.top = {0xB7BFC8, 0x6C7683, Pattern::Plates},
     .sleeves = {0xB7BFC8, 0x6C7683, Pattern::Plates},
     .trousers = {0xA9B1BA, 0x6C7683, Pattern::Plates},
     .belt = 0xA02828,
     .shoes = 0x9AA3AD,
     .shoeAccent = 0x5F6873,
     .boot = 0.55f,
     .gloves = 0x9AA3AD,
     .emblem = Emblem::Cross,
     .hat = Hat::KnightHelmet,
     .hatColour = 0xB7BFC8,
     .hatAccent = 0xC62A2A},
    // Santa: red with white fur, black belt and boots, beard, the hat with its bobble.
    {.top = {0xC8202A, 0xF4F1EA},
     .sleeves = {0xC8202A, 0xF4F1EA},
     .trousers = {0xC8202A, 0xF4F1EA},
     .belt = 0x1A1A1A,
     .shoes = 0x1C1C1E,
     .shoeAccent = 0x3A3A3E,
     .boot = 0.45f,
     .gloves = 0xF4F1EA,
     .cuff = 0xF4F1EA,
     .emblem = Emblem::FurFront,
     .hat = Hat::Santa,
     .face = FaceWear::Beard,
     .hatColour = 0xC8202A,
     .hatAccent = 0xF4F1EA},
    // Woodcutter: red plaid flannel, jeans, work boots, a knitted hat.
    {.top = {0xB3262B, 0x1E1E1E, Pattern::Plaid},
     .sleeves = {0xB3262B, 0x1E1E1E, Pattern::Plaid},
     .trousers = {0x3C5A8C, 0x5B78A8},
     .belt = 0x5A3A1E,
     .shoes = 0x6B4424,
     .shoeAccent = 0x3E2614,
     .boot = 0.35f,
     .emblem = Emblem::Pocket,
     .hat = Hat::Beanie,
     .hatColour = 0xD9822B,
     .hatAccent = 0xF2E6C8},
    // Dounodewey: red all over, white gloves, the pale muzzle.
    {.top = {0xC8242C, 0xF2EDE4},
     .sleeves = {0xC8242C, 0xF2EDE4},
     .trousers = {0xC8242C, 0xF2EDE4},
     .shoes = 0xC8242C,
     .shoeAccent = 0xF2EDE4,
     .boot = 0.30f,
     .gloves = 0xF2F2F2,
     .neck = 0xC8242C,
     .emblem = Emblem::Crescent,
     .face = FaceWear::Muzzle},
    // Killing Machine: black leather, dark glasses, a flat top.
    {.top = {0x1E1E22, 0x4A4A54},
     .sleeves = {0x1E1E22, 0x4A4A54},
     .trousers = {0x2A2A30, 0x44444C},
     .belt = 0x111111,
     .shoes = 0x141416,
     .shoeAccent = 0x34343A,
     .boot = 0.45f,
     .gloves = 0x222226,
     .emblem = Emblem::Lapels,
     .hat = Hat::FlatTop,
     .backHat = BackHat::ShortHair,
     .face = FaceWear::Shades,
     .hatColour = 0x1B1410,
     .hatAccent = 0x3A2A20},
    // Grandson: striped T-shirt, shorts, knee socks, sneakers, a cap.
    {.top = {0x2F6FD0, 0xF2F4F8, Pattern::Stripes},
     .sleeves = {0x2F6FD0, 0xF2F4F8, Pattern::Stripes},
     .trousers = {0xB99A5F, 0x9A7E48},
     .shoes = 0xD83A2E,
     .shoeAccent = 0xF4F4F4,
     .sleeve = 0.55f,
     .trouserLength = 0.55f,
     .socks = 0xF0F0F0,
     .hat = Hat::Cap,
     .hatColour = 0xD83A2E,
     .hatAccent = 0xF4F4F4},
    // Nano-Musculator: a dark hexagon-mesh suit with glowing seams and a visor.
    {.top = {0x2C3138, 0x39D5FF, Pattern::Hex},
     .sleeves = {0x2C3138, 0x39D5FF, Pattern::Hex},
     .trousers = {0x2C3138, 0x39D5FF, Pattern::Hex},
     .shoes = 0x22262C,
     .shoeAccent = 0x39D5FF,
     .boot = 0.5f,
     .gloves = 0x22262C,
     .neck = 0x2C3138,
     .emblem = Emblem::Abs,
     .face = FaceWear::Visor},
    // Armored Ninja: lamellar plates over dark cloth, a masked face with an iron guard.
    {.top = {0x1F2433, 0x5B6478, Pattern::Plates},
     .sleeves = {0x1F2433, 0x5B6478, Pattern::Plates},
     .trousers = {0x1F2433, 0x5B6478},
     .belt = 0x8C1C1C,
     .shoes = 0x15171F,
     .shoeAccent = 0x2A2E3A,
     .boot = 0.6f,
     .gloves = 0x15171F,
     .neck = 0x1F2433,
     .emblem = Emblem::Sash,
     .face = FaceWear::ArmoredMask,
     .hatColour = 0x1F2433,
     .hatAccent = 0x5B6478},
    // Mad Scientist: lab coat over a cyan shirt, brown trousers, spiky pale hair, one brow.
    {.top = {0xF2F4F5, 0x7FD6E8},
     .sleeves = {0xF2F4F5, 0x7FD6E8},
     .trousers = {0x7A5A3A, 0x5E4329},
     .shoes = 0x2A2A2A,
     .shoeAccent = 0x4A4A4A,
     .emblem = Emblem::LabCoat,
     .backHat = BackHat::SpikyHair,
     .face = FaceWear::Unibrow,
     .hatColour = 0xA9D3E6,
     .hatAccent = 0x7FAFC6},
    // Soviet Man: quilted jacket, scarf, felt boots, mittens, the fur hat with its star.
    {.top = {0x5E6650, 0x474D3C, Pattern::Quilt},
     .sleeves = {0x5E6650, 0x474D3C, Pattern::Quilt},
     .trousers = {0x3A3D44, 0x2C2F35},
     .belt = 0x3B2A1A,
     .shoes = 0x7C7A74,
     .shoeAccent = 0x5E5C57,
     .boot = 0.6f,
     .gloves = 0x7A2E26,
     .neck = 0xA3232A,
     .emblem = Emblem::Seam,
     .hat = Hat::Ushanka,
     .backHat = BackHat::UshankaFlap,
     .face = FaceWear::Mustache,
     .hatColour = 0x6B4A2E,
     .hatAccent = 0xD22A2A},
    // Mr. Skull: black with the bones printed on, a skull for a face.
    {.top = {0x18181C, 0xEDE8DA, Pattern::Bones},
     .sleeves = {0x18181C, 0xEDE8DA, Pattern::Bones},
     .trousers = {0x18181C, 0xEDE8DA, Pattern::Bones},
     .shoes = 0x18181C,
     .shoeAccent = 0xEDE8DA,
     .gloves = 0xEDE8DA,
     .neck = 0x18181C,
     .emblem = Emblem::Ribs,
     .face = FaceWear::Skull},
    // Resolute Ninja: black cloth, red belt and headband, wrapped shins.
    {.top = {0x17171B, 0xB3202A},
     .sleeves = {0x17171B, 0xB3202A},
     .trousers = {0x17171B, 0x2E2E36},
     .belt = 0xB3202A,
     .shoes = 0x101012,
     .shoeAccent = 0x2E2E36,
     .boot = 0.55f,
     .neck = 0x17171B,
     .emblem = Emblem::Sash,
     .hat = Hat::Headband,
     .face = FaceWear::ClothMask,
     .hatColour = 0xB3202A,
     .hatAccent = 0x7A141A},
    // Sandlover: a sand robe, head wrap with its cord, face cloth and goggles, sandals.
    {.top = {0xD8C08E, 0xA8875A, Pattern::Stripes},
     .sleeves = {0xD8C08E, 0xA8875A},
     .trousers = {0xC9AD78, 0xA8875A},
     .belt = 0x8A5A2E,
     .shoes = 0x7A4A22,
     .shoeAccent = 0xC9AD78,
     .emblem = Emblem::Sash,
     .hat = Hat::Keffiyeh,
     .face = FaceWear::Wrap,
     .hatColour = 0xEFE6D2,
     .hatAccent = 0x222222},
    // Dunespoke: a ribbed desert suit with its tubes, gloves, boots and a cloak's hood.
    {.top = {0x4A4038, 0x8A7C6C, Pattern::Tubes},
     .sleeves = {0x4A4038, 0x8A7C6C, Pattern::Tubes},
     .trousers = {0x4A4038, 0x8A7C6C, Pattern::Tubes},
     .belt = 0x2E2822,
     .shoes = 0x2E2822,
     .shoeAccent = 0x4A4038,
     .boot = 0.55f,
     .gloves = 0x3A322C,
     .hat = Hat::Hood,
     .hatColour = 0x6E5A44,
     .hatAccent = 0x4E3F30},
    // Commander: green uniform, medals and epaulettes, striped trousers, tall boots, peaked cap.
    {.top = {0x4B5A32, 0xD9B13B},
     .sleeves = {0x4B5A32, 0xD9B13B},
     .trousers = {0x3E4A2A, 0xB8262C},
     .belt = 0x5A3A1E,
     .shoes = 0x1E1610,
     .shoeAccent = 0x4A3826,
     .boot = 0.6f,
     .gloves = 0xEDEDED,
     .neck = 0x4B5A32,
     .emblem = Emblem::Medals,
     .hat = Hat::PeakedCap,
     .face = FaceWear::Mustache,
     .hatColour = 0x4B5A32,
     .hatAccent = 0xB8262C},
    // Cutting Disc: orange overalls with reflective bands, yellow gloves, a saw blade for a face.
    {.top = {0xE0701E, 0xE6EDA0},
     .sleeves = {0xE0701E, 0xE6EDA0},
     .trousers = {0xE0701E, 0xE6EDA0},
     .shoes = 0x2A2A2A,
     .shoeAccent = 0x9A9A9A,
     .boot = 0.4f,
     .gloves = 0xE8C23A,
     .neck = 0xE0701E,
     .emblem = Emblem::Pocket,
     .face = FaceWear::Saw},
    // Space Ninja: a white suit with violet glowing lines, a helmet and its glass dome.
    {.top = {0xE8ECF2, 0x8A4CE8, Pattern::Glow},
     .sleeves = {0xE8ECF2, 0x8A4CE8, Pattern::Glow},
     .trousers = {0xE8ECF2, 0x8A4CE8, Pattern::Glow},
     .belt = 0x8A4CE8,
     .shoes = 0x6A32C0,
     .shoeAccent = 0xE8ECF2,
     .boot = 0.45f,
     .emblem = Emblem::Sash,
     .hat = Hat::SpaceDome,
     .backHat = BackHat::Helmet,
     .hatColour = 0xE8ECF2,
     .hatAccent = 0x8A4CE8},
    // Cowboy: hat, neckerchief, a vest with the star, jeans, big buckle, boots.
    {.top = {0x5C7FA8, 0x6B4423},
     .sleeves = {0x5C7FA8, 0x6B4423},
     .trousers = {0x44608C, 0x8A5A2E},
     .belt = 0x5A3A1E,
     .shoes = 0x7A4A26,
     .shoeAccent = 0xC9A24A,
     .boot = 0.55f,
     .neck = 0xB22A2A,
     .emblem = Emblem::Vest,
     .hat = Hat::Cowboy,
     .face = FaceWear::Mustache,
     .hatColour = 0x8A5A2E,
     .hatAccent = 0x4E3018},
    // Bandana: a red, white-spotted bandana knotted at the back.
    {.hat = Hat::Bandana, .backHat = BackHat::Tails, .hatColour = 0xC4202A, .hatAccent = 0xF4F1EA},
};
// Skin numbers index this table and SkinTable alike, so the two need the same length and order.
// This catches a row added or lost here, but not two rows swapped.
static_assert(std::size(kLooks) == 20);

Color C(uint32_t hex, float alpha = 1.0f) {
    return Color::Hex(hex, alpha);
}

// Rounds down, so negative input also lands between 0 and 1: -0.25 gives 0.75. Patterns that use
// p.x - p.y need this to repeat evenly on both sides of zero.
float Fract(float v) {
    return v - std::floor(v);
}

// A five-pointed star, point up.
Shape Star(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    // Ten corners 36 degrees (0.6283) apart, starting straight up. Even ones lie on the outer
    // radius and odd ones on the inner, which makes five points.
    for (int i = 0; i < 10; ++i) {
        const float a = 1.5708f + static_cast<float>(i) * 0.6283f;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (i % 2 ? inner : outer));
    }
    return art::Polygon(std::move(points));
}

// Paint for a cloth, in picture pixels.
art::PictureCanvas::Paint ClothPaint(Cloth cloth) {
    // The paints below copy these colours, so they stay usable after `cloth` is gone. Positions
    // are the picture's own pixels, so a pattern starts afresh in each part's picture.
    const Color base = C(cloth.base), accent = C(cloth.accent);
    switch (cloth.pattern) {
        case Pattern::Plaid:
            return [base, accent](Vec2 p) {
                // Bands of 3.6 px in a 9 px repeat, one set upright and one level. Their weights
                // add up where they cross, so the crossings come closest to the accent.
                const float bx = Fract(p.x / 9.0f) < 0.4f ? 0.55f : 0.0f;
                const float by = Fract(p.y / 9.0f) < 0.4f ? 0.55f : 0.0f;
                // The 0.7 shift puts a thread of 0.9 px on the last quarter of each wide band:
                // Fract(x / 9 + 0.7) is under 0.1 when x / 9 lies between 0.3 and 0.4, and the
                // band ends at 0.4.
                const float thin =
                    Fract(p.x / 9.0f + 0.7f) < 0.1f || Fract(p.y / 9.0f + 0.7f) < 0.1f ? 0.35f
                                                                                       : 0.0f;
                return Mix(Mix(base, accent, bx + by), C(0xE8D4A0), thin);
            };
        case Pattern::Stripes:
            return [base, accent](Vec2 p) { return Fract(p.y / 7.0f) < 0.45f ? accent : base; };
        case Pattern::Hex:
            return [base, accent](Vec2 p) {
                // Rows of 5 px holding cells of 6 px, with the odd rows moved by half a cell. The
                // staggered joints pass for a hexagon mesh at this size without any hexagon being
                // computed.
                const float row = std::floor(p.y / 5.0f);
                const float x = p.x / 6.0f + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
                const bool seam = Fract(x) < 0.15f || Fract(p.y / 5.0f) < 0.18f;
                return seam ? Mix(base, accent, 0.35f) : base;
            };
        case Pattern::Plates:
            return [base, accent](Vec2 p) {
                // Within each 8 px plate, y up, the lowest 16 percent is the dark joint and the
                // top 20 percent catches the light.
                const float t = Fract(p.y / 8.0f);
                if (t < 0.16f) return accent;
                return t > 0.8f ? Mix(base, Color::White(), 0.35f) : base;
            };
        case Pattern::Quilt:
            return [base, accent](Vec2 p) { return Fract(p.y / 6.0f) < 0.2f ? accent : base; };
        case Pattern::Tubes:
            return [base, accent](Vec2 p) {
                // The tube is tested before the rib, so the upright tubes run unbroken over the
                // level ribs.
                const bool tube = Fract(p.x / 6.0f) < 0.22f;
                const bool rib = Fract(p.y / 9.0f) < 0.12f;
                return tube ? accent : (rib ? Mix(base, Color::Black(), 0.3f) : base);
            };
        case Pattern::Glow:
            return [base, accent](Vec2 p) {
                // Centred in its 11 px repeat and about 1.5 px wide, 0.07 to each side.
                const bool line = std::fabs(Fract(p.x / 11.0f) - 0.5f) < 0.07f;
                return line ? accent : base;
            };
        case Pattern::Bones:
        case Pattern::Plain:
            break;
    }
    return [base](Vec2) { return base; };
}

// Ink outline, then the paint, then round shading, as the body parts are shaded.
void Piece(art::PictureCanvas& canvas, const Shape& shape, const art::PictureCanvas::Paint& paint,
           float shadeRadius = 8.0f) {
    // The ink goes under the paint, so just the 1.5 px that stick out past the shape remain
    // visible as its outline.
    canvas.Fill(art::Grow(shape, 1.5f), art::kFighterInk);
    canvas.Fill(shape, paint);
    // Copied so that the shading paint holds the distance function itself.
    const auto distance = shape.distance;
    canvas.Fill(shape, [distance, shadeRadius](Vec2 p) {
        // Depth is 0 at the edge and 1 at `shadeRadius` pixels inside. The black laid over the
        // paint has alpha 0.3 at the edge, 0.075 halfway and 0 beyond, so with a radius of 8 the
        // middle of a large piece keeps its plain colour. Small pieces pass a smaller radius, or
        // the shade would cover them entirely.
        const float depth = std::clamp(-distance(p) / shadeRadius, 0.0f, 1.0f);
        return Color{0, 0, 0, (1.0f - depth) * (1.0f - depth) * 0.3f};
    });
}
void Piece(art::PictureCanvas& canvas, const Shape& shape, Color colour, float shadeRadius = 8.0f) {
    Piece(
        canvas, shape, [colour](Vec2) { return colour; }, shadeRadius);
}

// The garment over a part, clipped to a band of the picture's height (fractions 0 bottom, 1 top).
Shape Garment(const BodyPartFrame& frame, float from = 0.0f, float to = 1.0f, float grow = 1.6f) {
    const float h = static_cast<float>(frame.height());
    // Two pixels wider than the picture on both sides, so that the box trims the garment in height
    // alone. `grow` lifts the cloth off the body; a larger value makes a layer stand out over one
    // below it.
    const Rect band{-2.0f, h * from, frame.width() + 4.0f, h * (to - from)};
    return art::Intersect(art::BodyPartShape(frame, grow), art::RoundedBox(band, 0));
}

// The band of the body between two heights along the bone of a limb (0 the far end, 1 the joint).
Shape LimbBand(const BodyPartFrame& frame, float from, float to, float grow = 1.6f) {
    // Works for limbs drawn upright in their picture, with the bone's far end `a` below its joint
    // `b`.
    Vec2 a, b;
    art::BodyPartBone(frame, a, b);
    const float r = frame.bodyWidth * 0.5f;
    // Half the body's width is added at both ends to take in the rounded caps. With a.y = 10, b.y
    // = 50 and r = 8 the limb runs from 2 to 58, so the band 0 to 0.5 covers y 2 to 30.
    const float lo = a.y - r, hi = b.y + r;
    const float h = static_cast<float>(frame.height());
    // Garment takes fractions of the picture's height, not of the limb, hence the division by h.
    return Garment(frame, (lo + (hi - lo) * from) / h, (lo + (hi - lo) * to) / h, grow);
}

void Bone(art::PictureCanvas& canvas, Vec2 a, Vec2 b, float r, Color colour) {
    canvas.Fill(art::Capsule(a, b, r * 0.55f), colour);
    for (const Vec2 e : {a, b}) {
        // The direction across the bone. It needs `a` and `b` to differ, which PaintBonesOnLimb
        // checks before calling. Two knobs sit at each end, 0.6 r to either side of the shaft.
        const Vec2 side = Vec2{-(b - a).y, (b - a).x}.Normalized() * (r * 0.6f);
        canvas.Fill(art::Circle(e + side, r * 0.7f), colour);
        canvas.Fill(art::Circle(e - side, r * 0.7f), colour);
    }
}

// Called for the chest and the spine, so wherever `chest` is false the part is the spine. Offsets
// are pixels from the frame's centre, with +x the way the character faces.
void PaintEmblem(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame,
                 const Shape& clip) {
    const Vec2 c = frame.centre();
    const bool chest = frame.part == Chest;
    const Color accent = C(look.top.accent);
    // Trims a shape to the garment. Emblem shapes that do not pass through it stay on the cloth by
    // their coordinates alone, so check them when moving or enlarging one.
    const auto within = [&clip](Shape s) { return art::Intersect(std::move(s), clip); };
    switch (look.emblem) {
        case Emblem::Cross:
            if (chest) {
                // The pale cloth under the red cross. The arm of the cross lies from 3 to 8 px
                // above the centre, which gives the upright a longer lower end.
                canvas.Fill(within(art::RoundedBox({c.x - 9, c.y - 16, 18, 34}, 3)), C(0xF2EEE4));
                canvas.Fill(art::RoundedBox({c.x - 2.5f, c.y - 12, 5, 26}, 1), C(0xC62A2A));
                canvas.Fill(art::RoundedBox({c.x - 7, c.y + 3, 14, 5}, 1), C(0xC62A2A));
            }
            break;
        case Emblem::FurFront:
            // The strip runs on both parts, taller than needed and trimmed by the garment, so that
            // the fur goes on from chest to spine. The collar belongs to the chest alone.
            canvas.Fill(within(art::RoundedBox({c.x + 2, -5, 8, 80}, 2)), accent);
            if (chest) canvas.Fill(within(art::RoundedBox({-5, c.y + 15, 60, 9}, 3)), accent);
            break;
        case Emblem::Lapels:
            if (chest) {
                // A wedge, wide at the collar and closing to a point 6 px below the centre, at the
                // x where the zip runs. The spine repeats the zip without the wedge.
                canvas.Fill(within(art::Polygon(
                                {{c.x - 4, c.y + 24}, {c.x + 10, c.y + 24}, {c.x + 3, c.y - 6}})),
                            C(0x3C3C44));
                canvas.Fill(art::Capsule({c.x + 3, c.y + 20}, {c.x + 3, c.y - 18}, 0.8f),
                            C(0x9A9AA6));
            } else {
                canvas.Fill(art::Capsule({c.x + 3, c.y + 30}, {c.x + 3, c.y - 12}, 0.8f),
                            C(0x9A9AA6));
            }
            break;
        case Emblem::Crescent:
            // The second ellipse is the same size but 6 px higher. Taking it away leaves a sliver
            // along the lower edge, a crescent that opens upward.
            if (chest)
                canvas.Fill(within(art::Subtract(art::Ellipse(c + Vec2{4, 2}, {13, 10}),
                                                 art::Ellipse(c + Vec2{4, 8}, {13, 10}))),
                            accent);
            break;
        case Emblem::Abs:
            // The chest gets two ovals and the spine three rows of two boxes. They are outlines,
            // so the suit's mesh shows through.
            if (chest) {
                for (const float x : {-8.0f, 8.0f})
                    canvas.Fill(art::Outline(art::Ellipse(c + Vec2{x, 6}, {8, 6}), 1.2f), accent);
            } else {
                for (int row = 0; row < 3; ++row)
                    for (const float x : {-5.0f, 5.0f})
                        canvas.Fill(art::Outline(art::RoundedBox(
                                                     {c.x + x - 4, c.y - 12 + row * 9.0f, 8, 7}, 2),
                                                 1.0f),
                                    accent);
            }
            break;
        case Emblem::LabCoat:
            // The coat open over the shirt.
            canvas.Fill(within(art::Polygon(
                            {{c.x - 5, 80}, {c.x + 9, 80}, {c.x + 2, c.y - 10}, {c.x + 2, -5}})),
                        accent);
            // Thin lines along the coat's two open edges, which lean together and meet at c.x + 2.
            canvas.Fill(art::Capsule({c.x - 5, 80}, {c.x + 2, -5}, 0.7f), C(0xB8BEC2));
            canvas.Fill(art::Capsule({c.x + 9, 80}, {c.x + 2, -5}, 0.7f), C(0xB8BEC2));
            break;
        case Emblem::Ribs:
            if (chest) {
                canvas.Fill(art::Capsule({c.x, c.y - 16}, {c.x, c.y + 16}, 1.6f), accent);
                for (int i = 0; i < 4; ++i) {
                    // The ribs sit 9, 1, -7 and -15 px from the centre once the 3 px are taken
                    // off, and each lower one is shorter by 1 px at both ends.
                    const float y = c.y + 12 - i * 8.0f;
                    canvas.Fill(art::Capsule({c.x - 12 + i, y - 3}, {c.x + 12 - i, y - 3}, 1.4f),
                                accent);
                }
            } else {
                for (int i = 0; i < 4; ++i)
                    canvas.Fill(art::RoundedBox({c.x - 3, c.y - 16 + i * 9.0f, 6, 6}, 2), accent);
            }
            break;
        case Emblem::Sash:
            // Slants down toward the front: on the chest from 20 px above the centre to 16 below,
            // on the spine from 2 below to 20 below. It takes the belt's colour, or the top's
            // accent when the look has no belt.
            canvas.Fill(within(art::Capsule({c.x - 24, c.y + (chest ? 20 : -2)},
                                            {c.x + 24, c.y + (chest ? -16 : -20)}, 2.8f)),
                        C(look.belt ? look.belt : look.top.accent));
            break;
        case Emblem::Medals:
            if (chest) {
                for (int i = 0; i < 3; ++i) {
                    // Three ribbons 6 px apart, the middle one blue, with a disc at the foot of
                    // each. The second loop puts a column of buttons on the front side.
                    const float x = c.x - 12 + i * 6.0f;
                    canvas.Fill(art::RoundedBox({x, c.y + 4, 5, 7}, 1),
                                C(i == 1 ? 0x2A58B8 : 0xB8262C));
                    canvas.Fill(art::Circle({x + 2.5f, c.y + 1}, 2.4f), accent);
                }
                for (int i = 0; i < 3; ++i)
                    canvas.Fill(art::Circle({c.x + 8, c.y + 10 - i * 9.0f}, 1.6f), accent);
            } else {
                canvas.Fill(within(art::RoundedBox({-5, c.y - 4, 60, 5}, 1)), C(look.belt));
            }
            break;
        case Emblem::Pocket:
            if (chest) {
                canvas.Fill(art::Outline(art::RoundedBox({c.x + 2, c.y - 2, 11, 10}, 2), 1.2f),
                            Mix(C(look.top.base), Color::Black(), 0.45f));
            }
            // Chosen by the exact base colour, so recolouring that look in kLooks without changing
            // this number drops the band. The shin's band in PaintLeg depends on the same number.
            if (look.top.base == 0xE0701E)  // overalls: a reflective band
                canvas.Fill(within(art::RoundedBox({-5, c.y - (chest ? 14 : 2), 60, 4}, 0)),
                            accent);
            break;
        case Emblem::Vest:
            // The vest is the whole garment less a strip from c.x - 2 to c.x + 6, and the shirt
            // painted earlier shows through that gap.
            canvas.Fill(within(art::Subtract(art::BodyPartShape(frame, 1.6f),
                                             art::RoundedBox({c.x - 2, -5, 8, 90}, 0))),
                        accent);
            if (chest) {
                // The star.
                const Shape star = Star(c + Vec2{-9, 4}, 5.2f, 2.2f);
                // Stars bypass Piece, which would add shading, so the ink under them is laid by
                // hand.
                canvas.Fill(art::Grow(star, 0.8f), art::kFighterInk);
                canvas.Fill(star, C(0xE7C04A));
            }
            break;
        case Emblem::Seam:
            // The closure of the jacket, with buttons beside it 12 and 1 px above the centre and
            // 10 px below.
            canvas.Fill(art::Capsule({c.x + 3, c.y + 30}, {c.x + 3, c.y - 30}, 0.9f),
                        Mix(C(look.top.base), Color::Black(), 0.5f));
            for (int i = 0; i < 3; ++i)
                canvas.Fill(art::Circle({c.x + 6.5f, c.y + 12 - i * 11.0f}, 1.5f), C(0x2A2A2A));
            break;
        case Emblem::None:
            break;
    }
}

void PaintBonesOnLimb(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    // Tests the top's pattern for arms and legs alike, so a look that wants printed leg bones
    // needs Bones on its top as well.
    if (look.top.pattern != Pattern::Bones) return;
    Vec2 a, b;
    art::BodyPartBone(frame, a, b);
    // A part whose bone has no length has no direction to draw along.
    if (a.y == b.y && a.x == b.x) return;
    Bone(canvas, a, b, std::min(frame.bodyWidth, frame.bodyHeight) * 0.28f, C(look.top.accent));
}

// The emblem comes after Piece, so the garment's edge shading lies under it and does not dim it.
void PaintTorso(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const Shape shape = art::BodyPartShape(frame, 1.6f);
    Piece(canvas, shape, ClothPaint(look.top), 10.0f);
    PaintEmblem(canvas, look, frame, shape);
}

void PaintArm(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const bool upper = frame.part == BackUpperArm || frame.part == FrontUpperArm;
    // The length counts down from the shoulder: 0.55 keeps the band from 0.45 to 1 of the upper
    // arm. Forearms ignore it.
    const float reach = upper ? look.sleeve : 1.0f;
    const Shape sleeve = LimbBand(frame, 1.0f - reach, 1.0f);
    Piece(canvas, sleeve, ClothPaint(look.sleeves), 5.0f);
    PaintBonesOnLimb(canvas, look, frame);
    // The cuff takes the lowest 22 percent of the forearm and is grown by 2.6 against the sleeve's
    // 1.6, so it stands out around it.
    if (look.cuff && !upper) Piece(canvas, LimbBand(frame, 0.0f, 0.22f, 2.6f), C(look.cuff), 3.0f);
    if (upper && look.emblem == Emblem::Medals)  // epaulettes
        Piece(canvas, LimbBand(frame, 0.82f, 1.0f, 2.8f), C(look.top.accent), 3.0f);
    if (upper && look.emblem == Emblem::Vest)  // rolled sleeves
        canvas.Fill(LimbBand(frame, 0.0f, 0.12f), Mix(C(look.sleeves.base), Color::White(), 0.3f));
    // Tied to the base colour of that look's top, as are the shin guards in PaintLeg; change all
    // three together.
    if (!upper && look.top.base == 0x1F2433)  // the armoured ninja's bracers
        Piece(canvas, LimbBand(frame, 0.1f, 0.7f, 2.4f),
              ClothPaint({0x5B6478, 0x3A4254, Pattern::Plates}), 3.0f);
}

void PaintHand(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const Vec2 c = frame.centre();
    Piece(canvas, art::BodyPartShape(frame, 1.4f), C(look.gloves), 4.0f);
    // Picks one detail for the glove, in this order: finger bones for the skull look, then spikes
    // for one exact glove colour, and otherwise a darker line across the glove.
    if (look.face == FaceWear::Skull) {  // finger bones
        for (int i = 0; i < 3; ++i)
            canvas.Fill(
                art::Capsule(c + Vec2{-4.0f + i * 4.0f, 1}, c + Vec2{-4.0f + i * 4.0f, -6}, 0.9f),
                C(0x18181C));
    } else if (look.gloves == 0xF2F2F2) {  // knuckle spikes
        // This branch is reached through the glove colour 0xF2F2F2, so another look given that
        // same white would get the spike too.
        canvas.Fill(art::Polygon({c + Vec2{3, 6}, c + Vec2{9, 9}, c + Vec2{6, 3}}), C(0xFFFFFF));
    } else {
        canvas.Fill(art::Capsule(c + Vec2{-5, 4}, c + Vec2{5, 4}, 1.0f),
                    Mix(C(look.gloves), Color::Black(), 0.35f));
    }
}

void PaintLeg(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const bool thigh = frame.part == BackThigh || frame.part == FrontThigh;
    const bool hips = frame.part == Hips;
    // The hips come first and return, since they have no upper or lower half and take the full
    // body shape, not a band along a bone.
    if (hips) {
        const Shape shape = art::BodyPartShape(frame, 1.6f);
        Piece(canvas, shape, ClothPaint(look.trousers), 7.0f);
        if (look.top.pattern == Pattern::Bones) {
            const Vec2 c = frame.centre();
            canvas.Fill(art::Outline(art::Ellipse(c + Vec2{0, -2}, {11, 7}), 2.0f),
                        C(look.top.accent));
        }
        // Painted over the trousers and trimmed to them, so the belt follows the hips' curve.
        if (look.belt) {
            const Vec2 c = frame.centre();
            canvas.Fill(art::Intersect(art::RoundedBox({-5, c.y + 4, 60, 6}, 0), shape),
                        C(look.belt));
            // The large buckle comes with the vest emblem; there is no field for it.
            const bool bigBuckle = look.emblem == Emblem::Vest;
            const float w = bigBuckle ? 9.0f : 5.0f;
            // Set 4 px forward of the centre. Gold for the large buckle and for the belt coloured
            // 0x1A1A1A, grey for the others.
            canvas.Fill(
                art::RoundedBox(
                    {c.x + 4, c.y + (bigBuckle ? 2.5f : 4.5f), w, bigBuckle ? 8.0f : 5.0f}, 1.2f),
                C(look.belt == 0x1A1A1A ? 0xE7C04A : (bigBuckle ? 0xE7C04A : 0xB8BEC6)));
        }
        // Continues the glowing seams of the mesh suit across the waist. That look has no belt to
        // cover it.
        if (look.top.pattern == Pattern::Hex)
            canvas.Fill(
                art::Intersect(art::RoundedBox({-5, frame.centre().y + 6, 60, 2}, 0), shape),
                C(look.top.accent));
        return;
    }
    if (thigh) {
        // Counts down from the hip joint: a length of 0.55 dresses the band from 0.45 to 1 and
        // leaves the thigh bare below it.
        Piece(canvas, LimbBand(frame, 1.0f - look.trouserLength, 1.0f), ClothPaint(look.trousers),
              6.0f);
        PaintBonesOnLimb(canvas, look, frame);
        // A darker strip of 6 percent at the lower edge, from 0.45 to 0.51 for a length of 0.55.
        if (look.trouserLength < 1.0f)  // the hem
            canvas.Fill(LimbBand(frame, 1.0f - look.trouserLength, 1.06f - look.trouserLength),
                        Mix(C(look.trousers.base), Color::Black(), 0.3f));
        // Chosen by the exact accent of the trousers. The shin repeats both test and stripe at the
        // same x offset, so that the stripe carries on down the leg.
        if (look.trousers.accent == 0xB8262C)  // the uniform's stripe
            canvas.Fill(art::Intersect(art::RoundedBox({frame.centre().x - 5, -5, 2.5f, 90}, 0),
                                       art::BodyPartShape(frame, 1.6f)),
                        C(0xB8262C));
        // Covers the leg from 2 px behind its centre forward, so the jeans stay visible at the
        // back. The accent of the trousers is the leather's colour.
        if (look.emblem == Emblem::Vest)  // leather chaps
            Piece(canvas,
                  art::Intersect(LimbBand(frame, 0.0f, 1.0f, 2.0f),
                                 art::RoundedBox({frame.centre().x - 2, -5, 20, 90}, 0)),
                  C(look.trousers.accent), 3.0f);
        return;
    }
    // Shin: trousers or socks, then the boot.
    if (look.trouserLength >= 1.0f)
        Piece(canvas, LimbBand(frame, 0.0f, 1.0f), ClothPaint(look.trousers), 6.0f);
    else if (look.socks)
        Piece(canvas, LimbBand(frame, 0.0f, 0.7f), ClothPaint({look.socks, 0xD83A2E}), 5.0f);
    // Two thin rings near the top of the sock, which ends at 0.7 of the shin.
    if (look.socks)
        for (const float t : {0.55f, 0.62f})
            canvas.Fill(LimbBand(frame, t, t + 0.035f), C(0xD83A2E));
    PaintBonesOnLimb(canvas, look, frame);
    if (look.trousers.accent == 0xB8262C)
        canvas.Fill(art::Intersect(art::RoundedBox({frame.centre().x - 5, -5, 2.5f, 90}, 0),
                                   art::BodyPartShape(frame, 1.6f)),
                    C(0xB8262C));
    // Bands 5 percent thick, starting at 0.15, 0.27, 0.39 and 0.51 of the shin. They belong to the
    // look whose top has this exact base colour.
    if (look.top.base == 0x17171B)  // wrappings
        for (int i = 0; i < 4; ++i) {
            const float t = 0.15f + i * 0.12f;
            canvas.Fill(LimbBand(frame, t, t + 0.05f), C(look.trousers.accent));
        }
    // The same plates as the bracers in PaintArm, and tied to the same base colour.
    if (look.top.base == 0x1F2433)  // shin guards
        Piece(canvas, LimbBand(frame, 0.15f, 0.75f, 2.4f),
              ClothPaint({0x5B6478, 0x3A4254, Pattern::Plates}), 3.0f);
    if (look.top.base == 0xE0701E) canvas.Fill(LimbBand(frame, 0.5f, 0.58f), C(look.top.accent));
    // The boot comes after the trousers and is grown further, 2.2 against 1.6, so the trouser leg
    // appears tucked into it.
    if (look.boot > 0.0f) {
        Piece(canvas, LimbBand(frame, 0.0f, look.boot, 2.2f), C(look.shoes), 4.0f);
        // A trim over the top 5 percent of the shaft. A look with a cuff colour also gets a fur
        // ring there: with a boot of 0.45 it reaches from 0.35 to 0.51 and stands out further than
        // the boot.
        canvas.Fill(LimbBand(frame, look.boot - 0.05f, look.boot, 2.2f), C(look.shoeAccent));
        if (look.cuff)
            Piece(canvas, LimbBand(frame, look.boot - 0.1f, look.boot + 0.06f, 3.0f), C(look.cuff),
                  3.0f);
    }
}

void PaintFoot(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const Vec2 c = frame.centre();
    // The body's foot shape plus an ellipse 4 px forward, which gives the shoe a toe longer than
    // the bare foot.
    const Shape shoe =
        art::Union(art::BodyPartShape(frame, 1.6f), art::Ellipse(c + Vec2{4, 1.5f}, {12, 5.5f}));
    Piece(canvas, shoe, C(look.shoes), 4.0f);
    // The sash and the head wrap together single out the robe look, since neither is tied to
    // sandals alone.
    if (look.emblem == Emblem::Sash && look.hat == Hat::Keffiyeh) {  // sandal straps
        canvas.Fill(art::Intersect(art::Capsule(c + Vec2{-2, 8}, c + Vec2{6, -6}, 1.4f), shoe),
                    C(look.shoeAccent));
    }
    // The sole, and a toe cap or spur.
    canvas.Fill(
        art::Intersect(art::RoundedBox({-2, c.y - 8, 40, 3.5f}, 0), shoe),
        Mix(C(look.shoeAccent), Color::Black(), look.shoeAccent == 0xF4F4F4 ? 0.0f : 0.25f));
    // The spur: a short shank and a ring behind the heel, where x is negative.
    if (look.emblem == Emblem::Vest) {
        canvas.Fill(art::Capsule(c + Vec2{-12, 0}, c + Vec2{-16, 0}, 1.0f), C(0xC9A24A));
        canvas.Fill(art::Outline(art::Circle(c + Vec2{-17.5f, 0}, 2.2f), 1.0f), C(0xC9A24A));
    }
    // Carries the glowing lines of the two lit suits onto the shoe.
    if (look.top.pattern == Pattern::Glow || look.top.pattern == Pattern::Hex)
        canvas.Fill(art::Capsule(c + Vec2{-6, 2}, c + Vec2{12, 2}, 0.8f), C(look.shoeAccent));
}

void PaintNeck(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const Vec2 c = frame.centre();
    // These two looks tie cloth around the neck. They get a loose box with a pointed end hanging
    // below it instead of a collar that follows the neck, and skip the rest.
    if (look.emblem == Emblem::Vest || look.emblem == Emblem::Seam) {  // a neckerchief or scarf
        Piece(canvas, art::RoundedBox({c.x - 8, c.y - 8, 16, 11}, 4), C(look.neck), 3.0f);
        Piece(canvas, art::Polygon({c + Vec2{-2, -3}, c + Vec2{6, -3}, c + Vec2{2, -10}}),
              C(look.neck), 2.0f);
        return;
    }
    Piece(canvas, art::BodyPartShape(frame, 1.4f), C(look.neck), 3.0f);
    // The small red tab on the front of the uniform's collar.
    if (look.emblem == Emblem::Medals)
        canvas.Fill(art::RoundedBox({c.x + 0.5f, c.y - 6, 3.5f, 5}, 0.5f), C(0xB8262C));
    if (look.face == FaceWear::Skull)
        for (int i = 0; i < 2; ++i)
            canvas.Fill(art::RoundedBox({c.x - 2.5f, c.y - 6 + i * 6.0f, 5, 4}, 1.5f),
                        C(look.top.accent));
}

// Head wear, in the head's frame: centre c, radius r; the face looks along +x.
void PaintHat(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const Vec2 c = frame.centre();
    // Sizes in the hats are mostly given relative to r, so they follow the head when the frame's
    // width changes.
    const float r = frame.bodyWidth * 0.5f;
    const Color main = C(look.hatColour), accent = C(look.hatAccent);
    const Shape head = art::Circle(c, r + 1.6f);
    // Trims the head's circle to what lies above c.y + above, so a smaller number pulls the hat
    // further down: -4 brings the helmet below the middle of the head, 8 leaves the flat top high
    // on the crown.
    const auto cap = [&](float above) {  // the head above a line
        return art::Intersect(head, art::RoundedBox({0, c.y + above, 80, 80}, 0));
    };
    switch (look.hat) {
        case Hat::KnightHelmet: {
            // The shine grows with the picture's own height, not the distance from `c`: plain
            // steel at y = 30, half way to white at y = 50.
            Piece(canvas, cap(-4),
                  [main](Vec2 p) { return Mix(main, Color::White(), (p.y - 30) / 40); });
            // The lower rim of the helmet, then a ridge running up from it to the crown.
            canvas.Fill(art::RoundedBox({c.x - r - 1, c.y - 5, 2 * r + 2, 3}, 1), C(0x6C7683));
            canvas.Fill(art::Capsule({c.x, c.y - 2}, {c.x, c.y + r}, 1.0f), C(0x6C7683));
            // The plume, streaming back.
            Piece(canvas,
                  art::Polygon({{c.x - 2, c.y + r - 1},
                                {c.x + 4, c.y + r + 3},
                                {c.x - 10, c.y + r + 4},
                                {c.x - 16, c.y + r - 4},
                                {c.x - 8, c.y + r - 3}}),
                  accent, 3.0f);
            break;
        }
        case Hat::Santa: {
            // The cone leans back, toward -x. The fur band comes last and hides the cone's lower
            // edge.
            Piece(canvas,
                  art::Polygon({{c.x - r - 1, c.y + 6},
                                {c.x + r + 1, c.y + 6},
                                {c.x + 4, c.y + r + 4},
                                {c.x - 12, c.y + r + 3},
                                {c.x - r - 4, c.y + 4}}),
                  main);
            Piece(canvas, art::Circle({c.x - r - 3, c.y + 6}, 4.0f), accent, 3.0f);
            Piece(canvas, art::RoundedBox({c.x - r - 2, c.y + 3, 2 * r + 4, 7}, 3.5f), accent,
                  3.0f);
            break;
        }
        case Hat::Beanie:
            // Knitted ribs: a darker line over 30 percent of every 4 px. The folded brim and the
            // bobble go on top.
            Piece(canvas, cap(4), [main, accent](Vec2 p) {
                return Fract(p.x / 4.0f) < 0.3f ? Mix(main, Color::Black(), 0.15f) : main;
            });
            Piece(canvas, art::RoundedBox({c.x - r - 1, c.y + 2, 2 * r + 2, 7}, 3),
                  Mix(main, Color::Black(), 0.15f), 3.0f);
            Piece(canvas, art::Circle({c.x, c.y + r + 3}, 3.5f), accent, 2.0f);
            break;
        case Hat::Cap:
            Piece(canvas, cap(6), main);
            // The peak starts in front of the centre and ends r + 10 px from it, well past the
            // face.
            Piece(canvas, art::RoundedBox({c.x + 6, c.y + 5, r + 4, 4}, 2),
                  Mix(main, Color::Black(), 0.2f), 2.0f);
            canvas.Fill(art::Circle({c.x - 4, c.y + 15}, 4.0f), accent);
            break;
        case Hat::Ushanka:
            // One hash value per whole pixel speckles the fur, mixing in up to half of the darker
            // brown if the hash tops out at 1.
            Piece(canvas, cap(3), [main](Vec2 p) {
                return Mix(main, C(0x4E3420), art::Hash(7, int(p.x), int(p.y)) * 0.5f);
            });
            Piece(canvas, art::RoundedBox({c.x - r - 2, c.y + 1, 2 * r + 4, 9}, 4), C(0x8A6440),
                  3.0f);
            canvas.Fill(Star(c + Vec2{6, r - 2}, 4.5f, 1.8f), accent);
            break;
        case Hat::FlatTop:
            // The box squares off the round crown, and the outer intersection shears everything
            // flat at 2 px above the head's radius.
            Piece(canvas,
                  art::Intersect(
                      art::Union(cap(8), art::RoundedBox({c.x - r + 3, c.y + 8, 2 * r - 6, r}, 1)),
                      art::RoundedBox({0, 0, 80, c.y + r + 2}, 0)),
                  main, 3.0f);
            break;
        case Hat::Headband:
            // A level strip of the head's circle, then two tails behind the head in the main
            // colour and the darker accent.
            Piece(canvas, art::Intersect(head, art::RoundedBox({0, c.y + 7, 80, 7}, 0)), main,
                  2.0f);
            Piece(canvas,
                  art::Polygon(
                      {{c.x - r + 1, c.y + 11}, {c.x - r - 12, c.y + 16}, {c.x - r - 10, c.y + 8}}),
                  main, 2.0f);
            Piece(canvas,
                  art::Polygon(
                      {{c.x - r + 1, c.y + 9}, {c.x - r - 9, c.y + 2}, {c.x - r - 5, c.y - 1}}),
                  accent, 2.0f);
            break;
        case Hat::Keffiyeh:
            Piece(
                canvas,
                // Over the crown and down the back of the neck, leaving the face to its wrap.
                art::Union(cap(7), art::Polygon({{c.x - r - 1, c.y + 8},
                                                 {c.x - r - 5, c.y - 20},
                                                 {c.x - 8, c.y - 22},
                                                 {c.x - 4, c.y + 8}})),
                [main](Vec2 p) { return Fract((p.x + p.y) / 6.0f) < 0.15f ? C(0xD9CDB4) : main; });
            // The cord is painted over the cloth and follows the curve of the crown.
            canvas.Fill(art::Intersect(head, art::RoundedBox({0, c.y + 10, 80, 3.5f}, 0)), accent);
            break;
        case Hat::Hood:
            // A circle larger than the head with a drape down the nape, less an ellipse set 8 px
            // forward. That ellipse is the opening for the face, so widening it shows more of the
            // face.
            Piece(canvas,
                  art::Subtract(art::Union(art::Circle(c + Vec2{-2, 1}, r + 4),
                                           art::Polygon({{c.x - r - 4, c.y},
                                                         {c.x - r + 2, c.y - r - 3},
                                                         {c.x + 2, c.y - r}})),
                                art::Ellipse(c + Vec2{8, -2}, {r * 0.72f, r * 0.8f})),
                  main, 5.0f);
            break;
        case Hat::PeakedCap:
            // Built from the bottom up: band, wide crown over it, coloured stripe, dark peak and
            // badge. The crown must come before the stripe and the peak, or its ink would cut into
            // them.
            Piece(canvas, art::RoundedBox({c.x - r + 1, c.y + 8, 2 * r - 2, 9}, 2), main, 3.0f);
            Piece(canvas, art::Ellipse({c.x - 1, c.y + 19}, {r + 3, 5}), main, 3.0f);
            canvas.Fill(art::RoundedBox({c.x - r + 1, c.y + 9, 2 * r - 2, 3.5f}, 0), accent);
            Piece(canvas,
                  art::Polygon({{c.x + 6, c.y + 9},
                                {c.x + r + 7, c.y + 7},
                                {c.x + r + 3, c.y + 11},
                                {c.x + 6, c.y + 12}}),
                  C(0x141416), 2.0f);
            canvas.Fill(art::Circle({c.x + 8, c.y + 16}, 2.6f), C(0xD9B13B));
            break;
        case Hat::SpaceDome: {
            const Shape dome = art::Circle(c + Vec2{1, 0}, r + 4);
            canvas.Fill(art::Outline(dome, 2.5f), C(look.hatAccent));
            // Nearly clear, at alpha 0.22, so what lies under the dome remains visible.
            canvas.Fill(dome, Color{0.55f, 0.75f, 1.0f, 0.22f});
            // A glint: one circle less its copy moved forward and down, which leaves a crescent at
            // the upper left.
            canvas.Fill(art::Subtract(art::Circle(c + Vec2{1, 0}, r + 1),
                                      art::Circle(c + Vec2{4, -3}, r + 1)),
                        Color{1, 1, 1, 0.65f});
            canvas.Fill(art::RoundedBox({c.x - r - 5, c.y - r - 5, 2 * r + 12, 6}, 3), main);
            // The collar ring is laid with Fill, which adds no ink, so its outline is drawn
            // separately.
            canvas.Fill(
                art::Outline(art::RoundedBox({c.x - r - 5, c.y - r - 5, 2 * r + 12, 6}, 3), 1.2f),
                art::kFighterInk);
            break;
        }
        case Hat::Cowboy:
            // The crown and its band go first and the brim last, so the brim covers their lower
            // edge. Its ends curl up, from 8 px above the centre to 15.
            Piece(canvas, art::RoundedBox({c.x - r + 5, c.y + 10, 2 * r - 10, 16}, 6), main, 3.0f);
            canvas.Fill(
                art::Polygon({{c.x - 3, c.y + 26.5f}, {c.x + 3, c.y + 26.5f}, {c.x, c.y + 22}}),
                C(0x6B4423));
            canvas.Fill(art::RoundedBox({c.x - r + 5, c.y + 11, 2 * r - 10, 4}, 0), accent);
            Piece(canvas,
                  art::Polygon({{c.x - r - 8, c.y + 15},
                                {c.x - r - 2, c.y + 8},
                                {c.x + r + 2, c.y + 8},
                                {c.x + r + 8, c.y + 15},
                                {c.x + r + 1, c.y + 11},
                                {c.x - r - 1, c.y + 11}}),
                  main, 2.0f);
            break;
        case Hat::Bandana:
            // Spots on a 7 px grid with odd rows moved by half a cell. A pixel is a spot when it
            // lies within 0.18 of a cell, about 1.3 px, of the cell's middle.
            Piece(canvas, cap(5), [main, accent](Vec2 p) {
                const bool dot = Vec2::Distance({Fract(p.x / 7.0f + (int(p.y / 7.0f) % 2) * 0.5f),
                                                 Fract(p.y / 7.0f)},
                                                {0.5f, 0.5f}) < 0.18f;
                return dot ? accent : main;
            });
            // A darker hem along the lower edge of the cloth.
            Piece(canvas, art::Intersect(head, art::RoundedBox({0, c.y + 4, 80, 4}, 0)),
                  Mix(main, Color::Black(), 0.2f), 2.0f);
            break;
        case Hat::None:
            break;
    }
}

// Uses the same centre and radius as PaintHat, so hair and hat meet at the head's edge. Most
// offsets here go toward -x, behind the face.
void PaintBackOfHead(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const Vec2 c = frame.centre();
    const float r = frame.bodyWidth * 0.5f;
    const Color main = C(look.hatColour), accent = C(look.hatAccent);
    switch (look.backHat) {
        case BackHat::ShortHair:
            // The head's circle from 6 px below the centre upward, less an ellipse set forward for
            // the face. That leaves hair over the crown and down the back.
            Piece(canvas,
                  art::Intersect(
                      art::Circle(c, r + 1.8f),
                      art::Subtract(art::RoundedBox({0, c.y - 6, 80, 80}, 0),
                                    art::Ellipse(c + Vec2{10, -4}, {r * 0.7f, r * 0.85f}))),
                  main, 3.0f);
            break;
        case BackHat::SpikyHair: {
            std::vector<Vec2> spikes;
            for (int i = 0; i <= 8; ++i) {
                const float a = 1.2f + i * 0.4f;  // from the brow over the crown to the nape
                // Even steps are tips 9 px outside the head and odd ones the valleys 2 px outside.
                // The angle goes from 1.2 to 4.4, about 69 to 252 degrees.
                const float rr = i % 2 ? r + 2 : r + 9;
                spikes.push_back(c + Vec2{std::cos(a), std::sin(a)} * rr);
            }
            // Two points inside the head close the outline, so that the hair forms a solid shape
            // from nape to brow.
            spikes.push_back(c + Vec2{-2, -r * 0.6f});
            spikes.push_back(c + Vec2{6, r * 0.4f});
            Piece(
                canvas, art::Polygon(std::move(spikes)),
                [main, accent](Vec2 p) { return Mix(main, accent, Fract(p.x / 7.0f) * 0.6f); },
                4.0f);
            break;
        }
        case BackHat::UshankaFlap:
            Piece(canvas, art::RoundedBox({c.x - r - 4, c.y - 14, 12, 24}, 5), main, 3.0f);
            break;
        case BackHat::HoodBack:
            Piece(canvas, art::Circle(c + Vec2{-3, 0}, r + 4), main, 5.0f);
            break;
        case BackHat::Helmet:
            // The shell and the box behind it are joined before painting, so one ink line goes
            // around both.
            Piece(canvas,
                  art::Union(art::Circle(c + Vec2{-2, 0}, r + 3),
                             art::RoundedBox({c.x - r - 6, c.y - 10, 10, 18}, 4)),
                  main, 5.0f);
            canvas.Fill(art::RoundedBox({c.x - r - 4, c.y - 6, 5, 10}, 2), accent);
            break;
        case BackHat::Tails:
            // The upper tail, then the lower one, then the knot last, where it hides the roots of
            // both.
            Piece(canvas,
                  art::Polygon({{c.x - r + 2, c.y + 10},
                                {c.x - r - 12, c.y + 2},
                                {c.x - r - 9, c.y - 3},
                                {c.x - r + 1, c.y + 5}}),
                  main, 2.0f);
            Piece(canvas,
                  art::Polygon({{c.x - r + 2, c.y + 8},
                                {c.x - r - 6, c.y - 8},
                                {c.x - r - 1, c.y - 10},
                                {c.x - r + 4, c.y + 4}}),
                  main, 2.0f);
            Piece(canvas, art::Circle({c.x - r + 1, c.y + 8}, 3.5f),
                  Mix(main, Color::Black(), 0.2f), 2.0f);
            break;
        case BackHat::None:
            break;
    }
}

void PaintFace(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    const Vec2 c = frame.centre();
    const float r = frame.bodyWidth * 0.5f;
    // Grown by less than the hats' 1.6 px, so a mask sits slightly inside a hat's edge.
    const Shape head = art::Circle(c, r + 1.2f);
    switch (look.face) {
        case FaceWear::Beard: {
            // A full beard from ear to ear, pointed below the chin, under a moustache.
            const Shape beard =
                art::Polygon({c + Vec2{-2, 2}, c + Vec2{4, -6}, c + Vec2{20, -6}, c + Vec2{24, -2},
                              c + Vec2{21, -16}, c + Vec2{12, -29}, c + Vec2{2, -20}});
            // The circle rounds off the polygon's outer corners. The slanted repeat in the paint
            // makes strands that lean as they go down.
            Piece(
                canvas, art::Intersect(beard, art::Circle(c + Vec2{4, -6}, r + 6)),
                [](Vec2 p) {
                    return Fract(p.x / 3.0f + p.y / 9.0f) < 0.3f ? C(0xE2DDD2) : C(0xF7F5F0);
                },
                5.0f);
            Piece(canvas,
                  art::Union(art::Ellipse(c + Vec2{10, -6}, {5.5f, 2.6f}),
                             art::Ellipse(c + Vec2{18, -6}, {5, 2.4f})),
                  C(0xF7F5F0), 2.0f);
            break;
        }
        case FaceWear::Muzzle:
            Piece(canvas, art::Ellipse(c + Vec2{12, -7}, {11, 8}), C(0xE9C9A0), 4.0f);
            canvas.Fill(art::Capsule(c + Vec2{6, -9}, c + Vec2{18, -8}, 1.1f), art::kFighterInk);
            canvas.Fill(art::RoundedBox({c.x + 11, c.y - 10, 3, 3}, 0.5f), Color::White());
            // Both eyes have the same size, and the pupils are moved 1.5 px forward so that the
            // look goes the way the character faces.
            for (const float x : {6.0f, 15.0f}) {
                Piece(canvas, art::Ellipse(c + Vec2{x, 6}, {4.5f, 5.5f}), Color::White(), 2.0f);
                canvas.Fill(art::Circle(c + Vec2{x + 1.5f, 6}, 2.0f), C(0x6A1A8A));
            }
            break;
        case FaceWear::Shades:
            // The lens and the arm that runs back to the ear are joined, so no ink line divides
            // them.
            Piece(canvas,
                  art::Union(art::RoundedBox({c.x + 3, c.y + 1, 19, 7}, 3),
                             art::Capsule(c + Vec2{-r + 2, 6}, c + Vec2{4, 6}, 1.0f)),
                  C(0x0E0E10), 2.0f);
            canvas.Fill(art::Circle(c + Vec2{17, 5}, 1.4f), C(0xFF2A2A));
            canvas.Fill(art::Capsule(c + Vec2{6, 6.5f}, c + Vec2{10, 6.5f}, 0.6f),
                        Color{1, 1, 1, 0.6f});
            break;
        case FaceWear::Visor:
            // The box reaches far past the face, and the head's circle trims it to the profile.
            // The bright strip and the jaw guard below are trimmed the same way.
            Piece(canvas, art::Intersect(head, art::RoundedBox({c.x - 4, c.y - 1, 40, 10}, 4)),
                  C(0x1A2A36), 2.0f);
            canvas.Fill(art::Intersect(head, art::RoundedBox({c.x - 1, c.y + 2, 40, 4}, 2)),
                        C(0x39D5FF));
            canvas.Fill(art::Intersect(head, art::RoundedBox({c.x + 4, c.y - 14, 40, 9}, 3)),
                        C(0x2C3138));
            break;
        case FaceWear::ArmoredMask:
        case FaceWear::ClothMask: {
            // Cloth over the whole head but an eye slit.
            const Shape slit = art::RoundedBox({c.x + 1, c.y + 1, 30, 8}, 3);
            // Both masks start as the head less the eye slit, in the colour of the top. The slit
            // spans 1 to 9 px above the centre, and the eyes at 5 sit in its middle.
            Piece(canvas, art::Subtract(head, slit), C(look.top.base), 8.0f);
            for (const float x : {9.0f, 17.0f})
                canvas.Fill(art::Ellipse(c + Vec2{x, 5}, {2.2f, 1.8f}), Color::White());
            if (look.face == FaceWear::ArmoredMask)
                Piece(canvas,
                      art::Intersect(head, art::RoundedBox({c.x - 2, c.y - r - 4, 40, r - 4}, 3)),
                      ClothPaint({0x6B7384, 0x3A4254, Pattern::Plates}), 3.0f);
            else
                canvas.Fill(art::Capsule(c + Vec2{-r + 3, -2}, c + Vec2{r - 3, -2}, 0.6f),
                            C(0x2E2E36));
            break;
        }
        case FaceWear::Unibrow:
            // Painted in the hat's colour, which for this look is the colour of the hair. The open
            // mouth and a drop running from it come after.
            Piece(canvas, art::Capsule(c + Vec2{4, 10}, c + Vec2{21, 9}, 2.0f), C(look.hatColour),
                  2.0f);
            canvas.Fill(art::Ellipse(c + Vec2{12, -9}, {5, 2.2f}), C(0x3A2A2A));
            canvas.Fill(art::Capsule(c + Vec2{14, -10}, c + Vec2{15, -15}, 0.9f),
                        C(0x9BD3E0, 0.9f));
            break;
        case FaceWear::Mustache:
            // There is no field for the colour, so the hat decides: grey with the peaked cap, mid
            // brown with the fur hat, dark brown otherwise. A new look with a moustache gets the
            // dark brown.
            Piece(canvas,
                  art::Union(art::Ellipse(c + Vec2{10, -7}, {4.5f, 2.2f}),
                             art::Ellipse(c + Vec2{16, -7}, {4, 2.0f})),
                  C(look.hat == Hat::PeakedCap ? 0x8A8A8A
                                               : (look.hat == Hat::Ushanka ? 0x6A4A2E : 0x5A3A1E)),
                  2.0f);
            break;
        case FaceWear::Skull: {
            Piece(canvas, head, C(0xEDE8DA), 9.0f);
            for (const float x : {7.0f, 17.0f})
                canvas.Fill(art::Ellipse(c + Vec2{x, 3}, {4.2f, 5.0f}), C(0x18181C));
            canvas.Fill(art::Polygon({c + Vec2{12, -4}, c + Vec2{14.5f, -4}, c + Vec2{13.2f, 0}}),
                        C(0x18181C));
            // The dark box is the mouth. The teeth over it are 3 px wide and 4.2 px apart, so 1.2
            // px of it shows between them.
            canvas.Fill(art::RoundedBox({c.x + 4, c.y - 14, 18, 6}, 1.5f), C(0x18181C));
            for (int i = 0; i < 4; ++i)
                canvas.Fill(art::RoundedBox({c.x + 5.2f + i * 4.2f, c.y - 13.4f, 3, 4.8f}, 0.8f),
                            C(0xEDE8DA));
            break;
        }
        case FaceWear::Wrap:
            // The box ends 5 px below the centre, so the cloth covers the lower face and leaves
            // room for the goggles above. Its slanted folds use p.x - p.y, which may be negative.
            Piece(
                canvas, art::Intersect(head, art::RoundedBox({c.x - 4, c.y - r - 4, 40, r - 1}, 3)),
                [](Vec2 p) { return Fract((p.x - p.y) / 6.0f) < 0.2f ? C(0xB89E70) : C(0xD8C08E); },
                3.0f);
            for (const float x : {8.0f, 17.0f}) {
                Piece(canvas, art::Circle(c + Vec2{x, 5}, 4.2f), C(0x3A2A1A), 2.0f);
                canvas.Fill(art::Circle(c + Vec2{x, 5}, 2.8f), C(0x7FB8D0));
                canvas.Fill(art::Circle(c + Vec2{x - 0.8f, 5.8f}, 1.0f), Color::White());
            }
            // The strap stops at x = 4, about where the nearer lens begins.
            canvas.Fill(art::Capsule(c + Vec2{-r + 3, 5}, c + Vec2{4, 5}, 1.2f), C(0x3A2A1A));
            break;
        case FaceWear::Saw: {
            std::vector<Vec2> teeth;
            const Vec2 s = c + Vec2{2, 0};
            // 24 points, 15 degrees apart, switch between r - 1 and r + 3, which makes 12 teeth.
            for (int i = 0; i < 24; ++i) {
                const float a = i * 6.2832f / 24;
                teeth.push_back(s + Vec2{std::cos(a), std::sin(a)} * (i % 2 ? r + 3 : r - 1));
            }
            // The shade restarts every 5 px from the hub, which draws rings on the steel.
            Piece(
                canvas, art::Polygon(std::move(teeth)),
                [s](Vec2 p) {
                    return Mix(C(0xC9CED4), C(0x8A9099), Fract(Vec2::Distance(p, s) / 5.0f));
                },
                6.0f);
            canvas.Fill(art::Circle(s, 6.0f), C(0x4A5058));
            canvas.Fill(art::Circle(s, 2.2f), C(0xE0701E));
            canvas.Fill(art::Polygon({s + Vec2{-3, 8}, s + Vec2{3, 8}, s + Vec2{0, 18}}),
                        C(0xE0701E, 0.8f));
            break;
        }
        case FaceWear::None:
            break;
    }
}

// Sends a part to its painter. Painters that serve several parts look at frame.part again to tell
// upper from lower, so a part moved to another case must be handled there as well.
void PaintClothing(art::PictureCanvas& canvas, const Look& look, const BodyPartFrame& frame) {
    switch (frame.part) {
        case Chest:
        case Spine:
            PaintTorso(canvas, look, frame);
            break;
        case BackUpperArm:
        case FrontUpperArm:
        case BackForearm:
        case FrontForearm:
            PaintArm(canvas, look, frame);
            break;
        case BackHand:
        case FrontHand:
            PaintHand(canvas, look, frame);
            break;
        case Hips:
        case BackThigh:
        case FrontThigh:
        case BackShin:
        case FrontShin:
            PaintLeg(canvas, look, frame);
            break;
        case BackFoot:
        case FrontFoot:
            PaintFoot(canvas, look, frame);
            break;
        case Neck:
            PaintNeck(canvas, look, frame);
            break;
        case FrontHead:
            PaintHat(canvas, look, frame);
            break;
        case BackHead:
            PaintBackOfHead(canvas, look, frame);
            break;
        case Face:
            PaintFace(canvas, look, frame);
            break;
    }
}

}  // namespace

// Skin 0 wears no costume and an unknown number has no row, so both give false. Otherwise a set
// bit in the skin's emptyParts means that the costume leaves this part bare.
bool SkinDresses(int skin, SkinPart part) {
    const auto table = SkinTable();
    if (skin <= 0 || skin >= static_cast<int>(table.size())) return false;
    return (table[static_cast<size_t>(skin)].emptyParts & PartMask(part)) == 0;
}

// A part that is not dressed still yields a sprite of the frame's usual size, from a canvas
// nothing was painted on, so callers need no special case.
engine::Sprite PaintSkinPart(int skin, SkinPart part) {
    const BodyPartFrame& frame = FrameOf(part);
    art::PictureCanvas canvas(frame.width(), frame.height());
    // SkinDresses also checks the range of `skin`, so kLooks must be indexed after it has said
    // yes.
    if (SkinDresses(skin, part)) PaintClothing(canvas, kLooks[skin], frame);
    return art::BodyPartSprite(canvas, frame);
}

}  // namespace Brawlmere
