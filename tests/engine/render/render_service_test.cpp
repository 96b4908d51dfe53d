#include <gtest/gtest.h>

#include "engine/render/shape_renderer.hpp"
#include "render_test_scene.hpp"

namespace {

using engine::Color;
using render_test::Scene;

struct InvisibleCounter : engine::Component {
    int calls = 0;
    void OnBecameInvisible() override { ++calls; }
};

TEST(RenderService, TracksVisibilityAndReportsLeavingTheViewHeadless) {
    Scene scene;  // null backend: nothing drawn, visibility still kept
    auto& sprite = scene.AddSprite("ball", render_test::SolidImage(10, 10, Color::White()), {0, 0});
    auto& counter = sprite.gameObject().AddComponent<InvisibleCounter>();
    EXPECT_FALSE(sprite.isVisible());
    scene.host.Frame(1.0 / 60);
    EXPECT_TRUE(sprite.isVisible());

    // The view is 20x10 units around the origin; a unit sprite at x = 10.4 still shows a sliver.
    sprite.transform().SetPosition({10.4f, 0});
    scene.host.Frame(1.0 / 60);
    EXPECT_TRUE(sprite.isVisible());
    EXPECT_EQ(counter.calls, 0);

    // The sprite is 10 pixels at 10 pixels per unit, so at x = 11 it spans 10.5 to 11.5, past the
    // view's right edge at 10.
    sprite.transform().SetPosition({11, 0});
    scene.host.Frame(1.0 / 60);
    EXPECT_FALSE(sprite.isVisible());
    EXPECT_EQ(counter.calls, 1);
    scene.host.Frame(1.0 / 60);
    EXPECT_EQ(counter.calls, 1);  // once per leaving

    // Following it with the camera brings it back.
    scene.camera->transform().SetPosition({11, 0});
    scene.host.Frame(1.0 / 60);
    EXPECT_TRUE(sprite.isVisible());
    // A camera that does not draw the object's layer does not see it.
    scene.camera->cullingMask = ~(1u << 5);
    sprite.gameObject().SetLayer(5);
    scene.host.Frame(1.0 / 60);
    EXPECT_FALSE(sprite.isVisible());
    EXPECT_EQ(counter.calls, 2);
}

// Both sprites leave the view in the same frame, so objects are destroyed and deactivated while
// handlers are being called. Only b's own SelfDestruct destroys b, so its empty handle shows that
// b is still told although a's Disabler switches it off.
TEST(RenderService, InvisibleHandlersMayDestroyAndDisableSafely) {
    struct SelfDestruct : engine::Component {
        void OnBecameInvisible() override { host().Destroy(gameObject()); }
    };
    struct Disabler : engine::Component {
        engine::Renderer* other = nullptr;
        void OnBecameInvisible() override {
            if (other) other->gameObject().SetActive(false);
        }
    };
    Scene scene;
    auto& a = scene.AddSprite("a", render_test::SolidImage(4, 4, Color::White()), {0, 0});
    auto& b = scene.AddSprite("b", render_test::SolidImage(4, 4, Color::White()), {1, 0});
    a.gameObject().AddComponent<SelfDestruct>();
    a.gameObject().AddComponent<Disabler>().other = &b;
    b.gameObject().AddComponent<SelfDestruct>();
    engine::Handle<engine::GameObject> aHandle(&a.gameObject());
    engine::Handle<engine::GameObject> bHandle(&b.gameObject());
    // Both must be seen once first, because the handler runs only on going from visible to
    // invisible.
    scene.host.Frame(1.0 / 60);
    scene.camera->transform().SetPosition({100, 0});
    scene.host.Frame(1.0 / 60);
    EXPECT_FALSE(aHandle);
    EXPECT_FALSE(bHandle);
    EXPECT_EQ(scene.service->rendererCount(), 0u);
    scene.host.Frame(1.0 / 60);
}

TEST(RenderService, AdoptsRenderersMadeBeforeItWasAdded) {
    engine::Host host;
    host.screen.width = 64;
    host.screen.height = 64;
    host.CreateObject("cam").AddComponent<engine::Camera>().backgroundColor = Color::Black();
    host.CreateObject("s").AddComponent<engine::SpriteRenderer>().sprite =
        engine::Sprite::FromImage(render_test::SolidImage(100, 100, Color{0, 1, 0, 1}));
    auto& service = host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    engine::OffscreenTarget target(64, 64);
    // Draws through the target's backend, not the null one the service was built with, so there
    // are pixels to read; (32, 32) is the middle of the shot.
    service.RenderTo(host, target.backend(), 64, 64);
    EXPECT_EQ(target.ReadPixels()->GetPixel(32, 32), (Color{0, 1, 0, 1}));
    EXPECT_EQ(service.rendererCount(), 1u);
}

TEST(RenderService, OutlivingRenderersForgetADestroyedService) {
    engine::Host host;
    auto service = std::make_unique<engine::RenderService>(nullptr);
    auto& object = host.CreateObject("s");
    auto& renderer = object.AddComponent<engine::ShapeRenderer>();
    // Registered by hand because this service is never added to the host, which lets it be
    // destroyed while the renderer lives on.
    service->Register(&renderer);
    EXPECT_EQ(service->rendererCount(), 1u);
    service.reset();
    object.SetActive(false);  // OnDisable must not reach the destroyed service
    object.SetActive(true);
}

TEST(RenderService, SortingLayersKeepDefaultAndIgnoreRepeats) {
    engine::RenderService service(nullptr);
    EXPECT_FALSE(service.backend().drawsAnything());
    service.SetSortingLayers({"Back", "Front", "Back"});
    EXPECT_EQ(service.sortingLayers(), (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_EQ(service.SortingLayerIndex("Front"), 2);
    // An unknown name gets the index of Default, which goes first when the list lacks it and
    // otherwise keeps its listed place: 0 here, 1 after the next call.
    EXPECT_EQ(service.SortingLayerIndex("Unknown"), 0);
    service.SetSortingLayers({"Back", "Default", "Front"});
    EXPECT_EQ(service.SortingLayerIndex("Unknown"), 1);
}

}  // namespace

namespace {

// A view zoomed in on part of a scene still counts the box it also sees as seen: what leaves the
// view but not the box does not become invisible.
TEST(RenderService, WhatTheCameraAlsoSeesStaysVisible) {
    Scene scene;
    auto& sprite = scene.AddSprite("ball", render_test::SolidImage(10, 10, Color::White()), {0, 0});
    auto& counter = sprite.gameObject().AddComponent<InvisibleCounter>();
    scene.host.Frame(1.0 / 60);
    scene.camera->alsoSees = engine::Rect{-30.0f, -10.0f, 60.0f, 20.0f};
    sprite.transform().SetPosition({20.0f, 0});  // out of the 20x10 view
    scene.host.Frame(1.0 / 60);
    EXPECT_TRUE(sprite.isVisible());
    EXPECT_EQ(counter.calls, 0);
    sprite.transform().SetPosition({40.0f, 0});  // out of both
    scene.host.Frame(1.0 / 60);
    EXPECT_FALSE(sprite.isVisible());
    EXPECT_EQ(counter.calls, 1);
}

}  // namespace
