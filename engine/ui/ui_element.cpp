/*
 * Gathers the graphics under a canvas in drawing order, each with its layout and the combined
 * state of its canvas groups. Collect keeps one flattened tree per canvas, rebuilt only when
 * StillHolds finds that objects or components were added, removed or reordered. Only the structure
 * is cached: Emit reads active and enabled flags and computes layouts on every call, so changes to
 * those need no rebuild. Nodes are stored parent first, with the root at index 0, and both
 * StillHolds and Emit depend on that.
 */
#include "engine/ui/ui_element.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

uint32_t UiLayoutCache::AddNode(Tree& tree, const GameObject& object) {
    const auto index = static_cast<uint32_t>(tree.nodes.size());
    Node node{&object, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0};
    node.firstComponent = static_cast<uint32_t>(tree.components.size());
    node.firstGroup = static_cast<uint32_t>(tree.groups.size());
    node.firstGraphic = static_cast<uint32_t>(tree.graphics.size());
    for (const auto& c : object.components()) {
        // Every component is recorded, not just the UI ones, so that StillHolds can compare the
        // list one for one.
        tree.components.push_back(c.get());
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) tree.graphics.push_back(graphic);
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) tree.groups.push_back(group);
        if (!node.rect) node.rect = dynamic_cast<const RectTransform*>(c.get());
        if (!node.canvas) node.canvas = dynamic_cast<const Canvas*>(c.get());
    }
    // Counted before the children are visited, which keeps each node's entries in one unbroken
    // run.
    node.componentCount = static_cast<uint32_t>(tree.components.size()) - node.firstComponent;
    node.groupCount = static_cast<uint32_t>(tree.groups.size()) - node.firstGroup;
    node.graphicCount = static_cast<uint32_t>(tree.graphics.size()) - node.firstGraphic;
    tree.nodes.push_back(node);
    // Children get their slots first, so a node's children are one run of indices.
    const auto& children = object.transform().children();
    const auto firstChild = static_cast<uint32_t>(tree.children.size());
    tree.children.resize(tree.children.size() + children.size());
    // The recursion grows tree.children and tree.nodes and may reallocate them. The assignment
    // evaluates its right side first, and the node is reached by index afterwards, so no reference
    // is held across the call.
    for (size_t k = 0; k < children.size(); ++k)
        tree.children[firstChild + k] = AddNode(tree, children[k]->gameObject());
    tree.nodes[index].firstChild = firstChild;
    tree.nodes[index].childCount = static_cast<uint32_t>(children.size());
    return index;
}

void UiLayoutCache::Build(Tree& tree, const GameObject& root) {
    tree = Tree{};
    tree.root = &root;
    AddNode(tree, root);
}

bool UiLayoutCache::StillHolds(const Tree& tree) {
    // Top down: a node's object is looked at only once its parent still lists it as a child,
    // which an object freed at the end of an earlier frame no longer is.
    for (const Node& n : tree.nodes) {
        const auto& components = n.object->components();
        // The counts are compared first, so the loop below stays within both lists.
        if (components.size() != n.componentCount) return false;
        for (uint32_t k = 0; k < n.componentCount; ++k)
            if (components[k].get() != tree.components[n.firstComponent + k]) return false;
        const auto& children = n.object->transform().children();
        if (children.size() != n.childCount) return false;
        for (uint32_t k = 0; k < n.childCount; ++k)
            if (&children[k]->gameObject() != tree.nodes[tree.children[n.firstChild + k]].object)
                return false;
    }
    return true;
}

void UiLayoutCache::Emit(const Tree& tree, uint32_t index, const RectLayout& layout,
                         GroupState groups, std::vector<UiElement>& out) {
    const Node& n = tree.nodes[index];
    // The groups argument is a copy, so what is applied here reaches this object's graphics and
    // its descendants but not its siblings.
    for (uint32_t k = 0; k < n.groupCount; ++k) groups.Apply(*tree.groups[n.firstGroup + k]);
    for (uint32_t k = 0; k < n.graphicCount; ++k) {
        Graphic* graphic = tree.graphics[n.firstGraphic + k];
        // Skips this graphic alone; the object's children are still visited.
        if (!graphic->enabled() || !graphic->IsAlive()) continue;
        out.push_back({graphic, layout, groups.alpha, groups.blocksRaycasts, groups.interactable});
    }
    for (uint32_t k = 0; k < n.childCount; ++k) {
        const uint32_t child = tree.children[n.firstChild + k];
        const Node& c = tree.nodes[child];
        if (!c.object->activeSelf() || !c.object->IsAlive()) continue;
        // A disabled canvas hides what it holds; an overriding one is drawn in its own turn.
        if (c.canvas && (!c.canvas->enabled() || c.canvas->overrideSorting)) continue;
        // A child without a RectTransform passes its parent's layout on unchanged. Parents are
        // emitted before children and siblings in order, which puts later ones on top when drawn
        // in sequence.
        Emit(tree, child, c.rect ? c.rect->LayoutIn(layout) : layout, groups, out);
    }
}

void UiLayoutCache::Collect(const Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out) {
    if (!canvas.isActiveAndEnabled()) return;
    const GameObject& object = canvas.gameObject();
    Tree& tree = trees_[&canvas];
    // The root is compared first, so StillHolds only walks a tree built for this object.
    if (tree.root != &object || !StillHolds(tree)) {
        Build(tree, object);
        ++rebuilds_;
    }
    // Appends to out without clearing it, so several canvases can be collected into one list.
    // Groups on objects above the canvas enter through the starting state.
    Emit(tree, 0, LayoutOf(object, screenSize), GroupState::Above(object), out);
}

void CollectCanvasElements(const Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& out) {
    // The temporary cache holds no tree from before, so each call builds one; a kept UiLayoutCache
    // avoids that.
    UiLayoutCache().Collect(canvas, screenSize, out);
}

}  // namespace engine
