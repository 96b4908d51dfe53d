#include <gtest/gtest.h>

#include <string>

#include "engine/render/font.hpp"

namespace {

int CoveredPixels(const engine::Image& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const engine::Color c = image.GetPixel(x, y);
            EXPECT_EQ(c.r, 1.0f);
            EXPECT_EQ(c.g, 1.0f);
            EXPECT_EQ(c.b, 1.0f);
            if (c.a > 0.0f) ++covered;
        }
    return covered;
}

TEST(FontLibrary, RendersCyrillicWhiteOnTransparent) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.available());
    const engine::ImagePtr image = fonts.Render("Привет", 32);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->width(), 60);
    EXPECT_GE(image->height(), 32);
    const int covered = CoveredPixels(*image);
    EXPECT_GT(covered, image->width() * image->height() / 20);
    // Straight alpha: the corners of a line of text are left transparent.
    EXPECT_EQ(image->GetPixel(0, 0).a, 0.0f);
}

TEST(FontLibrary, MeasuresLongerAndBolderTextWider) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.available());
    const engine::Vec2 shortSize = fonts.Measure("Play", 24);
    const engine::Vec2 longSize = fonts.Measure("Play again", 24);
    const engine::Vec2 bigSize = fonts.Measure("Play", 48);
    EXPECT_GT(shortSize.x, 0.0f);
    EXPECT_GT(longSize.x, shortSize.x);
    EXPECT_GT(bigSize.x, shortSize.x * 1.7f);
    EXPECT_GT(fonts.Measure("Привет мир", 24).x, fonts.Measure("Привет", 24).x);
    EXPECT_GT(fonts.Measure("WWWW", 24, true).x, fonts.Measure("WWWW", 24, false).x);
    // The rendered image is as wide as the measured text.
    const engine::ImagePtr image = fonts.Render("Play again", 24);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), static_cast<int>(longSize.x));
    EXPECT_GE(fonts.LineHeight(24), static_cast<int>(longSize.y) - 2);
    // An empty line still has a height, so layouts keep blank lines.
    EXPECT_EQ(fonts.Measure("", 24).x, 0.0f);
    EXPECT_GT(fonts.Measure("", 24).y, 0.0f);
}

TEST(FontLibrary, CachesRenderedStringsByTextSizeAndWeight) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.available());
    const engine::ImagePtr a = fonts.Render("Score", 20);
    EXPECT_EQ(fonts.Render("Score", 20), a);
    EXPECT_NE(fonts.Render("Score", 21), a);
    EXPECT_NE(fonts.Render("Score", 20, true), a);
    // Many distinct strings stay within the bound and the library keeps working.
    for (int i = 0; i < 2000; ++i)
        ASSERT_NE(fonts.Render("Line " + std::to_string(i), 14), nullptr);
    EXPECT_NE(fonts.Render("Score", 20), nullptr);
}

TEST(FontLibrary, SurvivesBrokenAndEmptyInput) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.available());
    EXPECT_EQ(fonts.Render("", 20), nullptr);
    EXPECT_EQ(fonts.Render("abc", 0), nullptr);
    EXPECT_EQ(fonts.Render("abc", -5), nullptr);
    const std::string broken[] = {"\xff\xfe",     std::string("a\0b", 3), "\xd0",
                                  "\xe0\x80\x80", "\xed\xa0\x80",         "tab\there",
                                  "\n\r"};
    for (const std::string& text : broken) {
        fonts.Render(text, 20);  // must not crash
        fonts.Measure(text, 20);
    }
    // A NUL inside keeps the text after it.
    EXPECT_GT(fonts.Measure(std::string("a\0bbbb", 6), 20).x, fonts.Measure("a", 20).x);
    EXPECT_EQ(fonts.Render("\n\r", 20), nullptr);
    EXPECT_NE(fonts.Render(std::string(100000, 'x'), 8), nullptr);
    EXPECT_NE(fonts.Render("huge", 100000), nullptr);
}

TEST(FontLibrary, TwoLibrariesShareTheFontSystem) {
    auto first = std::make_unique<engine::FontLibrary>();
    {
        engine::FontLibrary second;
        EXPECT_NE(second.Render("A", 16), nullptr);
    }
    // The inner library going away must not shut text down for the outer one.
    EXPECT_NE(first->Render("B", 16), nullptr);
    first.reset();
    engine::FontLibrary third;
    EXPECT_NE(third.Render("C", 16), nullptr);
}

}  // namespace
