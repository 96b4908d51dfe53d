/*
 * Paints a speech bubble and then one emoji over it, from simple shapes laid back to front.
 * PaintEmojiBubble fills the bubble and calls Draw, which picks the recipe; most recipes start
 * with Face and add features, while the skull and the heart bring their own outline. Features are
 * placed with At, in pixels from the face's centre with y up. Later fills cover earlier ones, so
 * the order of calls within a recipe matters.
 */
#include "game/art/emoji_art.hpp"

#include <cmath>

#include "game/art/art_noise.hpp"
#include "game/art/art_shapes.hpp"

namespace Brawlmere {

namespace {

using art::PictureCanvas;
using art::Shape;
using engine::Color;
using engine::Vec2;

constexpr Color kInk = art::kFighterInk;
// With its ink the face reaches 21 px from here, so it spans 21 to 63 both ways and fits in the
// bubble's body, which runs from 6 to 78 across and 14 to 72 up.
constexpr Vec2 kFace{42, 42};
constexpr float kRadius = 19.0f;
constexpr Color kYellow{1.0f, 0.80f, 0.18f, 1.0f};

void Face(PictureCanvas& canvas, Color skin) {
    canvas.Fill(art::Circle(kFace, kRadius + 2.0f), kInk);
    canvas.Fill(art::Circle(kFace, kRadius), [skin](Vec2 p) {
        // Distance from a light spot up and left of the centre. The far edge is about 28 px from
        // it, which gives 0.93, nearly the darkest shade.
        const float d = (p - kFace - Vec2{-6, 7}).Length() / (kRadius * 1.6f);
        return art::Mix(art::Shade(skin, 1.12f), art::Shade(skin, 0.82f), d);
    });
}

Vec2 At(float x, float y) {
    return kFace + Vec2{x, y};
}

void Eyes(PictureCanvas& canvas, float radius = 2.8f, float y = 5.0f) {
    for (const float x : {-7.0f, 7.0f}) canvas.Fill(art::Circle(At(x, y), radius), kInk);
}

void Smile(PictureCanvas& canvas, float width, float depth, float y) {
    // A positive depth lowers the middle and makes a smile: with width 10, depth 8 and y -3 the
    // corners sit at -3 and the middle at -11.
    canvas.Fill(art::Stroke({At(-width, y), At(-width * 0.5f, y - depth),
                             At(width * 0.5f, y - depth), At(width, y)},
                            1.8f),
                kInk);
}

void OpenMouth(PictureCanvas& canvas) {
    const Shape mouth =
        art::Polygon({At(-10, -2), At(10, -2), At(7, -10), At(0, -12.5f), At(-7, -10)});
    canvas.Fill(art::Grow(mouth, 1.4f), kInk);
    canvas.Fill(mouth, Color::Hex(0x8A1C2C));
    // Clipping to the mouth leaves just the top of this circle, a tongue that rises to y -8.
    canvas.Fill(art::Intersect(mouth, art::Circle(At(0, -13), 5.0f)), Color::Hex(0xF07089));
    // The strip runs from y -4.5 to -1.5, but the mouth starts at -2, so the teeth show 2.5 px
    // tall right under the lip.
    canvas.Fill(art::Intersect(mouth, art::RoundedBox({kFace.x - 10, kFace.y - 4.5f, 20, 3}, 0)),
                Color::White());
}

void Tear(PictureCanvas& canvas, Vec2 at) {
    // At 1.4 px up the circle is 3.3 px wide to each side and the triangle 3.2, so its corners
    // hide inside and the sides run on into the round. The tip is 8 px above `at`.
    const Shape drop =
        art::Union(art::Circle(at, 3.6f),
                   art::Polygon({at + Vec2{-3.2f, 1.4f}, at + Vec2{3.2f, 1.4f}, at + Vec2{0, 8}}));
    canvas.Fill(art::Grow(drop, 1.2f), kInk);
    canvas.Fill(drop, Color::Hex(0x5EC4FF));
}

void Draw(PictureCanvas& canvas, int emoji) {
    switch (emoji) {
        case 1:  // laughing: squeezed eyes, wide open mouth, tears of joy
            Face(canvas, kYellow);
            // The sign mirrors the stroke, so both bends point at the nose.
            for (const float s : {-1.0f, 1.0f})
                canvas.Fill(art::Stroke({At(s * 11, 8), At(s * 6, 5), At(s * 11, 2)}, 1.6f), kInk);
            OpenMouth(canvas);
            Tear(canvas, At(-17, 1));
            Tear(canvas, At(17, 1));
            break;
        case 2:  // angry: red, brows down, a flat grimace
            Face(canvas, Color::Hex(0xF0553A));
            // The inner ends sit 4 px lower than the outer ones, which makes the frown; the crying
            // face has its inner ends 2 px higher instead.
            for (const float s : {-1.0f, 1.0f})
                canvas.Fill(art::Capsule(At(s * 12, 11), At(s * 3, 7), 1.9f), kInk);
            Eyes(canvas, 2.6f, 3.0f);
            canvas.Fill(art::Stroke({At(-8, -9), At(-3, -6), At(3, -6), At(8, -9)}, 1.9f), kInk);
            break;
        case 3:  // crying: sad brows and a stream of tears
            Face(canvas, kYellow);
            for (const float s : {-1.0f, 1.0f})
                canvas.Fill(art::Capsule(At(s * 3, 11), At(s * 11, 9), 1.5f), kInk);
            Eyes(canvas);
            canvas.Fill(art::Stroke({At(-8, -10), At(-3, -6), At(3, -6), At(8, -10)}, 1.8f), kInk);
            // The tip comes up to y 5, level with the left eye, so the drop seems to run from it.
            // It is drawn after Eyes to lie over it.
            Tear(canvas, At(-8, -3));
            break;
        case 4: {  // shocked: wide eyes, round mouth
            Face(canvas, kYellow);
            for (const float x : {-7.0f, 7.0f}) {
                canvas.Fill(art::Circle(At(x, 5), 4.6f), kInk);
                canvas.Fill(art::Circle(At(x, 5), 3.2f), Color::White());
                canvas.Fill(art::Circle(At(x, 5), 1.6f), kInk);
            }
            const Shape o = art::Ellipse(At(0, -8), {4.6f, 6.0f});
            canvas.Fill(art::Grow(o, 1.4f), kInk);
            canvas.Fill(o, Color::Hex(0x8A1C2C));
            break;
        }
        case 5:  // cool: sunglasses and a smirk
            Face(canvas, kYellow);
            canvas.Fill(art::Capsule(At(-16, 7), At(16, 7), 1.6f), kInk);
            for (const float s : {-1.0f, 1.0f}) {
                // Each lens spans 1 to 14 px from the middle, and the bar drawn before them
                // bridges the 2 px gap.
                const Shape lens =
                    art::RoundedBox({kFace.x + s * 7.5f - 6.5f, kFace.y + 1.5f, 13, 8}, 3.5f);
                canvas.Fill(lens, kInk);
                // The offsets within the lens aren't mirrored, so both glints sit on the left as
                // if lit from one side.
                canvas.Fill(
                    art::Capsule(At(s * 7.5f - 3.5f, 7.0f), At(s * 7.5f - 1.0f, 7.0f), 1.0f),
                    Color{1, 1, 1, 0.6f});
            }
            canvas.Fill(art::Stroke({At(-6, -8), At(2, -10), At(8, -6)}, 1.8f), kInk);
            break;
        case 6: {  // skull
            // The circle reaches down to y -13 and the jaw starts at -3, so they overlap; joined
            // before growing, they get one outline with no line between them.
            const Shape head = art::Union(art::Circle(At(0, 3), 16.0f),
                                          art::RoundedBox({kFace.x - 9, kFace.y - 17, 18, 14}, 3));
            canvas.Fill(art::Grow(head, 2.0f), kInk);
            canvas.Fill(head, Color::Hex(0xF1EEE6));
            for (const float x : {-6.5f, 6.5f}) canvas.Fill(art::Circle(At(x, 2), 4.6f), kInk);
            canvas.Fill(art::Polygon({At(0, -3), At(-2.5f, -8), At(2.5f, -8)}), kInk);
            for (const float x : {-4.5f, 0.0f, 4.5f})
                canvas.Fill(art::Capsule(At(x, -11), At(x, -16), 0.9f), kInk);
            break;
        }
        case 7: {  // heart
            // The triangle's top corners lie about 10.6 px from the lobes' centres, just past
            // their radius of 10, so the sides carry on from the lobes with hardly a step.
            const Shape heart =
                art::Union(art::Union(art::Circle(At(-8, 4), 10.0f), art::Circle(At(8, 4), 10.0f)),
                           art::Polygon({At(-17.3f, -1), At(17.3f, -1), At(0, -19)}));
            canvas.Fill(art::Grow(heart, 2.0f), kInk);
            canvas.Fill(heart, [](Vec2 p) {
                return art::Mix(Color::Hex(0xFF5C7A), Color::Hex(0xC81E45),
                                (kFace.y + 14.0f - p.y) / 30.0f + (p.x - kFace.x) / 60.0f);
            });
            canvas.Fill(art::Capsule(At(-11, 8), At(-7, 11), 1.8f), Color{1, 1, 1, 0.8f});
            break;
        }
        case 8: {  // tongue out, one eye winking
            Face(canvas, kYellow);
            canvas.Fill(art::Circle(At(-7, 5), 2.8f), kInk);
            canvas.Fill(art::Stroke({At(3, 5), At(7, 7), At(11, 5)}, 1.6f), kInk);
            canvas.Fill(art::Capsule(At(-9, -5), At(9, -5), 1.8f), kInk);
            // Circle and box both span -2 to 8 across, which makes a straight tongue with a round
            // end. Its top meets the mouth line at y -5.
            const Shape tongue = art::Union(art::Circle(At(3, -12), 5.0f),
                                            art::RoundedBox({kFace.x - 2, kFace.y - 12, 10, 7}, 1));
            canvas.Fill(art::Grow(tongue, 1.4f), kInk);
            canvas.Fill(tongue, Color::Hex(0xF07089));
            break;
        }
        case 9:  // nervous: a bead of sweat and a wobbly mouth
            Face(canvas, kYellow);
            Eyes(canvas);
            canvas.Fill(
                art::Stroke({At(-9, -8), At(-5, -6), At(-1, -9), At(3, -6), At(7, -9), At(10, -7)},
                            1.5f),
                kInk);
            // Placed near the rim, so the tip sticks out past the face.
            Tear(canvas, At(13, 10));
            break;
        default:  // smile
            Face(canvas, kYellow);
            Eyes(canvas);
            Smile(canvas, 10.0f, 8.0f, -3.0f);
            canvas.Fill(art::Circle(At(-12, -3), 3.0f), Color{1.0f, 0.45f, 0.4f, 0.45f});
            canvas.Fill(art::Circle(At(12, -3), 3.0f), Color{1.0f, 0.45f, 0.4f, 0.45f});
            break;
    }
}

}  // namespace

engine::Sprite PaintEmojiBubble(int emoji) {
    PictureCanvas canvas(84, 76);
    // The tail's two upper corners lie inside the rounded body, so the union has no gap and no ink
    // across the join.
    const Shape bubble = art::Union(art::RoundedBox({6, 14, 72, 58}, 18.0f),
                                    art::Polygon({{16, 22}, {4, 2}, {32, 16}}));
    canvas.Fill(art::Grow(bubble, 2.6f), kInk);
    canvas.Fill(bubble, [](Vec2 p) {
        return art::Mix(Color::White(), Color::Hex(0xDDE6F0), (70.0f - p.y) / 70.0f);
    });
    Draw(canvas, emoji);
    engine::Sprite sprite = canvas.ToSprite(115.0f);  // readable at phone size
    // The tail's tip, pixel (4, 2), as a fraction of the canvas; it has to follow any change to
    // the tail or the canvas size.
    sprite.pivot = {4.0f / 84.0f, 2.0f / 76.0f};
    return sprite;
}

}  // namespace Brawlmere
