/*
 * Paints a backdrop as an array of colours, far to near: sky, stars, sun, ceiling and ridges, then
 * decorations and, if wanted, the ground on the finished image. Image rows count downwards while
 * world y grows upwards, and WorldX and WorldY translate between them. Variation comes from noise
 * and hashes fed with the look's seed. Finished images are kept by name in one cache shared by all
 * threads, and PlaceBackdrop puts the groundless picture into a scene and limits the camera to
 * match.
 */
#include "game/art/backdrop_art.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <mutex>

#include "engine/core/host.hpp"
#include "engine/render/image_painter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/services/camera_rig.hpp"
#include "game/art/art_noise.hpp"
#include "game/art/channel_byte.hpp"

namespace Brawlmere {

namespace {

using engine::Color;

constexpr int kPixelsPerUnit = kBackdropPixelsPerUnit;
// 32 by 12 world units at 40 pixels each give a picture of 1280 by 480.
constexpr int kWidth = static_cast<int>(kBackdropWidth * kPixelsPerUnit);
constexpr int kHeight = static_cast<int>(kBackdropHeight * kPixelsPerUnit);
// How far above the painting the camera may look into the plain sky.
constexpr float kSkyAbove = 3.0f;

float Hash(uint32_t seed, int i) {
    return art::Hash(seed, i);
}
float Noise(uint32_t seed, float x) {
    return art::Noise(seed, x, 0.0f);
}

// Layers of noise; roughness shifts weight to the fine octaves and sharpens the crests.
float Ridge(uint32_t seed, float x, float roughness) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f, frequency = 1.0f;
    for (int octave = 0; octave < 5; ++octave) {
        // Each octave has its own seed, so the crests of the layers do not line up.
        float n = Noise(seed + octave * 101u, x * frequency);
        // The fold turns a middle value of 0.5 into 1 and both 0 and 1 into 0, so the noise
        // creases sharply wherever it crosses the middle.
        if (roughness > 0.5f) n = 1.0f - std::fabs(n * 2.0f - 1.0f);  // peaks instead of hills
        sum += n * amplitude;
        weight += amplitude;
        // Each octave weighs 0.35 of the one before at roughness 0, and 0.65 at roughness 1.
        amplitude *= 0.35f + roughness * 0.3f;
        frequency *= 2.1f;
    }
    // Dividing by the summed weights keeps the height in the range of a single octave, so
    // roughness changes the shape and not the scale.
    return sum / weight;
}

// The result is always opaque, so this suits only a destination that is already filled, as the sky
// does for everything painted after it.
Color Over(Color dst, Color src, float coverage) {
    const float a = std::clamp(src.a * coverage, 0.0f, 1.0f);
    return {dst.r + (src.r - dst.r) * a, dst.g + (src.g - dst.g) * a, dst.b + (src.b - dst.b) * a,
            1.0f};
}

// Takes the middle of the pixel row: row 0 lies at 6 - 0.0125 = 5.9875 and row 479 at -5.9875.
float WorldY(int row) {
    return kBackdropHeight * 0.5f - (static_cast<float>(row) + 0.5f) / kPixelsPerUnit;
}
float WorldX(int column) {
    return (static_cast<float>(column) + 0.5f) / kPixelsPerUnit - kBackdropWidth * 0.5f;
}

void PaintSky(std::vector<Color>& px, const BackdropArt& art) {
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / (kHeight - 1);
        // The curve is flat at both ends, so the top and bottom colours hold a little before they
        // blend: a quarter of the way down the mix is 0.156 instead of 0.25.
        const Color c = Color::Lerp(art.skyTop, art.skyBottom, t * t * (3 - 2 * t));
        for (int x = 0; x < kWidth; ++x) px[size_t(y) * kWidth + x] = c;
    }
}

void PaintStars(std::vector<Color>& px, const BackdropArt& art) {
    const int count = art.sky == BackdropArt::Sky::Night ? 420 : 90;
    for (int i = 0; i < count; ++i) {
        // Each star uses three hash indices in a row, for column, height and brightness, so no two
        // stars share a number.
        const int x = static_cast<int>(Hash(art.seed + 7, i * 3) * (kWidth - 1));
        const float spread =
            art.ridges.empty() ? 1.0f : 0.75f;  // without ridges the stars go all the way down
        // The power crowds the stars towards the top: a hash of 0.5 becomes 0.379, which is row
        // 136 of the 360 used when there are ridges, instead of row 180.
        const int y =
            static_cast<int>(std::pow(Hash(art.seed + 7, i * 3 + 1), 1.4f) * (kHeight * spread));
        const float bright = 0.35f + 0.65f * Hash(art.seed + 7, i * 3 + 2);
        const bool big = bright > 0.93f;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                // A star at the border has part of its 3 by 3 block outside the picture, and
                // writing there would hit another row or leave the array.
                if (xx < 0 || yy < 0 || xx >= kWidth || yy >= kHeight) continue;
                const float falloff = (dx == 0 && dy == 0) ? 1.0f : (big ? 0.45f : 0.12f);
                Color& p = px[size_t(yy) * kWidth + xx];
                p = Over(p, {1.0f, 0.97f, 0.9f, 1.0f}, bright * falloff);
            }
    }
}

void PaintSun(std::vector<Color>& px, const BackdropArt& art) {
    const float cx = kWidth * 0.68f, cy = kHeight * 0.3f;
    const float radius = kPixelsPerUnit * 1.1f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            Color& p = px[size_t(y) * kWidth + x];
            // The glow is 0.45 over the whole disc and fades outside it, down to about 0.17 at 1.6
            // radii (70 pixels) past the rim.
            const float glow = std::exp(-std::max(0.0f, d - radius) / (radius * 1.6f)) * 0.45f;
            p = Over(p, art.sunColor, glow);
            // The disc goes over its own glow, with an edge that fades across one pixel.
            p = Over(p, art.sunColor, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
}

void PaintRidges(std::vector<Color>& px, const BackdropArt& art) {
    const size_t layers = art.ridges.size();
    for (size_t i = 0; i < layers; ++i) {
        // A single ridge counts as the nearest one, which also avoids dividing by zero.
        const float depth =
            layers > 1 ? static_cast<float>(i) / (layers - 1) : 1.0f;  // 0 far, 1 near
        // Far ridges stand high and near ones low: the base sinks from 0.2 to -2.6, just above the
        // ground's top at -3.5, so the far crests stay visible behind the near ones.
        const float base = engine::Lerp(0.2f, kGroundTop + 0.9f, depth);
        const float amplitude =
            engine::Lerp(3.2f, 1.4f, depth) * (0.6f + art.ridgeRoughness * 0.8f);
        // Near ridges run through the noise faster, which gives them narrower hills than the far
        // ones.
        const float scale = engine::Lerp(0.12f, 0.3f, depth);
        // A seed for each layer, or all ridges would be cut from the same noise.
        const uint32_t seed = art.seed * 31u + static_cast<uint32_t>(i) * 977u;
        for (int x = 0; x < kWidth; ++x) {
            const float top =
                base + amplitude * (Ridge(seed, WorldX(x) * scale, art.ridgeRoughness) - 0.35f);
            // Snow above a wavy snow line: caps on the peaks, none in the valleys.
            const float snowLine = art.snowCaps
                                       ? base + amplitude * 0.42f +
                                             0.25f * (Noise(seed + 13u, WorldX(x) * 1.7f) - 0.5f)
                                       : 0.0f;
            for (int y = 0; y < kHeight; ++y) {
                const float wy = WorldY(y);
                // Everything below the crest is filled down to the picture's bottom, so a nearer
                // layer simply covers the farther ones. The half pixel softens the crest line.
                const float coverage = std::clamp((top - wy) * kPixelsPerUnit + 0.5f, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                Color c = art.ridges[i];
                if (art.snowCaps) {
                    // Snow fades in over a sixth of a unit around the snow line, and at most 0.85
                    // of it shows, so some of the ridge's own colour remains.
                    const float snow = std::clamp((wy - snowLine) * 6.0f + 0.5f, 0.0f, 1.0f);
                    c = Color::Lerp(c, {0.95f, 0.97f, 1.0f, 1.0f}, 0.85f * snow);
                }
                Color& p = px[size_t(y) * kWidth + x];
                p = Over(p, c, coverage);
            }
        }
    }
}

void PaintCeiling(std::vector<Color>& px, const BackdropArt& art) {
    // Stalactites hanging from the top of a cave.
    const Color rock = art.ridges.empty() ? art.ground : art.ridges.front();
    for (int x = 0; x < kWidth; ++x) {
        const float wx = WorldX(x);
        // The cube flattens the low parts and leaves narrow spikes: a ridge value of 0.5 hangs
        // 0.33 units down, a value of 1 the full 2.6.
        const float spikes = std::pow(Ridge(art.seed + 5, wx * 0.9f, 1.0f), 3.0f) * 2.6f;
        // The rock is 0.6 units thick even between the spikes, so no sky shows along the top edge.
        const float bottom = kBackdropHeight * 0.5f - 0.6f - spikes;
        for (int y = 0; y < kHeight; ++y) {
            const float coverage =
                std::clamp((WorldY(y) - bottom) * kPixelsPerUnit + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f)
                px[size_t(y) * kWidth + x] = Over(px[size_t(y) * kWidth + x], rock, coverage);
        }
    }
}

// The ground's colour at a depth below its top edge (world units), with a little grain.
Color GroundAt(const BackdropArt& art, float depthBelow, int grainIndex) {
    const float grain = Hash(art.seed + 99, grainIndex) * 0.06f - 0.03f;
    // The edge colour covers the top 0.18 units, about seven pixel rows.
    const Color c = depthBelow < 0.18f ? art.groundEdge : art.ground;
    // Light falls by 0.12 per unit and stops at 0.55, reached 3.75 units down, before the grain is
    // added.
    const float shade = std::clamp(1.0f - depthBelow * 0.12f, 0.55f, 1.0f) + grain;
    return {c.r * shade, c.g * shade, c.b * shade, 1.0f};
}

// In the ground strip row 0 has a depth of -0.0125, which gives 0, and row 1 has 0.0125, which
// gives 1.
float GroundCoverage(float depthBelow) {
    return std::clamp(depthBelow * kPixelsPerUnit + 0.5f, 0.0f, 1.0f);
}

// The array must hold exactly width times height colours in row order, since the loop writes as
// many pixels as the array has.
engine::ImagePtr ToImage(const std::vector<Color>& px, int width, int height) {
    auto image = std::make_shared<engine::Image>(width, height);
    uint8_t* out = image->data();
    for (size_t i = 0; i < px.size(); ++i) {
        out[i * 4 + 0] = art::ChannelByte(px[i].r);
        out[i * 4 + 1] = art::ChannelByte(px[i].g);
        out[i * 4 + 2] = art::ChannelByte(px[i].b);
        out[i * 4 + 3] = art::ChannelByte(px[i].a);
    }
    image->Touch();
    return image;
}

// Painting takes a few milliseconds; every arena visit after the first reuses the picture. Each
// picture is painted once, by whoever asks first; one asked for while it is being painted (on a
// worker thread at start) is waited for.
engine::ImagePtr Cached(const std::string& key, const std::function<engine::ImagePtr()>& paint) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_future<engine::ImagePtr>> cache;
    std::promise<engine::ImagePtr> promise;
    std::shared_future<engine::ImagePtr> painted;
    {
        // The lock covers only the lookup and the new entry, never the painting. Different
        // pictures can then be painted at once, and a painter may ask for another picture itself,
        // as PaintBackdrop does for the ground strip; with the lock held that would deadlock.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end())
            painted = it->second;
        else
            cache.emplace(key, promise.get_future().share());
    }
    // The future is valid only for callers who found an entry; they block here until the picture
    // is done. The caller who added the entry goes on to paint it.
    if (painted.valid()) return painted.get();
    try {
        engine::ImagePtr image = paint();
        promise.set_value(image);
        return image;
    } catch (...) {
        // Callers waiting for this key get the painter's own exception. The entry stays in the
        // cache, so later requests for the key throw it too.
        promise.set_exception(std::current_exception());
        throw;
    }
}

}  // namespace

BackdropArt BackdropArt::Menu() {
    BackdropArt a = Sunset();
    // The new name matters as much as the new seed: pictures are cached by name, so under the old
    // one whichever look was painted first would serve both.
    a.name = "Menu";
    a.seed = 41;
    return a;
}

BackdropArt BackdropArt::Customization() {
    BackdropArt a;
    a.name = "Customization";
    a.skyTop = Color::Hex(0x2C3E63);
    a.skyBottom = Color::Hex(0x7F9CC4);
    a.ridges = {Color::Hex(0x50678F), Color::Hex(0x3B4F73)};
    a.ridgeRoughness = 0.2f;
    a.ground = Color::Hex(0x39465E);
    a.groundEdge = Color::Hex(0x6C7FA3);
    a.seed = 3;
    return a;
}

BackdropArt BackdropArt::Field() {
    BackdropArt a;
    a.name = "Field";
    a.decor = BackdropDecor::Trees;
    a.skyTop = Color::Hex(0x4F8FD6);
    a.skyBottom = Color::Hex(0xBFE3F2);
    a.ridges = {Color::Hex(0x8DBA8A), Color::Hex(0x6FA35F), Color::Hex(0x4E8A3E)};
    a.ridgeRoughness = 0.15f;
    a.ground = Color::Hex(0x6B4A2B);
    a.groundEdge = Color::Hex(0x5DA33A);
    a.sun = true;
    a.sunColor = Color::Hex(0xFFF3C4);
    a.seed = 11;
    return a;
}

BackdropArt BackdropArt::Mountains() {
    BackdropArt a;
    a.name = "Mountains";
    a.decor = BackdropDecor::Pines;
    a.skyTop = Color::Hex(0x5E88C2);
    a.skyBottom = Color::Hex(0xDCE8F2);
    a.ridges = {Color::Hex(0xA7B6CC), Color::Hex(0x7C8EA8), Color::Hex(0x56667F)};
    // Above 0.5, so Ridge folds the noise into peaks; looks at or below 0.5 keep rounded hills.
    a.ridgeRoughness = 0.9f;
    a.snowCaps = true;
    a.ground = Color::Hex(0x5B5F66);
    a.groundEdge = Color::Hex(0xE6EEF5);
    a.seed = 23;
    return a;
}

BackdropArt BackdropArt::Desert() {
    BackdropArt a;
    a.name = "Desert";
    a.decor = BackdropDecor::Cacti;
    a.skyTop = Color::Hex(0xE89A4F);
    a.skyBottom = Color::Hex(0xF8DDA4);
    a.ridges = {Color::Hex(0xE9B774), Color::Hex(0xD99B55), Color::Hex(0xC9823F)};
    a.ridgeRoughness = 0.05f;
    a.ground = Color::Hex(0xB9773A);
    a.groundEdge = Color::Hex(0xE8B46A);
    a.sun = true;
    a.sunColor = Color::Hex(0xFFF0B8);
    a.seed = 37;
    return a;
}

BackdropArt BackdropArt::Cave() {
    BackdropArt a;
    a.name = "Cave";
    a.decor = BackdropDecor::Crystals;
    // This sky brings the hanging rock and also ends the camera's range at the painting's top.
    a.sky = Sky::Cave;
    a.skyTop = Color::Hex(0x1A1420);
    a.skyBottom = Color::Hex(0x3A2C3A);
    a.ridges = {Color::Hex(0x2B2230), Color::Hex(0x3A2E3C), Color::Hex(0x4B3A47)};
    a.ridgeRoughness = 0.75f;
    a.ground = Color::Hex(0x2E2529);
    a.groundEdge = Color::Hex(0x6A5560);
    a.seed = 53;
    return a;
}

BackdropArt BackdropArt::Sunset() {
    BackdropArt a;
    a.name = "Sunset";
    a.decor = BackdropDecor::Silhouettes;
    // Dusk adds the sparse set of 90 stars, and the sun is then painted over them.
    a.sky = Sky::Dusk;
    a.skyTop = Color::Hex(0x3A2A5C);
    a.skyBottom = Color::Hex(0xF47B4F);
    a.ridges = {Color::Hex(0x7A3F5E), Color::Hex(0x52284A), Color::Hex(0x331836)};
    a.ridgeRoughness = 0.45f;
    a.ground = Color::Hex(0x22102A);
    a.groundEdge = Color::Hex(0x5A2A48);
    a.sun = true;
    a.sunColor = Color::Hex(0xFFC36B);
    a.seed = 67;
    return a;
}

BackdropArt BackdropArt::Space() {
    BackdropArt a;
    a.name = "Space";
    a.decor = BackdropDecor::Planets;
    a.sky = Sky::Night;
    a.skyTop = Color::Hex(0x05060F);
    a.skyBottom = Color::Hex(0x1B1640);
    a.ridges = {};  // open space: nothing below, stars all round
    // No ground is painted into the picture, and the camera stops at the painting's bottom edge
    // instead of looking on to a ground strip.
    a.hasFloor = false;
    a.ridgeRoughness = 0.6f;
    a.ground = Color::Hex(0x6E6A86);
    a.groundEdge = Color::Hex(0xA7A3BF);
    a.sun = true;
    a.sunColor = Color::Hex(0x9FC6FF);
    a.seed = 79;
    return a;
}

engine::ImagePtr PaintBackdrop(const BackdropArt& art, bool withGround) {
    // The key holds only the name and whether there is ground. Two looks with the same name but
    // other colours or seeds would get the same picture, so each look needs a name of its own.
    return Cached(std::string(art.name) + (withGround ? "" : " without ground"), [&] {
        std::vector<Color> px(size_t(kWidth) * kHeight);
        PaintSky(px, art);
        if (art.sky == BackdropArt::Sky::Night || art.sky == BackdropArt::Sky::Dusk)
            PaintStars(px, art);
        if (art.sun) PaintSun(px, art);
        if (art.sky == BackdropArt::Sky::Cave) PaintCeiling(px, art);
        PaintRidges(px, art);
        engine::ImagePtr image = ToImage(px, kWidth, kHeight);
        // The ground's top is at row (6 + 3.5) * 40 = 380.
        const float groundRow = (kBackdropHeight * 0.5f - kGroundTop) * kPixelsPerUnit;
        PaintDecorations(*image, art, groundRow);
        if (withGround && art.hasFloor) {
            engine::ImagePainter painter(*image);
            // The strip starts one row higher because its first row lies above the ground's top.
            painter.DrawImage(*PaintGroundStrip(art), engine::Vec2{0.0f, groundRow - 1.0f});
            image->Touch();
        }
        return image;
    });
}

engine::ImagePtr PaintGroundStrip(const BackdropArt& art) {
    return Cached(std::string(art.name) + " ground", [&] {
        // 7 units make 280 rows, plus the one above the edge.
        const int rows = static_cast<int>(std::ceil(kGroundStripDepth * kPixelsPerUnit)) + 1;
        std::vector<Color> px(size_t(kWidth) * rows, Color::Clear());
        for (int y = 0; y < rows; ++y) {
            // Row 0 sits one pixel above the ground's top, so its edge is anti-aliased too.
            const float depthBelow = (static_cast<float>(y) - 0.5f) / kPixelsPerUnit;
            for (int x = 0; x < kWidth; ++x) {
                Color c = GroundAt(art, depthBelow, y * kWidth + x);
                // GroundAt returns an opaque colour; its alpha is replaced here so that the row
                // above the edge stays clear.
                c.a = GroundCoverage(depthBelow);
                px[size_t(y) * kWidth + x] = c;
            }
        }
        return ToImage(px, kWidth, rows);
    });
}

void PlaceBackdrop(engine::Host& host, const BackdropArt& art) {
    engine::GameObject& o = host.CreateObject(std::string("Backdrop ") + art.name);
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    // The sprite must use the density the picture was painted at, or it would not cover 32 by 12
    // units and the camera limits below would not fit it.
    renderer.sprite =
        engine::Sprite::FromImage(PaintBackdrop(art, false), static_cast<float>(kPixelsPerUnit));
    renderer.sortingLayerName = "Background";
    // The camera never shows past the painted world: the backdrop, below it the ground strip
    // where there is a floor, and above it the sky's top colour, which the camera clears to (a
    // cave's ceiling ends the world there). So a view that keeps a fighter flung high, or one on
    // the floor, clear of the controls over the screen's edges can look past the painting.
    const float half = kBackdropHeight * 0.5f;
    // With a floor the limit is -3.5 - 7 = -10.5, otherwise the painting's own bottom at -6.
    const float bottom = art.hasFloor ? std::min(-half, kGroundTop - kGroundStripDepth) : -half;
    // 6 in a cave, 9 under an open sky.
    const float top = art.sky == BackdropArt::Sky::Cave ? half : half + kSkyAbove;
    // A host without a camera rig still gets its backdrop, only no limits.
    if (auto* rig = host.GetService<engine::CameraRig>())
        rig->SetBounds({-kBackdropWidth * 0.5f, bottom}, {kBackdropWidth * 0.5f, top});
}

}  // namespace Brawlmere
