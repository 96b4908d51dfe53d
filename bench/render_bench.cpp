// Procedural painting and offscreen drawing costs: an arena backdrop at full size, and a frame
// of many sprites drawn through the software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_painter.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

using engine::Color;
using engine::Vec2;

void PaintBackdrop(engine::Image& image) {
    engine::ImagePainter p(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    p.FillRect({0, 0, w, h},
               engine::Paint::Vertical(0, h, Color::Hex(0x3a6ea5), Color::Hex(0xf2c48d)));
    p.FillCircle(
        {w * 0.75f, h * 0.3f}, h * 0.25f,
        engine::Paint::Radial({w * 0.75f, h * 0.3f}, h * 0.25f,
                              engine::Gradient(Color::Hex(0xfff4c2), Color::Hex(0xffd27a, 0))));
    for (int layer = 0; layer < 3; ++layer) {
        std::vector<Vec2> hills{{0, h}};
        const float base = h * (0.55f + 0.12f * layer);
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
    for (int i = 0; i < 40; ++i)
        p.FillCircle({w * (i * 0.025f), h * 0.9f + 20 * std::sin(i * 1.3f)}, 12 + i % 7,
                     Color::Hex(0x554433, 0.8f));
    std::vector<Vec2> rope;
    for (int i = 0; i <= 40; ++i)
        rope.push_back({w * 0.1f + i * 30.0f, h * 0.2f + 60 * std::sin(i * 0.3f)});
    p.StrokePolyline(rope, 6.0f, Color::Hex(0x8a6a3a));
    p.ApplyNoise(engine::ValueNoise(5), 3.0f, 0.06f, 2);
}

void BM_PaintBackdrop2048x1024(benchmark::State& state) {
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
    for (auto _ : state) p.FillCircle({512, 512}, r, Color{1, 0, 0, 0.5f});
}
BENCHMARK(BM_FillCircle)->Arg(8)->Arg(64)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrameOf500Sprites(benchmark::State& state) {
    engine::Host host;
    host.screen.width = 1280;
    host.screen.height = 720;
    auto& service = host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    host.CreateObject("camera").AddComponent<engine::Camera>();
    auto art = std::make_shared<engine::Image>(64, 64);
    engine::ImagePainter(*art).FillCircle({32, 32}, 30, Color::White());
    for (int i = 0; i < 500; ++i) {
        auto& o = host.CreateObject("s");
        o.transform().SetPosition({-8.0f + (i % 25) * 0.7f, -4.5f + (i / 25) * 0.45f});
        o.transform().SetRotation(i * 7.0f);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::Sprite::FromImage(art);
        r.sortingOrder = i % 5;
    }
    engine::OffscreenTarget target(1280, 720);
    for (auto _ : state) service.RenderTo(host, target.backend(), 1280, 720);
}
BENCHMARK(BM_OffscreenFrameOf500Sprites)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameOf500Sprites(benchmark::State& state) {
    engine::Host host;
    host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    host.CreateObject("camera").AddComponent<engine::Camera>();
    auto art = std::make_shared<engine::Image>(8, 8);
    for (int i = 0; i < 500; ++i) {
        auto& o = host.CreateObject("s");
        o.transform().SetPosition({-8.0f + (i % 25) * 0.7f, -4.5f + (i / 25) * 0.45f});
        o.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::FromImage(art);
    }
    for (auto _ : state) host.Frame(1.0 / 60);
}
BENCHMARK(BM_HeadlessFrameOf500Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
