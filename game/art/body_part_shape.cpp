/*
 * Turns a part's frame into the outline and the sprite the painters share. The outline is the
 * body's box centred in the picture; a capsule's is built round the segment from BodyPartBone, and
 * the finished canvas takes the part's joint as its pivot.
 */
#include "game/art/body_part_shape.hpp"

#include <algorithm>

namespace Brawlmere::art {

using engine::Vec2;

void BodyPartBone(const BodyPartFrame& frame, Vec2& a, Vec2& b) {
    const Vec2 c = frame.centre();
    const float w = static_cast<float>(frame.bodyWidth), h = static_cast<float>(frame.bodyHeight);
    if (frame.shape != BodyShape::Capsule) {
        a = b = c;
    } else if (h >= w) {
        // A 13 × 46 upper arm puts the ends 16.5 px below and above the centre; the round ends of
        // radius 6.5 bring it back to 46 px.
        a = {c.x, c.y - (h - w) * 0.5f};
        b = {c.x, c.y + (h - w) * 0.5f};
    } else {
        a = {c.x - (w - h) * 0.5f, c.y};
        b = {c.x + (w - h) * 0.5f, c.y};
    }
}

Shape BodyPartShape(const BodyPartFrame& frame, float grow) {
    const Vec2 c = frame.centre();
    const float w = static_cast<float>(frame.bodyWidth), h = static_cast<float>(frame.bodyHeight);
    switch (frame.shape) {
        case BodyShape::Circle:
            return Circle(c, w * 0.5f + grow);
        case BodyShape::Box: {
            const engine::Rect box{c.x - w * 0.5f - grow, c.y - h * 0.5f - grow, w + 2 * grow,
                                   h + 2 * grow};
            // The corner radius grows with the box, so the grown edge stays evenly spaced from the
            // body's.
            return RoundedBox(box, std::min(w, h) * 0.45f + grow);
        }
        case BodyShape::Capsule:
            break;
    }
    Vec2 a, b;
    BodyPartBone(frame, a, b);
    return Capsule(a, b, std::min(w, h) * 0.5f + grow);
}

engine::Sprite BodyPartSprite(const PictureCanvas& canvas, const BodyPartFrame& frame) {
    engine::Sprite sprite = canvas.ToSprite(kBodyPixelsPerUnit);
    sprite.pivot = frame.pivot();
    return sprite;
}

}  // namespace Brawlmere::art
