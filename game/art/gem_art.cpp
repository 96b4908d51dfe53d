/*
 * Paints the gem sprites by stacking fills on a square canvas whose y axis runs up. Each gem hands
 * its silhouette and facets to DrawStone, then adds a Sparkle last so that the highlight lies on
 * top of the cut. Nothing is cached: each call to PaintGemPicture paints a fresh canvas.
 */
#include "game/art/gem_art.hpp"

#include <vector>

#include "game/art/picture_canvas.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kInk{0.10f, 0.11f, 0.16f, 1.0f};

struct Facet {
    std::vector<Vec2> corners;
    float light;  // 0 dark .. 1 bright
};

// Keeps the darkest facet at 0.45, so a tint still shows on it; light 0.5 gives 0.45 + 0.275 =
// 0.725.
Color Grey(float light) {
    const float v = 0.45f + 0.55f * light;
    return {v * 0.97f, v * 0.98f, v, 1.0f};
}

void DrawStone(art::PictureCanvas& canvas, const std::vector<Vec2>& outline,
               const std::vector<Facet>& facets) {
    // Growing the silhouette by 3 pixels leaves an ink rim once the facets cover the middle.
    canvas.Fill(art::Grow(art::Polygon(outline), 3.0f), kInk);
    // On an edge shared by two facets each would cover only half and let ink through; growing them
    // by 0.35 raises that coverage to 0.85.
    for (const Facet& f : facets)
        canvas.Fill(art::Grow(art::Polygon(f.corners), 0.35f), Grey(f.light));
    // Thin seams between the facets read as cut edges.
    for (const Facet& f : facets)
        canvas.Fill(art::Outline(art::Polygon(f.corners), 1.1f),
                    Color{kInk.r, kInk.g, kInk.b, 0.45f});
}

void Sparkle(art::PictureCanvas& canvas, Vec2 at, float size) {
    canvas.Fill(art::Capsule(at - Vec2{size, 0}, at + Vec2{size, 0}, 1.4f), Color::White());
    canvas.Fill(art::Capsule(at - Vec2{0, size}, at + Vec2{0, size}, 1.4f), Color::White());
    canvas.Fill(art::Circle(at, 2.6f), Color::White());
}

// A brilliant cut seen from the side: a flat table, a crown of facets and a deep pavilion.
void JumpGem(art::PictureCanvas& canvas) {
    const Vec2 tl{44, 96}, tr{84, 96};   // table
    const Vec2 gl{16, 78}, gr{112, 78};  // girdle
    const Vec2 cl{34, 78}, cm{64, 78}, cr{94, 78};
    const Vec2 tip{64, 16};
    // The facets below must tile this silhouette, since any gap shows the ink underneath.
    const std::vector<Vec2> outline{tl, tr, gr, tip, gl};
    DrawStone(canvas, outline,
              {
                  {{tl, tr, cm}, 1.0f},
                  {{tl, cm, cl}, 0.8f},
                  {{tr, cr, cm}, 0.7f},
                  {{tl, cl, gl}, 0.9f},
                  {{tr, gr, cr}, 0.45f},
                  {{gl, cl, tip}, 0.65f},
                  {{cl, cm, tip}, 0.85f},
                  {{cm, cr, tip}, 0.5f},
                  {{cr, gr, tip}, 0.3f},
              });
    Sparkle(canvas, {52, 90}, 8);
}

// A long six-sided crystal with a point at each end.
void FightGem(art::PictureCanvas& canvas) {
    const Vec2 top{64, 120}, bottom{64, 8};
    // um and lm sit left of the centre line, and each left face is lighter than its right
    // neighbour, so the crystal looks turned.
    const Vec2 ul{38, 92}, um{60, 98}, ur{90, 92};
    const Vec2 ll{38, 36}, lm{60, 30}, lr{90, 36};
    const std::vector<Vec2> outline{top, ur, lr, bottom, ll, ul};
    DrawStone(canvas, outline,
              {
                  {{top, ul, um}, 0.95f},
                  {{top, um, ur}, 0.6f},
                  {{ul, ll, lm, um}, 0.8f},
                  {{um, lm, lr, ur}, 0.45f},
                  {{ll, bottom, lm}, 0.6f},
                  {{lm, bottom, lr}, 0.3f},
              });
    Sparkle(canvas, {50, 84}, 9);
}

}  // namespace

engine::Sprite PaintGemPicture(int code) {
    art::PictureCanvas canvas(kGemPictureSize, kGemPictureSize);
    if (code == 1)
        FightGem(canvas);
    else
        JumpGem(canvas);
    return canvas.ToSprite();
}

}  // namespace Brawlmere
