#pragma once
// One graphic of a canvas as it will be drawn this frame: its layout and what the canvas groups
// above it say. Canvases are flattened into lists of these in drawing order; ray casts walk the
// same lists backwards, so what is drawn on top is what the pointer hits.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/rect_layout.hpp"

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectTransform;
struct GroupState;

struct UiElement {
    Graphic* graphic = nullptr;
    RectLayout layout;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// The shape of canvases' trees - which objects, and which of their components lay out, group,
// draw or start a nested canvas - found once and kept while no object's component list or child
// list changes; what those components say (sizes, anchors, alpha, flags, activity) is read afresh
// on every query, so answers are always current. Finding components is what made laying out
// cost: laying out again from the kept shape is a small fraction of it.
class UiLayoutCache {
public:
    // Appends the graphics of one canvas (not those of nested canvases that draw on their own).
    void Collect(const Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out);
    // Forgets a canvas's kept shape (it is disabled or gone), or every one.
    void Forget(const Canvas* canvas) { trees_.erase(canvas); }
    void Clear() { trees_.clear(); }
    uint64_t rebuildCount() const { return rebuilds_; }

private:
    struct Node {
        const GameObject* object;
        const RectTransform* rect;
        const Canvas* canvas;  // a canvas on this object (ignored on the root)
        uint32_t firstComponent, componentCount;
        uint32_t firstGroup, groupCount;
        uint32_t firstGraphic, graphicCount;
        uint32_t firstChild, childCount;
    };
    struct Tree {
        const GameObject* root = nullptr;
        std::vector<Node> nodes;
        std::vector<const Component*> components;
        std::vector<const CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
        std::vector<uint32_t> children;  // node indices
    };
    static void Build(Tree& tree, const GameObject& root);
    static uint32_t AddNode(Tree& tree, const GameObject& object);
    static bool StillHolds(const Tree& tree);
    static void Emit(const Tree& tree, uint32_t index, const RectLayout& layout, GroupState groups,
                     std::vector<UiElement>& out);

    std::unordered_map<const Canvas*, Tree> trees_;
    uint64_t rebuilds_ = 0;
};

// The same without keeping anything.
void CollectCanvasElements(const Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out);

}  // namespace engine
