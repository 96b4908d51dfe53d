#pragma once
// Object templates by name. A template is a function that builds a fresh object tree; running it
// is what Instantiate means, and the object it makes remembers the template's name, so "clone
// this object" is "run its template again".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

class ObjectTemplate {
public:
    // Fills the template's root object (already named after the template) with its components
    // and children. Nothing wakes while it runs: the tree wakes whole once it is built, so a
    // component's Awake sees every field the template set.
    using Builder = std::function<void(engine::GameObject& root)>;

    ObjectTemplate(std::string name, Builder build)
        : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }

    // A fresh copy at the template's own pose, under `parent` when one is given (local pose).
    engine::GameObject& Instantiate(engine::Host& host, engine::Transform* parent = nullptr) const;
    // A fresh copy at a world position and rotation (degrees), optionally under `parent`.
    engine::GameObject& Instantiate(engine::Host& host, engine::Vec2 position, float rotation,
                                    engine::Transform* parent = nullptr) const;

private:
    engine::GameObject& Build(engine::Host& host, engine::Transform* parent,
                              const engine::Vec2* position, float rotation) const;

    std::string name_;
    Builder build_;
};

// Records and components hold templates by reference; none means "no template".
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

class TemplateRegistry {
public:
    // The game's templates. Each subsystem that makes templates registers them here when it
    // starts up; the catalogue looks them up when it wakes.
    static TemplateRegistry& Game();

    // A second registration of the same name replaces the first; objects already made stay.
    void Register(std::string name, ObjectTemplate::Builder build);
    void Unregister(std::string_view name);

    bool Has(std::string_view name) const;
    TemplateRef Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // A fresh copy of the named template, or nullptr (logged) when none is registered.
    engine::GameObject* Instantiate(engine::Host& host, std::string_view name,
                                    engine::Transform* parent = nullptr) const;
    engine::GameObject* Instantiate(engine::Host& host, std::string_view name,
                                    engine::Vec2 position, float rotation,
                                    engine::Transform* parent = nullptr) const;

private:
    std::map<std::string, TemplateRef, std::less<>> templates_;
};

}  // namespace Brawlmere
