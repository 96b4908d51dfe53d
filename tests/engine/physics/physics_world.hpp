#pragma once
// A host with the physics service, stepped one fixed step per frame, and small builders for the
// bodies the physics tests need.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace test {

constexpr float kStep = 0.02f;

struct PhysicsWorld {
    engine::Host host;
    engine::Physics2D& physics;

    PhysicsWorld() : physics(host.AddService(std::make_unique<engine::Physics2D>())) {
        host.time.fixedDeltaTime = kStep;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host.Frame(kStep);
    }

    engine::GameObject& Object(const std::string& name, engine::Vec2 position,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& o = host.CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }

    // A static box without a rigidbody (its collider stands on a body of its own).
    engine::BoxCollider2D& Wall(const std::string& name, engine::Vec2 center, engine::Vec2 size) {
        auto& box = Object(name, center).AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    engine::Rigidbody2D& Ball(const std::string& name, engine::Vec2 center, float radius = 0.5f,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        engine::GameObject& o = Object(name, center);
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(type);
        o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        return rb;
    }

    engine::Rigidbody2D& Crate(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                               engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        engine::GameObject& o = Object(name, center);
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(type);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return rb;
    }
};

// Records the contact and trigger hooks its object receives, with what it was told; also into
// a journal that outlives the object, when given one.
class ContactLog : public engine::Component {
public:
    explicit ContactLog(std::vector<std::string>* journal = nullptr) : journal_(journal) {}

    struct Entry {
        std::string hook;
        std::string other;  // the other object's name
        engine::Collision2D collision;
        bool inFixedStep = false;
        engine::Vec2 ownPosition;  // the receiver's transform at the time
    };

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Add("CollisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Add("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Add("TriggerExit", other); }

    int Count(const std::string& hook) const {
        int n = 0;
        for (const Entry& e : entries) n += e.hook == hook;
        return n;
    }
    const Entry* First(const std::string& hook) const {
        for (const Entry& e : entries)
            if (e.hook == hook) return &e;
        return nullptr;
    }
    // Hooks in order, without the stays (their number depends on timing).
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (e.hook.find("Stay") == std::string::npos) out.push_back(e.hook + ":" + e.other);
        return out;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* hook, const engine::Collision2D& c) {
        Keep({hook, c.gameObject ? c.gameObject->name() : "?", c, host().time.inFixedStep,
              transform().position()});
    }
    void Add(const char* hook, engine::Collider2D& other) {
        Keep(
            {hook, other.gameObject().name(), {}, host().time.inFixedStep, transform().position()});
    }
    void Keep(Entry entry) {
        if (journal_ && entry.hook.find("Stay") == std::string::npos)
            journal_->push_back(entry.hook + ":" + entry.other);
        entries.push_back(std::move(entry));
    }
    std::vector<std::string>* journal_;
};

}  // namespace test
