/*
 * Keeps named recipes for game objects and builds instances from them. Register wraps a builder
 * function in a shared, constant ObjectTemplate stored under its name; the registry's Instantiate
 * looks the name up and passes the work to the template, whose two overloads both end in Build. An
 * unknown name is logged and gives a null pointer, so callers must check the result, whereas a
 * template held directly returns a reference.
 */
#include "game/templates/template_registry.hpp"

#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"

namespace Brawlmere {

engine::GameObject& ObjectTemplate::Build(engine::Host& host, engine::Transform* parent,
                                          const engine::Vec2* position, float rotation) const {
    // The tree is built under an inactive holder that sits where the parent is, so nothing wakes
    // half-built; moving the finished root out from under it wakes the whole tree at once.
    engine::GameObject& holder = host.CreateObject("Instantiating " + name_, parent);
    // Must come before the root is created, or the root could wake before its builder has run.
    holder.SetActive(false);
    engine::GameObject& root = host.CreateObject(name_, &holder.transform());
    root.SetTemplateName(name_);
    // A template without a builder yields a bare object with the template's name.
    if (build_) build_(root);
    // Set while the tree still sleeps, so components find the root in its final place when they
    // wake. Without a position the root keeps the pose its builder gave it.
    if (position) root.transform().SetPositionAndRotation(*position, rotation);
    root.transform().SetParent(parent, false);
    holder.transform().SetParent(nullptr, false);
    host.Destroy(holder);
    return root;
}

engine::GameObject& ObjectTemplate::Instantiate(engine::Host& host,
                                                engine::Transform* parent) const {
    return Build(host, parent, nullptr, 0.0f);
}

engine::GameObject& ObjectTemplate::Instantiate(engine::Host& host, engine::Vec2 position,
                                                float rotation, engine::Transform* parent) const {
    return Build(host, parent, &position, rotation);
}

TemplateRegistry& TemplateRegistry::Game() {
    static TemplateRegistry registry;
    return registry;
}

void TemplateRegistry::Register(std::string name, ObjectTemplate::Builder build) {
    // The name is copied here because the next line moves it into the map as the key; a name
    // already present gets the new template.
    auto made = std::make_shared<const ObjectTemplate>(name, std::move(build));
    templates_.insert_or_assign(std::move(name), std::move(made));
}

void TemplateRegistry::Unregister(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) templates_.erase(it);
}

bool TemplateRegistry::Has(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

TemplateRef TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(templates_.size());
    for (const auto& [name, made] : templates_) names.push_back(name);
    return names;
}

engine::GameObject* TemplateRegistry::Instantiate(engine::Host& host, std::string_view name,
                                                  engine::Transform* parent) const {
    const TemplateRef made = Find(name);
    if (!made) {
        engine::log::Error("No object template named \"", name, "\"");
        return nullptr;
    }
    return &made->Instantiate(host, parent);
}

engine::GameObject* TemplateRegistry::Instantiate(engine::Host& host, std::string_view name,
                                                  engine::Vec2 position, float rotation,
                                                  engine::Transform* parent) const {
    const TemplateRef made = Find(name);
    if (!made) {
        engine::log::Error("No object template named \"", name, "\"");
        return nullptr;
    }
    return &made->Instantiate(host, position, rotation, parent);
}

}  // namespace Brawlmere
