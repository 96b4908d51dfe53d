/*
 * Keeps a game object's transform and its Box2D body in step. Settings live in fields, so they can
 * be changed without a body and are applied when CreateBody makes one. Around a physics step,
 * PreStep carries transform changes and requested moves into the body, and PostStep carries the
 * result back; ShowBetweenSteps then writes poses for display. A change stamp and the last synced
 * pose tell outside edits from the body's own writes, so code here that writes the transform for a
 * live body must end in MarkSynced.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/physics2d.hpp"

namespace engine {

namespace {

// SetMass raises smaller values to this. Box2D would turn a mass of zero or less into 1.
constexpr float kMinMass = 0.0001f;

b2BodyType ToBodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Damping has to be finite and not negative, since Box2D asserts both when it creates a body.
float NonNegative(float v) {
    return IsFinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

// Leave does nothing once physics_ is null, so disabling, destroying and destructing may each call
// it.
Rigidbody2D::~Rigidbody2D() {
    Leave();
}

// ---- membership -----------------------------------------------------------------------------

void Rigidbody2D::OnEnable() {
    if (auto* physics = host().GetService<Physics2D>()) Join(*physics);
}
void Rigidbody2D::OnDisable() {
    Leave();
}
void Rigidbody2D::OnDestroy() {
    Leave();
}

// Each object gets one simulated body. A refused second component keeps a null physics_ and body_,
// so its setters only store values.
void Rigidbody2D::Join(Physics2D& physics) {
    if (physics_ || gameObject().destroyRequested()) return;
    if (physics.bodyByObject_.contains(&gameObject())) {
        log::Warning("\"", gameObject().name(),
                     "\" has a second Rigidbody2D; only the first simulates");
        return;
    }
    physics_ = &physics;
    physics.AddBody(*this);
    CreateBody();
}

// The order matters: DestroyBody still needs physics_, and the contact exits it causes are
// delivered last, when this component is fully out of the simulation. The local pointer is what
// remains for that call.
void Rigidbody2D::Leave() {
    if (!physics_) return;
    Physics2D* physics = physics_;
    DestroyBody();
    physics->RemoveBody(*this);
    physics_ = nullptr;
    physics->DeliverOutsideStep();
}

// Starts the body from the stored fields, including the velocity DestroyBody saved, so disabling
// and enabling again keeps the motion.
void Rigidbody2D::CreateBody() {
    Vec2 p = transform().position();
    float r = transform().rotation();
    if (!IsFinite(p) || !IsFinite(r)) {
        log::Warning("\"", gameObject().name(),
                     "\" has no valid pose; its body starts at the origin");
        p = {};
        r = 0.0f;
    }
    b2BodyDef def;
    def.type = ToBodyType(type_);
    def.position = ToB2(p);
    def.angle = r * kDeg2Rad;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.enabled = simulated_;
    // The body points back at this object, so it must not outlive it; the destructor's Leave sees
    // to that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->world().CreateBody(&def);

    MarkSynced();
    const Vec2 scale = transform().lossyScale();
    // One negative axis mirrors the object, two only turn it: scale (-1, 1) gives -1 and counts as
    // mirrored, (-1, -1) gives 1 and does not.
    mirrored_ = scale.x * scale.y < 0.0f;
    // Until the next PreStep has run, a changed transform places the body at once, even a
    // kinematic one that would otherwise be swept there.
    fresh_ = true;
    following_ = false;
    previousPosition_ = currentPosition_ = p;
    previousAngle_ = currentAngle_ = r * kDeg2Rad;
    depth_ = transform().depth();
    UpdateMass();
    // Colliders below may belong to this body now rather than to one further up.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true))
        if (c->physics_) physics_->MarkDirty(*c);
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
    // The list is emptied before the colliders are told, so the loop does not depend on colliders_
    // while OnBodyLost runs.
    const auto colliders = std::move(colliders_);
    colliders_.clear();
    for (Collider2D* c : colliders) c->OnBodyLost();
    b2Body* body = body_;
    // Cleared before Box2D destroys the body, so contact callbacks fired from within that call
    // find no body here.
    body_ = nullptr;
    // Ends its contacts (exits are delivered by the caller) and its joints (they wait to return).
    physics_->world().DestroyBody(body);
}

// Has to run again after whatever makes Box2D recompute the mass from the fixtures, because that
// discards a mass or centre set by code.
void Rigidbody2D::UpdateMass() {
    ++massVersion_;
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Starts from the shapes every time, so repeated calls do not scale an already scaled mass.
    body_->ResetMassData();
    b2MassData shapes;
    body_->GetMassData(&shapes);
    if (autoMass_ && shapes.mass > 0.0f && !centerOfMass_) return;
    // A set mass keeps the shapes' centre and scales their inertia to it. Without shapes
    // Box2D would leave the body weightless, so it gets the set mass at its origin. A centre
    // set by code replaces the shapes' and keeps their inertia about the centre.
    const float m = autoMass_ ? (shapes.mass > 0.0f ? shapes.mass : 1.0f) : mass_;
    b2MassData set;
    set.mass = m;
    set.center = centerOfMass_        ? ToB2(*centerOfMass_)
                 : shapes.mass > 0.0f ? shapes.center
                                      : b2Vec2_zero;
    // With zero inertia Box2D does not let torque turn the body, which is the case for one without
    // shapes.
    set.I = 0.0f;
    if (shapes.mass > 0.0f) {
        // Box2D gives inertia about the body's origin, so it is moved to the centre, scaled, and
        // moved back out. Shapes of mass 2 centred at (1, 0) with inertia 5 have 3 about the
        // centre; a set mass of 4 makes that 6, and 10 about the origin.
        const float centred =
            (shapes.I - shapes.mass * b2Dot(shapes.center, shapes.center)) * (m / shapes.mass);
        set.I = centred + m * b2Dot(set.center, set.center);
        // Box2D asserts the centred inertia it derives back is positive.
        if (!(set.I - m * b2Dot(set.center, set.center) > 0.0f)) set.I = 0.0f;
    }
    body_->SetMassData(&set);
}

// SetDensity alone leaves the body's mass as it was, so UpdateMass must follow.
void Rigidbody2D::ApplyFixtureDensities() {
    for (Collider2D* c : colliders_) {
        const float density = c->FixtureDensity();
        for (b2Fixture* f : c->fixtures_) f->SetDensity(density);
    }
    UpdateMass();
}

// Reads the pose back from the transform instead of taking the written values, because PreStep
// compares exactly and a rounding difference would look like a move.
void Rigidbody2D::MarkSynced() {
    const Transform& t = transform();
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    syncedStamp_ = t.changeCount();
}

// ---- the step -------------------------------------------------------------------------------

void Rigidbody2D::PreStep(float dt) {
    // Decides first whether a changed transform places the body or, for a kinematic one, pulls it
    // along, then turns requested moves into velocities for this one step. PostStep must follow to
    // put the saved velocities back.
    if (!body_) return;
    followedThisStep_ = false;
    const uint64_t stamp = transform().changeCount();
    // Nothing moved the transform and nothing is asked of the body: Box2D has it all already
    // (most of all a resting body, asleep or static).
    if (stamp == syncedStamp_ && !fresh_ && !following_ && !movePosition_ && !moveRotation_) return;
    syncedStamp_ = stamp;
    const Vec2 p = transform().position();
    const float r = transform().rotation();
    bool follow = false;
    // The stamp can change while position and rotation stay equal, for instance when only the
    // scale was edited, so the values are compared too. A non-finite pose is ignored and the body
    // stays where it is.
    if ((p != syncedPosition_ || r != syncedRotation_) && IsFinite(p) && IsFinite(r)) {
        syncedPosition_ = p;
        syncedRotation_ = r;
        // A fighter turning around (its mirroring flipped) is placed, not swung across.
        const Vec2 scale = transform().lossyScale();
        const bool mirrored = scale.x * scale.y < 0.0f;
        const bool flipped = mirrored != mirrored_;
        mirrored_ = mirrored;
        // Following by velocity lets the body push what it meets on the way, which a jump would
        // not. A disabled body is not stepped and could not follow, so it is placed.
        if (type_ == RigidbodyType2D::Kinematic && !fresh_ && !flipped && body_->IsEnabled()) {
            follow = true;
        } else {
            body_->SetTransform(ToB2(p), r * kDeg2Rad);
            if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
            // Making both poses equal keeps interpolation from drawing a slide between the old
            // place and the new one.
            previousPosition_ = currentPosition_ = p;
            previousAngle_ = currentAngle_ = r * kDeg2Rad;
        }
    }
    fresh_ = false;
    if (type_ == RigidbodyType2D::Static) return;

    const Vec2 at = FromB2(body_->GetPosition());
    const float angle = body_->GetAngle();
    if (movePosition_ || moveRotation_) {
        // Saved once until PostStep restores it, so a velocity made up for a move is never taken
        // for the body's own.
        if (!restoreVelocity_) {
            savedVelocity_ = FromB2(body_->GetLinearVelocity());
            savedAngularVelocity_ = body_->GetAngularVelocity();
            restoreVelocity_ = true;
        }
        // The speed that covers the gap in one step: from x = 1 to 1.5 with dt 0.02 is 25 units
        // per second.
        if (movePosition_) body_->SetLinearVelocity(ToB2((*movePosition_ - at) / dt));
        if (moveRotation_)
            body_->SetAngularVelocity(WrapDegrees(*moveRotation_ - angle * kRad2Deg) * kDeg2Rad /
                                      dt);
        // A request lasts for one step. It also replaces following, so the next step does not stop
        // the body for a transform that has come to rest.
        movePosition_.reset();
        moveRotation_.reset();
        following_ = false;
    } else if (type_ == RigidbodyType2D::Kinematic) {
        if (follow) {
            body_->SetLinearVelocity(ToB2((p - at) / dt));
            body_->SetAngularVelocity(WrapDegrees(r - angle * kRad2Deg) * kDeg2Rad / dt);
            following_ = true;
            // The transform led this step, so WritesBack must not let the body's pose overwrite
            // it.
            followedThisStep_ = true;
        } else if (following_) {
            // The transform stopped moving: so does the body.
            body_->SetLinearVelocity(b2Vec2_zero);
            body_->SetAngularVelocity(0.0f);
            following_ = false;
        }
    }
}

// A static or unsimulated body leaves the transform alone. A kinematic one writes only when its
// own velocity or a requested move drove it.
bool Rigidbody2D::WritesBack() const {
    if (!simulated_) return false;
    if (type_ == RigidbodyType2D::Dynamic) return true;
    return type_ == RigidbodyType2D::Kinematic && !followedThisStep_;
}

void Rigidbody2D::PostStep() {
    if (!body_) return;
    // Asleep where it was, and not moved by a parent written before it: nothing to do.
    if (!restoreVelocity_ && !body_->IsAwake() && previousPosition_ == currentPosition_ &&
        previousAngle_ == currentAngle_ && transform().changeCount() == syncedStamp_)
        return;
    // Shifts the pair that ShowBetweenSteps blends, even for bodies that do not write back.
    previousPosition_ = currentPosition_;
    previousAngle_ = currentAngle_;
    currentPosition_ = FromB2(body_->GetPosition());
    currentAngle_ = body_->GetAngle();
    // The move's velocity was only a means to arrive, so the earlier one returns. Any change
    // collisions made to it during the step is dropped with it.
    if (restoreVelocity_) {
        body_->SetLinearVelocity(ToB2(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
        restoreVelocity_ = false;
    }
    if (!WritesBack()) return;
    const bool moved = currentPosition_ != previousPosition_ || currentAngle_ != previousAngle_;
    // A child at rest is rewritten when a parent written before it moved it.
    if (moved || transform().changeCount() != syncedStamp_)
        WritePose(currentPosition_, currentAngle_);
}

void Rigidbody2D::WritePose(Vec2 position, float radians) {
    Transform& t = transform();
    t.SetPosition(position);
    t.SetRotation(radians * kRad2Deg);
    // What the transform reads back, so only a real change looks like one next step.
    MarkSynced();
}

bool Rigidbody2D::TransformUntouched() const {
    return transform().changeCount() == syncedStamp_;
}

// alpha is the share of a step that has passed since the last one. The poses written here are for
// display: the body keeps its simulated pose, and WritePose marks them as synced so the next
// PreStep does not take them for moves.
void Rigidbody2D::ShowBetweenSteps(float alpha, float dt) {
    switch (interpolation_) {
        case RigidbodyInterpolation2D::None:
            if (transform().changeCount() != syncedStamp_)
                WritePose(currentPosition_, currentAngle_);
            return;
        // Shows a point between the last two steps, so the picture trails the simulation: x going
        // from 2 to 4 at alpha 0.25 shows 2.5.
        case RigidbodyInterpolation2D::Interpolate:
            WritePose(Vec2::Lerp(previousPosition_, currentPosition_, alpha),
                      Lerp(previousAngle_, currentAngle_, alpha));
            return;
        case RigidbodyInterpolation2D::Extrapolate: {
            // Guesses forward from the last pose: at 10 units per second with dt 0.02 and alpha
            // 0.5, the object is shown 0.1 ahead. This case reads body_ directly and needs a live
            // one.
            const float ahead = alpha * dt;
            WritePose(currentPosition_ + FromB2(body_->GetLinearVelocity()) * ahead,
                      currentAngle_ + body_->GetAngularVelocity() * ahead);
            return;
        }
    }
}

// ---- properties -----------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    following_ = false;
    followedThisStep_ = false;
    if (!body_) return;
    {
        // Box2D drops the body's contacts; those that touch again next step never ended.
        ContactTracker::LapseScope lapse(physics_->contacts());
        body_->SetType(ToBodyType(type));
    }
    // SetType recomputes the mass from the shapes, so a set mass or centre is applied again for a
    // body that became dynamic.
    UpdateMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (!body_) return;
    // Disabling makes Box2D drop the body's contacts; the exits are delivered at the end of this
    // method.
    body_->SetEnabled(simulated);
    if (simulated) {
        // Wherever the transform went meanwhile, the body starts from there.
        fresh_ = true;
    }
    physics_->DeliverOutsideStep();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

// Velocities are set about the centre of mass of every collider added so far.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!IsFinite(velocity)) return;
    // Building pending colliders can shift the centre of mass, and Box2D then adjusts the velocity
    // of a turning body. Flushing first keeps the value set here.
    if (physics_) physics_->Flush();
    velocity_ = velocity;
    // Otherwise the next PreStep would see a body that stopped following its transform and reset
    // this velocity to zero.
    following_ = false;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!IsFinite(degreesPerSecond)) return;
    if (physics_) physics_->Flush();
    angularVelocity_ = degreesPerSecond;
    following_ = false;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!IsFinite(scale)) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = NonNegative(drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = NonNegative(drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);  // resets the mass from the shapes
    // Applies a set mass or centre again after that reset.
    UpdateMass();
}

// Flushes first so colliders still waiting to be built count. For a dynamic body this is the mass
// in use, which under auto mass comes from the shapes and not from mass_.
float Rigidbody2D::mass() const {
    if (physics_) physics_->Flush();
    if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (!IsFinite(mass)) return;
    mass_ = std::max(mass, kMinMass);
    UpdateMass();
    // A sleeping body would not react to its new weight until something else woke it.
    if (body_ && type_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    if (autoMass == autoMass_) return;
    autoMass_ = autoMass;
    ApplyFixtureDensities();
}

float Rigidbody2D::inertia() const {
    if (physics_) physics_->Flush();
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return 0.0f;
    const b2Vec2 c = body_->GetLocalCenter();
    // Box2D's value is about the body's origin; taking off mass times squared distance leaves it
    // about the centre. Mass 2, centre (1, 0) and 5 give 3.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (physics_) physics_->Flush();
    if (centerOfMass_) return *centerOfMass_;
    if (!body_) return {};
    if (type_ == RigidbodyType2D::Dynamic) return FromB2(body_->GetLocalCenter());
    // Kinematic and static bodies have no mass in Box2D: the shapes' centroid is where a
    // dynamic body would have its centre.
    float area = 0.0f;
    b2Vec2 sum = b2Vec2_zero;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData d;
        // With density 1 the mass equals the area, so the result is an area-weighted mean: area 1
        // at x = 0 and area 3 at x = 4 give x = 3. Shapes without area leave the origin as the
        // answer.
        f->GetShape()->ComputeMass(&d, 1.0f);
        area += d.mass;
        sum += d.mass * d.center;
    }
    return area > 0.0f ? FromB2((1.0f / area) * sum) : Vec2{};
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
    if (!IsFinite(local)) return;
    centerOfMass_ = local;
    UpdateMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    centerOfMass_.reset();
    UpdateMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (physics_) physics_->Flush();
    return body_ ? FromB2(body_->GetWorldCenter()) : transform().position();
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    // Forbidding sleep also wakes the body. StartAsleep matters only when a body is created.
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    if (!physics_) return;
    for (Collider2D* c : colliders_) physics_->MarkDirty(*c);
}

// ---- pose -----------------------------------------------------------------------------------

Vec2 Rigidbody2D::position() const {
    // The simulated position, which differs from the transform's while interpolation shows another
    // pose.
    return body_ ? FromB2(body_->GetPosition()) : transform().position();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

// Teleports transform and body together. MarkSynced keeps PreStep from treating the jump as a move
// to follow, and equal previous and current poses keep interpolation from smearing it.
void Rigidbody2D::SetPosition(Vec2 position) {
    if (!IsFinite(position)) return;
    transform().SetPosition(position);
    if (!body_) return;
    body_->SetTransform(ToB2(position), body_->GetAngle());
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    MarkSynced();
    previousPosition_ = currentPosition_ = position;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!IsFinite(degrees)) return;
    transform().SetRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    MarkSynced();
    previousAngle_ = currentAngle_ = degrees * kDeg2Rad;
}

// With a body this only records the target, so the last call before a step wins and PreStep turns
// it into a velocity. Without one the transform moves at once.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!IsFinite(position)) return;
    if (body_)
        movePosition_ = position;
    else
        transform().SetPosition(position);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!IsFinite(degrees)) return;
    if (body_)
        moveRotation_ = degrees;
    else
        transform().SetRotation(degrees);
}

// ---- forces ---------------------------------------------------------------------------------

// Forces see the mass of every collider added so far, built or not yet.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !IsFinite(force)) return;
    // An impulse changes the velocity right away by impulse over mass, so pending colliders must
    // be built before it. A force adds up until the next step.
    physics_->Flush();
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

// A push that does not pass through the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || !IsFinite(force) || !IsFinite(worldPoint)) return;
    physics_->Flush();
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !IsFinite(torque)) return;
    physics_->Flush();
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    if (!body_ || !IsFinite(worldPoint)) return velocity_;
    // Includes the spin: at 2 radians per second, a point 3 to the right of the centre of mass
    // moves 6 units per second upwards on top of the linear velocity.
    return FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}
void Rigidbody2D::Sleep() {
    // Putting a body to sleep also clears its velocities and pending forces in Box2D.
    if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace engine
