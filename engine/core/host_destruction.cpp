// Host: destroying objects and components. A destruction asked for during a frame takes the
// object out of the frame at once (no more hooks, out of the services' worlds) and frees it at
// the end of the frame, after OnDisable and OnDestroy.
#include <algorithm>

#include "engine/core/host.hpp"

namespace engine {

void Host::Destroy(GameObject& object, float delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({&object, time.time + delaySeconds});
        std::push_heap(delayedDestroy_.begin(), delayedDestroy_.end());
        return;
    }
    if (object.destroyAsked_) return;
    const bool known = object.destroyRequested_;  // a parent's destruction already has it
    object.destroyAsked_ = true;
    MarkDestroying(object);
    pendingDestroy_.push_back(&object);
    if (!known) ForEachService([&](Service* s) { s->ObjectDestroying(*this, object); });
}

void Host::JoinDestruction(GameObject& object) {
    if (!object.IsAlive()) return;
    const bool known = object.destroyRequested_;
    object.destroyAsked_ = true;
    MarkDestroying(object);
    pendingDestroy_.push_back(&object);  // freed with the rest, wherever it hangs now
    if (!known) ForEachService([&](Service* s) { s->ObjectDestroying(*this, object); });
}

void Host::MarkDestroying(GameObject& object) {
    object.destroyRequested_ = true;
    for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void Host::Spare(GameObject& object) {
    Unmark(object);
    ForEachService([&](Service* s) { s->ObjectSpared(*this, object); });
}

void Host::Unmark(GameObject& object) {
    if (object.destroyAsked_) return;  // destroyed on its own account: it still goes
    object.destroyRequested_ = false;
    for (Transform* child : object.transform().children()) Unmark(child->gameObject());
}

void Host::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingComponentDestroy_.push_back(&component);
}

void Host::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    DeactivateComponent(c);
    if (c.awoken_) c.OnDestroy();
    StopRoutines(c);
    c.MarkDead();
    GameObject& owner = *c.owner_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Host::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    // Pre-order over the subtree: disable everything, then OnDestroy, then mark dead. Children
    // the hooks leave under it join through JoinDestruction and go in the next round.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        const auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : subtree) {
        o->destroyRequested_ = o->destroyAsked_ = true;
        if (o->hierarchyActiveSeen_) {
            o->hierarchyActiveSeen_ = false;
            for (size_t i = 0; i < o->components_.size(); ++i)
                DeactivateComponent(*o->components_[i]);
        }
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            StopRoutines(c);
            if (c.awoken_ && c.IsAlive()) c.OnDestroy();
        }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    object.transform().SetParent(nullptr, true);
    needsGarbageCollection_ = true;
}

void Host::FlushDestroyed() {
    while (!delayedDestroy_.empty() && delayedDestroy_.front().atGameTime <= time.time) {
        std::pop_heap(delayedDestroy_.begin(), delayedDestroy_.end());
        Handle<GameObject> due = delayedDestroy_.back().object;
        delayedDestroy_.pop_back();
        if (due) Destroy(*due);
    }
    // OnDestroy handlers may destroy more; go until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& c : components)
            if (c) DestroyComponentNow(*c);
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : objects)
            if (o) DestroyNow(*o);
    }
    CollectGarbage();
}

void Host::CollectGarbage() {
    if (!needsGarbageCollection_) return;
    needsGarbageCollection_ = false;
    // Dead objects are already detached from live ones; free children before parents' vectors
    // go away by releasing everything dead in one pass.
    std::vector<std::unique_ptr<GameObject>> dead;
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return o->IsAlive(); });
    std::move(keep, objects_.end(), std::back_inserter(dead));
    objects_.erase(keep, objects_.end());
    // Break parent links inside the dead set so destructors never touch freed transforms.
    for (auto& o : dead) o->transform().ForgetFamily();
    dead.clear();
}

}  // namespace engine
