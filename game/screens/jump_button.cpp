/*
 * Builds a square, see-through jump button with an arrow drawn in code, for the left or the right
 * side. No click action is set here: the caller gets the button back.
 */
#include "game/screens/jump_button.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/screens/ui_factory.hpp"

namespace Brawlmere::ui {

namespace {

constexpr engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.22f};
constexpr engine::Color kArrow{1.0f, 1.0f, 1.0f, 0.9f};

// A white arrow pointing right (mirrored for the left one).
engine::ImagePtr ArrowPicture() {
    // Drawn on the first call and shared by the buttons made later.
    static const engine::ImagePtr image = [] {
        constexpr int kSide = 96;
        auto img = std::make_shared<engine::Image>(kSide, kSide);
        // A triangle with soft edges: inside when left of both slanted edges.
        const float tipX = 78.0f, baseX = 26.0f, half = 30.0f, mid = kSide * 0.5f;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float along = (px - baseX) / (tipX - baseX);
                // The half-height shrinks from 30 at the base to 0 at the tip; halfway, at 52, it
                // is 15.
                const float reach = half * (1.0f - along);
                // Positive inside, negative outside. Adding 0.5 and clamping makes a point exactly
                // on an edge half transparent.
                const float inside = std::min({px - baseX, reach - std::fabs(py - mid)});
                img->SetPixel(x, y, {1, 1, 1, std::clamp(inside + 0.5f, 0.0f, 1.0f)});
            }
        img->Touch();
        return img;
    }();
    return image;
}

}  // namespace

engine::Button& MakeJumpButton(engine::Host& host, const char* name, engine::Transform& parent,
                               bool left, engine::Vec2 anchor, engine::Vec2 inset) {
    engine::Button& button = MakeButton(host, name, parent, "", anchor, anchor, kButtonFace, {});
    auto& rect = engine::GetOrAddRectTransform(button.gameObject());
    // The equal anchors above give no size, so it is set here. The inset counts inwards on both
    // sides: 40 moves a left button by 40 and a right one by -40.
    rect.SetFixedSize(anchor, {kJumpButtonSide, kJumpButtonSide},
                      {left ? inset.x : -inset.x, inset.y});
    engine::GameObject& arrow = engine::CreateUiObject(host, "Arrow", &button.transform());
    engine::GetOrAddRectTransform(arrow).StretchToParent(24, 24, 24, 24);
    auto& image = arrow.AddComponent<engine::UiImage>();
    image.sprite = engine::Sprite::FromImage(ArrowPicture());
    image.color = kArrow;
    // Taps on the arrow must reach the button beneath.
    image.raycastTarget = false;
    if (left) arrow.transform().SetLocalScale({-1.0f, 1.0f});
    return button;
}

}  // namespace Brawlmere::ui
