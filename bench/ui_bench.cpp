// Laying out a menu of 200 elements (panels of buttons with groups) as the pointer queries and
// the drawing do, several times a frame.
#include <benchmark/benchmark.h>

#include "engine/core/host.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"

namespace {

void BM_UiLayoutQueryAt200Elements(benchmark::State& state) {
    engine::Host host;
    // The screen size is set before the canvas and its elements are made.
    host.screen.width = 1280;
    host.screen.height = 720;
    auto& ui = host.AddService(std::make_unique<engine::UiService>(host));
    engine::GameObject& root = engine::CreateUiObject(host, "Canvas", nullptr);
    root.AddComponent<engine::Canvas>();
    // 20 panels with 9 buttons each make 20 + 180 = 200 elements, not counting the canvas root.
    for (int p = 0; p < 20; ++p) {
        engine::GameObject& panel = engine::CreateUiObject(host, "Panel", &root.transform());
        panel.AddComponent<engine::CanvasGroup>();
        auto& rt = *panel.GetComponent<engine::RectTransform>();
        // Panels step by 60 from -600 to 540 and are 50 wide, leaving gaps of 10.
        rt.anchoredPosition = {-600.0f + 60.0f * p, 0.0f};
        rt.sizeDelta = {50, 600};
        panel.AddComponent<engine::UiImage>();
        for (int b = 0; b < 9; ++b) {
            engine::GameObject& button = engine::CreateUiObject(host, "Button", &panel.transform());
            auto& brt = *button.GetComponent<engine::RectTransform>();
            // Buttons step by 60 from -270 to 210 within the panel; at 40 high they leave gaps of
            // 20.
            brt.anchoredPosition = {0.0f, -270.0f + 60.0f * b};
            brt.sizeDelta = {40, 40};
            button.AddComponent<engine::UiImage>();
        }
    }
    // One full frame runs before timing, so first-frame work stays out of the result.
    host.Frame(1.0 / 60);
    // Nothing moves between queries: this repeats one question about an unchanged tree.
    for (auto _ : state) benchmark::DoNotOptimize(ui.IsPointerOverUI({641.0f, 300.0f}));
}
BENCHMARK(BM_UiLayoutQueryAt200Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
