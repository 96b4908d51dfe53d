#include <gtest/gtest.h>

#include "engine/render/offscreen_target.hpp"
#include "engine/render/sdl_render_backend.hpp"
#include "render_test_scene.hpp"

namespace {

using engine::Color;
using engine::Vertex;

constexpr int kSide = 16;
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A frame as a window draws it: a turned quad of a picture (so it goes out as triangles) and
// a clip, under a clear colour.
struct Frame {
    const engine::Image* picture = nullptr;
    float shift = 0.0f;
    Color clear{0, 0, 0, 1};
    engine::Rect clip{0, 0, kSide, kSide};
};

void Draw(engine::SdlRenderBackend& backend, const Frame& f) {
    backend.Begin(kSide, kSide, f.clear);
    backend.SetClip(&f.clip);
    const Vertex quad[4] = {{{1 + f.shift, 0}, {1, 1, 1, 1}, {0, 0}},
                            {{kSide, 1}, {1, 1, 1, 1}, {1, 0}},
                            {{kSide - 1, kSide}, {1, 1, 1, 1}, {1, 1}},
                            {{0, kSide - 1}, {1, 1, 1, 1}, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend.DrawTriangles(f.picture, quad, 4, indices, 6);
    backend.SetClip(nullptr);
    backend.End();
}

// A window's backend draws a frame only when it differs from the one on screen; anything that
// changes the pixels (a vertex, the picture's version, the clip, the clear colour, the size of
// the target) or a request draws it again.
TEST(UnchangedFrames, OnlyAFrameThatDiffersIsDrawn) {
    const engine::ImagePtr picture = render_test::SolidImage(8, 8, kRed);
    struct Case {
        const char* name;
        void (*change)(Frame&, engine::SdlRenderBackend&, engine::Image&);
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [](Frame&, engine::SdlRenderBackend&, engine::Image&) {}, false},
        {"a vertex moved",
         [](Frame& f, engine::SdlRenderBackend&, engine::Image&) { f.shift = 0.5f; }, true},
        {"the picture's pixels",
         [](Frame&, engine::SdlRenderBackend&, engine::Image& p) { p.Touch(); }, true},
        {"the clear colour",
         [](Frame& f, engine::SdlRenderBackend&, engine::Image&) {
             f.clear = {0, 1, 0, 1};
         },
         true},
        {"the clip", [](Frame& f, engine::SdlRenderBackend&, engine::Image&) { f.clip.width = 8; },
         true},
        {"a redraw asked for",
         [](Frame&, engine::SdlRenderBackend& b, engine::Image&) { b.RedrawNextFrame(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::OffscreenTarget target(kSide, kSide);
        auto& backend = static_cast<engine::SdlRenderBackend&>(target.backend());
        backend.SkipUnchangedFrames(true);
        Frame frame{picture.get()};
        Draw(backend, frame);
        EXPECT_TRUE(backend.frameChanged());
        const uint64_t calls = backend.drawCallCount();
        c.change(frame, backend, *picture);
        Draw(backend, frame);
        EXPECT_EQ(backend.frameChanged(), c.drawn);
        EXPECT_EQ(backend.drawCallCount() > calls, c.drawn);
        // What shows is the frame asked for, drawn or kept.
        EXPECT_NEAR(target.ReadPixels()->GetPixel(12, kSide / 2).r,
                    frame.clip.width < kSide ? 0.0f : 1.0f, 0.02f);
    }
}

// Another picture at the same place is a different frame; without skipping, every frame draws.
TEST(UnchangedFrames, AnotherPictureOrNoSkippingDraws) {
    const engine::ImagePtr red = render_test::SolidImage(8, 8, kRed);
    const engine::ImagePtr blue = render_test::SolidImage(8, 8, kBlue);
    engine::OffscreenTarget target(kSide, kSide);
    auto& backend = static_cast<engine::SdlRenderBackend&>(target.backend());
    backend.SkipUnchangedFrames(true);
    Draw(backend, Frame{red.get()});
    Draw(backend, Frame{blue.get()});
    EXPECT_TRUE(backend.frameChanged());
    EXPECT_GT(target.ReadPixels()->GetPixel(kSide / 2, kSide / 2).b, 0.9f);

    backend.SkipUnchangedFrames(false);
    const uint64_t calls = backend.drawCallCount();
    Draw(backend, Frame{blue.get()});
    EXPECT_TRUE(backend.frameChanged());
    EXPECT_GT(backend.drawCallCount(), calls);
}

// A picture no shared_ptr holds may be gone before the frame ends: it is drawn at once, and so is
// the next frame.
TEST(UnchangedFrames, APictureOnTheStackIsDrawnAtOnce) {
    engine::Image picture(8, 8);
    picture.Fill(kBlue);
    engine::OffscreenTarget target(kSide, kSide);
    auto& backend = static_cast<engine::SdlRenderBackend&>(target.backend());
    backend.SkipUnchangedFrames(true);
    for (int i = 0; i < 2; ++i) {
        Draw(backend, Frame{&picture});
        EXPECT_TRUE(backend.frameChanged());
        EXPECT_GT(target.ReadPixels()->GetPixel(kSide / 2, kSide / 2).b, 0.9f);
    }
}

}  // namespace
