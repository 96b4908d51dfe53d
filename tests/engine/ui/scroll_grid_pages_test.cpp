#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/scroll_grid.hpp"
#include "ui_fixture.hpp"

namespace {

// A 400 x 300 view of 100-unit cells 12 apart with a 12-unit margin: three cells a row, and a
// page turn moves two rows (224 units).
TEST(ScrollGridPages, CountsThePagesAndWhichOneShowsAsThePagesTurn) {
    struct Case {
        int items;
        std::vector<int> pagesShown;  // at the start, then after each turn onwards
    };
    const Case cases[] = {
        {0, {1, 1}},
        {3, {1, 1}},               // one row: everything shows
        {9, {1, 2, 2}},            // three rows: the second page is the end
        {18, {1, 2, 3, 3}},        // six rows: the end 384 units down
        {30, {1, 2, 3, 4, 5, 5}},  // ten rows: the last turn stops at the end
    };
    for (const Case& c : cases) {
        uitest::UiFixture f;
        auto& canvas = f.MakeCanvas("Canvas");
        auto& view = f.MakeImage("View", canvas, {}, {400, 300});
        auto& grid = view.gameObject().AddComponent<engine::ScrollGrid>();
        grid.cellSize = {100, 100};
        for (int i = 0; i < c.items; ++i)
            grid.Add(engine::CreateUiObject(f.host, "Item", &view.transform()));
        EXPECT_EQ(grid.pageCount(), c.pagesShown.back()) << c.items << " items";
        std::vector<int> shown{grid.page()};
        for (size_t turn = 1; turn < c.pagesShown.size(); ++turn) {
            grid.ScrollBy(1.0f);
            shown.push_back(grid.page());
        }
        EXPECT_EQ(shown, c.pagesShown) << c.items << " items";
        // And back: the first page again.
        for (size_t turn = 1; turn < c.pagesShown.size(); ++turn) grid.ScrollBy(-1.0f);
        EXPECT_EQ(grid.page(), 1);
    }
}

}  // namespace
