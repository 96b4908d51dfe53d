#pragma once
// Draws one weapon picture in the fighter's own pixels: shapes are given in body pixels around
// the holding hand (+x forward, y up), painted at kWeaponArtScale picture pixels each so the
// catalogue's tiles stay sharp, outlined and shaded the way the fighter's limbs are.
#include <vector>

#include "engine/render/sprite.hpp"
#include "game/art/picture_canvas.hpp"

namespace Brawlmere::art {

// Picture pixels per body pixel.
inline constexpr float kWeaponArtScale = 2.0f;
// Body pixels of the ink line round every weapon, as thick as the fighter's.
inline constexpr float kWeaponInk = 2.0f;

// How a piece's surface looks before shading.
enum class Grain : uint8_t { Flat, Wood, Brushed, Rubber, Glass, Wrap, Knurl };

struct Finish {
    engine::Color base;
    float gloss = 0.3f;  // strength of the light stripe
    Grain grain = Grain::Flat;
};

class WeaponPen {
public:
    using Paint = PictureCanvas::Paint;

    // `body` is the drawn body in body pixels around the hand; the picture adds `margin` on every
    // side for the ink and the glows.
    explicit WeaponPen(engine::Rect body, float margin = kWeaponInk + 2.0f);

    const engine::Rect& body() const { return body_; }

    // A piece of the weapon: every piece's ink is laid before any piece's paint, so the outline
    // runs round the whole silhouette and thin seams part the pieces.
    void Part(Shape shape, Finish finish);
    // Paint over what is drawn so far (holes, rivets, lenses), without an outline.
    void Detail(Shape shape, engine::Color color);
    void Detail(Shape shape, Paint paint);
    // A soft light under everything, fading over `reach` body pixels (beams, fire, lasers).
    void Halo(Shape shape, engine::Color color, float reach);

    // Moves every piece, detail and light added after this by `by`: a small throwable is drawn
    // about its own middle and moved into the fingers, ahead of the hand.
    void Shift(engine::Vec2 by) { shift_ = by; }

    // Paints it all; the sprite turns about `pivot` (body pixels, the hand by default).
    engine::Sprite Draw(engine::Vec2 pivot = {}) const;

private:
    enum class Kind : uint8_t { Part, Detail, Halo };
    struct Op {
        Kind kind;
        Shape shape;
        Finish finish;
        PictureCanvas::Paint paint;
        float reach = 0;
    };

    Shape Shifted(Shape shape) const;
    Shape ToCanvas(const Shape& shape) const;
    PictureCanvas::Paint ToCanvas(PictureCanvas::Paint paint) const;

    engine::Rect body_;
    engine::Vec2 origin_;  // body pixels at the picture's bottom-left corner
    int width_;
    int height_;
    engine::Vec2 shift_;
    std::vector<Op> ops_;
};

}  // namespace Brawlmere::art
