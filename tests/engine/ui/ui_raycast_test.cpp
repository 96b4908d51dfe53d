/*
 * Checks which graphic a ray cast returns and in what order canvases and images are drawn, two
 * views of one rule: what is drawn last is hit first. Ray cast tests stack overlapping images and
 * query a point, mostly without running a frame, so the answer must come from the current state.
 * Draw tests read the backend's recorded calls and take the first vertex colour of a call as the
 * mark of its image. That works because the images have distinct colours, or in the alpha test a
 * known order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kCentre{640, 360};

TEST(UiRaycast, HigherSortingOrderWinsWhateverTheEnableOrder) {
    uitest::UiFixture f;
    // The higher canvas is made first, so an answer based on creation order alone would pick the
    // lower one and fail.
    auto& high = f.MakeCanvas("High", 32766);
    auto& low = f.MakeCanvas("Low", 32765);
    auto& onHigh = f.MakeFullScreenImage("OnHigh", high);
    auto& onLow = f.MakeFullScreenImage("OnLow", low);
    EXPECT_EQ(f.ui->Raycast(kCentre), &onHigh);

    // 40000 does not fit a signed 16-bit number, so narrowing the order to that size would make it
    // negative and put this canvas below.
    low.sortingOrder = 40000;
    EXPECT_EQ(f.ui->Raycast(kCentre), &onLow);

    // Equal orders: the canvas enabled last draws last, so it is on top.
    low.sortingOrder = high.sortingOrder;
    EXPECT_EQ(f.ui->Raycast(kCentre), &onLow);
    high.gameObject().SetActive(false);
    high.gameObject().SetActive(true);  // enabled again: now the later one
    EXPECT_EQ(f.ui->Raycast(kCentre), &onHigh);
}

TEST(UiRaycast, LaterSiblingsAndChildrenAreOnTop) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    // On screen the first image spans x 490..790, the second 590..890 and the child 515..565. So x
    // 640 is shared by both large images, 500 belongs to the first alone and 540 to the child over
    // its parent.
    auto& first = f.MakeImage("First", canvas, {}, {300, 300});
    auto& second = f.MakeImage("Second", canvas, {100, 0}, {300, 300});
    auto& childOfFirst = f.MakeImage("ChildOfFirst", first, {-100, 0}, {50, 50});
    EXPECT_EQ(f.ui->Raycast(kCentre), &second);
    EXPECT_EQ(f.ui->Raycast({kCentre.x - 140, kCentre.y}), &first);
    EXPECT_EQ(f.ui->Raycast({kCentre.x - 100, kCentre.y}), &childOfFirst);
    // The canvas reaches this point but has no graphic there, and a canvas alone does not count as
    // a hit.
    EXPECT_EQ(f.ui->Raycast({5, 5}), nullptr);
    EXPECT_FALSE(f.ui->IsPointerOverUI({5, 5}));
    EXPECT_TRUE(f.ui->IsPointerOverUI(kCentre));

    second.transform().SetAsLastSibling();  // already last: no change
    // The child moves along with its parent but ends at x 565, so the centre is answered by the
    // first image itself.
    first.transform().SetAsLastSibling();
    EXPECT_EQ(f.ui->Raycast(kCentre), &first);
}

// Each of these leaves the top image out of ray casts, so the one beneath is hit.
struct IgnoreCase {
    const char* name;
    // Runs after the top image has been hit once, so the change must also undo an answer already
    // given.
    std::function<void(uitest::UiFixture&, engine::Canvas& top, engine::UiImage& topImage)> apply;
};

TEST(UiRaycast, SkipsWhatCannotTakeThePointer) {
    const IgnoreCase cases[] = {
        {"raycastTarget off", [](auto&, auto&, auto& img) { img.raycastTarget = false; }},
        {"object inactive", [](auto&, auto&, auto& img) { img.gameObject().SetActive(false); }},
        {"parent inactive",
         [](auto&, auto&, auto& img) { img.transform().parent()->gameObject().SetActive(false); }},
        {"graphic disabled", [](auto&, auto&, auto& img) { img.SetEnabled(false); }},
        {"canvas disabled", [](auto&, auto& canvas, auto&) { canvas.SetEnabled(false); }},
        {"canvas object inactive",
         [](auto&, auto& canvas, auto&) { canvas.gameObject().SetActive(false); }},
        {"group lets rays through",
         [](auto&, auto&, auto& img) {
             // The group goes on the holder, not on the image, so this also shows that the setting
             // reaches children. The template keyword is needed because the image's type is a
             // deduced parameter of the lambda, and the angle bracket would otherwise be read as
             // less-than.
             img.transform()
                 .parent()
                 ->gameObject()
                 .template AddComponent<engine::CanvasGroup>()
                 .blocksRaycasts = false;
         }},
        {"destroyed",
         [](auto& f, auto&, auto& img) {
             f.host.Destroy(img.gameObject());
             f.Frame();
         }},
    };
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UiFixture f;
        auto& bottomCanvas = f.MakeCanvas("Bottom", 0);
        auto& bottom = f.MakeFullScreenImage("Bottom", bottomCanvas);
        auto& topCanvas = f.MakeCanvas("Top", 10);
        // A plain object between canvas and image gives the parent cases something to switch off
        // without touching the canvas.
        auto& holder = engine::CreateUiObject(f.host, "Holder", &topCanvas.transform());
        holder.GetComponent<engine::RectTransform>()->StretchToParent();
        auto& top =
            f.MakeImage("TopImage", *holder.GetComponent<engine::RectTransform>(), {}, {200, 200});
        // Without this check a row could pass merely because the top image was never hit at all.
        ASSERT_EQ(f.ui->Raycast(kCentre), &top);
        c.apply(f, topCanvas, top);
        EXPECT_EQ(f.ui->Raycast(kCentre), &bottom);
    }
}

TEST(UiRaycast, NonInteractableOrInvisibleGroupsStillBlock) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    f.MakeFullScreenImage("Back", canvas);
    auto& front = f.MakeImage("Front", canvas, {}, {100, 100});
    auto& group = front.gameObject().AddComponent<engine::CanvasGroup>();
    // Neither flag affects ray casts: an image that is fully transparent and not interactable
    // still hides the one behind it. Only blocksRaycasts lets the pointer through.
    group.interactable = false;
    group.alpha = 0.0f;
    EXPECT_EQ(f.ui->Raycast(kCentre), &front);
    // A parent group letting rays through reaches the front image too, unless the image's own
    // group ignores its parents.
    auto& parentGroup = canvas.gameObject().AddComponent<engine::CanvasGroup>();
    parentGroup.blocksRaycasts = false;
    // The back image is under the same canvas group, so nothing is left to hit.
    EXPECT_EQ(f.ui->Raycast(kCentre), nullptr);
    group.ignoreParentGroups = true;
    EXPECT_EQ(f.ui->Raycast(kCentre), &front);
}

TEST(UiRaycast, RotatedElementsAreHitByTheirShapeNotTheirBounds) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& diamond = f.MakeImage("Diamond", canvas, {}, {100, 100});
    // Half the diagonal is 50 * 1.414, about 70.7, so 65 to the right is inside. At (45, 45) the
    // offsets add up to 90, which is outside the diamond though still within its bounding box.
    diamond.transform().SetLocalRotation(45);
    EXPECT_EQ(f.ui->Raycast(kCentre + Vec2{65, 0}), &diamond);  // a corner now points right
    EXPECT_EQ(f.ui->Raycast(kCentre + Vec2{45, 45}), nullptr);  // inside the old square only
    diamond.transform().SetLocalScale({0, 0});
    EXPECT_EQ(f.ui->Raycast(kCentre), nullptr);
}

TEST(UiDraw, CanvasesDrawInAscendingOrderChildrenInHierarchyOrder) {
    uitest::UiFixture f(320, 180);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    auto& top = f.MakeCanvas("Top", 32766);
    auto& bottom = f.MakeCanvas("Bottom", 32765);
    f.MakeImage("Blue", top, {}, {10, 10}, blue);
    auto& red1 = f.MakeImage("Red", bottom, {}, {10, 10}, red);
    f.MakeImage("Green", red1, {}, {10, 10}, green);
    f.MakeImage("White", bottom, {}, {10, 10}, white);
    f.Draw();
    // The four images share one centre, so only the order of calls tells them apart. A parent
    // comes before its child and the child before the parent's next sibling.
    std::vector<Color> order;
    for (const auto& call : f.backend.calls) order.push_back(call.vertices.front().color);
    EXPECT_EQ(order, (std::vector<Color>{red, green, white, blue}));
    EXPECT_EQ(f.backend.AtScreen(160, 90), blue);
}

TEST(UiDraw, NestedCanvasDrawsWithItsParentUnlessItOverridesSorting) {
    uitest::UiFixture f(320, 180);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    auto& outer = f.MakeCanvas("Outer", 0);
    auto& nestedObject = engine::CreateUiObject(f.host, "Nested", &outer.transform());
    nestedObject.GetComponent<engine::RectTransform>()->StretchToParent();
    auto& nested = nestedObject.AddComponent<engine::Canvas>();
    // Higher than the other canvas's 50, yet without effect until overrideSorting is set; until
    // then the nested canvas keeps its place among its siblings.
    nested.sortingOrder = 100;
    f.MakeImage("InNested", nested, {}, {10, 10}, green);
    f.MakeImage("AfterNested", outer, {}, {10, 10}, red);
    auto& other = f.MakeCanvas("Other", 50);
    f.MakeImage("Other", other, {}, {10, 10}, blue);

    auto drawOrder = [&] {
        f.Draw();
        std::vector<Color> order;
        for (const auto& call : f.backend.calls) order.push_back(call.vertices.front().color);
        return order;
    };
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(drawOrder(), (std::vector<Color>{green, red, blue}));
    nested.overrideSorting = true;
    // The orders are now 0, 50 and 100, so the nested image moves from first to last.
    EXPECT_EQ(drawOrder(), (std::vector<Color>{red, blue, green}));
}

TEST(UiDraw, CanvasGroupAlphasMultiplyDownTheTree) {
    uitest::UiFixture f(320, 180);
    auto& canvas = f.MakeCanvas("Canvas");
    auto& panel = f.MakeImage("Panel", canvas, {}, {100, 100}, Color{1, 1, 1, 0.8f});
    auto& icon = f.MakeImage("Icon", panel, {}, {10, 10});
    panel.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& iconGroup = icon.gameObject().AddComponent<engine::CanvasGroup>();
    iconGroup.alpha = 0.5f;
    auto drawnAlphas = [&] {
        f.Draw();
        std::vector<float> alphas;
        for (const auto& call : f.backend.calls) alphas.push_back(call.vertices.front().color.a);
        return alphas;
    };
    // The panel gives 0.8 * 0.5 = 0.4 and the icon 1 * 0.5 * 0.5 = 0.25. The panel's own colour
    // alpha of 0.8 is not passed down; only group alphas are.
    EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.4f, 0.25f}));
    iconGroup.ignoreParentGroups = true;
    EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.4f, 0.5f}));
    iconGroup.SetEnabled(false);
    // The icon has the same 0.5 for another reason: its own group no longer counts, and with it
    // goes the exemption from the panel's 0.5.
    EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.4f, 0.5f}));
}

TEST(UiService, PicksUpCanvasesEnabledBeforeItExisted) {
    // The fixture adds the service in its constructor, before any canvas can exist, so this test
    // builds its host by hand.
    engine::Host host;
    auto& canvasObject = engine::CreateUiObject(host, "Canvas", nullptr);
    canvasObject.AddComponent<engine::Canvas>();
    auto& imageObject = engine::CreateUiObject(host, "Image", &canvasObject.transform());
    auto& image = imageObject.AddComponent<engine::UiImage>();
    auto& ui = host.AddService(std::make_unique<engine::UiService>(host));
    EXPECT_EQ(ui.Raycast(kCentre), &image);
    canvasObject.SetActive(false);
    EXPECT_EQ(ui.Raycast(kCentre), nullptr);
}

}  // namespace
