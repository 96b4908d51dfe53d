#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_context.hpp"

namespace {

// A texture whose red channel runs 0..1 left to right and green top to bottom.
engine::ImagePtr Gradient(int width, int height) {
    auto image = std::make_shared<engine::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->SetPixel(x, y,
                            {static_cast<float>(x) / (width - 1),
                             static_cast<float>(y) / (height - 1), 0.5f, 1.0f});
    image->Touch();
    return image;
}

TEST(UprightCopy, LargeQuadHasNoSeamAlongItsDiagonal) {
    constexpr int kW = 1280, kH = 720;
    engine::OffscreenTarget target(kW, kH);
    ASSERT_TRUE(target.valid());
    auto& backend = target.backend();
    backend.Begin(kW, kH, engine::Color::Black());
    engine::RenderContext context(backend, kW, kH);
    const auto texture = Gradient(1280, 480);
    // Far wider than the target, as backdrops are: every pixel must show the texel under it,
    // on both sides of the quad's diagonal.
    const engine::Rect quad{-1160.0f, -300.0f, 3600.0f, 1320.0f};
    context.DrawRect(texture.get(), quad, {0, 0, 1, 1}, engine::Color::White());
    backend.End();
    const auto pixels = target.ReadPixels();
    ASSERT_TRUE(pixels);
    int wrong = 0;
    for (int y = 5; y < kH; y += 23) {
        for (int x = 3; x < kW; x += 29) {
            const float u = (x + 0.5f - quad.x) / quad.width;
            const float v = 1.0f - ((kH - y - 0.5f) - quad.y) / quad.height;  // image rows run down
            const engine::Color c = pixels->GetPixel(x, y);
            if (std::fabs(c.r - u) > 4.0f / 255.0f || std::fabs(c.g - v) > 4.0f / 255.0f) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
