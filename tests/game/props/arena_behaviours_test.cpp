/*
 * Checks small visual behaviours on a bare host: floating text, a background that fills the view,
 * random tints, a child kept upright and centred text. Tests on the shared fixture set a
 * component's fields, advance the host by fixed frames and read back transforms, colours or
 * bounds, with a null backend doing the drawing. The last test builds its own host and draws into
 * an offscreen target, because it has to look at pixels. Colour conversion is tested as a plain
 * function.
 */
#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/art/random_color.hpp"
#include "game/props/force_rotation_identity.hpp"
#include "game/props/sprite_stretcher.hpp"
#include "game/props/world_text.hpp"
#include "game/templates/template_registry.hpp"

namespace {

using Brawlmere::ColorFromHsv;

// The host is declared first because the render service and the camera are created from it while
// the members are initialized.
struct ArenaBehaviours : ::testing::Test {
    engine::Host host;
    engine::RenderService& render = host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    engine::Camera& camera = [this]() -> engine::Camera& {
        auto& o = host.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        return o.AddComponent<engine::Camera>();
    }();
    void Seconds(double s, double dt = 1.0 / 60.0) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a
        // whole number does not lose a frame: 0.5 s at 1/60 gives 30 frames.
        for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) host.Frame(dt);
    }
};

TEST_F(ArenaBehaviours, WorldTextFadesAndGoesInRealTimeEvenWhilePaused) {
    auto& o = host.CreateObject("Ammo Count");
    o.AddComponent<engine::TextRenderer>();
    auto& worldText = o.AddComponent<Brawlmere::WorldText>();
    worldText.time = 1.0f;
    worldText.speed = 1.0f;
    // timer is set along with time because the component was added before its lifetime was given.
    // The template test below covers the case where it picks up the lifetime by itself.
    worldText.timer = 1.0f;
    // The handle turns false once the object is destroyed, which the plain reference could not
    // tell.
    engine::Handle<engine::GameObject> handle(&o);
    worldText.SetText("12", engine::Color::Hex(0xFFCC00));
    EXPECT_EQ(worldText.text->text, "12");
    host.time.timeScale = 0.0f;
    // Half of a one second lifetime at speed 1: alpha falls from 1 to 0.5 and y climbs from 0 to
    // 0.5. The further 0.55 s brings the total to 1.05 s, just past the end.
    Seconds(0.5);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(worldText.text->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f) << "it rises in real time";
    Seconds(0.55);
    EXPECT_FALSE(handle) << "removed after its lifetime of real seconds";
}

TEST_F(ArenaBehaviours, AmmoCountTemplateWakesWithItsOwnLifetime) {
    engine::GameObject* o =
        Brawlmere::TemplateRegistry::Game().Instantiate(host, "Ammo Count", {1.0f, 2.0f}, 0.0f);
    ASSERT_NE(o, nullptr);
    auto* worldText = o->GetComponent<Brawlmere::WorldText>();
    ASSERT_NE(worldText, nullptr);
    EXPECT_EQ(o->templateName(), "Ammo Count");
    EXPECT_FLOAT_EQ(worldText->timer, worldText->time) << "Awake saw the template's lifetime";
    EXPECT_LT(worldText->time, 1.0f);
    ASSERT_TRUE(worldText->text);
    worldText->SetText("7", engine::Color::White());
    engine::Handle<engine::GameObject> handle(o);
    // The lifetime is read from the component, so the template's value can change without touching
    // this wait, as long as it stays below one second.
    Seconds(worldText->time + 0.1);
    EXPECT_FALSE(handle);
}

TEST_F(ArenaBehaviours, SpriteStretcherCoversTheViewAtAnyShape) {
    // The view shapes are about 1.78, 2.22 and 0.56 wide to high, while the image is 2 to 1. None
    // of them matches, so width and height must be scaled by different factors.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{720, 1280}}) {
        host.screen.width = w;
        host.screen.height = h;
        auto& o = host.CreateObject("Background");
        auto image = std::make_shared<engine::Image>(64, 32);
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Sprite::FromImage(image, 16.0f);
        auto& stretcher = o.AddComponent<Brawlmere::SpriteStretcher>();
        // An off-centre camera makes sure the sprite follows the view and is not just stretched
        // about the origin.
        camera.transform().SetPosition({3.0f, -1.0f});
        host.Frame(1.0 / 60.0);
        engine::Rect bounds;
        ASSERT_TRUE(sprite.GetWorldBounds(bounds));
        const engine::Rect view = camera.WorldViewBounds(w, h);
        EXPECT_NEAR(bounds.width, view.width, 1e-3) << w << "x" << h;
        EXPECT_NEAR(bounds.height, view.height, 1e-3);
        EXPECT_NEAR(bounds.x, view.x, 1e-3);
        EXPECT_NEAR(bounds.y, view.y, 1e-3);
        EXPECT_FLOAT_EQ(stretcher.worldScreenHeight, 2.0f * camera.orthographicSize);
        host.Destroy(o);
        // The extra frame lets the destroyed background go before the next shape adds another.
        host.Frame(1.0 / 60.0);
    }
}

TEST(RandomColorTest, HsvConversion) {
    struct Case {
        float h, s, v;
        engine::Color expected;
    };
    // The hues at thirds give pure red, green and blue. With saturation 0 the hue does not matter
    // and the value 0.4 fills each channel. Hue 1.0 wraps round to red, here at half value.
    for (const Case& c :
         {Case{0.0f, 1.0f, 1.0f, {1, 0, 0, 1}}, Case{1.0f / 3.0f, 1.0f, 1.0f, {0, 1, 0, 1}},
          Case{2.0f / 3.0f, 1.0f, 1.0f, {0, 0, 1, 1}},
          Case{0.5f, 0.0f, 0.4f, {0.4f, 0.4f, 0.4f, 1}}, Case{1.0f, 1.0f, 0.5f, {0.5f, 0, 0, 1}}}) {
        const engine::Color got = ColorFromHsv(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4) << c.h;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4) << c.h;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4) << c.h;
    }
}

TEST_F(ArenaBehaviours, RandomColorStaysInItsRangesAndUprightStaysUpright) {
    auto& parent = host.CreateObject("Turning");
    // With the parent turned by 40 degrees, the child needs a local turn of -40 to read 0 in the
    // world, so an untouched child would fail.
    parent.transform().SetLocalRotation(40.0f);
    auto& child = host.CreateObject("Upright", &parent.transform());
    child.AddComponent<Brawlmere::ForceRotationIdentity>();
    host.Frame(1.0 / 60.0);
    EXPECT_NEAR(child.transform().rotation(), 0.0f, 1e-4);

    // Value capped at 0.5 by the template: no channel can exceed it.
    for (int i = 0; i < 20; ++i) {
        // The batch covers the whole set-up of one mark, so the component wakes when the scope
        // closes, after its ranges have been filled in.
        engine::Host::ActivationBatch batch(host);
        auto& mark = host.CreateObject("m");
        mark.AddComponent<engine::SpriteRenderer>();
        auto& random = mark.AddComponent<Brawlmere::RandomColor>();
        random.valMin = 0.2f;
        random.valMax = 0.5f;
        random.alpMin = random.alpMax = 0.8f;
    }
    int checked = 0;
    for (auto* r : host.FindObjectsOfType<engine::SpriteRenderer>()) {
        if (r->gameObject().name() != "m") continue;
        ++checked;
        // The largest channel of a colour equals its HSV value, so it must lie between valMin 0.2
        // and valMax 0.5 whatever hue and saturation were drawn.
        EXPECT_LE(std::max({r->color.r, r->color.g, r->color.b}), 0.5f + 1e-4f);
        EXPECT_GE(std::max({r->color.r, r->color.g, r->color.b}), 0.2f - 1e-4f);
        EXPECT_FLOAT_EQ(r->color.a, 0.8f);
    }
    // Guards the loop above, which would pass without checking anything if no mark were found.
    EXPECT_EQ(checked, 20);
}

TEST(TextRendererTest, DrawsItsTextCentredOnTheObject) {
    engine::Host host;
    host.screen = {};
    auto& render = host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    auto& cam = host.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().backgroundColor = engine::Color::Black();
    auto& o = host.CreateObject("Label");
    auto& text = o.AddComponent<engine::TextRenderer>();
    text.text = "x3";
    text.characterSize = 1.0f;
    host.Frame(1.0 / 60.0);
    engine::OffscreenTarget target(320, 180);
    ASSERT_TRUE(target.valid());
    render.RenderTo(host, target.backend(), 320, 180);
    const auto pixels = target.ReadPixels();
    int lit = 0, litFarAway = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            // The background is black, so a bright red channel can only come from the text.
            if (pixels->GetPixel(x, y).r < 0.5f) continue;
            ++lit;
            // The target's middle is (160, 90). Lit pixels may lie up to 40 to either side and 20
            // above or below, and the count of more than 50 keeps an empty picture from passing.
            if (std::abs(x - 160) > 40 || std::abs(y - 90) > 20) ++litFarAway;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litFarAway, 0);
}

}  // namespace
