/*
 * Builds the outline, collider hull and broken pieces of the three props, in picture pixels. Each
 * builder sets the size, pivot and outline, then gives AddPieces a list of cut polygons. Measure
 * samples where a cut meets the outline to find the piece's centre, radius and padded bounds, and
 * a cut that catches nothing is dropped. PropShapeOf builds the shapes once and hands out pointers
 * to them.
 */
#include "game/art/prop_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace Brawlmere::art {

namespace {

using engine::Rect;
using engine::Vec2;

// The vase's half width at height y (pixels): a narrow foot, a round belly, a slim neck and a
// flared lip.
float VaseRadius(float y) {
    // The foot widens from 16 at y = 2 to 18 at y = 6, where the belly takes over at the same
    // width.
    if (y < 6.0f) return 15.0f + y * 0.5f;
    if (y < 70.0f) {
        // t runs from 0 to 1 up the belly, and the last factor pulls the widest point, about 32, a
        // little below the middle. At y = 70 the belly is back to 18 and the neck starts at 10,
        // which makes the shoulder.
        const float t = (y - 6.0f) / 64.0f;
        return 18.0f + 16.0f * std::sin(t * 3.14159f) * (1.0f - 0.25f * t);
    }
    if (y < 84.0f) return 10.0f + (y - 70.0f) * 0.15f;
    return 12.0f + (y - 84.0f) * 0.9f;
}

constexpr float kVaseTop = 92.0f;
constexpr float kVaseBottom = 2.0f;
constexpr float kVaseCentre = 37.0f;

// Walks up the right side and back down its mirror image, giving one closed loop of 92 points,
// counter-clockwise. The 0.01 keeps the row at kVaseTop in the loop.
std::vector<Vec2> VaseOutline() {
    std::vector<Vec2> right, out;
    for (float y = kVaseBottom; y <= kVaseTop + 0.01f; y += 2.0f)
        right.push_back({kVaseCentre + VaseRadius(y), y});
    for (const Vec2& p : right) out.push_back(p);
    // Mirrors x about the centre line: 55 becomes 74 - 55 = 19.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        out.push_back({2.0f * kVaseCentre - it->x, it->y});
    return out;
}

// Centre and area of what lies inside both the shape and the cut, sampled per pixel.
void Measure(const Shape& whole, PropPiece& piece) {
    const Shape inside = Intersect(whole, Polygon(piece.cut));
    const Rect b = inside.bounds;
    Vec2 sum;
    float area = 0.0f;
    // Starts inside out, at the far corner, so the first pixel found sets both edges.
    Rect covered{b.x + b.width, b.y + b.height, 0.0f, 0.0f};
    float maxX = b.x, maxY = b.y;
    for (float y = std::floor(b.y); y < b.y + b.height; y += 1.0f)
        for (float x = std::floor(b.x); x < b.x + b.width; x += 1.0f) {
            // Tests the middle of the pixel; a distance above 0 is outside.
            const Vec2 p{x + 0.5f, y + 0.5f};
            if (inside.distance(p) > 0.0f) continue;
            sum = sum + p;
            area += 1.0f;
            covered.x = std::min(covered.x, x);
            covered.y = std::min(covered.y, y);
            maxX = std::max(maxX, x + 1.0f);
            maxY = std::max(maxY, y + 1.0f);
        }
    // Leaves the radius at 0, which AddPieces takes as the sign to drop the piece.
    if (area <= 0.0f) return;
    piece.centre = sum / area;
    piece.radius = std::sqrt(area / 3.14159f);
    constexpr float kPad = 3.0f;  // room for the ink around the edge
    piece.bounds = {covered.x - kPad, covered.y - kPad, maxX - covered.x + 2 * kPad,
                    maxY - covered.y + 2 * kPad};
}

// The outline must be set before this call, since the cuts are measured against it. Pieces keep
// the order of the cuts, and that order numbers their pictures; a dropped cut moves the later
// numbers down by one.
void AddPieces(PropShape& shape, std::vector<std::vector<Vec2>> cuts) {
    for (auto& cut : cuts) {
        PropPiece piece;
        piece.cut = std::move(cut);
        Measure(shape.outline, piece);
        if (piece.radius > 0.0f) shape.pieces.push_back(std::move(piece));
    }
}

PropShape Vase() {
    PropShape s;
    s.width = 74;
    s.height = 96;
    s.pivot = {kVaseCentre, kVaseBottom};
    const std::vector<Vec2> outline = VaseOutline();
    s.outline = Polygon(outline);
    s.hull = {{kVaseCentre - 15, kVaseBottom}, {kVaseCentre + 15, kVaseBottom},
              {kVaseCentre + 33, 30},          {kVaseCentre + 30, 52},
              {kVaseCentre + 19, kVaseTop},    {kVaseCentre - 19, kVaseTop},
              {kVaseCentre - 30, 52},          {kVaseCentre - 33, 30}};
    // Shards cut along jagged cracks across the belly and the neck.
    AddPieces(s, {
                     {{0, 0}, {40, 0}, {34, 22}, {0, 28}},
                     {{40, 0}, {74, 0}, {74, 30}, {46, 26}, {34, 22}},
                     {{0, 28}, {34, 22}, {30, 44}, {16, 58}, {0, 56}},
                     {{34, 22}, {46, 26}, {74, 30}, {74, 54}, {50, 50}, {30, 44}},
                     {{0, 56}, {16, 58}, {30, 44}, {50, 50}, {40, 70}, {0, 72}},
                     {{50, 50}, {74, 54}, {74, 74}, {40, 70}},
                     {{0, 72}, {40, 70}, {74, 74}, {74, 96}, {0, 96}},
                 });
    return s;
}

constexpr float kCrate = 88.0f;  // side in pixels
constexpr float kPlank = 14.0f;

PropShape Box() {
    PropShape s;
    s.width = 92;
    s.height = 92;
    s.pivot = {46.0f, 2.0f};
    const float lo = 2.0f, hi = lo + kCrate;
    s.outline = RoundedBox({lo, lo, kCrate, kCrate}, 3.0f);
    s.hull = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    // Gives 16 and 76, the board edges that the crate's painter also uses.
    const float a = lo + kPlank, b = hi - kPlank;
    AddPieces(s, {
                     // The frame: top and bottom boards, the two posts between them.
                     {{lo, b}, {hi, b}, {hi, hi}, {lo, hi}},
                     {{lo, lo}, {hi, lo}, {hi, a}, {lo, a}},
                     {{lo, a}, {a, a}, {a, b}, {lo, b}},
                     {{b, a}, {hi, a}, {hi, b}, {b, b}},
                     // The panel inside splits along the brace into two boards and the brace.
                     {{a, a}, {a + 12, a}, {b, b - 12}, {b, b}, {b - 12, b}, {a, a + 12}},
                     {{a + 12, a}, {b, a}, {b, b - 12}},
                     {{a, a + 12}, {b - 12, b}, {a, b}},
                 });
    return s;
}

// The cuts are four boxes meeting at (42, 42). They reach past the gem on purpose, since Measure
// keeps just the part inside the outline.
PropShape GiftGem() {
    PropShape s;
    s.width = 84;
    s.height = 76;
    s.pivot = {42.0f, 38.0f};  // it flies: the pivot is its middle
    const std::vector<Vec2> gem{{26, 56}, {58, 56}, {70, 42}, {42, 8}, {14, 42}};
    s.outline = Polygon(gem);
    s.hull = gem;
    AddPieces(s, {
                     {{10, 42}, {42, 42}, {42, 60}, {10, 60}},
                     {{42, 42}, {74, 42}, {74, 60}, {42, 60}},
                     {{10, 4}, {42, 4}, {42, 42}, {10, 42}},
                     {{42, 4}, {74, 4}, {74, 42}, {42, 42}},
                 });
    return s;
}

}  // namespace

// The first call builds all three shapes, whichever name it asks for. They are statics, so the
// pointers stay valid and callers may keep them.
const PropShape* PropShapeOf(std::string_view unlockName) {
    static const PropShape vase = Vase();
    static const PropShape box = Box();
    static const PropShape gift = GiftGem();
    if (unlockName == "Vase") return &vase;
    if (unlockName == "Box") return &box;
    if (unlockName == "Gift Gem") return &gift;
    return nullptr;
}

}  // namespace Brawlmere::art
