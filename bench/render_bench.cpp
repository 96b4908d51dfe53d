// Procedural painting and drawing costs: an arena backdrop at full size; frames of many sprites
// on the host alone and through the software renderer (the path of screenshots, Xvfb and
// machines without a GPU); the game's arena through the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_painter.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sdl_render_backend.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

using engine::Color;
using engine::Vec2;

// Paints back to front: sky, sun, three hill layers, a row of blobs, a rope, then noise over the
// lot. The order matters, since each shape covers the ones before it.
void PaintBackdrop(engine::Image& image) {
    engine::ImagePainter p(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    p.FillRect({0, 0, w, h},
               engine::Paint::Vertical(0, h, Color::Hex(0x3a6ea5), Color::Hex(0xf2c48d)));
    // The gradient ends at the circle's own radius with alpha 0, so the disc fades out instead of
    // showing a hard rim. At a height of 1024 the radius is 256.
    p.FillCircle(
        {w * 0.75f, h * 0.3f}, h * 0.25f,
        engine::Paint::Radial({w * 0.75f, h * 0.3f}, h * 0.25f,
                              engine::Gradient(Color::Hex(0xfff4c2), Color::Hex(0xffd27a, 0))));
    for (int layer = 0; layer < 3; ++layer) {
        // The outline starts in the bottom left corner and later ends in the bottom right one, so
        // the closing edge runs along the bottom and the fill reaches from the ridge down.
        std::vector<Vec2> hills{{0, h}};
        // Each layer sits lower than the last and is painted over it: at a height of 1024 the
        // bases are about 563, 686 and 809.
        const float base = h * (0.55f + 0.12f * layer);
        // Inclusive, so the 65th point lands exactly on the right edge; 64 steps across 2048
        // pixels are 32 pixels each.
        for (int i = 0; i <= 64; ++i) {
            const float x = w * i / 64.0f;
            hills.push_back({x, base - h * 0.08f * std::sin(i * 0.4f + layer) -
                                    h * 0.03f * std::sin(i * 1.7f)});
        }
        hills.push_back({w, h});
        const Color top = Color::Lerp(Color::Hex(0x6b8f5e), Color::Hex(0x2f4a2c), layer / 2.0f);
        p.FillPolygon(hills, engine::Paint::Noise(
                                 engine::ValueNoise(11 + layer), 48.0f,
                                 engine::Gradient(top, Color::Lerp(top, Color::Black(), 0.3f)), 3));
    }
    // Centres are 51.2 pixels apart at a width of 2048 and radii run from 12 to 18, so neighbours
    // don't touch there.
    for (int i = 0; i < 40; ++i)
        p.FillCircle({w * (i * 0.025f), h * 0.9f + 20 * std::sin(i * 1.3f)}, 12 + i % 7,
                     Color::Hex(0x554433, 0.8f));
    std::vector<Vec2> rope;
    // The step is in pixels, not a share of the width: the rope spans 1200 pixels, from about 205
    // to 1405 in the 2048 image.
    for (int i = 0; i <= 40; ++i)
        rope.push_back({w * 0.1f + i * 30.0f, h * 0.2f + 60 * std::sin(i * 0.3f)});
    p.StrokePolyline(rope, 6.0f, Color::Hex(0x8a6a3a));
    p.ApplyNoise(engine::ValueNoise(5), 3.0f, 0.06f, 2);
}

void BM_PaintBackdrop2048x1024(benchmark::State& state) {
    // Allocated once outside the loop, so only painting is timed. The sky covers the full image,
    // so a pass needs no clearing first.
    engine::Image image(2048, 1024);
    for (auto _ : state) {
        PaintBackdrop(image);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_PaintBackdrop2048x1024)->Unit(benchmark::kMillisecond);

void BM_FillCircle(benchmark::State& state) {
    engine::Image image(1024, 1024);
    engine::ImagePainter p(image);
    const float r = static_cast<float>(state.range(0));
    // Nothing clears the image between fills; the half-transparent red lands on what earlier fills
    // left.
    for (auto _ : state) p.FillCircle({512, 512}, r, Color{1, 0, 0, 0.5f});
}
// Even the largest circle spans 12 to 1012 around the centre at 512, so it stays inside the image
// and no size is cut at an edge.
BENCHMARK(BM_FillCircle)->Arg(8)->Arg(64)->Arg(500)->Unit(benchmark::kMicrosecond);

// Counts what reaches the backend and draws nothing: the host's own share of a frame.
class CountingBackend : public engine::RenderBackend {
public:
    // True although nothing is drawn, so that a caller asking this first still prepares its
    // triangles.
    bool drawsAnything() const override { return true; }
    void Begin(int, int, Color) override {}
    void DrawTriangles(const engine::Image*, const engine::Vertex*, int, const int*, int) override {
        ++calls;
    }
    void SetClip(const engine::Rect*) override {}
    void End() override {}
    uint64_t calls = 0;
};

// SDL drawing calls the backend made: counted by the backend where it counts them, else one a
// DrawTriangles (which is what a backend without batching makes).
template <typename Backend>
uint64_t SdlDrawCalls(const Backend& backend, uint64_t drawTrianglesCalls) {
    // The test depends on the template parameter, so the branch that doesn't apply is discarded
    // and a backend without the counter still compiles.
    if constexpr (requires { backend.drawCallCount(); })
        return backend.drawCallCount();
    else
        return drawTrianglesCalls;
}

// Forwards to the SDL backend, counting DrawTriangles calls.
class ForwardingBackend : public engine::RenderBackend {
public:
    // Holds only a reference: the SDL backend must outlive this object.
    explicit ForwardingBackend(engine::SdlRenderBackend& to) : to_(to) {}
    bool drawsAnything() const override { return to_.drawsAnything(); }
    void Begin(int w, int h, Color c) override { to_.Begin(w, h, c); }
    void DrawTriangles(const engine::Image* t, const engine::Vertex* v, int n, const int* i,
                       int ni) override {
        ++calls;
        to_.DrawTriangles(t, v, n, i, ni);
    }
    void SetClip(const engine::Rect* r) override { to_.SetClip(r); }
    void End() override { to_.End(); }
    // A running total since construction; callers subtract an earlier reading to get the calls of
    // a span.
    uint64_t sdlCalls() const { return SdlDrawCalls(to_, calls); }
    uint64_t calls = 0;

private:
    engine::SdlRenderBackend& to_;
};

// A software renderer on a 1280x720 surface.
struct SoftwareTarget {
    SoftwareTarget() {
        // The renderer draws into the surface and the backend uses the renderer, so they are made
        // in this order and released in reverse.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        backend = std::make_unique<engine::SdlRenderBackend>(renderer);
    }
    ~SoftwareTarget() {
        // Reset by hand because members are destroyed only after this body, when the renderer
        // would already be gone.
        backend.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<engine::SdlRenderBackend> backend;
};

// Sprites of a few pictures, turned, in a few sorting orders: a busy fight's props and debris.
void AddSprites(engine::Host& host, int count, int pixels) {
    std::vector<engine::ImagePtr> art;
    for (int k = 0; k < 4; ++k) {
        auto image = std::make_shared<engine::Image>(pixels, pixels);
        engine::ImagePainter(*image).FillCircle(
            {pixels * 0.5f, pixels * 0.5f}, pixels * 0.45f,
            Color{0.3f + 0.2f * k, 0.9f - 0.2f * k, 0.5f, 1.0f});
        art.push_back(image);
    }
    // Picks a grid of roughly 16:9: 3000 sprites give sqrt(5333) = 73, plus one makes 74 columns.
    // The added one also keeps the divisor above zero for a count of 0.
    const int columns = static_cast<int>(std::sqrt(count * 16.0f / 9.0f)) + 1;
    for (int i = 0; i < count; ++i) {
        auto& o = host.CreateObject("s");
        // Row and column come from integer division and remainder. With 3000 sprites both spacings
        // are about 0.23 units, over an area 17 wide and 9.4 high.
        o.transform().SetPosition({-8.5f + (i % columns) * 17.0f / columns,
                                   -4.7f + (i / columns) * 9.4f * columns / count});
        o.transform().SetRotation(i * 7.0f + 3.0f);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        // Runs of 50 sprites share a picture, then the next of the four takes over; sprite 200 is
        // back at the first.
        r.sprite = engine::Sprite::FromImage(art[static_cast<size_t>(i / 50 % 4)]);
        // 3000 sprites spread over orders 0 to 4, while scenes of 500 or 300 stay wholly in order
        // 0.
        r.sortingOrder = i / 600;
    }
}

// The service lives in the host, so the returned reference is good only while the host is. Its own
// backend is a null one; the measured backend is handed to RenderTo instead.
engine::RenderService& SpriteScene(engine::Host& host, int count, int pixels) {
    host.screen.width = 1280;
    host.screen.height = 720;
    auto& service = host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    host.CreateObject("camera").AddComponent<engine::Camera>();
    AddSprites(host, count, pixels);
    return service;
}

void BM_HostFrameOf3000Sprites(benchmark::State& state) {
    engine::Host host;
    auto& service = SpriteScene(host, 3000, 16);
    CountingBackend backend;
    // Calls RenderTo directly rather than running host frames, so the sprites stay as they were
    // placed.
    for (auto _ : state) service.RenderTo(host, backend, 1280, 720);
    state.counters["calls"] = static_cast<double>(backend.calls) / state.iterations();
}
BENCHMARK(BM_HostFrameOf3000Sprites)->Unit(benchmark::kMicrosecond);

// A frame of `count` sprites through the software renderer, with the SDL calls it took.
void SoftwareSpriteFrame(benchmark::State& state, int count, int pixels) {
    engine::Host host;
    auto& service = SpriteScene(host, count, pixels);
    SoftwareTarget target;
    ForwardingBackend backend(*target.backend);
    service.RenderTo(host, backend, 1280, 720);  // uploads
    // Read after the first frame, so the calls of that warm-up don't enter the average.
    const uint64_t before = backend.sdlCalls();
    for (auto _ : state) service.RenderTo(host, backend, 1280, 720);
    state.counters["sdl_calls"] =
        static_cast<double>(backend.sdlCalls() - before) / state.iterations();
}

void BM_SoftwareFrameOf3000Sprites(benchmark::State& state) {
    // Many small pictures: 3000 of 8x8 hold 192,000 source pixels, so the cost per sprite weighs
    // more here.
    SoftwareSpriteFrame(state, 3000, 8);
}
BENCHMARK(BM_SoftwareFrameOf3000Sprites)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameOf500Sprites(benchmark::State& state) {
    // Few large pictures: 500 of 64x64 hold about 2 million source pixels, over ten times the
    // other case, so filling weighs more.
    SoftwareSpriteFrame(state, 500, 64);
}
BENCHMARK(BM_SoftwareFrameOf500Sprites)->Unit(benchmark::kMillisecond);

// The game in an arena after four seconds (backdrop, floor, decorations, the menu's UI), with
// `extra` sprites of debris for a busy fight.
void ArenaFrame(benchmark::State& state, int extra) {
    // mkdtemp writes the final name into this array, so it can't be a pointer to a literal.
    char pattern[] = "/tmp/brawlmere-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    {
        engine::PreferenceStore store(dir / "prefs.json");
        store.SetInt("result_gdpr", 1);
        // Flushed, and the store closed by the end of the block, before the application is given
        // the directory.
        store.Flush();
    }
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    Brawlmere::CommandLine options;
    options.headless = true;
    options.dataDir = dir;
    options.fixedDt = 1.0 / 60.0;
    options.seed = 7;
    options.scene = 5;
    options.size = Brawlmere::WindowSize{1280, 720};
    {
        // Lives in an inner block so that it is destroyed before the directory is removed below.
        Brawlmere::Application app(options);
        std::string error;
        if (!app.Start(&error)) {
            state.SkipWithError("the game did not start");
            return;
        }
        // 240 steps of 1/60 s make the four seconds.
        for (int i = 0; i < 240; ++i) app.Step();
        // Added after the last step, so the debris is drawn but never simulated. An extra of 0
        // adds nothing.
        AddSprites(app.host(), extra, 48);
        auto& service = *app.host().GetService<engine::RenderService>();
        SoftwareTarget target;
        ForwardingBackend backend(*target.backend);
        service.RenderTo(app.host(), backend, 1280, 720);
        const uint64_t before = backend.sdlCalls();
        // No Step in the loop: every iteration draws the same moment of the game.
        for (auto _ : state) service.RenderTo(app.host(), backend, 1280, 720);
        state.counters["sdl_calls"] =
            static_cast<double>(backend.sdlCalls() - before) / state.iterations();
        app.Finish();
    }
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing.
    std::filesystem::remove_all(dir, ec);
}

void BM_SoftwareFramePlainArena(benchmark::State& state) {
    ArenaFrame(state, 0);
}
BENCHMARK(BM_SoftwareFramePlainArena)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameBusyArena(benchmark::State& state) {
    ArenaFrame(state, 300);
}
BENCHMARK(BM_SoftwareFrameBusyArena)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameOf500Sprites(benchmark::State& state) {
    engine::Host host;
    host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    host.CreateObject("camera").AddComponent<engine::Camera>();
    // Left unpainted, since the null backend is the only one here.
    auto art = std::make_shared<engine::Image>(8, 8);
    for (int i = 0; i < 500; ++i) {
        auto& o = host.CreateObject("s");
        o.transform().SetPosition({-8.0f + (i % 25) * 0.7f, -4.5f + (i / 25) * 0.45f});
        o.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::FromImage(art);
    }
    // Unlike the RenderTo benchmarks, this times a whole host frame.
    for (auto _ : state) host.Frame(1.0 / 60);
}
BENCHMARK(BM_HeadlessFrameOf500Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
