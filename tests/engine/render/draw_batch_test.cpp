#include <gtest/gtest.h>

#include "engine/render/sdl_render_backend.hpp"
#include "engine/render/shape_renderer.hpp"
#include "render_test_scene.hpp"

namespace {

using engine::Color;
using render_test::At;
using render_test::Scene;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
}

// Turned sprites go to SDL as triangles: runs of one texture are batched, and whatever stands
// between two of them - another texture, a flat shape - keeps its place in the order.
TEST(DrawBatch, RunsOfOneTextureShareACallAndTheOrderHolds) {
    struct Case {
        const char* name;
        std::vector<int> textures;  // 0 red, 1 blue, 2 a flat green shape; drawn in this order
        uint64_t calls;
    };
    const Case cases[] = {
        {"one texture", {0, 0, 0}, 1},
        {"interleaved", {0, 1, 0}, 3},
        {"a shape between", {1, 2, 1}, 3},
        {"two runs", {1, 1, 0, 0}, 2},
    };
    const engine::ImagePtr images[2] = {render_test::SolidImage(10, 10, kRed),
                                        render_test::SolidImage(10, 10, kBlue)};
    const Color colours[3] = {kRed, kBlue, kGreen};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        int order = 0;
        for (const int t : c.textures) {
            if (t == 2) {
                auto& shape =
                    scene.host.CreateObject("shape").AddComponent<engine::ShapeRenderer>();
                shape.AddRect({-0.4f, -0.4f, 0.8f, 0.8f}, kGreen);
                shape.sortingOrder = order++;
                continue;
            }
            auto& sprite = scene.AddSprite("sprite", images[t], {0, 0});
            sprite.transform().SetLocalRotation(20.0f);
            sprite.sortingOrder = order++;
        }
        engine::OffscreenTarget target(render_test::kWidth, render_test::kHeight);
        auto& backend = static_cast<engine::SdlRenderBackend&>(target.backend());
        scene.service->RenderTo(scene.host, backend, render_test::kWidth, render_test::kHeight);
        EXPECT_EQ(backend.drawCallCount(), c.calls);
        ExpectColor(At(*target.ReadPixels(), {0, 0}), colours[c.textures.back()]);
    }
}

// Sorting layers are numbers once resolved; a new list of layers re-resolves every renderer.
TEST(DrawBatch, NewSortingLayersReorderWhatIsAlreadyResolved) {
    Scene scene;
    scene.service->SetSortingLayers({"Back", "Front"});
    auto& a = scene.AddSprite("a", render_test::SolidImage(10, 10, kRed), {0, 0});
    auto& b = scene.AddSprite("b", render_test::SolidImage(10, 10, kBlue), {0, 0});
    a.sortingLayerName = "Front";
    b.sortingLayerName = "Back";
    ExpectColor(At(*scene.Shoot(), {0, 0}), kRed);
    scene.service->SetSortingLayers({"Front", "Back"});
    ExpectColor(At(*scene.Shoot(), {0, 0}), kBlue);
    b.sortingLayerName = "Front";  // same layer, same order: the later one shows
    ExpectColor(At(*scene.Shoot(), {0, 0}), kBlue);
    b.sortingOrder = -1;
    ExpectColor(At(*scene.Shoot(), {0, 0}), kRed);
}

}  // namespace
