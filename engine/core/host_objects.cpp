// Host: making and finding objects.
#include "engine/core/host.hpp"

namespace engine {

GameObject& Host::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.sceneHandle_ = scenes.active_.handle;
    objects_.push_back(std::move(object));
    // In a batch the object only queues here; CloseActivationBatch settles it later, once its
    // parent and components are in place.
    if (buildDepth_ > 0) batchObjects_.push_back(&ref);
    if (parent) ref.transform().SetParent(parent, false);
    // With no batch open the flag is set directly, without Settle, since the new object has no
    // components to wake. Components attached afterwards find it set and wake at once in
    // OnComponentAttached.
    if (buildDepth_ == 0 && !ref.destroyRequested_)
        ref.hierarchyActiveSeen_ = ref.activeInHierarchy();
    return ref;
}

void Host::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because ProcessSceneLoads tests only roots.
    object.transform().root()->gameObject().persistent_ = true;
}

// Linear scan in creation order; the first live, active match wins, otherwise null.
GameObject* Host::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->IsAlive() && !o->destroyRequested_ && o->name() == name && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Host::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->IsAlive() && !o->destroyRequested_ && o->CompareTag(tag) && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

}  // namespace engine
