/*
 * Turns Box2D's callbacks, which come once per pair of fixtures, into enter, stay and exit events
 * per pair of colliders. BeginContact and EndContact keep each pair's live contacts and queue an
 * event at the first and the last of them; AfterStep adds stays and closes lapsed pairs; Dispatch
 * then sends the queue through Deliver to both sides. Pairs sit in a dense vector that is searched
 * through a map from key to slot, and Remove keeps the two in step. AfterStep belongs between the
 * end of the step and Dispatch, so that its events go out in the same run.
 */
#include "engine/physics/contact_tracker.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision_filter.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {

Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(UserData(fixture));
}

// One awake body is enough, so a moving body goes on reporting stays against a sleeping one.
bool Awake(const b2Contact* contact) {
    return contact->GetFixtureA()->GetBody()->IsAwake() ||
           contact->GetFixtureB()->GetBody()->IsAwake();
}

// Every component of the collider's object, then of its rigidbody's object when that is another
// one (a compound child's parent), as Unity sends them. Objects being destroyed hear only that
// their contacts ended.
template <typename Fn>
void Notify(Collider2D& collider, bool exit, Fn&& fn) {
    // Walks by index and reads the size anew each time, since a handler may add components while
    // the loop runs. The destroy request is also tested before each component, so a handler that
    // asks for destruction silences the ones after it, except for exits.
    auto sendTo = [&](GameObject& object) {
        for (size_t i = 0; i < object.components().size(); ++i) {
            if (!exit && object.destroyRequested()) return;
            Component* c = object.components()[i].get();
            if (c->IsAlive()) fn(*c);
        }
    };
    GameObject& own = collider.gameObject();
    if (own.IsAlive()) sendTo(own);
    // Read after the collider's own object was served, so a change of body made by those handlers
    // counts here.
    Rigidbody2D* rb = collider.attachedRigidbody();
    if (rb && rb->IsAlive() && &rb->gameObject() != &own && rb->gameObject().IsAlive())
        sendTo(rb->gameObject());
}

// Whether any component that hears about the collider's contacts has a stay handler of its own.
bool HearsStays(Collider2D& collider) {
    // Goes through Notify so that the components asked are the same ones a stay would reach.
    bool hears = false;
    Notify(collider, false, [&](Component& c) { hears = hears || c.hearsCollisionStay(); });
    return hears;
}

}  // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Box2D may report the two fixtures in either order; sorting by id gives the pair one fixed a
    // and b, which event normals and velocities are measured against.
    Collider2D* first = ca->id_ < cb->id_ ? ca : cb;
    Collider2D* second = first == ca ? cb : ca;
    const uint64_t key = CollisionFilter::PairKey(first->id_, second->id_);
    auto it = index_.find(key);
    if (it == index_.end()) {
        Pair pair;
        pair.a = first;
        pair.b = second;
        // Kept only to be compared with a fixture's collider, never dereferenced, so it works even
        // when the handle no longer resolves.
        pair.rawA = first;
        pair.idA = first->id_;
        pair.idB = second->id_;
        pair.trigger = trigger;
        it = index_.emplace(key, pairs_.size()).first;
        pairs_.push_back(std::move(pair));
    }
    Pair& pair = pairs_[it->second];
    // A capsule whose three shapes land one after another grows this list to 1, 2 and 3, and only
    // the first gets past the size test.
    pair.contacts.push_back(contact);
    if (pair.contacts.size() > 1) return;  // already touching through another shape
    if (pair.lapsed) {
        pair.lapsed = false;
        if (pair.trigger == trigger) return;  // touching again after a rebuild: nothing happened
        // It became a trigger (or stopped being one) meanwhile: the old kind of contact ended.
        events_.push_back(MakeEvent(Kind::Exit, pair, contact));
        // Changed only after the exit was made, because MakeEvent copies the flag: a solid pair
        // turned trigger sends a collision exit, then a trigger enter.
        pair.trigger = trigger;
    }
    pair.entered = true;
    events_.push_back(MakeEvent(Kind::Enter, pair, contact));
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto it = index_.find(CollisionFilter::PairKey(ca->id_, cb->id_));
    if (it == index_.end()) return;
    const size_t index = it->second;
    Pair& pair = pairs_[index];
    pair.contacts.erase(std::remove(pair.contacts.begin(), pair.contacts.end(), contact),
                        pair.contacts.end());
    if (!pair.contacts.empty()) return;
    // The pair stays listed without contacts, for BeginContact to revive or AfterStep to close.
    // During the step itself an end is real, even inside a LapseScope.
    if (lapse_ && !stepping_) {
        pair.lapsed = true;
        pair.entered = false;
        return;
    }
    // The pair's list is empty by now, so the ending contact is passed along to supply the bodies
    // and their velocities. Remove comes last, as it invalidates the pair reference.
    events_.push_back(MakeEvent(Kind::Exit, pair, contact));
    Remove(index);
}

void ContactTracker::AfterStep() {
    for (size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_[i];
        if (pair.lapsed) {
            events_.push_back(MakeEvent(Kind::Exit, pair, nullptr));
            // Remove may move the last pair into this slot, so i stays put and the newcomer is
            // examined next.
            Remove(i);
            continue;
        }
        if (pair.entered) {
            pair.entered = false;
        } else if (std::any_of(pair.contacts.begin(), pair.contacts.end(), Awake) &&
                   (pair.trigger || (pair.a && HearsStays(*pair.a)) ||
                    (pair.b && HearsStays(*pair.b)))) {
            // Resting bodies that went to sleep stop reporting stays, as in Unity; and contact
            // points are worked out only when someone listens.
            events_.push_back(MakeEvent(Kind::Stay, pair, nullptr));
        }
        ++i;
    }
}

void ContactTracker::Release(const Collider2D& collider) {
    for (size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_[i];
        // Compares ids rather than handles. Pairs that still hold contacts are left for EndContact
        // to finish.
        if (pair.lapsed && (pair.idA == collider.id_ || pair.idB == collider.id_)) {
            events_.push_back(MakeEvent(Kind::Exit, pair, nullptr));
            Remove(i);
            continue;
        }
        ++i;
    }
}

void ContactTracker::Clear() {
    pairs_.clear();
    index_.clear();
    events_.clear();
}

void ContactTracker::Remove(size_t index) {
    // The key has to be erased before the slot is overwritten. With three pairs, removing slot 0
    // moves pair 2 there, points its map entry at 0 and drops the tail; the last slot needs no
    // move.
    index_.erase(CollisionFilter::PairKey(pairs_[index].idA, pairs_[index].idB));
    if (index + 1 != pairs_.size()) {
        pairs_[index] = std::move(pairs_.back());
        index_[CollisionFilter::PairKey(pairs_[index].idA, pairs_[index].idB)] = index;
    }
    pairs_.pop_back();
}

bool ContactTracker::IsTouching(uint32_t a, uint32_t b) const {
    auto it = index_.find(CollisionFilter::PairKey(a, b));
    // A lapsed pair is still in the map but has no contacts, so it counts as not touching.
    return it != index_.end() && !pairs_[it->second].contacts.empty();
}

bool ContactTracker::IsTouchingLayers(const Collider2D& collider, uint32_t layerMask) const {
    for (const Pair& pair : pairs_) {
        if (pair.contacts.empty()) continue;
        const Collider2D* other = nullptr;
        if (pair.idA == collider.id_)
            other = pair.b.get();
        else if (pair.idB == collider.id_)
            other = pair.a.get();
        // The mask has one bit per layer: mask 4 shifted right by layer 2 leaves 1, a match, while
        // layer 1 leaves 2, whose lowest bit is clear.
        if (other && ((layerMask >> other->layer_) & 1u)) return true;
    }
    return false;
}

size_t ContactTracker::touchingPairCount() const {
    return static_cast<size_t>(std::count_if(pairs_.begin(), pairs_.end(),
                                             [](const Pair& p) { return !p.contacts.empty(); }));
}

ContactTracker::Event ContactTracker::MakeEvent(Kind kind, const Pair& pair,
                                                const b2Contact* lastContact) const {
    Event e;
    e.kind = kind;
    e.trigger = pair.trigger;
    e.a = pair.a.get();
    e.b = pair.b.get();
    // Which of a contact's fixtures belongs to the pair's first collider.
    auto bodies = [&](const b2Contact* c, const b2Body*& bodyA, const b2Body*& bodyB) {
        const bool aFirst = ColliderOf(c->GetFixtureA()) == pair.rawA;
        bodyA = (aFirst ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        bodyB = (aFirst ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        return aFirst;
    };
    const b2Body* bodyA = nullptr;
    const b2Body* bodyB = nullptr;
    // Bodies come from a live contact first, then from the one just ending, and last from the
    // colliders themselves, as for a lapsed pair. A body that is missing counts as standing still.
    if (!pair.contacts.empty()) {
        bodies(pair.contacts.front(), bodyA, bodyB);
    } else if (lastContact) {
        bodies(lastContact, bodyA, bodyB);
    } else {
        const Collider2D* a = pair.a.get();
        const Collider2D* b = pair.b.get();
        bodyA = a ? a->body_ : nullptr;
        bodyB = b ? b->body_ : nullptr;
    }
    const b2Vec2 va = bodyA ? bodyA->GetLinearVelocity() : b2Vec2_zero;
    const b2Vec2 vb = bodyB ? bodyB->GetLinearVelocity() : b2Vec2_zero;
    e.relativeVelocity = FromB2(vb - va);
    // Exits and triggers carry no contact points, so count stays 0.
    if (kind == Kind::Exit || pair.trigger) return e;

    for (const b2Contact* c : pair.contacts) {
        if (!c->IsTouching()) continue;
        const b2Body* ba = nullptr;
        const b2Body* bb = nullptr;
        const bool aFirst = bodies(c, ba, bb);
        b2WorldManifold world;
        c->GetWorldManifold(&world);
        // Box2D's normal runs from fixture A to fixture B; it is flipped when fixture A belongs to
        // the pair's second collider, so that it runs from a to b.
        const Vec2 normal = aFirst ? FromB2(world.normal) : -FromB2(world.normal);
        const int count = c->GetManifold()->pointCount;
        // The limit covers the whole pair: a manifold has at most two points, so four full
        // contacts fill the eight places and later points are dropped.
        for (int i = 0; i < count && e.count < Collision2D::kMaxContacts; ++i) {
            ContactPoint2D& p = e.points[static_cast<size_t>(e.count++)];
            p.point = FromB2(world.points[i]);
            p.normal = normal;
            p.separation = world.separations[i];
            // Taken at the point itself, so the spin of both bodies is included, unlike in the
            // event's own relativeVelocity.
            p.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(world.points[i]) -
                                        ba->GetLinearVelocityFromWorldPoint(world.points[i]));
        }
    }
    return e;
}

Collision2D ContactTracker::Seen(const Event& e, bool fromA) {
    Collider2D* self = fromA ? e.a : e.b;
    Collider2D* other = fromA ? e.b : e.a;
    // Events are stored as seen from a. If a moves at (1, 0) and b at (3, 0), a receives (2, 0)
    // and b receives (-2, 0). Normals take the opposite sign, since the stored a-to-b direction
    // already points towards b as the receiver.
    const float sign = fromA ? 1.0f : -1.0f;
    Collision2D c;
    c.collider = other;
    c.otherCollider = self;
    c.rigidbody = other->attachedRigidbody();
    c.otherRigidbody = self->attachedRigidbody();
    c.gameObject = &other->gameObject();
    c.relativeVelocity = e.relativeVelocity * sign;
    c.contactCount = e.count;
    for (int i = 0; i < e.count; ++i) {
        const ContactPoint2D& from = e.points[static_cast<size_t>(i)];
        ContactPoint2D& to = c.points[static_cast<size_t>(i)];
        to = from;
        to.normal = from.normal * -sign;  // from the other collider towards the receiver
        to.relativeVelocity = from.relativeVelocity * sign;
    }
    return c;
}

void ContactTracker::Deliver(const Event& e) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? e.a : e.b;
        Collider2D* other = side == 0 ? e.b : e.a;
        // Tested again for the second side, because the first side's handlers may have destroyed
        // either collider.
        if (!self || !other || !self->IsAlive() || !other->IsAlive()) return;
        // Enter and stay need both still in the world; exits go out even to a collider that is
        // being disabled, so both sides learn the contact is over.
        if (e.kind != Kind::Exit && (!self->physics_ || !other->physics_)) return;
        if (e.trigger) {
            Notify(*self, e.kind == Kind::Exit, [&](Component& c) {
                switch (e.kind) {
                    case Kind::Enter:
                        c.OnTriggerEnter2D(*other);
                        break;
                    case Kind::Stay:
                        c.OnTriggerStay2D(*other);
                        break;
                    case Kind::Exit:
                        c.OnTriggerExit2D(*other);
                        break;
                }
            });
        } else {
            const Collision2D collision = Seen(e, side == 0);
            Notify(*self, e.kind == Kind::Exit, [&](Component& c) {
                switch (e.kind) {
                    case Kind::Enter:
                        c.OnCollisionEnter2D(collision);
                        break;
                    case Kind::Stay:
                        c.OnCollisionStay2D(collision);
                        break;
                    case Kind::Exit:
                        c.OnCollisionExit2D(collision);
                        break;
                }
            });
        }
    }
}

void ContactTracker::Dispatch() {
    // A call from inside a handler returns at once and leaves its events to the outer loop, which
    // keeps them in order.
    if (dispatching_ || stepping_) return;
    dispatching_ = true;
    // Index loop over a growing list: handlers that disable colliders add exits to this run.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Taken out of the vector first, since a handler that adds events can make it reallocate
        // and leave a reference dangling.
        const Event e = std::move(events_[i]);
        Deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

}  // namespace engine
