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
