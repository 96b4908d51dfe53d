#include "engine/render/texture_atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "render_test_scene.hpp"

namespace {

using engine::Color;

// Colours only: on a soft edge, SDL's software mirrored copy leaves a target alpha that depends on
// the texels beside the region (a picture alone has none, a page has the picture's border); it
// never shows in what is seen.
bool SameColours(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (size_t i = 0; i < size_t(a.width()) * a.height() * 4; i += 4)
        if (std::memcmp(a.data() + i, b.data() + i, 3) != 0) return false;
    return true;
}

TEST(TextureAtlas, PacksPicturesOntoSharedPagesAndKeepsTheirSprites) {
    engine::TextureAtlas atlas(64, 2);
    const engine::Sprite a = atlas.Add(engine::Sprite::FromImage(
        render_test::PatternImage(20, 10, 1, false), 40.0f, {0.25f, 0.0f}));
    const engine::Sprite b =
        atlas.Add(engine::Sprite::FromImage(render_test::PatternImage(30, 12, 2, false), 50.0f));
    const engine::Sprite big =
        engine::Sprite::FromImage(render_test::PatternImage(80, 8, 3, false));
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(atlas.Add(big), big) << "larger than a page: left alone";
    EXPECT_EQ(a.size(), (engine::Vec2{0.5f, 0.25f}));
    EXPECT_EQ(a.pivot, (engine::Vec2{0.25f, 0.0f}));
    EXPECT_EQ(b.pixelsPerUnit, 50.0f);
    // The frame repeats the edge pixels, so a filter reaching past the edge reads the edge, as
    // a texture of the picture alone is clamped.
    const engine::ImagePtr source = render_test::PatternImage(20, 10, 1, false);
    const engine::Image& page = *a.texture;
    const int left = static_cast<int>(a.rect.x),
              top = page.height() - static_cast<int>(a.rect.y) - 10;
    EXPECT_EQ(left, 2);
    for (int y = -2; y < 12; ++y)
        for (int x = -2; x < 22; ++x) {
            const Color expected = source->GetPixel(std::clamp(x, 0, 19), std::clamp(y, 0, 9));
            ASSERT_EQ(page.GetPixel(left + x, top + y), expected) << x << "," << y;
        }
    // Enough pictures for a second page.
    for (int i = 0; i < 4; ++i)
        atlas.Add(engine::Sprite::FromImage(render_test::PatternImage(30, 12, 4, false)));
    EXPECT_EQ(atlas.pages().size(), 2u);
}

// Every way a sprite reaches the screen - an exact copy, a scaled copy, turned triangles, a
// mirrored one - shows the same pixels whether the sprite has its own image or a page region.
TEST(TextureAtlas, APictureFromAPageDrawsExactlyAsAlone) {
    struct Case {
        float rotation;
        engine::Vec2 scale;
    };
    const Case cases[] = {
        {0, {1, 1}}, {0, {2.3f, 1.7f}}, {0, {-1, 1}}, {90, {1, 1}}, {33, {1.5f, 1.5f}}};
    engine::TextureAtlas atlas;
    atlas.Add(engine::Sprite::FromImage(render_test::PatternImage(16, 16, 9, false),
                                        10.0f));  // not at the page's corner
    const engine::Sprite alone =
        engine::Sprite::FromImage(render_test::PatternImage(24, 18, 5, false), 10.0f);
    const engine::Sprite packed = atlas.Add(alone);
    ASSERT_NE(packed.texture, alone.texture);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rotation << " degrees, scale " << c.scale.x << " x " << c.scale.y);
        engine::ImagePtr shots[2];
        for (int k = 0; k < 2; ++k) {
            render_test::Scene scene;
            auto& r = scene.AddSprite("s", nullptr, {0.3f, -0.2f});
            r.sprite = k == 0 ? alone : packed;
            r.transform().SetLocalRotation(c.rotation);
            r.transform().SetLocalScale(c.scale);
            shots[k] = scene.Shoot();
        }
        EXPECT_TRUE(SameColours(*shots[0], *shots[1]));
    }
}

}  // namespace
