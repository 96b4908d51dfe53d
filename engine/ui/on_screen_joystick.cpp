/*
 * Reads the host's pointer each frame and turns a press and drag into a push vector, with a ring
 * and handle drawn for it. Update runs the cycle: Begin fixes the press point and shows the ring,
 * Follow recomputes the push while the pointer is held, and End zeroes it and hides the ring. The
 * push is measured in screen pixels from the press point and Place converts to canvas units only
 * for drawing, so an offset ring does not change the value.
 */
#include "engine/ui/on_screen_joystick.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"

namespace engine {

namespace {

// A white disc, or a ring of the given thickness (fraction of the radius), anti-aliased.
ImagePtr Circle(float thickness) {
    constexpr int kSide = 128;
    auto img = std::make_shared<Image>(kSide, kSide);
    const float r = kSide * 0.5f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // The edge fades over one pixel: with r = 64, coverage is full up to d = 62.5 and zero
            // from 63.5. A thickness of 0.12 puts the inner edge at 56.32.
            float coverage = std::clamp(r - 1.0f - d + 0.5f, 0.0f, 1.0f);
            if (thickness < 1.0f) {
                const float inner = r * (1.0f - thickness);
                coverage = std::min(coverage, std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
                // A faint fill inside, so the ring reads as one control.
                if (d < inner) coverage = std::max(coverage, 0.25f);
            }
            img->SetPixel(x, y, {1, 1, 1, coverage});
        }
    img->Touch();
    return img;
}

}  // namespace

float OnScreenJoystick::PixelsPerUnit() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->Layout().canvasScale : 1.0f;
}

void OnScreenJoystick::Update() {
    const Input& input = host().input;
    if (input.pointerPressed() && !inUse_) {
        const Vec2 at = input.pointerPressPosition();
        const auto* rect = gameObject().GetComponent<RectTransform>();
        const auto* ui = host().GetService<UiService>();
        // Without a RectTransform the whole screen is the area, and without a UiService no control
        // can claim the press.
        if ((!rect || rect->ContainsScreenPoint(at)) && !(ui && ui->IsPointerOverUI(at))) Begin(at);
    }
    if (!inUse_) return;
    if (input.pointerHeld()) Follow(input.pointerPosition());
    // A press and release within one frame begins above and ends here at once.
    if (input.pointerReleased() || !input.pointerHeld()) End();
}

void OnScreenJoystick::OnDisable() {
    // Disabling mid-press would otherwise leave the last push in value_ and the ring showing.
    if (inUse_) End();
}

Vec2 OnScreenJoystick::DrawnCentre(Vec2 pressPoint) const {
    const float scale = std::max(PixelsPerUnit(), 1e-6f);
    const float across = std::fabs(drawOffset.x) * scale;
    const float up = drawOffset.y * scale;
    if (across == 0.0f && up == 0.0f) return pressPoint;
    Rect area{0.0f, 0.0f, static_cast<float>(host().screen.width),
              static_cast<float>(host().screen.height)};
    if (const auto* rect = gameObject().GetComponent<RectTransform>()) area = rect->screenRect();
    const float margin = radius * scale;  // the whole ring stays on screen
    const float away = avoidScreenPoint && avoidScreenPoint->x > pressPoint.x ? -1.0f : 1.0f;
    const auto fits = [&](Vec2 c) {
        return c.x - margin >= area.x && c.x + margin <= area.x + area.width &&
               c.y - margin >= area.y && c.y + margin <= area.y + area.height;
    };
    // The side away from what is steered first, then the other way up, then the near side.
    const Vec2 tries[] = {
        pressPoint + Vec2{away * across, up}, pressPoint + Vec2{away * across, -up},
        pressPoint + Vec2{-away * across, up}, pressPoint + Vec2{-away * across, -up}};
    for (const Vec2& c : tries)
        if (fits(c)) return c;
    // A screen too small for any of them: the first, pushed back on screen.
    const auto keep = [margin](float v, float low, float length) {
        // With an area narrower than the ring, clamp's low bound would exceed its high one, which
        // is undefined, so the ring is centred: length 150 with margin 90 gives low + 75.
        return length < 2.0f * margin ? low + length * 0.5f
                                      : std::clamp(v, low + margin, low + length - margin);
    };
    return {keep(tries[0].x, area.x, area.width), keep(tries[0].y, area.y, area.height)};
}

void OnScreenJoystick::Begin(Vec2 screenPoint) {
    inUse_ = true;
    centre_ = screenPoint;
    // Settled once per press, so the ring stays put even if avoidScreenPoint moves during the
    // drag.
    drawnCentre_ = DrawnCentre(screenPoint);
    handleOffset_ = {};
    value_ = {};
    if (background) background->gameObject().SetActive(true);
    Place();
}

void OnScreenJoystick::Follow(Vec2 screenPoint) {
    // With radius 90 at 2 pixels per unit the reach is 180: a finger 270 pixels to the right is
    // pulled back to 180 and pushes (1, 0), while one at 18 pushes 0.1, inside the default dead
    // zone.
    const float reach = std::max(radius * PixelsPerUnit(), 1e-3f);
    Vec2 offset = screenPoint - centre_;
    const float length = offset.Length();
    if (length > reach) offset = offset * (reach / length);
    const Vec2 push = offset * (1.0f / reach);
    // The push is not rescaled past the dead zone, so its length jumps from 0 to about deadZone at
    // the edge.
    if (push.Length() < deadZone) {
        value_ = {};
        handleOffset_ = {};
    } else {
        value_ = push;
        handleOffset_ = offset;
    }
    Place();
}

void OnScreenJoystick::End() {
    inUse_ = false;
    value_ = {};
    handleOffset_ = {};
    if (background) background->gameObject().SetActive(false);
}

void OnScreenJoystick::Place() {
    const float scale = std::max(PixelsPerUnit(), 1e-6f);
    if (background) {
        // The area's pivot is its bottom-left corner: local units from there.
        Vec2 local = drawnCentre_;
        if (const auto* rect = gameObject().GetComponent<RectTransform>()) {
            const RectLayout layout = rect->Layout();
            // An area scaled to nothing has no inverse, so the screen point is then used as it is.
            if (std::fabs(layout.toScreen.Determinant()) > 1e-12f)
                local = layout.toScreen.Inverse().Apply(drawnCentre_) -
                        Vec2{layout.rect.x, layout.rect.y};
        }
        background->anchoredPosition = local;
    }
    if (handle) handle->anchoredPosition = handleOffset_ * (1.0f / scale);
}

OnScreenJoystick& MakeOnScreenJoystick(Host& host, Transform& parent, Color ring, Color knob) {
    GameObject& area = CreateUiObject(host, "Joystick", &parent);
    auto& areaRect = GetOrAddRectTransform(area);
    areaRect.StretchToParent();
    areaRect.pivot = {0, 0};
    auto& joystick = area.AddComponent<OnScreenJoystick>();

    // Painted on the first call and shared by the joysticks made after it.
    static const ImagePtr ringPicture = Circle(0.12f);
    static const ImagePtr discPicture = Circle(1.0f);
    GameObject& back = CreateUiObject(host, "Joystick Ring", &area.transform());
    auto& backRect = GetOrAddRectTransform(back);
    backRect.SetFixedSize({0, 0}, {joystick.radius * 2.0f, joystick.radius * 2.0f});
    // SetFixedSize also moves the pivot to the anchor, so the centre pivot has to be set after it.
    // The {0, 0} anchor lets Place measure from the area's corner.
    backRect.pivot = {0.5f, 0.5f};
    auto& ringImage = back.AddComponent<UiImage>();
    ringImage.sprite = Sprite::FromImage(ringPicture);
    ringImage.color = ring;
    ringImage.raycastTarget = false;

    GameObject& knobObject = CreateUiObject(host, "Joystick Handle", &back.transform());
    auto& knobRect = GetOrAddRectTransform(knobObject);
    // Both sizes are taken from radius now: changing it later alters the reach but not the drawn
    // ring or knob.
    knobRect.SetFixedSize({0.5f, 0.5f}, {joystick.radius * 0.9f, joystick.radius * 0.9f});
    auto& knobImage = knobObject.AddComponent<UiImage>();
    knobImage.sprite = Sprite::FromImage(discPicture);
    knobImage.color = knob;
    knobImage.raycastTarget = false;

    joystick.background = &backRect;
    joystick.handle = &knobRect;
    back.SetActive(false);
    return joystick;
}

}  // namespace engine
