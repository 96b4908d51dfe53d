/*
 * Checks text from markup to pixels: parsing rich text into styled runs, breaking those into
 * lines, choosing font sizes, and drawing the glyphs inside their rect. Parser tests call
 * ParseRichText directly. Layout tests build a TextScene, change the text or its rect and ask for
 * a layout, while the caching, rendering and bad-input tests go through a drawn frame. Rect sizes
 * are in canvas units but segment sizes are in pixels, and the two agree only on a 1280 x 720
 * screen, where the canvas scale is 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Color;
using engine::TextRun;
using engine::TextStyle;
using engine::Vec2;

const char* kEnglish =
    "Drag the fighters around, throw them into each other and watch them fall apart.";
const char* kRussian =
    "Перетаскивайте бойцов, бросайте их друг в друга и смотрите, как они разлетаются.";

// One markup string and what it must parse to. The two lists run in parallel: entry i of each
// describes run i, so both need one entry per expected run.
struct RichCase {
    const char* markup;
    std::vector<std::pair<std::string, float>> runs;  // text, size
    std::vector<bool> bold;
};

TEST(RichText, ParsesSizeBoldAndColourTagsAndKeepsBrokenOnesAsText) {
    const TextStyle base{14.0f};
    // A tag counts only when it is known, well formed and closed; otherwise its characters stay in
    // the text at the surrounding style. In the case with a stray closing size tag inside bold,
    // the bold still applies and the stray tag becomes part of the bold text. Numbers out of range
    // are clamped to the limits, not rejected.
    const RichCase cases[] = {
        {"plain", {{"plain", 14}}, {false}},
        {"<size=30>Big</size> small", {{"Big", 30}, {" small", 14}}, {false, false}},
        {"<size=20><b>x</b>y</size>z", {{"x", 20}, {"y", 20}, {"z", 14}}, {true, false, false}},
        {"<size=2.5>t</size>", {{"t", 2.5f}}, {false}},
        {"<size=100000>huge</size>", {{"huge", engine::kMaxTagSize}}, {false}},
        {"<size=-3>tiny</size>", {{"tiny", engine::kMinTagSize}}, {false}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", 14}}, {false}},
        {"<size=20>never closed", {{"<size=20>never closed", 14}}, {false}},
        {"a < b > c", {{"a < b > c", 14}}, {false}},
        {"</b>stray", {{"</b>stray", 14}}, {false}},
        {"<b>bold</size></b>", {{"bold</size>", 14}}, {true}},
        {"<i>unknown</i>", {{"<i>unknown</i>", 14}}, {false}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.markup);
        const std::vector<TextRun> runs = engine::ParseRichText(c.markup, base);
        // Fatal on purpose: the loop below indexes the expected lists by the parsed count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].second);
            EXPECT_EQ(runs[i].style.bold, c.bold[i]);
        }
    }
    // The last two hex digits are alpha: 80 is 128, giving 128 / 255. A colour without alpha is
    // fully opaque.
    const auto coloured =
        engine::ParseRichText("<color=#ff000080>r</color><color=lime>g</color>", base);
    ASSERT_EQ(coloured.size(), 2u);
    EXPECT_TRUE(coloured[0].style.hasColor);
    EXPECT_EQ(coloured[0].style.color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(coloured[1].style.color, (Color{0, 1, 0, 1}));
    // Markup off: tags are text.
    EXPECT_EQ(engine::ParseRichText("<b>x</b>", base, false).front().text, "<b>x</b>");
}

// A canvas with one text child, white at size 24. The fixture is the first member, so it exists
// before the constructor body builds objects in its host.
struct TextScene {
    uitest::UiFixture f;
    engine::Canvas* canvas;
    engine::Text* text;
    engine::RectTransform* rt;

    explicit TextScene(int width = 1280, int height = 720) : f(width, height) {
        canvas = &f.MakeCanvas("Canvas");
        auto& o = engine::CreateUiObject(f.host, "Text", &canvas->transform());
        rt = o.GetComponent<engine::RectTransform>();
        text = &o.AddComponent<engine::Text>();
        text->fontSize = 24;
        text->color = Color::White();
    }
    // Rebuilds straight from the current rect without drawing a frame. It returns a reference, and
    // the tests finish reading one result before they ask for the next.
    const engine::TextLayoutResult& Layout() { return text->Rebuild(f.ui->fonts(), rt->Layout()); }
};

TEST(Text, WrapsMoreLinesInANarrowerRectAndEveryLineFits) {
    for (const char* sample : {kEnglish, kRussian}) {
        SCOPED_TRACE(sample);
        TextScene s;
        ASSERT_TRUE(s.f.ui->fonts().available());
        s.text->text = sample;
        // Without this, lines beyond the 100-unit height would be dropped and the counts would no
        // longer show the wrapping.
        s.text->verticalOverflow = engine::VerticalWrapMode::Overflow;
        std::vector<int> counts;
        for (float width : {2000.0f, 600.0f, 300.0f}) {
            s.rt->sizeDelta = {width, 100};
            const auto& layout = s.Layout();
            counts.push_back(static_cast<int>(layout.lines.size()));
            // Even at 300 units the breaks must fall between words, not inside them.
            EXPECT_FALSE(layout.brokeWords);
            for (const auto& line : layout.lines) EXPECT_LE(line.width, width + 0.5f);
        }
        EXPECT_EQ(counts[0], 1);
        EXPECT_GT(counts[1], counts[0]);
        EXPECT_GT(counts[2], counts[1]);

        // Without wrapping, one line however narrow.
        s.text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        EXPECT_EQ(s.Layout().lines.size(), 1u);
    }
}

TEST(Text, ExplicitNewlinesAndOverlongWordsBreakLines) {
    TextScene s;
    s.rt->sizeDelta = {400, 400};
    s.text->text = "One\nTwo\n\nFour";
    const auto& lines = s.Layout().lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].segments.front().text, "One");
    EXPECT_TRUE(lines[2].segments.empty());
    EXPECT_GT(lines[2].advance, 0.0f);  // an empty line still takes its height
    EXPECT_EQ(lines[3].segments.front().text, "Four");

    // A single word wider than the 80-unit rect has no space to wrap at, so the only way to fit it
    // is to break inside it.
    s.text->text = "Неразрывноедлинноеслово";
    s.rt->sizeDelta = {80, 400};
    const auto& broken = s.Layout();
    EXPECT_TRUE(broken.brokeWords);
    EXPECT_GT(broken.lines.size(), 2u);
    std::string joined;
    for (const auto& line : broken.lines) {
        EXPECT_LE(line.width, 80.5f);
        for (const auto& seg : line.segments) joined += seg.text;
    }
    EXPECT_EQ(joined, s.text->text);  // split between whole characters, nothing lost
}

TEST(Text, SizeTagsScaleWithTheCanvas) {
    TextScene s(1920, 1080);  // 1.5 pixels per reference pixel
    s.rt->sizeDelta = {800, 200};
    s.text->fontSize = 14;
    s.text->text = "<size=30>Big</size> small";
    const auto& lines = s.Layout().lines;
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].segments.size(), 2u);
    // The tag's size is scaled like the component's own: 30 * 1.5 = 45 and 14 * 1.5 = 21.
    EXPECT_EQ(lines[0].segments[0].pixelSize, 45);
    EXPECT_EQ(lines[0].segments[1].pixelSize, 21);
    EXPECT_EQ(lines[0].segments[1].text, " small");
    EXPECT_GT(lines[0].segments[0].height, lines[0].segments[1].height);
    // Both sit on one baseline.
    EXPECT_NEAR(lines[0].segments[0].ascent - lines[0].ascent, 0.0f, 0.01f);
}

TEST(Text, BestFitShrinksToTheLargestSizeThatFits) {
    TextScene s;
    s.text->text = kEnglish;
    s.text->resizeTextForBestFit = true;
    s.text->resizeTextMinSize = 10;
    s.text->resizeTextMaxSize = 40;
    s.rt->sizeDelta = {300, 60};
    const auto& small = s.Layout();
    // Copied out as a number because the layouts below replace the fitted size.
    const int smallSize = s.text->fittedPixelSize();
    EXPECT_LT(smallSize, 40);
    EXPECT_GE(smallSize, 10);
    // The best fit must satisfy the height as well as the width; half a unit is allowed for
    // rounding.
    EXPECT_LE(small.height, 60.5f);
    EXPECT_FALSE(small.brokeWords);

    s.rt->sizeDelta = {600, 200};
    s.Layout();
    EXPECT_GT(s.text->fittedPixelSize(), smallSize);
    // Plenty of room: the maximum.
    s.rt->sizeDelta = {4000, 400};
    s.Layout();
    EXPECT_EQ(s.text->fittedPixelSize(), 40);
    // No room at all: the minimum, never below.
    s.rt->sizeDelta = {20, 5};
    s.Layout();
    EXPECT_EQ(s.text->fittedPixelSize(), 10);
}

TEST(Text, TruncateDropsLinesThatDoNotFitOverflowKeepsThem) {
    TextScene s;
    s.text->text = "1\n2\n3\n4\n5\n6\n7\n8";
    const float lineHeight = static_cast<float>(s.f.ui->fonts().LineHeight(24));
    // Room for three lines and 2 units to spare, so a fourth cannot fit. The scale is 1 here, so a
    // line height in pixels can be used as units.
    s.rt->sizeDelta = {200, lineHeight * 3 + 2};
    EXPECT_EQ(s.Layout().lines.size(), 3u);
    s.text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    EXPECT_EQ(s.Layout().lines.size(), 8u);
}

TEST(Text, LaysOutAgainOnlyWhenTextSizeOrRectChange) {
    TextScene s;
    s.rt->sizeDelta = {300, 100};
    s.text->text = kRussian;
    s.f.Draw();
    const int first = s.text->layoutCount();
    EXPECT_EQ(first, 1);
    s.f.Draw();
    // Colour, position and scale affect how the finished layout is drawn, not where its lines
    // break, so the count must stay put.
    s.text->color = Color{1, 0, 0, 1};
    s.rt->anchoredPosition = {50, -20};
    s.text->transform().SetLocalScale({1.2f, 1.2f});  // a punch tween: scaled, not re-laid out
    s.f.Draw();
    EXPECT_EQ(s.text->layoutCount(), first);

    // Each change below gets a draw of its own, so every step in the count has a single cause.
    s.text->text = kEnglish;
    s.f.Draw();
    EXPECT_EQ(s.text->layoutCount(), first + 1);
    s.rt->sizeDelta = {250, 100};
    s.f.Draw();
    EXPECT_EQ(s.text->layoutCount(), first + 2);
    s.text->fontSize = 30;
    s.f.Draw();
    EXPECT_EQ(s.text->layoutCount(), first + 3);
    // The scale goes from 1 to 1.5, so the size 30 text now needs 45-pixel glyphs although no
    // property of the text changed.
    s.f.host.screen.width = 1920;  // a new canvas scale
    s.f.host.screen.height = 1080;
    s.f.Draw();
    EXPECT_EQ(s.text->layoutCount(), first + 4);
}

TEST(Text, CyrillicRendersInsideItsRectOnTheAlignedSide) {
    TextScene s(640, 360);          // half the reference: 0.5 px per unit
    s.rt->sizeDelta = {1000, 300};  // 500 x 150 pixels, centred: x 70..570, y 105..255
    s.text->fontSize = 48;
    s.text->text = "Привет, мир";
    const engine::Rect box{70, 105, 500, 150};
    // Both areas stop one pixel short of the box, at x 69 and y 256, which leaves room for a soft
    // glyph edge. The y axis points up, so the area above the box starts at the larger y.
    const engine::Rect outsideLeft{0, 0, 69, 360}, outsideTop{0, 256, 640, 104};
    struct AlignCase {
        engine::TextAnchor anchor;
        bool left, right, top, bottom;  // which halves of the box hold pixels
    };
    // At half scale the glyphs are 24 pixels in size, so text held in a corner stays within one
    // half of the box each way, while centred text crosses both middle lines.
    const AlignCase cases[] = {
        {engine::TextAnchor::UpperLeft, true, false, true, false},
        {engine::TextAnchor::MiddleCenter, true, true, true, true},
        {engine::TextAnchor::LowerRight, false, true, false, true},
    };
    for (const AlignCase& c : cases) {
        s.text->alignment = c.anchor;
        s.f.Draw(Color::Black());
        const auto& b = s.f.backend;
        const int inside = b.CountDiffering(box, Color::Black());
        EXPECT_GT(inside, 500) << "Cyrillic glyphs drew pixels";
        EXPECT_EQ(b.CountDiffering(outsideLeft, Color::Black()), 0);
        EXPECT_EQ(b.CountDiffering(outsideTop, Color::Black()), 0);
        // The box splits at x 320 and y 180. The upper half is the one starting at 180.
        EXPECT_EQ(b.CountDiffering({70, 105, 250, 150}, Color::Black()) > 0, c.left);
        EXPECT_EQ(b.CountDiffering({320, 105, 250, 150}, Color::Black()) > 0, c.right);
        EXPECT_EQ(b.CountDiffering({70, 180, 500, 75}, Color::Black()) > 0, c.top);
        EXPECT_EQ(b.CountDiffering({70, 105, 500, 75}, Color::Black()) > 0, c.bottom);
    }
    // Faded out by a canvas group: nothing.
    s.canvas->gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    s.f.Draw(Color::Black());
    EXPECT_EQ(s.f.backend.CountDiffering(box, Color::Black()), 0);
}

TEST(Text, BadInputNeverBreaksLayout) {
    TextScene s;
    // The first string holds bytes that never occur in UTF-8 and ends on the first byte of a
    // two-byte character with nothing after it. The last is given its length, 10, because a plain
    // literal would be cut at the nul.
    const std::string cases[] = {
        "\xff\xfe broken \xc3",
        "<size=99999>x</size>",
        "<<<>>><size=>",
        std::string(5000, 'W'),
        "  leading spaces",
        "trailing\n",
        "\r\n\r\n",
        std::string("nul\0inside", 10),
    };
    // A zero or negative width leaves no room for even one glyph, so line breaking must still move
    // forward or it would loop forever.
    for (float width : {0.0f, -50.0f, 1.0f, 300.0f}) {
        for (const std::string& text : cases) {
            s.text->text = text;
            s.rt->sizeDelta = {width, 100};
            s.f.Draw();
        }
    }
    s.text->fontSize = 1000000;
    s.text->lineSpacing = -3.0f;
    s.text->text = "big";
    s.f.Draw();
    // Nothing about the results is checked: getting here without a crash or a hang is the pass.
    SUCCEED();
}

}  // namespace
