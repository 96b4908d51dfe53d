#include "engine/core/game_object.hpp"

#include "engine/core/component.hpp"
#include "engine/core/host.hpp"

namespace engine {

GameObject::GameObject(Host& host, std::string name)
    : host_(host), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    MarkDead();
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    host_.Activate(*this);
}

Scene& GameObject::scene() const {
    const Transform* root = &transform_;
    while (root->parent()) root = root->parent();
    auto& scenes = host_.scenes;
    if (root->gameObject().persistent_) return const_cast<Scene&>(scenes.persistentScene());
    return const_cast<Scene&>(scenes.activeScene());
}

void GameObject::SendMessage(std::string_view message) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyRequested_) c->OnMessage(message);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.transform_ = &transform_;
    components_.push_back(std::move(component));
    host_.OnComponentAttached(*this, c);
}

void GameObject::OnParentChanged() {
    // Under a parent that is being destroyed (a splash left on a breaking limb), it goes with
    // that destruction rather than outlive the memory it hangs from. Taken away from one (a
    // weapon dropped by a dying fighter), it lives on.
    const Transform* parent = transform_.parent();
    if (parent && parent->gameObject().destroyRequested_) {
        host_.JoinDestruction(*this);
        return;
    }
    if (destroyRequested_ && !destroyAsked_) host_.Spare(*this);
    host_.Activate(*this);
}

}  // namespace engine
