/*
 * Draws white zigzag lines from a part's rim towards its centre, clipped to the body's outline.
 * The lines come from hashes of the part and the crack's index, so a part cracks the same way each
 * time and a higher stage just adds more lines.
 */
#include "game/art/crack_art.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/art_noise.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/body_part_shape.hpp"

namespace Brawlmere {

namespace {

using engine::Vec2;

// One crack: from a point on the rim it zigzags inward, thinning, and may fork once.
void Crack(art::PictureCanvas& canvas, const art::Shape& inside, const BodyPartFrame& frame,
           int index) {
    // The stage is left out of the seed; with it, crack 0 would move from one stage to the next.
    // Steps of 37 keep one part's seeds, up to seed + 4, apart from the next part's.
    const uint32_t seed = 900u + static_cast<uint32_t>(frame.part) * 37u;
    const Vec2 c = frame.centre();
    const float rx = frame.bodyWidth * 0.5f, ry = frame.bodyHeight * 0.5f;
    const float angle = art::Hash(seed, index) * 6.2832f;
    Vec2 p = c + Vec2{std::cos(angle) * rx, std::sin(angle) * ry};
    Vec2 heading = (c - p).Normalized();
    const float reach = std::max(rx, ry) * (0.7f + 0.5f * art::Hash(seed + 1, index));
    const int steps = 4;
    // A chest starts at 1.8 px and thins to 1.44, 1.15 and 0.92; a foot starts at the 0.8 floor
    // and ends at 0.6.
    float width = std::max(0.8f, std::min(rx, ry) * 0.09f);
    for (int s = 0; s < steps; ++s) {
        // Turns are measured from the first heading, not the last segment, so they don't add up
        // and lead the crack away from the centre.
        const float turn = (art::Hash(seed + 2, index, s) - 0.5f) * 1.6f;
        const Vec2 dir{heading.x * std::cos(turn) - heading.y * std::sin(turn),
                       heading.x * std::sin(turn) + heading.y * std::cos(turn)};
        const Vec2 next = p + dir * (reach / steps);
        canvas.Fill(art::Intersect(art::Capsule(p, next, width), inside), engine::Color::White());
        if (s == 1 && art::Hash(seed + 3, index) > 0.4f) {
            const Vec2 fork{-dir.y, dir.x};
            const float side = art::Hash(seed + 4, index) > 0.5f ? 1.0f : -1.0f;
            canvas.Fill(
                art::Intersect(
                    art::Capsule(next, next + (fork * side + dir) * (reach * 0.25f), width * 0.7f),
                    inside),
                engine::Color::White());
        }
        p = next;
        width = std::max(0.6f, width * 0.8f);
    }
}

}  // namespace

engine::Sprite PaintCrack(SkinPart part, int stage) {
    const BodyPartFrame& frame = FrameOf(part);
    art::PictureCanvas canvas(frame.width(), frame.height());
    const art::Shape inside = art::BodyPartShape(frame, -0.5f);
    const int cracks = std::clamp(stage, 1, kCrackStages) * 2 - 1;  // 1, 3, 5
    for (int i = 0; i < cracks; ++i) Crack(canvas, inside, frame, i);
    return art::BodyPartSprite(canvas, frame);
}

}  // namespace Brawlmere
