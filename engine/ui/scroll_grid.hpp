#pragma once
// A scroll view over a grid of equal cells: the items it is given are laid out in rows (scrolling
// vertically) or columns (scrolling horizontally) inside its rectangle, and only the items that
// lie wholly inside are shown, so nothing spills over the view's edges. Dragging over the view's
// free space, or ScrollBy (arrow buttons), moves the items; the offset stays within the content.
// The items are the view's own children; it shows and hides them itself.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace engine {

class GameObject;

class ScrollGrid : public Component, public PointerHandler {
public:
    Vec2 cellSize{160.0f, 160.0f};
    Vec2 spacing{12.0f, 12.0f};
    float padding = 12.0f;
    bool horizontal = false;

    // Makes `item` (a child of this object with a RectTransform) the next cell.
    void Add(GameObject& item);
    // Forgets every item (destroying them is the caller's business) and scrolls back.
    void Clear();
    const std::vector<Handle<GameObject>>& items() const { return items_; }

    // Moves by a number of pages (the view's length): +1 onwards, -1 back.
    void ScrollBy(float pages);
    // Scrolls so that the item is wholly shown.
    void ScrollTo(const GameObject& item);
    float offset() const { return offset_; }
    // Scrolls to an offset (kept within the content), e.g. back where it was before a rebuild.
    void SetOffset(float offset);
    // How far the content reaches past the view (0: all of it shows).
    float maxOffset() const;
    // The pages ScrollBy turns through: how many there are, and which one (from 1) is showing;
    // the last page is the one scrolled to the end.
    int pageCount() const;
    int page() const;
    // Lays the items out for the current offset (also done every late update).
    void Arrange();

    void LateUpdate() override;
    void OnDrag(const PointerEventData& e) override;

private:
    int PerLine() const;
    Vec2 ViewSize() const;
    Vec2 CellPosition(size_t index) const;  // top-left corner, from the view's top-left
    float PageStep() const;

    std::vector<Handle<GameObject>> items_;
    float offset_ = 0.0f;
};

}  // namespace engine
