#pragma once
// Box2D's contact listener for the host. During the step it only records: which collider pairs
// touch (a pair may touch through several shapes, e.g. a capsule's three), and enter / exit
// events with their contact points and velocities taken at that moment. After the step it adds
// the stays and delivers everything to the components of both objects, outside Box2D.
//
// Outside the step, contacts end for two reasons. A collider or body that is disabled or
// destroyed ends them for good: the exits are delivered as soon as Box2D returns (Unity's
// callbacks on disable). A shape rebuilt or a body type switched only re-creates them: such pairs
// lapse, and only those that do not touch again in the next step report an exit.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/physics/collision2d.hpp"

namespace engine {

class Collider2D;

class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void SetStepping(bool stepping) { stepping_ = stepping; }
    // While one lives, ended contacts lapse instead of exiting.
    class LapseScope {
    public:
        explicit LapseScope(ContactTracker& tracker) : tracker_(tracker), was_(tracker.lapse_) {
            tracker.lapse_ = true;
        }
        ~LapseScope() { tracker_.lapse_ = was_; }
        LapseScope(const LapseScope&) = delete;
        LapseScope& operator=(const LapseScope&) = delete;

    private:
        ContactTracker& tracker_;
        bool was_;
    };

    // After Box2D's step: stays for pairs still touching, exits for lapsed pairs that stayed apart.
    void AfterStep();
    // Delivers the recorded events in order. Events raised by the handlers join the same run.
    void Dispatch();
    // The collider leaves the world: its lapsed pairs exit now, while both sides still exist.
    void Release(const Collider2D& collider);
    void Clear();

    bool IsTouching(uint32_t a, uint32_t b) const;
    bool IsTouchingLayers(const Collider2D& collider, uint32_t layerMask) const;
    size_t touchingPairCount() const;

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Handle<Collider2D> a, b;  // a has the smaller id
        const Collider2D* rawA = nullptr;
        uint32_t idA = 0, idB = 0;
        std::vector<b2Contact*> contacts;
        bool trigger = false;
        bool lapsed = false;
        bool entered = false;  // entered in this step: no stay yet
    };
    // Events never outlive the Dispatch that follows their Box2D call, and objects are freed
    // only at the end of a frame, so plain pointers (checked for life) are enough here.
    struct Event {
        Kind kind = Kind::Enter;
        bool trigger = false;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        // As seen from a: normals point from a to b, velocities are b's minus a's.
        Vec2 relativeVelocity;
        int count = 0;
        std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};
    };

    Event MakeEvent(Kind kind, const Pair& pair, const b2Contact* lastContact) const;
    void Remove(size_t index);
    void Deliver(const Event& event);
    static Collision2D Seen(const Event& event, bool fromA);

    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, size_t> index_;
    std::vector<Event> events_;
    bool stepping_ = false;
    bool lapse_ = false;
    bool dispatching_ = false;
};

}  // namespace engine
