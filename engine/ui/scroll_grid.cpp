/*
 * Lays live items out in a grid and shows those that fit the view at the current scroll offset.
 * Adding, scrolling and dragging end in Arrange, which drops dead handles, clamps offset_, then
 * places and toggles the items. The geometry starts from ViewSize and PerLine, and CellPosition
 * turns an index into a place that maxOffset and ScrollTo build on. Positions and offset_ are in
 * canvas units with y growing downwards, until Arrange flips the sign for the RectTransform.
 */
#include "engine/ui/scroll_grid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Vec2 ScrollGrid::ViewSize() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->size() : Vec2{};
}

// Solves n cells plus n - 1 gaps within the view less both paddings, which is why one gap is added
// back. With the default sizes and a width of 532: (532 - 24 + 12) / 172 = 3.02, so 3 cells. The
// minimum of 1 keeps CellPosition from dividing by zero in a narrow view.
int ScrollGrid::PerLine() const {
    const Vec2 view = ViewSize();
    const float across = horizontal ? view.y : view.x;
    const float cell = horizontal ? cellSize.y : cellSize.x;
    const float gap = horizontal ? spacing.y : spacing.x;
    return std::max(1, static_cast<int>(std::floor((across - 2 * padding + gap) / (cell + gap))));
}

Vec2 ScrollGrid::CellPosition(size_t index) const {
    const auto perLine = static_cast<size_t>(PerLine());
    const auto across = static_cast<float>(index % perLine);
    const auto along = static_cast<float>(index / perLine);
    if (horizontal)
        return {padding + along * (cellSize.x + spacing.x),
                padding + across * (cellSize.y + spacing.y)};
    return {padding + across * (cellSize.x + spacing.x),
            padding + along * (cellSize.y + spacing.y)};
}

float ScrollGrid::maxOffset() const {
    size_t count = 0;
    // Dead handles may still be in the list when this runs outside Arrange, so only live items
    // count. Seven items at 3 per line put the last at y = 12 + 2 * 172 = 356, so the content ends
    // at 528; a view 400 high gives an offset of at most 128.
    for (const auto& item : items_) count += item ? 1 : 0;
    if (count == 0) return 0.0f;
    const Vec2 last = CellPosition(count - 1);
    const Vec2 view = ViewSize();
    const float end = horizontal ? last.x + cellSize.x + padding : last.y + cellSize.y + padding;
    return std::max(0.0f, end - (horizontal ? view.x : view.y));
}

void ScrollGrid::Add(GameObject& item) {
    items_.emplace_back(&item);
    auto& rect = GetOrAddRectTransform(item);
    // Anchors and pivot at the parent's top left let Arrange use a cell's corner directly as the
    // anchored position.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    rect.sizeDelta = cellSize;
    Arrange();
}

void ScrollGrid::Clear() {
    items_.clear();
    offset_ = 0.0f;
}

float ScrollGrid::PageStep() const {
    const Vec2 view = ViewSize();
    const float pitch = horizontal ? cellSize.x + spacing.x : cellSize.y + spacing.y;
    // At least one cell pitch, even when the view is shorter than a cell, so a turn always moves
    // on and the page sums can divide by it. A length of 400 gives floor(388 / 172) * 172 = 344.
    const float length = horizontal ? view.x : view.y;
    // Whole cells per page, so a page turn never leaves a cell cut in half at the edge.
    return std::max(pitch, std::floor((length - padding) / pitch) * pitch);
}

void ScrollGrid::ScrollBy(float pages) {
    offset_ = std::clamp(offset_ + pages * PageStep(), 0.0f, maxOffset());
    Arrange();
}

int ScrollGrid::pageCount() const {
    constexpr float kSlack = 0.5f;  // a page turn that lands within half a unit of the end
    const float last = maxOffset();
    if (last <= kSlack) return 1;
    // The last turn may be a short one: a reach of 128 with a step of 344 still makes 2 pages.
    return 1 + static_cast<int>(std::ceil((last - kSlack) / PageStep()));
}

int ScrollGrid::page() const {
    const int count = pageCount();
    // The end is tested first because a short last turn would round down: at offset 128 with a
    // step of 344, floor(0.37 + 0.5) is 0, which would give page 1 instead of 2.
    if (offset_ >= maxOffset() - 0.5f) return count;
    return std::clamp(1 + static_cast<int>(std::floor(offset_ / PageStep() + 0.5f)), 1, count);
}

void ScrollGrid::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    Arrange();
}

void ScrollGrid::ScrollTo(const GameObject& item) {
    size_t index = 0;
    for (const auto& h : items_) {
        // Dead handles take no index, since Arrange removes them before it places the items.
        if (!h) continue;
        if (h.get() == &item) break;
        ++index;
    }
    const Vec2 at = CellPosition(index);
    const Vec2 view = ViewSize();
    const float start = horizontal ? at.x : at.y;
    const float size = horizontal ? cellSize.x : cellSize.y;
    const float length = horizontal ? view.x : view.y;
    // Moves no further than needed to bring the cell and its padding into view. In a view too
    // short for both edges, the second test wins and the cell's end is aligned.
    if (start - padding < offset_) offset_ = start - padding;
    if (start + size + padding > offset_ + length) offset_ = start + size + padding - length;
    offset_ = std::clamp(offset_, 0.0f, maxOffset());
    Arrange();
}

void ScrollGrid::Arrange() {
    // Must come first: the loop below dereferences every handle, and the gaps left by destroyed
    // items close up.
    std::erase_if(items_, [](const Handle<GameObject>& h) { return !h; });
    // The content may have shrunk or the view grown since the offset was set.
    offset_ = std::clamp(offset_, 0.0f, maxOffset());
    const Vec2 view = ViewSize();
    for (size_t i = 0; i < items_.size(); ++i) {
        GameObject& item = *items_[i];
        Vec2 at = CellPosition(i);
        if (horizontal)
            at.x -= offset_;
        else
            at.y -= offset_;
        auto& rect = GetOrAddRectTransform(item);
        rect.sizeDelta = cellSize;
        rect.anchoredPosition = {at.x, -at.y};
        // Half a unit of tolerance keeps rounding from hiding a cell that sits exactly on the
        // edge.
        const bool inside = horizontal ? at.x >= -0.5f && at.x + cellSize.x <= view.x + 0.5f
                                       : at.y >= -0.5f && at.y + cellSize.y <= view.y + 0.5f;
        if (item.activeSelf() != inside) item.SetActive(inside);
    }
}

void ScrollGrid::LateUpdate() {
    Arrange();
}

void ScrollGrid::OnDrag(const PointerEventData& e) {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // The pointer's delta is in screen pixels, so 30 pixels at a canvas scale of 2 scroll by 15
    // units. The lower bound prevents a division by zero.
    const float scale = std::max(1e-3f, rect->Layout().canvasScale);
    // Content follows the finger: dragging up (screen y grows) shows what lies below.
    offset_ += horizontal ? -e.delta.x / scale : e.delta.y / scale;
    Arrange();
}

}  // namespace engine
