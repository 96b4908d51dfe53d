/*
 * Owns the Box2D world and keeps the engine's bodies, colliders and joints in step with it.
 * Changes to colliders and joints queue up until Flush or the next fixed step applies them.
 * FixedStep pushes component state into Box2D, steps the world, writes poses back parents first
 * and then delivers the contact events, and Render blends poses between steps. Bodies join before
 * colliders and colliders before joints; destruction goes the other way.
 */
#include "engine/physics/physics2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision_filter.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

// Box2D tells us when destroying a body took joints and fixtures with it; we only take note.
class Physics2D::JointWatcher : public b2DestructionListener {
public:
    // Box2D calls this while it frees a joint along with its body, so the component must drop its
    // pointer and not destroy the joint again.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(UserData(joint))) j->OnJointLost();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (auto* c = reinterpret_cast<Collider2D*>(UserData(fixture))) c->OnFixtureLost(fixture);
    }
};

Physics2D::Physics2D()
    : filter_(std::make_unique<CollisionFilter>(layers_)),
      contacts_(std::make_unique<ContactTracker>()),
      watcher_(std::make_unique<JointWatcher>()),
      world_(std::make_unique<b2World>(ToB2(gravity))) {
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(watcher_.get());
    b2BodyDef anchor;
    anchor.type = b2_staticBody;
    // Carries no user data, so JointReferenceAngle reads its angle from Box2D, where it stays 0,
    // instead of from a Rigidbody2D.
    anchorBody_ = world_->CreateBody(&anchor);
}

Physics2D::~Physics2D() {
    // A host tears its objects down before its services; components still here only let go.
    for (Rigidbody2D* rb : bodies_) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : colliders_) {
        c->physics_ = nullptr;
        c->rb_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->built_ = false;
        c->dirty_ = false;
    }
    for (Joint2D* j : joints_) {
        j->physics_ = nullptr;
        j->joint_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
    // Tracked pairs hold b2Contact pointers, which died with the world.
    contacts_->Clear();
}

// ---- layers and pairs -----------------------------------------------------------------------

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layers_.SetCollides(layerA, layerB, !ignore);
    // Existing contacts are filtered again at the next step; touching pairs then exit.
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!PhysicsLayers::IsValid(layerA) || !PhysicsLayers::IsValid(layerB)) return false;
    return !layers_.Collides(layerA, layerB);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    // IdOf names both colliders here if needed, so a pair can be set before either has joined the
    // world. Asking for the state already held ends here without a refilter.
    if (!filter_->SetIgnored(IdOf(a), IdOf(b), ignore)) return;
    // Refiltering one side re-checks its contacts and lets the broad phase pair it again.
    a.Refilter();
}

uint32_t Physics2D::CreateIgnoreGroup() {
    return nextIgnoreGroup_++;
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return a.id_ != 0 && b.id_ != 0 && filter_->IsIgnored(a.id_, b.id_);
}

size_t Physics2D::ignoredPairCount() const {
    return filter_->ignoredPairCount();
}
size_t Physics2D::touchingPairCount() const {
    return contacts_->touchingPairCount();
}

uint32_t Physics2D::IdOf(Collider2D& collider) {
    if (collider.id_ == 0) collider.id_ = nextColliderId_++;
    return collider.id_;
}

// ---- membership -----------------------------------------------------------------------------

void Physics2D::Adopt(Host& host) {
    // FrameStart and FixedStep both call this, and whichever runs first does the work. Bodies go
    // first because colliders look for theirs as they join, and joints need their bodies.
    if (adopted_) return;
    adopted_ = true;
    // Components enabled before the service existed join now.
    for (Rigidbody2D* rb : host.FindObjectsOfType<Rigidbody2D>())
        if (!rb->physics_ && rb->isActiveAndEnabled()) rb->Join(*this);
    for (Collider2D* c : host.FindObjectsOfType<Collider2D>())
        if (!c->physics_ && c->isActiveAndEnabled()) c->Join(*this);
    for (Joint2D* j : host.FindObjectsOfType<Joint2D>())
        if (!j->physics_ && j->isActiveAndEnabled()) j->Join(*this);
}

void Physics2D::AddBody(Rigidbody2D& rb) {
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    bodyByObject_[&rb.gameObject()] = &rb;
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], with C's index_ set
    // to 0. The slot is checked first because index_ means nothing for a body that is not listed.
    const size_t i = rb.index_;
    if (i < bodies_.size() && bodies_[i] == &rb) {
        bodies_[i] = bodies_.back();
        bodies_[i]->index_ = i;
        bodies_.pop_back();
    }
    auto it = bodyByObject_.find(&rb.gameObject());
    // Another body on the same object may have taken over this entry, and then it has to stay.
    if (it != bodyByObject_.end() && it->second == &rb) bodyByObject_.erase(it);
}

void Physics2D::AddCollider(Collider2D& collider) {
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
    byLayerStale_ = true;
}

void Physics2D::RemoveCollider(Collider2D& collider) {
    // byLayer_ holds plain pointers, so it must be rebuilt before its next use or it would still
    // list this collider.
    byLayerStale_ = true;
    const size_t i = collider.index_;
    if (i < colliders_.size() && colliders_[i] == &collider) {
        colliders_[i] = colliders_.back();
        colliders_[i]->index_ = i;
        colliders_.pop_back();
    }
    if (collider.dirty_) {
        dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &collider), dirty_.end());
        collider.dirty_ = false;
    }
}

void Physics2D::AddJoint(Joint2D& joint) {
    joint.index_ = joints_.size();
    joints_.push_back(&joint);
}

void Physics2D::RemoveJoint(Joint2D& joint) {
    const size_t i = joint.index_;
    if (i < joints_.size() && joints_[i] == &joint) {
        joints_[i] = joints_.back();
        joints_[i]->index_ = i;
        joints_.pop_back();
    }
    if (joint.waiting_) {
        std::erase(waitingJoints_, &joint);
        joint.waiting_ = false;
    }
}

void Physics2D::MarkWaiting(Joint2D& joint) {
    if (joint.waiting_) return;
    joint.waiting_ = true;
    waitingJoints_.push_back(&joint);
}

Rigidbody2D* Physics2D::BodyOn(const GameObject& object) const {
    auto it = bodyByObject_.find(&object);
    return it != bodyByObject_.end() && it->second->body_ ? it->second : nullptr;
}

void Physics2D::MarkDirty(Collider2D& collider) {
    if (collider.dirty_) return;
    collider.dirty_ = true;
    dirty_.push_back(&collider);
}

void Physics2D::Flush() {
    // Counting by index with a fresh size check allows for Sync marking further colliders; a range
    // loop would break when the vector grows.
    for (size_t i = 0; i < dirty_.size(); ++i) dirty_[i]->Sync();
    dirty_.clear();
    // Only the joints still to be made: forces and velocities call this all the time.
    for (size_t i = 0; i < waitingJoints_.size();) {
        Joint2D* j = waitingJoints_[i];
        j->TryCreate();
        if (j->joint_ || !j->physics_) {
            j->waiting_ = false;
            // The last joint fills the gap and i stays put, so that one is tried next. Joints that
            // could not be made yet remain listed for a later Flush.
            waitingJoints_[i] = waitingJoints_.back();
            waitingJoints_.pop_back();
        } else {
            ++i;
        }
    }
}

void Physics2D::DeliverOutsideStep() {
    contacts_->Dispatch();
}

bool Physics2D::Accepts(const Collider2D& collider, uint32_t layerMask) const {
    // With mask 0b101, layers 0 and 2 pass. layer_ is the synced layer made valid, which keeps the
    // shift in range.
    return collider.physics_ == this && ((layerMask >> collider.layer_) & 1u) &&
           (queriesHitTriggers || !collider.isTrigger_);
}

// Null means too many to list, while an empty list means no collider on those layers. Layers with
// 10 and 6 colliders make 16 and are returned; 10 and 7 give null. The result lives in
// fewOnLayers_, so the next call overwrites it, and it may hold triggers, which Accepts can sort
// out.
const std::vector<Collider2D*>* Physics2D::FewOnLayers(uint32_t layerMask) {
    constexpr size_t kFew = 16;
    if (byLayerStale_) {
        for (auto& list : byLayer_) list.clear();
        for (Collider2D* c : colliders_) byLayer_[c->layer_].push_back(c);
        byLayerStale_ = false;
    }
    fewOnLayers_.clear();
    for (int layer = 0; layer < 32; ++layer) {
        if (!((layerMask >> layer) & 1u)) continue;
        const auto& list = byLayer_[layer];
        if (fewOnLayers_.size() + list.size() > kFew) return nullptr;
        fewOnLayers_.insert(fewOnLayers_.end(), list.begin(), list.end());
    }
    return &fewOnLayers_;
}

// ---- the step -------------------------------------------------------------------------------

void Physics2D::SortBodies() {
    bool sorted = true;
    int last = 0;
    for (Rigidbody2D* rb : bodies_) {
        rb->depth_ = rb->transform().depth();
        if (rb->depth_ < last) sorted = false;
        last = rb->depth_;
    }
    if (sorted) return;
    // Parents first, so writing a parent's pose never moves a child already written.
    std::stable_sort(
        bodies_.begin(), bodies_.end(),
        [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    // RemoveBody finds a body by this slot number; a stale one would fail its check and leave the
    // pointer in the list.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = i;
}

void Physics2D::ObjectDestroying(Host&, GameObject& object) {
    // Out of the world now: a bullet destroyed on its first contact must not go on hitting
    // things, nor be hit, until the end of the frame. Joints first, then shapes, then bodies.
    for (Joint2D* j : object.GetComponentsInChildren<Joint2D>(true)) j->Leave();
    for (Collider2D* c : object.GetComponentsInChildren<Collider2D>(true)) c->Leave();
    for (Rigidbody2D* rb : object.GetComponentsInChildren<Rigidbody2D>(true)) rb->Leave();
}

void Physics2D::ObjectSpared(Host&, GameObject& object) {
    // Back in, as when enabled: bodies first, so the colliders find them.
    for (Rigidbody2D* rb : object.GetComponentsInChildren<Rigidbody2D>(true))
        if (rb->isActiveAndEnabled()) rb->Join(*this);
    for (Collider2D* c : object.GetComponentsInChildren<Collider2D>(true))
        if (c->isActiveAndEnabled()) c->Join(*this);
    for (Joint2D* j : object.GetComponentsInChildren<Joint2D>(true))
        if (j->isActiveAndEnabled()) j->Join(*this);
}

float Physics2D::lastWorldStepMilliseconds() const {
    return world_->GetProfile().step;
}

void Physics2D::FrameStart(Host& host) {
    Adopt(host);
}

void Physics2D::FixedStep(Host& host, float dt) {
    // Written as a negation so that NaN is refused too, along with zero and negative steps;
    // infinity falls to the second test.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Adopt(host);
    contacts_->Dispatch();  // nothing should be waiting; if something is, it goes first
    Flush();
    // A NaN or infinite gravity would spread into the velocities of the dynamic bodies, so it
    // counts as none for this step.
    world_->SetGravity(IsFinite(gravity) ? ToB2(gravity) : b2Vec2_zero);
    // Hooks cannot run here: the loops only move Box2D state.
    for (Rigidbody2D* rb : bodies_) rb->PreStep(dt);
    for (Collider2D* c : colliders_)
        if (c->NeedsSync()) c->Sync();
    dirty_.clear();
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->Step();

    contacts_->SetStepping(true);
    world_->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    contacts_->SetStepping(false);
    lastStep_ = dt;

    SortBodies();
    // Poses are written before Dispatch, so collision handlers read where this step put the
    // objects.
    for (Rigidbody2D* rb : bodies_) rb->PostStep();
    contacts_->AfterStep();
    contacts_->Dispatch();
}

void Physics2D::Render(Host& host) {
    const bool any = std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* rb) {
        return rb->interpolation_ != RigidbodyInterpolation2D::None && rb->body_ &&
               rb->WritesBack();
    });
    if (!any) return;
    const Time& t = host.time;
    // How far the frame lies between the last step and the next: with fixedTime 1.00, time 1.005
    // and a 0.02 step, alpha is 0.25. Clamping holds it at 1 when the frame runs past a whole
    // step, and a step length of zero gives 1 without dividing.
    const float alpha = t.fixedDeltaTime > 0.0f
                            ? Clamp01(static_cast<float>((t.time - t.fixedTime) /
                                                         static_cast<double>(t.fixedDeltaTime)))
                            : 1.0f;
    // Decide first who was left alone since the step: writing a parent moves its children.
    for (Rigidbody2D* rb : bodies_)
        rb->untouched_ = rb->body_ && rb->WritesBack() && rb->TransformUntouched();
    // Uses the answers stored above: asking again here could count a child as touched once its
    // parent had been written.
    for (Rigidbody2D* rb : bodies_)
        if (rb->untouched_) rb->ShowBetweenSteps(alpha, lastStep_);
}

}  // namespace engine
