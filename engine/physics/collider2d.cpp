/*
 * Keeps a collider's Box2D fixtures in step with its game object. Setters only record the change
 * and mark the collider dirty; Sync later compares the recorded state with what was last built and
 * does the least work that closes the gap: attach to another body, refilter, move, rebuild or just
 * swap the material. The fixtures sit on the nearest rigidbody's body or, without one, on a static
 * body the collider owns. Queries that read the fixtures flush pending changes first. Joining and
 * leaving the physics world bracket all of this, and physics_ is null outside it.
 */
#include "engine/physics/collider2d.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collision_filter.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/shape_builder.hpp"

namespace engine {

namespace {

// One shared instance stands in wherever the effective material is null, so its version can be
// compared like that of any other.
const PhysicsMaterial2D& DefaultMaterial() {
    static const PhysicsMaterial2D material;
    return material;
}

// Relies on Build storing the collider's own pointer in each fixture's user data.
const Collider2D* ColliderOfFixture(const b2Fixture* fixture) {
    return reinterpret_cast<const Collider2D*>(UserData(fixture));
}

// Shapes are rebuilt only for real changes, not for the rounding of a moving body's frame.
bool Near(const Affine2& x, const Affine2& y) {
    const float a[6] = {x.a, x.b, x.c, x.d, x.tx, x.ty};
    const float b[6] = {y.a, y.b, y.c, y.d, y.tx, y.ty};
    for (int i = 0; i < 6; ++i) {
        // The tolerance is relative, with a floor for small values: 1e-5 for entries up to 1,
        // 0.002 for an entry of 200.
        const float tolerance = 1e-5f * std::max({1.0f, std::fabs(a[i]), std::fabs(b[i])});
        // Written as a negated <= so that NaN counts as a difference; a plain > would let it pass
        // as equal.
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) return false;
    }
    return true;
}

}  // namespace

Collider2D::~Collider2D() {
    Leave();
}

// ---- properties -----------------------------------------------------------------------------

void Collider2D::ShapeChanged() {
    // Sync rebuilds when this differs from builtVersion_, so the count must rise even while the
    // collider is outside the physics world.
    ++shapeVersion_;
    if (physics_) physics_->MarkDirty(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // NaN, infinite and negative densities all become 0.
    density_ = IsFinite(density) && density > 0.0f ? density : 0.0f;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    // The shape version stays as it is: Sync then updates friction and bounciness on the existing
    // fixtures instead of rebuilding them.
    if (physics_) physics_->MarkDirty(*this);
}

// The collider's own material wins over the rigidbody's. NeedsSync repeats this choice with raw
// pointers, so the two must change together.
std::shared_ptr<const PhysicsMaterial2D> Collider2D::EffectiveMaterial() const {
    if (material_) return material_;
    if (rb_ && rb_->material_) return rb_->material_;
    return nullptr;  // the default one
}

float Collider2D::FixtureDensity() const {
    // A set mass is spread by area, so every shape weighs alike until the body scales it.
    return rb_ && rb_->autoMass_ ? density_ : 1.0f;
}

// ---- ignore groups --------------------------------------------------------------------------

bool Collider2D::AddIgnoreGroup(uint32_t group) {
    // Group 0 is refused, and joining a group twice succeeds without taking a second slot.
    if (group == 0 || HasIgnoreGroup(group)) return group != 0;
    if (groupCount_ >= kMaxIgnoreGroups) {
        log::Warning("collider on \"", gameObject().name(), "\" is in ", kMaxIgnoreGroups,
                     " ignore groups already");
        return false;
    }
    groups_[groupCount_++] = group;
    Refilter();
    return true;
}

void Collider2D::RemoveIgnoreGroup(uint32_t group) {
    for (uint8_t i = 0; i < groupCount_; ++i) {
        if (groups_[i] != group) continue;
        // The last group fills the gap, so order is not kept: removing 5 from {5, 7, 9} leaves {9,
        // 7}.
        groups_[i] = groups_[--groupCount_];
        groups_[groupCount_] = 0;
        Refilter();
        return;
    }
}

bool Collider2D::HasIgnoreGroup(uint32_t group) const {
    for (uint8_t i = 0; i < groupCount_; ++i)
        if (groups_[i] == group) return true;
    return false;
}

bool Collider2D::SharesIgnoreGroup(const Collider2D& other) const {
    for (uint8_t i = 0; i < groupCount_; ++i)
        if (other.HasIgnoreGroup(groups_[i])) return true;
    return false;
}

void Collider2D::Refilter() {
    // Once per collider before the next step, however many pairs and groups changed.
    refilter_ = true;
    if (physics_) physics_->MarkDirty(*this);
}

// ---- queries --------------------------------------------------------------------------------

int Collider2D::shapeCount() const {
    // Changes may still be waiting for a sync, so the fixture list is current only after the
    // flush.
    if (physics_) physics_->Flush();
    return static_cast<int>(fixtures_.size());
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!physics_ || !IsFinite(worldPoint)) return false;
    physics_->Flush();
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return physics_ && id_ != 0 && other.id_ != 0 &&
           physics_->contacts().IsTouching(id_, other.id_);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    return physics_ && physics_->contacts().IsTouchingLayers(*this, layerMask);
}

Rect Collider2D::bounds() const {
    if (physics_) physics_->Flush();
    // With no shapes the result is an empty rectangle at the object's position, not one at the
    // world origin.
    if (fixtures_.empty()) {
        const Vec2 p = transform().position();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    b2AABB box = fixtures_.front()->GetAABB(0);
    for (const b2Fixture* f : fixtures_) box.Combine(f->GetAABB(0));
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

// ---- membership -----------------------------------------------------------------------------

void Collider2D::OnEnable() {
    if (auto* physics = host().GetService<Physics2D>()) Join(*physics);
}

void Collider2D::OnDisable() {
    Leave();
}

void Collider2D::OnDestroy() {
    Leave();
    // Ignored pairs outlive disabling, not destruction.
    if (id_ != 0)
        if (auto* physics = host().GetService<Physics2D>()) physics->filter_->Forget(id_);
}

void Collider2D::Join(Physics2D& physics) {
    // Joining twice would register the collider twice, and an object already on its way out must
    // not come back.
    if (physics_ || gameObject().destroyRequested()) return;
    physics_ = &physics;
    physics.IdOf(*this);
    physics.AddCollider(*this);
    // Shapes are made at the next step or query, when the whole object is in place.
    physics.MarkDirty(*this);
}

// The order matters. Contacts are released while the fixtures still exist, and the fixtures go
// before the body that holds them. physics_ is cleared only after Detach, which needs the world,
// and delivery comes last, when the collider is fully out. Later calls return at once, so
// disabling, destroying and the destructor can all come through here.
void Collider2D::Leave() {
    if (!physics_) return;
    Physics2D* physics = physics_;
    physics->contacts().Release(*this);
    DestroyShapes();
    Detach();
    physics->RemoveCollider(*this);
    physics_ = nullptr;
    physics->DeliverOutsideStep();
}

// ---- keeping up with the object -------------------------------------------------------------

Rigidbody2D* Collider2D::FindBody() const {
    // Nothing is nearer than a body on the collider's own object.
    if (rb_ && rb_->body_ && &rb_->gameObject() == &gameObject()) return rb_;
    // Walks from the object itself up through its parents, so the nearest body wins. physics_ must
    // be set.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* rb = physics_->BodyOn(t->gameObject())) return rb;
    return nullptr;
}

Affine2 Collider2D::ToBodyFrame() const {
    const GameObject& owner = rb_ ? rb_->gameObject() : gameObject();
    if (&owner == &gameObject()) {
        // On the body's own object, position and rotation belong to the body and only scale is
        // left for the shapes. Moving or turning the object therefore does not change this matrix.
        const Vec2 s = transform().lossyScale();
        return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f};
    }
    // The body's frame leaves out its scale, so that scale stays in the shapes. With an unrotated,
    // unscaled body at (10, 0) and a child at (12, 0), the translation comes out as (2, 0).
    const Transform& frame = owner.transform();
    return Affine2::Trs(frame.position(), frame.rotation(), {1.0f, 1.0f}).Inverse() *
           transform().localToWorld();
}

bool Collider2D::NeedsSync() const {
    // The layer is compared with the raw value last seen, not with layer_, which holds 0 for a
    // layer that does not exist and would never match it.
    if (dirty_ || !built_ || transform().changeCount() != syncedStamp_ ||
        gameObject().layer() != layerSeen_)
        return true;
    const PhysicsMaterial2D* m = material_ ? material_.get() : rb_ ? rb_->material_.get() : nullptr;
    const PhysicsMaterial2D& effective = m ? *m : DefaultMaterial();
    return m != builtMaterial_.get() || effective.version() != builtMaterialVersion_;
}

// Each step relies on the ones before: the body is settled first, since the shapes are expressed
// in its frame, and the layer next, since Build takes its filter from layer_.
void Collider2D::Sync() {
    if (!physics_) return;
    dirty_ = false;
    syncedStamp_ = transform().changeCount();
    layerSeen_ = gameObject().layer();
    int layer = layerSeen_;
    if (!PhysicsLayers::IsValid(layer)) {
        if (!layerWarned_) {
            layerWarned_ = true;
            log::Warning("\"", gameObject().name(), "\" is on layer ", layer,
                         ", which does not exist; it collides as layer 0");
        }
        layer = 0;
    }
    Rigidbody2D* want = FindBody();
    // Detach clears built_, so a change of body always ends in a rebuild below.
    if (!body_ || want != rb_) {
        ContactTracker::LapseScope lapse(physics_->contacts());
        DestroyShapes();
        Detach();
        Attach(want);
    }
    if (layer != layer_ || refilter_) {
        if (layer != layer_) physics_->byLayerStale_ = true;
        layer_ = layer;
        refilter_ = false;
        const b2Filter filter = CollisionFilter::FilterFor(layer_);
        // Setting the filter, even to an equal one, makes Box2D check existing contacts again,
        // which is how a changed ignore group takes effect.
        for (b2Fixture* f : fixtures_) f->SetFilterData(filter);
    }
    if (ownBody_) {
        const Vec2 p = transform().position();
        const float r = transform().rotation();
        if (!IsFinite(p) || !IsFinite(r)) {
            // Nowhere to stand: no shapes until the object has a real place again.
            if (built_) {
                ContactTracker::LapseScope lapse(physics_->contacts());
                DestroyShapes();
            }
            if (!poseWarned_) {
                poseWarned_ = true;
                log::Warning("collider on \"", gameObject().name(), "\" has no valid position");
            }
            // built_ is false here, so NeedsSync keeps answering true and the shapes return once
            // the position is valid.
            return;
        }
        poseWarned_ = false;
        // An exact comparison is enough: it only skips moving the static body when nothing has
        // changed.
        if (p != ownBodyPosition_ || r != ownBodyRotation_) {
            ownBody_->SetTransform(ToB2(p), r * kDeg2Rad);
            ownBodyPosition_ = p;
            ownBodyRotation_ = r;
        }
    }
    const Affine2 toBody = ToBodyFrame();
    // A moving object changes its transform stamp all the time, but a collider rigid to its body
    // keeps nearly the same matrix and so keeps its fixtures and contacts.
    if (!built_ || builtVersion_ != shapeVersion_ || !Near(toBody, builtToBody_)) {
        ContactTracker::LapseScope lapse(physics_->contacts());
        DestroyShapes();
        Build(toBody);
    } else {
        const auto m = EffectiveMaterial();
        if (m != builtMaterial_ || (m && m->version() != builtMaterialVersion_)) ApplyMaterial();
    }
}

void Collider2D::Attach(Rigidbody2D* rb) {
    if (rb) {
        rb_ = rb;
        body_ = rb->body_;
        rb->colliders_.push_back(this);
        return;
    }
    Vec2 p = transform().position();
    float r = transform().rotation();
    // Box2D must not be given a non-finite position, so the body is parked at the origin. Sync
    // then returns before building shapes on it.
    if (!IsFinite(p) || !IsFinite(r)) {
        p = {};
        r = 0.0f;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(p);
    def.angle = r * kDeg2Rad;
    ownBody_ = physics_->world().CreateBody(&def);
    ownBodyPosition_ = p;
    ownBodyRotation_ = r;
    body_ = ownBody_;
}

// Fixtures must be destroyed beforehand: destroying the body frees them and would leave fixtures_
// pointing at dead memory.
void Collider2D::Detach() {
    if (ownBody_) {
        physics_->world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (rb_) {
        auto& list = rb_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        Rigidbody2D* rb = rb_;
        // The collider is off the list and rb_ is cleared before the mass is worked out again, so
        // it no longer counts towards the body it left.
        rb_ = nullptr;
        rb->UpdateMass();
    }
    body_ = nullptr;
    built_ = false;
}

void Collider2D::DestroyShapes() {
    if (body_)
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    built_ = false;
}

void Collider2D::Build(const Affine2& toBody) {
    // Set even if every shape is rejected, so a malformed collider is not rebuilt at each sync; a
    // new shape version or a changed matrix tries again.
    built_ = true;
    builtVersion_ = shapeVersion_;
    builtToBody_ = toBody;
    ShapeBuilder shapes;
    BuildShapes(toBody, shapes);
    // Warns once per shape version, however often the same shape is rebuilt.
    if (shapes.rejected() > 0 && warnedVersion_ != shapeVersion_) {
        warnedVersion_ = shapeVersion_;
        log::Warning("collider on \"", gameObject().name(), "\": ", shapes.rejected(),
                     " shape(s) too small or malformed to simulate");
    }
    // Holding the material keeps its address from being reused, so the pointer comparison in
    // NeedsSync stays reliable.
    builtMaterial_ = EffectiveMaterial();
    const PhysicsMaterial2D& m = builtMaterial_ ? *builtMaterial_ : DefaultMaterial();
    builtMaterialVersion_ = m.version();
    b2FixtureDef def;
    def.friction = m.friction();
    def.restitution = m.bounciness();
    def.density = FixtureDensity();
    def.isSensor = isTrigger_;
    def.filter = CollisionFilter::FilterFor(layer_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const auto& shape : shapes.shapes()) {
        // CreateFixture clones the shape, so pointing into the local builder is enough.
        def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
        fixtures_.push_back(body_->CreateFixture(&def));
    }
    // Runs once after the last fixture, so the mass is taken from the complete set.
    if (rb_) rb_->UpdateMass();
}

void Collider2D::ApplyMaterial() {
    builtMaterial_ = EffectiveMaterial();
    const PhysicsMaterial2D& m = builtMaterial_ ? *builtMaterial_ : DefaultMaterial();
    builtMaterialVersion_ = m.version();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction());
        f->SetRestitution(m.bounciness());
    }
    // Box2D mixes a contact's friction once; touching contacts take the new values now.
    for (b2ContactEdge* e = body_ ? body_->GetContactList() : nullptr; e; e = e->next) {
        b2Contact* c = e->contact;
        const bool ours = ColliderOfFixture(c->GetFixtureA()) == this ||
                          ColliderOfFixture(c->GetFixtureB()) == this;
        // The body's contact list also covers other colliders attached to the same rigidbody,
        // which keep their values.
        if (!ours) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

// The Box2D body is already gone and its fixtures with it, so the pointers are only forgotten, not
// destroyed. Marking the collider dirty lets the next sync attach it again.
void Collider2D::OnBodyLost() {
    fixtures_.clear();
    rb_ = nullptr;
    body_ = nullptr;
    built_ = false;
    if (physics_) physics_->MarkDirty(*this);
}

// Drops the pointer only; the fixture itself is not destroyed here.
void Collider2D::OnFixtureLost(b2Fixture* fixture) {
    fixtures_.erase(std::remove(fixtures_.begin(), fixtures_.end(), fixture), fixtures_.end());
}

}  // namespace engine
