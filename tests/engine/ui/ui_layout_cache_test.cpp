/*
 * Checks that ray casts follow the current layout although the service keeps the tree's shape
 * between queries. The tests change fields, activity, groups, parents and sibling order, then
 * query at once; only destruction is followed by a frame before the next query. The rebuild count
 * separates changes of values from changes of shape.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Vec2;

// Centres of the panel at offsets -200 and 200 from the screen's centre: 640 - 200 = 440 and 640 +
// 200 = 840.
constexpr Vec2 kLeft{440, 360};
constexpr Vec2 kRight{840, 360};

// Queries answer from the kept shape of the tree; every change of what the components say, and
// every change of the shape itself, shows in the very next query.
TEST(UiLayoutCache, EveryQuerySeesTheCurrentLayout) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& panel = f.MakeImage("Panel", canvas, {-200, 0}, {100, 100});
    EXPECT_EQ(f.ui->Raycast(kLeft), &panel);
    // Read after a first query, so the build for the initial tree is already counted.
    const uint64_t built = f.ui->layoutRebuildCount();

    panel.GetComponent<engine::RectTransform>()->anchoredPosition = {200, 0};
    EXPECT_EQ(f.ui->Raycast(kLeft), nullptr);
    EXPECT_EQ(f.ui->Raycast(kRight), &panel);
    panel.transform().SetLocalScale({0, 0});
    EXPECT_EQ(f.ui->Raycast(kRight), nullptr);
    // Scale is restored first, so the next miss can only come from the inactive object.
    panel.transform().SetLocalScale({1, 1});
    panel.gameObject().SetActive(false);
    EXPECT_EQ(f.ui->Raycast(kRight), nullptr);
    panel.gameObject().SetActive(true);
    auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(f.ui->Raycast(kRight), nullptr);
    group.blocksRaycasts = true;
    EXPECT_EQ(f.ui->Raycast(kRight), &panel);
    // Only the added group changed the shape.
    EXPECT_EQ(f.ui->layoutRebuildCount(), built + 1);

    auto& cover = f.MakeImage("Cover", panel, {}, {100, 100});
    EXPECT_EQ(f.ui->Raycast(kRight), &cover);
    // With false the local placement is kept, so the cover lands on the canvas centre, x 590..690,
    // and no longer hides the panel.
    cover.transform().SetParent(&canvas.transform(), false);
    panel.transform().SetAsLastSibling();
    EXPECT_EQ(f.ui->Raycast({640, 360}), &cover);
    EXPECT_EQ(f.ui->Raycast(kRight), &panel);
}

TEST(UiLayoutCache, DestroyedObjectsLeaveTheLayout) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& under = f.MakeImage("Under", canvas, {200, 0}, {100, 100});
    auto& over = f.MakeImage("Over", canvas, {200, 0}, {100, 100});
    EXPECT_EQ(f.ui->Raycast(kRight), &over);
    f.host.Destroy(over.gameObject());
    f.Frame();
    EXPECT_EQ(f.ui->Raycast(kRight), &under);
    // The image beneath was never destroyed itself; it must go with its canvas.
    f.host.Destroy(canvas.gameObject());
    f.Frame();
    EXPECT_EQ(f.ui->Raycast(kRight), nullptr);
}

}  // namespace
