// Host: waking objects and components (Awake, OnEnable, OnDisable) and activation batches.
#include "engine/core/host.hpp"

namespace engine {

void Host::OnComponentAttached(GameObject& object, Component& c) {
    if (!object.hierarchyActiveSeen_ || object.destroyRequested_)
        return;  // wakes with it, or never
    if (buildDepth_ > 0) {
        batchComponents_.push_back(&c);  // an awake object: the component wakes with the batch
        return;
    }
    ActivateComponent(c);
}

void Host::CloseActivationBatch(size_t objectsMark, size_t componentsMark) {
    // Every object this batch made or switched, in order (Settle only acts where the state
    // changed), then components added to objects that were awake already and still are. What an
    // outer batch made before this one opened keeps waiting for it.
    std::vector<Handle<Component>> components(batchComponents_.begin() + componentsMark,
                                              batchComponents_.end());
    batchComponents_.resize(componentsMark);
    std::vector<Handle<GameObject>> objects(batchObjects_.begin() + objectsMark,
                                            batchObjects_.end());
    batchObjects_.resize(objectsMark);
    // The hooks run as outside any batch: what they make wakes at once.
    const int outer = --buildDepth_;
    buildDepth_ = 0;
    for (auto& o : objects)
        if (o) Settle(*o);
    for (auto& c : components)
        if (c && c->owner_->hierarchyActiveSeen_) ActivateComponent(*c);
    buildDepth_ += outer;
}

void Host::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableCalled_ && !c.destroyRequested_ && c.owner_->hierarchyActiveSeen_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void Host::DeactivateComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    StopRoutines(c);
}

void Host::Activate(GameObject& object) {
    if (buildDepth_ > 0) {
        batchObjects_.push_back(&object);  // settled when the batch closes
        return;
    }
    Settle(object);
}

void Host::Settle(GameObject& object) {
    const bool now = object.activeInHierarchy();
    if (now != object.hierarchyActiveSeen_ && !object.destroyRequested_) {
        object.hierarchyActiveSeen_ = now;
        // Index loops: hooks may add components or children.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (c.destroyRequested_) continue;
            if (now) {
                if (!object.hierarchyActiveSeen_) break;  // a hook deactivated it again
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
            }
        }
    }
    const auto children = object.transform().children();
    for (Transform* child : children) Settle(child->gameObject());
}

}  // namespace engine
