/*
 * Checks the size and place that FitWindow and LargestWindow give a window, from a wished size,
 * the usable part of a desktop and the frame around the window. Each table row runs as its own
 * test, and its flag picks the function. The expected rectangle is the area inside the frame, so
 * the title bar and borders must still fit between it and the edges of the usable area.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/window_fit.hpp"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowRect; elsewhere a failed comparison would print raw bytes.
void PrintTo(const WindowRect& r, std::ostream* os) {
    *os << r.w << "x" << r.h << " at " << r.x << "," << r.y;
}
}  // namespace engine

namespace {

using engine::WindowFrame;
using engine::WindowRect;

struct FitCase {
    const char* what;
    bool largest;  // LargestWindow, else FitWindow
    int w, h;
    WindowRect usable;
    // The first number is the height taken at the top: 30 moves the expected y down by 30.
    WindowFrame frame;
    WindowRect expected;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, PlacesTheWindowAndItsFrameInTheUsableArea) {
    const FitCase c = GetParam();
    const WindowRect got = c.largest ? engine::LargestWindow(c.w, c.h, c.usable, c.frame)
                                     : engine::FitWindow(c.w, c.h, c.usable, c.frame);
    EXPECT_EQ(got, c.expected) << c.what;
}

// Fractions are dropped. Under the panel and title bar 692 - 30 = 662 rows are left, 662 * 1280 /
// 720 gives 1176 columns, x is (1280 - 1176) / 2 = 52 and y is 28 + 30 = 58. At the minimum, 160 *
// 1280 / 720 gives 284, wider than the 200 available, so x stays at the area's left edge instead
// of going negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFit,
    ::testing::Values(
        FitCase{"exactly the desktop", false, 1280, 720, {0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        // A 720-high desktop with a 28 px panel and a 30 px title bar: the shape is kept and
        // the title bar stays below the panel.
        FitCase{"shrunk under a panel and a title bar",
                false,
                1280,
                720,
                {0, 28, 1280, 692},
                {30, 0, 0, 0},
                {52, 58, 1176, 662}},
        FitCase{"a small window is only centred",
                false,
                800,
                450,
                {0, 40, 1920, 1040},
                {30, 1, 1, 1},
                {560, 349, 800, 450}},
        FitCase{"on a second display",
                false,
                1280,
                720,
                {1920, 0, 1280, 1024},
                {},
                {1920, 152, 1280, 720}},
        // The shorter side meets the minimum and the shape stays.
        FitCase{"never below the minimum side",
                false,
                1280,
                720,
                {0, 0, 200, 150},
                {},
                {0, 0, 284, 160}},
        FitCase{"a portrait window at the minimum stays portrait",
                false,
                720,
                1280,
                {0, 0, 200, 150},
                {},
                {20, 0, 160, 284}},
        // --size 720x1280 on a landscape desktop: shrunk, still portrait.
        FitCase{"portrait on a 1280x720 desktop",
                false,
                720,
                1280,
                {0, 0, 1280, 720},
                {},
                {437, 0, 405, 720}},
        FitCase{"portrait on a 1080x1920 desktop: as asked",
                false,
                720,
                1280,
                {0, 0, 1080, 1920},
                {},
                {180, 320, 720, 1280}},
        FitCase{"portrait under a panel and a title bar",
                false,
                720,
                1280,
                {0, 32, 1280, 688},
                {28, 2, 2, 2},
                {455, 60, 370, 658}},
        FitCase{
            "portrait as tall as fits", true, 720, 1280, {0, 0, 1280, 720}, {}, {437, 0, 405, 720}},
        FitCase{"portrait under a title bar",
                true,
                720,
                1280,
                {0, 0, 1920, 1040},
                {30, 0, 0, 0},
                {676, 30, 568, 1010}},
        FitCase{"the largest size may grow",
                true,
                400,
                225,
                {0, 0, 1280, 720},
                {},
                {0, 0, 1280, 720}}));

}  // namespace
