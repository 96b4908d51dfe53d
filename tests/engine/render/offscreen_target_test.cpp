/*
 * Draws frames into an offscreen target and checks them through ReadPixels, a saved PNG or the
 * backend's counters. A frame is a Begin, drawing through a RenderContext and an End, and pixels
 * are read only after the End. Drawing coordinates have y pointing up, while rows in the saved
 * picture count from the top. The cache tests depend on the order of their frames, since uploads
 * and evictions carry over from one frame to the next.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sdl_render_backend.hpp"
#include "temp_folder.hpp"

namespace {

using engine::Color;

// Captures log lines for the duration of a test.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink holds a pointer to this object, so it must stay where it is and be cleared
        // before it goes away. Lines are copied, as a string_view need not outlive the call.
        engine::log::SetSink(
            [this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { engine::log::SetSink({}); }
};

// Draws one whole frame with the image stretched over the target. The white tint leaves its
// colours unchanged. Since each call is a full frame, it also moves the texture cache on by one
// frame.
void DrawImage(engine::OffscreenTarget& target, const engine::Image& image) {
    target.backend().Begin(target.width(), target.height(), Color::Black());
    engine::RenderContext context(target.backend(), target.width(), target.height());
    context.DrawRect(&image, {0, 0, float(target.width()), float(target.height())}, {0, 0, 1, 1},
                     Color::White());
    target.backend().End();
}

TEST(OffscreenTarget, WorksWithoutVideoAndSavesAPngThatLoadsBack) {
    // Video is checked before and after: rendering must neither need it nor switch it on. This
    // also requires that nothing earlier in the same process has left it running.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    render_test::TempFolder folder;
    engine::OffscreenTarget target(48, 32);
    ASSERT_TRUE(target.valid());
    target.backend().Begin(48, 32, Color{0, 0, 1, 1});
    engine::RenderContext context(target.backend(), 48, 32);
    context.FillRect({0, 0, 24, 16}, Color{1, 0, 0, 1});  // bottom-left quarter
    target.backend().End();

    const std::string path = (folder.path() / "shot.png").string();
    ASSERT_TRUE(target.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, whatever format the PNG loader
    // chose. The pixel lambda relies on that order, and on pitch because rows may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 48);
    EXPECT_EQ(rgba->h, 32);
    const auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(2, 30), (std::vector<int>{255, 0, 0, 255}));  // bottom left in the file
    EXPECT_EQ(pixel(40, 2), (std::vector<int>{0, 0, 255, 255}));
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(OffscreenTarget, FailedSaveReturnsFalseWithALogLine) {
    render_test::TempFolder folder;
    engine::OffscreenTarget target(8, 8);
    // Created after the target, so the captured lines come from the save and not from setting the
    // target up.
    LogCapture log;
    const auto path = folder.path() / "missing-folder" / "shot.png";
    EXPECT_FALSE(target.SavePng(path.string()));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("shot.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(OffscreenTarget, RefusesSillySizesAndStaysHarmless) {
    LogCapture log;
    // A zero side, a negative side and one far too large. Each target must still hand out a
    // backend that can be asked questions, and each size should leave a line in the log.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
        engine::OffscreenTarget target(w, h);
        EXPECT_FALSE(target.valid());
        EXPECT_FALSE(target.backend().drawsAnything());
        EXPECT_EQ(target.ReadPixels(), nullptr);
        EXPECT_FALSE(target.SavePng("/tmp/never-written.png"));
    }
    EXPECT_GE(log.lines.size(), 3u);
}

TEST(SdlRenderBackend, ReuploadsATextureAfterTouchOnly) {
    engine::OffscreenTarget target(4, 4);
    auto& backend = static_cast<engine::SdlRenderBackend&>(target.backend());
    auto image = std::make_shared<engine::Image>(2, 2);
    image->Fill(Color{1, 0, 0, 1});
    DrawImage(target, *image);
    EXPECT_EQ(target.ReadPixels()->GetPixel(1, 1), (Color{1, 0, 0, 1}));
    // The count runs over the backend's whole life: 1 after the first draw, still 1 without Touch,
    // 2 after it and 3 with the copy.
    EXPECT_EQ(backend.uploadCount(), 1u);

    // Changed pixels without Touch: the cached texture is still drawn.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) image->SetPixel(x, y, Color{0, 1, 0, 1});
    DrawImage(target, *image);
    EXPECT_EQ(target.ReadPixels()->GetPixel(1, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(backend.uploadCount(), 1u);

    image->Touch();
    DrawImage(target, *image);
    EXPECT_EQ(target.ReadPixels()->GetPixel(1, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(backend.uploadCount(), 2u);

    // A copy is a new picture with its own texture.
    const engine::Image copy = *image;
    EXPECT_NE(copy.id(), image->id());
    DrawImage(target, copy);
    EXPECT_EQ(backend.uploadCount(), 3u);
}

TEST(SdlRenderBackend, DropsTexturesOfImagesThatAreGone) {
    engine::OffscreenTarget target(4, 4);
    auto& backend = static_cast<engine::SdlRenderBackend&>(target.backend());
    auto kept = std::make_shared<engine::Image>(2, 2);
    auto dropped = std::make_shared<engine::Image>(2, 2);
    DrawImage(target, *kept);
    DrawImage(target, *dropped);
    EXPECT_EQ(backend.cachedTextureCount(), 2u);
    // This was the only owner, so the image is gone at once. Its texture is checked after one more
    // frame, which draws just the other image.
    dropped.reset();
    DrawImage(target, *kept);
    EXPECT_EQ(backend.cachedTextureCount(), 1u);
    // Pictures not drawn for a long time are let go even while alive.
    for (uint64_t i = 0; i <= engine::SdlRenderBackend::kIdleFramesBeforeEviction + 1; ++i) {
        // Empty frames, two more than the limit, so the image still held by kept counts as idle.
        target.backend().Begin(4, 4, Color::Black());
        target.backend().End();
    }
    EXPECT_EQ(backend.cachedTextureCount(), 0u);
}

TEST(SdlRenderBackend, ClipLimitsDrawingAndEmptyClipDrawsNothing) {
    engine::OffscreenTarget target(10, 10);
    target.backend().Begin(10, 10, Color::Black());
    engine::RenderContext context(target.backend(), 10, 10);
    const engine::Rect left{0, 0, 5, 10};
    context.SetClip(&left);
    context.FillRect({0, 0, 10, 10}, Color{1, 0, 0, 1});
    // An empty rectangle must not be taken for no clip at all, which is what nullptr means. If it
    // were, green would cover the red checked below.
    const engine::Rect empty{3, 3, 0, 0};
    context.SetClip(&empty);
    context.FillRect({0, 0, 10, 10}, Color{0, 1, 0, 1});
    context.SetClip(nullptr);
    // Broken geometry is skipped without harm.
    const engine::Vertex bad[3] = {{{0, 0}, Color::White(), {}},
                                   {{std::nanf(""), 1}, Color::White(), {}},
                                   {{1e30f, 1e30f}, Color::White(), {}}};
    // The first triangle uses a NaN and a huge vertex; the second also has index 7, past the three
    // vertices given. White at either checked pixel would show that one was drawn.
    const int indices[6] = {0, 1, 2, 0, 2, 7};
    context.DrawTriangles(nullptr, bad, 3, indices, 6);
    target.backend().End();
    const auto shot = target.ReadPixels();
    EXPECT_EQ(shot->GetPixel(2, 5), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shot->GetPixel(7, 5), Color::Black());
}

}  // namespace

namespace {

TEST(SdlRenderBackend, LargeScaledTexturesDrawWholeOnTheSoftwareRenderer) {
    // Big textured triangles overflow SDL's software rasterizer unless the backend splits them;
    // the split must leave no cracks.
    engine::OffscreenTarget target(1280, 720);
    // The first quad is axis-aligned; the second is slightly turned and partly outside the target,
    // so its split lines run at odd angles. Both fully contain the area scanned below.
    const engine::Vec2 upright[4] = {{0, 40}, {1000, 40}, {1000, 680}, {0, 680}};
    const engine::Vec2 skewed[4] = {{-3, -5}, {1285, 2}, {1270, 730}, {4, 712}};
    for (const engine::Vec2* corners : {upright, skewed}) {
        for (const auto& [w, h] :
             {std::pair{1024, 512}, std::pair{2048, 1024}, std::pair{300, 2000}}) {
            auto image = std::make_shared<engine::Image>(w, h);
            image->Fill(Color{0, 1, 0, 1});
            target.backend().Begin(1280, 720, Color{1, 0, 0, 1});
            engine::RenderContext context(target.backend(), 1280, 720);
            // An alpha of 0.999 lets through only 0.001 of the red background, under the limit of
            // 0.01. A pixel missed by a crack stays fully red and is counted.
            context.DrawQuad(image.get(), corners, {0, 0, 1, 1}, Color{1, 1, 1, 0.999f});
            target.backend().End();
            const auto shot = target.ReadPixels();
            int red = 0;
            for (int y = 60; y < 660; ++y)
                for (int x = 20; x < 980; ++x)
                    if (shot->GetPixel(x, y).r > 0.01f) ++red;
            EXPECT_EQ(red, 0) << w << "x" << h;
        }
    }
}

}  // namespace
