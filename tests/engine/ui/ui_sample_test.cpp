/*
 * Builds a full panel with text in two scripts, buttons, a toggle and a radial fill, renders it
 * offscreen and checks the picture by sampling pixels. The sample's constructor lays out the
 * widgets; the test adds a render service and a camera, rests the pointer on one button for some
 * frames and renders into a target of its own. Colours are checked with margins and text by line
 * counts and numbers of changed pixels, so small differences in glyph shapes do not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/camera.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Color;
using engine::Vec2;

// White rounded square, for nine-slice panels and buttons.
engine::ImagePtr RoundedTexture(int size, float radius) {
    auto t = std::make_shared<engine::Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The pixel's centre is clamped to the inner square, and its distance from there
            // decides the alpha, with a soft edge one pixel wide. For size 32 and radius 12, pixel
            // (0, 0) is 16.3 away and gets 0, (3, 3) is 12.02 away and gets about 0.48, and (0,
            // 16) is 11.5 away and gets 1. The radius must not exceed half the size, or the
            // clamp's bounds would cross.
            const float cx = std::clamp(x + 0.5f, radius, size - radius);
            const float cy = std::clamp(y + 0.5f, radius, size - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            t->SetPixel(x, y, {1, 1, 1, std::clamp(radius - d + 0.5f, 0.0f, 1.0f)});
        }
    t->Touch();
    return t;
}

// The raw pointers refer to components owned by the fixture's host and are valid only as long as
// the sample lives. The texture is a member initialiser, so it is ready when the constructor body
// starts slicing images.
struct Sample {
    uitest::UiFixture f;
    engine::ImagePtr rounded = RoundedTexture(32, 12);
    engine::Canvas* canvas;
    engine::UiImage* panel;
    engine::UiImage* play;
    engine::UiImage* settings;
    engine::Text* english;
    engine::Text* russian;

    Sample() {
        canvas = &f.MakeCanvas("Canvas", 32765);
        // Covers x 190..1090 and y 80..640; the alpha of 0.92 lets a little of the background
        // through.
        panel = &f.MakeImage("Panel", *canvas, {}, {900, 560}, Color::Hex(0x23272e, 0.92f));
        Slice(*panel);
        AddText(*panel, "Title", {0, 230}, {820, 70},
                "<size=44>Brawlmere</size>  <color=#f5b942>sandbox</color>", 30, true,
                engine::TextAnchor::MiddleCenter);
        english =
            &AddText(*panel, "English", {-220, 70}, {400, 220},
                     "Drag the fighters around, throw them into each other and watch them fall "
                     "apart.\nTap a weapon to hand it over.",
                     22, false, engine::TextAnchor::UpperLeft);
        russian = &AddText(*panel, "Russian", {220, 70}, {400, 220},
                           "Перетаскивайте бойцов, бросайте их друг в друга и смотрите, как они "
                           "разлетаются.\nНажмите на оружие, чтобы отдать его.",
                           22, false, engine::TextAnchor::UpperLeft);
        play = &AddButton("Play", {-220, -150}, "Play / Играть", Color::Hex(0x3f9e4d));
        settings = &AddButton("Settings", {220, -150}, "Настройки", Color::Hex(0x3b6fb6));
        auto& quit = AddButton("Quit", {0, -230}, "Quit", Color::Hex(0xb64a3b));
        quit.GetComponent<engine::Button>()->interactable = false;

        auto& box = f.MakeImage("SoundBox", *panel, {-150, -60}, {36, 36}, Color::Hex(0xdddddd));
        Slice(box);
        auto& mark = f.MakeImage("Mark", box, {}, {22, 22}, Color::Hex(0x3f9e4d));
        // The mark lies on top of the box, so it is left out of ray casts and the pointer reaches
        // the box that carries the toggle.
        mark.raycastTarget = false;
        box.gameObject().AddComponent<engine::Toggle>().graphic = &mark;
        AddText(*panel, "SoundLabel", {40, -60}, {330, 40}, "Sound / Звук", 24, false,
                engine::TextAnchor::MiddleLeft);

        auto& cooldown =
            f.MakeImage("Cooldown", *panel, {300, -60}, {40, 40}, Color::Hex(0xf5b942));
        cooldown.type = engine::ImageType::Filled;
        cooldown.fillMethod = engine::FillMethod::Radial360;
        cooldown.fillOrigin = 2;
        cooldown.fillAmount = 0.7f;
    }

    void Slice(engine::UiImage& image) {
        image.sprite = engine::Sprite::FromImage(rounded);
        image.type = engine::ImageType::Sliced;
        // The rounding takes up 12 pixels from a side, so a border of 13 keeps the whole arc in
        // the unstretched corners and leaves 6 of the 32 pixels to stretch.
        image.border = {13, 13, 13, 13};
    }

    engine::Text& AddText(engine::Component& parent, const char* name, Vec2 at, Vec2 size,
                          const char* text, int fontSize, bool bold, engine::TextAnchor anchor) {
        auto& o = engine::CreateUiObject(f.host, name, &parent.transform());
        auto& rt = *o.GetComponent<engine::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        auto& t = o.AddComponent<engine::Text>();
        t.text = text;
        t.fontSize = fontSize;
        t.bold = bold;
        t.alignment = anchor;
        t.color = Color::Hex(0xf0f0f0);
        return t;
    }

    // Needs the panel to be set already, because the button is parented to it. The label is
    // stretched over the button, so it follows the button's rectangle.
    engine::UiImage& AddButton(const char* name, Vec2 at, const char* label, Color color) {
        auto& image = f.MakeImage(name, *panel, at, {300, 64}, color);
        Slice(image);
        image.gameObject().AddComponent<engine::Button>();
        auto& text = AddText(image, "Label", {}, {300, 64}, label, 26, true,
                             engine::TextAnchor::MiddleCenter);
        text.GetComponent<engine::RectTransform>()->StretchToParent();
        return image;
    }
};

// Drawn the way the game draws: through the render service over a camera's background, into
// the offscreen target.
TEST(UiSample, PanelButtonsAndWrappedTextInTwoLanguages) {
    Sample s;
    // Without fonts the line and glyph checks further down would mean nothing, so the test stops
    // here.
    ASSERT_TRUE(s.f.ui->fonts().available());
    // The service's own backend is the null one; the picture comes from the target handed to
    // RenderTo.
    auto& render = s.f.host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    render.AddOverlay(s.f.ui);
    const Color world = Color::Hex(0x6b8fa8);
    s.f.host.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor = world;

    s.f.Frame();
    s.f.Move({290, 235});  // over the Play button (x 270..570, y 178..242), off its label
    // Ten frames let about 0.17 seconds pass with the pointer at rest on the button.
    for (int i = 0; i < 10; ++i) s.f.Frame();

    engine::OffscreenTarget target(1280, 720);
    ASSERT_TRUE(target.valid());
    render.RenderTo(s.f.host, target.backend(), 1280, 720);
    // Set to look at the result.
    if (const char* path = std::getenv("BRAWLMERE_UI_SAMPLE_PNG")) {
        EXPECT_TRUE(target.SavePng(path));
    }
    const engine::ImagePtr shot = target.ReadPixels();
    ASSERT_NE(shot, nullptr);
    // Takes y from the bottom like the layout, while image rows run the other way: y 0 reads row
    // 719.
    auto at = [&](int x, int y) { return shot->GetPixel(x, shot->height() - 1 - y); };
    // Counts pixels whose red, green and blue differences add up to more than 0.06; alpha is
    // ignored, and the right and top ends of the rectangle are excluded.
    auto differing = [&](engine::Rect r, Color from) {
        int count = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                const Color c = at(x, y);
                if (std::fabs(c.r - from.r) + std::fabs(c.g - from.g) + std::fabs(c.b - from.b) >
                    0.06f)
                    ++count;
            }
        return count;
    };

    // The panel covers the world in its middle, not at the screen's corner.
    EXPECT_NEAR(at(5, 5).b, world.b, 0.01f);
    // Bare panel between Play, which ends at x 570, and Settings, which starts at 710. It also
    // serves as the reference colour for the text counts.
    const Color panelPixel = at(640, 230);
    EXPECT_LT(panelPixel.b, 0.3f);

    // Both paragraphs wrapped onto several lines and drew glyphs.
    EXPECT_GE(s.english->lineCount(), 4);
    EXPECT_GE(s.russian->lineCount(), 4);
    // The area starts at y 320 to stay clear of the sound row below, and 1500 is about 2% of its
    // 72000 pixels.
    EXPECT_GT(differing({230, 320, 400, 180}, panelPixel), 1500);
    EXPECT_GT(differing({650, 320, 400, 180}, panelPixel), 1500);

    // The hovered Play button is still green; Settings is blue.
    const Color playPixel = at(290, 235);
    const Color settingsPixel = at(730, 235);
    // Only the dominance of green is checked, because the highlighted state may tint the button.
    EXPECT_GT(playPixel.g, playPixel.r + 0.2f);
    EXPECT_GT(settingsPixel.b, settingsPixel.r + 0.2f);
    EXPECT_EQ(s.play->GetComponent<engine::Button>()->currentState(),
              engine::SelectionState::Highlighted);
    // The overlay was registered by raw pointer, so it is taken out while both services still
    // exist.
    render.RemoveOverlay(s.f.ui);
}

}  // namespace
