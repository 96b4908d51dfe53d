/*
 * Paints the figures that stand on an arena's ground line or float above it straight into the
 * backdrop image. Rows grow downward, so heights are subtracted from the ground row.
 * PaintDecorations picks the figures by the art's decor and hands them one shared Scatter, whose
 * random stream starts from the art's seed; the same seed and the same order of draws repeat the
 * same layout. Each figure is built back to front, later shapes covering earlier ones, and
 * standing figures reach a few pixels below the ground row so no gap shows at their feet.
 */
#include "game/art/backdrop_decorations.hpp"

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/image_painter.hpp"
#include "engine/render/paint.hpp"
#include "game/art/backdrop_art.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Paint;
using engine::Vec2;

// Figure sizes are written in world units and scaled by this: a height of 1.5 becomes 60 pixels.
constexpr float kUnit = static_cast<float>(kBackdropPixelsPerUnit);

// Factors above 1 lighten. Nothing is clamped, so a new pairing must keep each channel within 1;
// red 0xA8 at 1.18 comes to about 0.78. Alpha stays as it was.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// One engine serves all the figures in turn, so adding or removing a Range call changes every
// value drawn after it.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : engine_(seed) {}
    float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine_); }
    // Positions across the width, at least `gap` apart, a little irregular.
    std::vector<float> Columns(float width, float gap) {
        std::vector<float> xs;
        // Steps vary from 0.7 to 1.6 times the gap: a gap of 68 pixels puts neighbours about 48 to
        // 109 apart. The gap must be above zero or x would not advance.
        for (float x = Range(0.0f, gap); x < width; x += gap * Range(0.7f, 1.6f)) xs.push_back(x);
        return xs;
    }

private:
    std::mt19937 engine_;
};

void Tree(engine::ImagePainter& p, Scatter& s, float x, float ground, Color leaf, Color bark) {
    const float h = s.Range(1.4f, 2.4f) * kUnit;
    p.FillRect({x - 0.09f * kUnit, ground - h * 0.55f, 0.18f * kUnit, h * 0.55f + 4.0f}, bark);
    // Centre at 0.68 of the height plus a radius of 0.32 puts the crown's top exactly at h. The
    // trunk ends at 0.55 h, hidden inside the crown.
    const Vec2 crown{x, ground - h * 0.68f};
    const float r = h * 0.32f;
    // Darker side lobes go first so the main crown overlaps them; the light spot goes last, up and
    // to the left.
    p.FillCircle(crown + Vec2{-r * 0.55f, r * 0.25f}, r * 0.75f, Shade(leaf, 0.85f));
    p.FillCircle(crown + Vec2{r * 0.6f, r * 0.3f}, r * 0.7f, Shade(leaf, 0.9f));
    p.FillCircle(crown, r, leaf);
    p.FillCircle(crown + Vec2{-r * 0.3f, -r * 0.35f}, r * 0.45f, Shade(leaf, 1.12f));
}

void Bush(engine::ImagePainter& p, float x, float ground, float size, Color leaf) {
    p.FillCircle({x - size * 0.6f, ground - size * 0.4f}, size * 0.55f, Shade(leaf, 0.9f));
    p.FillCircle({x + size * 0.5f, ground - size * 0.35f}, size * 0.5f, Shade(leaf, 0.95f));
    p.FillCircle({x, ground - size * 0.6f}, size * 0.7f, leaf);
}

void Pine(engine::ImagePainter& p, Scatter& s, float x, float ground, Color needles) {
    const float h = s.Range(1.6f, 2.8f) * kUnit;
    const float w = h * 0.42f;
    p.FillRect({x - 0.07f * kUnit, ground - h * 0.2f, 0.14f * kUnit, h * 0.2f + 4.0f},
               Color::Hex(0x4A3A2E));
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers run from the top down, each starting 0.22 h lower but 0.45 h tall, so they
        // overlap. The last ends 0.11 h above the ground, over a trunk 0.2 h tall.
        const float top = ground - h + tier * h * 0.22f;
        const float half = w * (0.45f + 0.28f * tier);
        const float bottom = top + h * 0.45f;
        const Vec2 tri[3] = {{x, top}, {x + half, bottom}, {x - half, bottom}};
        p.FillPolygon(tri, Shade(needles, 0.9f + 0.07f * tier));
        // Snow on the tier's shoulders.
        const Vec2 snow[3] = {
            {x, top}, {x + half * 0.35f, top + h * 0.16f}, {x - half * 0.35f, top + h * 0.16f}};
        // At 0.16 h below the tip the tier is about 0.356 of its full half-width, so snow at 0.35
        // stays just inside the edge.
        p.FillPolygon(snow, Color{0.93f, 0.96f, 1.0f, 0.85f});
    }
}

void Cactus(engine::ImagePainter& p, Scatter& s, float x, float ground, Color green) {
    const float h = s.Range(1.0f, 1.9f) * kUnit;
    const float w = 0.28f * kUnit;
    p.FillRoundedRect({x - w / 2, ground - h, w, h + 4.0f}, w / 2, green);
    // Each arm is an upright and a crossbar that overlap, and the crossbar ends inside the trunk,
    // so the joints show no gaps. The right arm sits higher than the left.
    const float armY = ground - h * s.Range(0.45f, 0.65f);
    p.FillRoundedRect({x - w * 2.0f, armY - h * 0.3f, w * 0.8f, h * 0.32f}, w * 0.4f,
                      Shade(green, 0.93f));
    p.FillRoundedRect({x - w * 2.0f, armY - w * 0.4f, w * 1.6f, w * 0.8f}, w * 0.4f,
                      Shade(green, 0.93f));
    p.FillRoundedRect({x + w * 1.2f, armY - h * 0.45f, w * 0.8f, h * 0.4f}, w * 0.4f,
                      Shade(green, 0.96f));
    p.FillRoundedRect({x + w * 0.4f, armY - h * 0.1f, w * 1.6f, w * 0.8f}, w * 0.4f,
                      Shade(green, 0.96f));
    p.FillRect({x - w * 0.12f, ground - h + w * 0.3f, w * 0.12f, h - w * 0.3f},
               Shade(green, 1.15f));
}

void Rock(engine::ImagePainter& p, Scatter& s, float x, float ground, Color stone) {
    const float w = s.Range(0.4f, 0.9f) * kUnit, h = w * s.Range(0.45f, 0.7f);
    // The ellipse reaches 0.25 h below the ground row before tilting, which seats the rock without
    // a separate foot. The tilt is in degrees.
    p.FillEllipse({x, ground - h * 0.35f}, {w * 0.5f, h * 0.6f}, s.Range(-8.0f, 8.0f), stone);
    p.FillEllipse({x - w * 0.12f, ground - h * 0.55f}, {w * 0.22f, h * 0.18f}, 0.0f,
                  Shade(stone, 1.18f));
}

void Crystal(engine::ImagePainter& p, Scatter& s, float x, float ground, Color glow) {
    const float h = s.Range(0.6f, 1.5f) * kUnit;
    const float w = h * 0.28f;
    // The halo lies behind the shards. Its gradient keeps the glow's colour and fades only alpha,
    // reaching zero at the circle's own radius, so no hard rim shows.
    p.FillCircle({x, ground - h * 0.4f}, h * 0.9f,
                 Paint::Radial({x, ground - h * 0.4f}, h * 0.9f,
                               engine::Gradient({glow.r, glow.g, glow.b, 0.35f},
                                                {glow.r, glow.g, glow.b, 0.0f})));
    for (int i = -1; i <= 1; ++i) {
        const float hh = h * (i == 0 ? 1.0f : 0.6f);
        // Shards are w wide but 0.9 w apart, so neighbours overlap slightly. The outer two are 0.6
        // as tall and lean away from the middle.
        const float cx = x + i * w * 0.9f;
        const float lean = i * w * 0.5f;
        const Vec2 shard[5] = {{cx - w / 2, ground + 2},
                               {cx - w / 2 + lean * 0.5f, ground - hh * 0.75f},
                               {cx + lean, ground - hh},
                               {cx + w / 2 + lean * 0.5f, ground - hh * 0.75f},
                               {cx + w / 2, ground + 2}};
        p.FillPolygon(shard, Shade(glow, i == 0 ? 1.0f : 0.8f));
        // A faint white layer over the right half makes the flat shard look faceted.
        const Vec2 facet[3] = {{cx, ground},
                               {cx + lean, ground - hh},
                               {cx + w / 2 + lean * 0.5f, ground - hh * 0.75f}};
        p.FillPolygon(facet, Color{1.0f, 1.0f, 1.0f, 0.22f});
    }
}

void Silhouette(engine::ImagePainter& p, Scatter& s, float x, float ground, Color dark) {
    // A wind-bent tree against the sunset.
    const float h = s.Range(1.8f, 3.0f) * kUnit;
    const float bend = s.Range(-0.5f, 0.5f) * kUnit;
    const Vec2 trunk[4] = {{x - 0.1f * kUnit, ground + 4},
                           {x + 0.1f * kUnit, ground + 4},
                           {x + bend + 0.05f * kUnit, ground - h},
                           {x + bend - 0.05f * kUnit, ground - h}};
    p.FillPolygon(trunk, dark);
    for (int i = 0; i < 5; ++i) {
        // Branches point at -160, -125, -90, -55 and -20 degrees, which is upward because rows
        // grow downward.
        const float angle = (-160.0f + i * 35.0f) * engine::kDeg2Rad;
        // The small vertical reach and the 0.12 h drop flatten the crown: the middle tip ends 0.06
        // h above the fork, the outer ones about 0.06 h below it.
        const Vec2 tip{x + bend + std::cos(angle) * h * 0.42f,
                       ground - h + std::sin(angle) * h * 0.18f + h * 0.12f};
        p.StrokeLine({x + bend, ground - h}, tip, 0.09f * kUnit, dark);
        p.FillEllipse(tip, {0.32f * kUnit, 0.12f * kUnit}, angle * engine::kRad2Deg, dark);
    }
}

// Keeps the birds to the middle 40% of the width and 40 to 120 pixels below the image's top.
void Birds(engine::ImagePainter& p, Scatter& s, float width, Color dark) {
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{s.Range(width * 0.3f, width * 0.7f), s.Range(1.0f, 3.0f) * kUnit};
        const float w = s.Range(0.12f, 0.22f) * kUnit;
        const Vec2 wing[3] = {c + Vec2{-w, -w * 0.5f}, c, c + Vec2{w, -w * 0.5f}};
        p.StrokePolyline(wing, 2.0f, dark);
    }
}

void Planets(engine::ImagePainter& p, Scatter& s, float width, float height) {
    const Vec2 c{width * 0.32f, height * 0.32f};
    const float r = 1.3f * kUnit;
    p.FillCircle(
        c, r * 2.6f,
        Paint::Radial(c, r * 2.6f,
                      engine::Gradient({0.55f, 0.35f, 0.9f, 0.25f}, {0.2f, 0.1f, 0.5f, 0.0f})));
    p.FillCircle(c, r,
                 Paint::Linear(c + Vec2{-r, -r}, c + Vec2{r, r},
                               engine::Gradient(Color::Hex(0xF2B36B), Color::Hex(0x7A3B55))));
    p.StrokeCircle(c, r, 2.0f, Color{1, 1, 1, 0.12f});
    // The ring in front of the planet.
    for (int k = 0; k < 3; ++k) {
        std::vector<Vec2> ring;
        for (int i = 0; i <= 48; ++i) {
            // Runs from just after 0 to just before pi, where the sine is positive and so points
            // down the image. That gives only the near half of the ring, which passes over the
            // disc.
            const float a = engine::kPi * (0.02f + 0.96f * i / 48.0f);
            const float rx = r * (1.5f + 0.12f * k), ry = r * (0.3f + 0.03f * k);
            const float t = -14.0f * engine::kDeg2Rad;
            const Vec2 e{std::cos(a) * rx, std::sin(a) * ry};
            // Turns the flat ellipse by -14 degrees about the planet, lifting its right end.
            ring.push_back(c + Vec2{e.x * std::cos(t) - e.y * std::sin(t),
                                    e.x * std::sin(t) + e.y * std::cos(t)});
        }
        p.StrokePolyline(ring, 3.0f - k * 0.6f, Color{0.95f, 0.85f, 0.7f, 0.55f - 0.12f * k});
    }
    for (int i = 0; i < 3; ++i) {
        // Moons start at 0.55 of the width, clear of the planet at 0.32: in an image 1280 pixels
        // wide, 704 against 410.
        const Vec2 m{s.Range(width * 0.55f, width * 0.85f), s.Range(0.15f, 0.5f) * height};
        const float mr = s.Range(0.12f, 0.3f) * kUnit;
        p.FillCircle(m, mr, Color::Hex(0xB8B4D6));
        p.FillCircle(m + Vec2{mr * 0.35f, -mr * 0.25f}, mr * 0.8f,
                     Color{0.05f, 0.04f, 0.12f, 0.35f});
    }
}

}  // namespace

void PaintDecorations(engine::Image& image, const BackdropArt& art, float groundRow) {
    // Leaves before a painter is made or Touch is called, so an art without decor keeps its image
    // as it was.
    if (art.decor == BackdropDecor::None) return;
    engine::ImagePainter p(image);
    // Unsigned arithmetic wraps, so any seed is valid; seed 1 starts the engine at 7936.
    Scatter s(art.seed * 7919u + 17u);
    const float width = static_cast<float>(image.width());
    const float ground = groundRow;
    switch (art.decor) {
        case BackdropDecor::Trees:
            // The columns are all drawn before the first figure, so changing how many draws a
            // figure takes alters later kinds and sizes but moves no column.
            for (float x : s.Columns(width, 1.7f * kUnit)) {
                if (s.Range(0.0f, 1.0f) < 0.6f)
                    Tree(p, s, x, ground, Color::Hex(0x3F8A3A), Color::Hex(0x5B3E26));
                else
                    Bush(p, x, ground, s.Range(0.35f, 0.6f) * kUnit, Color::Hex(0x4C9A41));
            }
            break;
        case BackdropDecor::Pines:
            for (float x : s.Columns(width, 1.8f * kUnit)) {
                if (s.Range(0.0f, 1.0f) < 0.7f)
                    Pine(p, s, x, ground, Color::Hex(0x2F5A45));
                else
                    Rock(p, s, x, ground, Color::Hex(0x6D7382));
            }
            break;
        case BackdropDecor::Cacti:
            for (float x : s.Columns(width, 2.3f * kUnit)) {
                if (s.Range(0.0f, 1.0f) < 0.7f)
                    Cactus(p, s, x, ground, Color::Hex(0x5E8C3E));
                else
                    Rock(p, s, x, ground, Color::Hex(0xA8683A));
            }
            break;
        case BackdropDecor::Crystals:
            for (float x : s.Columns(width, 2.8f * kUnit)) {
                // The colour is drawn even when the column turns out to be a rock, so both
                // outcomes use up the same two draws before painting.
                const Color glow =
                    s.Range(0.0f, 1.0f) < 0.5f ? Color::Hex(0x7FE3E8) : Color::Hex(0xC58CF2);
                if (s.Range(0.0f, 1.0f) < 0.65f)
                    Crystal(p, s, x, ground, glow);
                else
                    Rock(p, s, x, ground, Color::Hex(0x4B3A47));
            }
            break;
        case BackdropDecor::Silhouettes:
            // Birds come before the trees, so trunks and branches cover them. They also draw
            // first, so changing their number would move the tree columns.
            Birds(p, s, width, Color::Hex(0x2A1230));
            for (float x : s.Columns(width, 4.0f * kUnit))
                Silhouette(p, s, x, ground, Color::Hex(0x22102A));
            break;
        case BackdropDecor::Planets:
            Planets(p, s, width, static_cast<float>(image.height()));
            break;
        case BackdropDecor::None:
            break;
    }
    image.Touch();
}

}  // namespace Brawlmere
