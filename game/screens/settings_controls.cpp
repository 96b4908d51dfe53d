/*
 * Assembles a toggle, a slider and a row with two arrows from plain panels and texts. Each starts
 * as an empty region between two anchors. The toggle and slider lay a clear hit area over theirs
 * and turn raycasts off on the visible parts, so the control itself gets each press; its component
 * is then pointed at the parts it redraws. Neither gets a handler here, which is left to the
 * caller, while the arrow row takes its two callbacks as arguments.
 */
#include "game/screens/settings_controls.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Brawlmere::ui {
namespace {

constexpr engine::Color kBox = engine::Color::Hex(0x1B2233);
// Shared by the toggle's mark and the slider's fill, so changing it recolours both.
constexpr engine::Color kMark = engine::Color::Hex(0xE8A33D);
constexpr engine::Color kTrack = engine::Color::Hex(0x141A2A);
constexpr engine::Color kHandle = engine::Color::Hex(0xFFF4E0);

// An empty region of the parent between two anchors.
engine::GameObject& Region(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    auto& rect = engine::GetOrAddRectTransform(o);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0, 0};
    return o;
}

// A clear graphic over a whole control, so a press anywhere on it counts.
void HitArea(engine::GameObject& o) {
    // The raycast flag keeps its default here, unlike on the visible parts: invisible, but still
    // pressable.
    o.AddComponent<engine::UiImage>().color = engine::Color::Clear();
}

}  // namespace

engine::Toggle& MakeToggle(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           const TextStyle& captionStyle) {
    // The whole row takes the pointer, the box and the caption alike.
    engine::GameObject& row = Region(host, std::move(name), parent, anchorMin, anchorMax);
    HitArea(row);
    auto& toggle = row.AddComponent<engine::Toggle>();

    auto& box = MakePanel(host, "Box", row.transform(), {0, 0.5f}, {0, 0.5f}, kBox);
    // Fixed in size, so the box stays square however wide the row is.
    engine::GetOrAddRectTransform(box.gameObject()).SetFixedSize({0, 0.5f}, {40, 40}, {4, 0});
    box.raycastTarget = false;
    auto& mark = MakePanel(host, "Mark", box.transform(), {0, 0}, {1, 1}, kMark);
    // Inset by 8 on each side: in the 40 by 40 box the mark is 24 by 24 and leaves a rim of the
    // box visible.
    engine::GetOrAddRectTransform(mark.gameObject()).StretchToParent(8, 8, 8, 8);
    mark.raycastTarget = false;
    // The mark shows whether the toggle is on; the box takes the tint for hover and press.
    toggle.graphic = &mark;
    toggle.targetGraphic = &box;
    toggle.transition = engine::SelectableTransition::ColorTint;

    // A copy, because the caller's style is const; its alignment and fitting are overridden so
    // captions line up beside their boxes.
    TextStyle style = captionStyle;
    style.alignment = engine::TextAnchor::MiddleLeft;
    style.bestFit = true;
    // Left empty and not returned: the caller reaches it as a child of the toggle's object to give
    // it words.
    engine::Text& label = MakeText(host, "Label", row.transform(), "", {0, 0}, {1, 1}, style);
    // Starts clear of the box: its offset of 4 and width of 40 make 44, and 56 leaves a gap of 12.
    engine::GetOrAddRectTransform(label.gameObject()).StretchToParent(56, 0, 4, 0);
    return toggle;
}

engine::Slider& MakeSlider(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Vec2 anchorMin, engine::Vec2 anchorMax, float minValue,
                           float maxValue, bool wholeNumbers) {
    // A press near the track counts too.
    engine::GameObject& o = Region(host, std::move(name), parent, anchorMin, anchorMax);
    HitArea(o);
    auto& slider = o.AddComponent<engine::Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.wholeNumbers = wholeNumbers;

    // The middle 30 percent of the height: in a control 40 high the visible track is 12 high,
    // while the hit area keeps all 40.
    auto& track = MakePanel(host, "Track", o.transform(), {0, 0.35f}, {1, 0.65f}, kTrack);
    track.raycastTarget = false;
    // Both horizontal anchors are at 0, so it starts with no width; the slider stretches it
    // through fillRect.
    auto& fill = MakePanel(host, "Fill", track.transform(), {0, 0}, {0, 1}, kMark);
    fill.raycastTarget = false;
    slider.fillRect = &engine::GetOrAddRectTransform(fill.gameObject());
    // A child of the control, not of the thin track, and made after it, so it is drawn over track
    // and fill.
    auto& handle = MakePanel(host, "Handle", o.transform(), {0, 0.5f}, {0, 0.5f}, kHandle);
    handle.raycastTarget = false;
    auto& handleRect = engine::GetOrAddRectTransform(handle.gameObject());
    // Its anchors meet in one point, so the size comes from here alone; the centred pivot puts the
    // handle's middle on the value.
    handleRect.sizeDelta = {30, 30};
    handleRect.pivot = {0.5f, 0.5f};
    slider.handleRect = &handleRect;
    slider.targetGraphic = &handle;
    // Comes after the range and both rectangles are set, so the value lies within the range and
    // the parts can show it. With a range of 1 to 5 the slider starts at 1, and no change is
    // reported.
    slider.SetValueWithoutNotify(minValue);
    return slider;
}

// The row keeps no value itself: the callbacks change it and the caller writes the result into the
// returned text.
ArrowRow MakeArrowRow(engine::Host& host, const std::string& name, engine::Transform& parent,
                      engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Color face,
                      std::function<void()> previous, std::function<void()> next,
                      const TextStyle& valueStyle) {
    // Plain pointers to objects that belong to the scene; root lets the caller show or hide the
    // row as a whole.
    ArrowRow row;
    engine::GameObject& o = Region(host, name + " Row", parent, anchorMin, anchorMax);
    row.root = &o;
    TextStyle arrows = valueStyle;
    arrows.bold = true;
    row.previous = &MakeButton(host, name + " Previous", o.transform(), "<", {0, 0}, {0.16f, 1},
                               face, std::move(previous), arrows);
    row.next = &MakeButton(host, name + " Next", o.transform(), ">", {0.84f, 0}, {1, 1}, face,
                           std::move(next), arrows);
    TextStyle style = valueStyle;
    style.bestFit = true;
    // Runs from 0.18 to 0.82, a gap of 0.02 to each arrow, and shrinks long values to fit between
    // them.
    row.value = &MakeText(host, "Value", o.transform(), "", {0.18f, 0}, {0.82f, 1}, style);
    return row;
}

}  // namespace Brawlmere::ui
