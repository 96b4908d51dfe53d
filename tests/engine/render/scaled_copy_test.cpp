#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/sdl_render_backend.hpp"
#include "render_test_scene.hpp"

namespace {

using engine::Color;

// The software renderer keeps a picture drawn at the same size frame after frame scaled, and
// what it shows is exactly what scaling it every frame shows; a moved or changed picture is
// scaled afresh.
TEST(ScaledCopy, AStillPictureKeepsItsScaledCopyAndLooksTheSame) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "translucent");
        render_test::Scene scene;
        auto& back =
            scene.AddSprite("back", render_test::PatternImage(64, 32, 3, opaque), {0.0f, 0.0f});
        back.transform().SetLocalScale({2.7f, 2.3f});
        back.color = {1.0f, 0.8f, 0.9f, 1.0f};
        engine::OffscreenTarget target(render_test::kWidth, render_test::kHeight);
        auto& backend = static_cast<engine::SdlRenderBackend&>(target.backend());
        const auto shoot = [&] {
            scene.service->RenderTo(scene.host, backend, render_test::kWidth, render_test::kHeight);
            return target.ReadPixels();
        };
        const engine::ImagePtr first = shoot();
        EXPECT_EQ(backend.scaledCopyCount(), 0u);
        const engine::ImagePtr second = shoot();
        const engine::ImagePtr third = shoot();
        EXPECT_EQ(backend.scaledCopyCount(), 1u);
        const size_t bytes = size_t(first->width()) * first->height() * 4;
        EXPECT_EQ(std::memcmp(first->data(), second->data(), bytes), 0);
        EXPECT_EQ(std::memcmp(first->data(), third->data(), bytes), 0);

        back.transform().SetLocalScale({2.0f, 2.0f});
        const engine::ImagePtr moved = shoot();
        EXPECT_EQ(backend.scaledCopyCount(), 0u) << "the old size is no longer drawn";
        render_test::Scene fresh;
        auto& again = fresh.AddSprite("back", back.sprite.texture, {0.0f, 0.0f});
        again.transform().SetLocalScale({2.0f, 2.0f});
        again.color = back.color;
        EXPECT_EQ(std::memcmp(moved->data(), fresh.Shoot()->data(), bytes), 0);
    }
}

}  // namespace

namespace {

// A picture of one colour (a tint over the arena) is filled as a rectangle in software; it shows
// exactly what copying a picture of the same pixels shows, at any alpha and tint.
TEST(ScaledCopy, OneColourPicturesFillExactlyAsTheyCopy) {
    for (const float alpha : {40.0f / 255.0f, 1.0f}) {
        SCOPED_TRACE(alpha);
        const Color pixel{0.9f, 0.6f, 0.3f, 0.8f};
        engine::ImagePtr shots[2];
        for (int k = 0; k < 2; ++k) {
            auto image = render_test::SolidImage(8, 8, pixel);
            if (k == 1) {  // one odd pixel outside the region drawn: copied, not filled
                image->SetPixel(7, 0, Color::White());
                image->Touch();
            }
            render_test::Scene scene;
            scene.AddSprite("back", render_test::PatternImage(64, 32, 3, true), {0, 0})
                .transform()
                .SetLocalScale({3.2f, 3.2f});
            auto& tint = scene.AddSprite("tint", image, {0.1f, 0.0f});
            tint.sprite = engine::Sprite::FromImageRegion(image, 0, 2, 6, 6, 1.0f);
            tint.color = {0.5f, 1.0f, 0.7f, alpha};
            tint.sortingOrder = 1;
            shots[k] = scene.Shoot();
        }
        const size_t bytes = size_t(shots[0]->width()) * shots[0]->height() * 4;
        EXPECT_EQ(std::memcmp(shots[0]->data(), shots[1]->data(), bytes), 0);
    }
}

}  // namespace
