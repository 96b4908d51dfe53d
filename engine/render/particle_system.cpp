/*
 * Simulates a pool of particles and emits new ones in time with a duration clock. Simulate drives
 * each step in a fixed order: existing particles move and collide, new ones are born, bounds are
 * measured, and only then are events raised. EmitFrom cuts the step into spans of the duration,
 * EmitSpan finds the births due in each span, and EmitOne places each particle as if it had
 * already flown since its birth. Play and Stop mostly set flags; the end of a run is noticed by
 * FinishIfDone in a later step.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/host.hpp"
#include "engine/physics/physics2d.hpp"

namespace engine {
namespace {

constexpr float kShortestDuration = 0.01f;
// Keeps burst times moving forward, so an endless burst with interval 0 still reaches the end of
// its span.
constexpr float kShortestInterval = 0.001f;
// Keeps lifetime above zero, which the renderer relies on when it divides age by it.
constexpr float kShortestLifetime = 1e-4f;
// A bounced particle restarts this far off the surface, so its next path starts outside.
constexpr float kSurfaceSkin = 1e-3f;
// Used when the host has no Physics2D service.
const Vec2 kDefaultGravity{0.0f, -9.81f};

float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

template <typename Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    fn(*this);
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) fn(*child);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (!s.playing_) s.Restart();
    });
}

// Leaves stopPending_ set, so the stopped event and stop action still follow from a later
// Simulate, once the pool is empty.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.pool_.Clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.pool_.Clear(); });
}

void ParticleSystem::Seed() {
    random_.Seed(randomSeed != 0 ? randomSeed : host().random.Engine()());
    seeded_ = true;
}

// Resets the clock, delay, carry and burst counts but does not clear the pool, so particles left
// from an earlier run live on beside the new ones.
void ParticleSystem::Restart() {
    EnsurePool();
    Seed();
    time_ = 0.0f;
    delayLeft_ = std::max(0.0f, FiniteOr(startDelay, 0.0f));
    rateCarry_ = 0.0;
    burstStates_.assign(bursts.size(), BurstState{});
    playing_ = emitting_ = stopPending_ = true;
    hasLastToWorld_ = false;
}

void ParticleSystem::EnsurePool() {
    pool_.SetCapacity(std::clamp(maxParticles, 0, kMaxCapacity));
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsurePool();
    // Seeds only if nothing has done so yet; repeated calls continue the random sequence instead
    // of replaying it.
    if (!seeded_) Seed();
    const Affine2 toWorld = transform().localToWorld();
    gravity_ = Gravity(toWorld);
    // An age and step of 0 mean born now, at the emitter's current place, with no interpolation
    // along its path.
    for (int i = 0; i < count && !pool_.full(); ++i) EmitOne(0.0f, 0.0f, toWorld);
    UpdateBounds();
}

void ParticleSystem::OnEnable() {
    hasLastToWorld_ = false;  // re-enabled elsewhere: no streak from where it was
    if (playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
    Simulate(useUnscaledTime ? host().time.unscaledDeltaTime : host().time.deltaTime);
}

void ParticleSystem::Simulate(float seconds) {
    // The negated comparison also catches NaN. An idle system still checks for its end here, which
    // is how a run finishes after Stop has cleared the pool.
    if (!(seconds > 0.0f) || !std::isfinite(seconds) || (pool_.size() == 0 && !emitting_)) {
        FinishIfDone();
        return;
    }
    // maxParticles may have been changed since the last step.
    EnsurePool();
    const Affine2 toWorld = transform().localToWorld();
    // On the first step after a restart or enable there is no earlier place, so the emitter counts
    // as having stood still.
    if (!hasLastToWorld_) {
        lastToWorld_ = toWorld;
        hasLastToWorld_ = true;
    }
    gravity_ = Gravity(toWorld);
    // Moves the old particles before emitting: new ones are born already aged for their part of
    // the step and must not be stepped again.
    StepParticles(seconds, toWorld);
    if (emitting_) EmitFrom(seconds, toWorld);
    lastToWorld_ = toWorld;
    UpdateBounds();
    RaiseCollisions();
    // Comes last because the stop action may disable or destroy this object.
    FinishIfDone();
}

// Returns gravity in simulation space. For Local the world vector goes through the inverse
// transform, so particles still fall down the world when the emitter is turned. A transform with
// almost no area has no usable inverse and gets no gravity.
Vec2 ParticleSystem::Gravity(const Affine2& toWorld) const {
    const float modifier = FiniteOr(gravityModifier, 0.0f);
    if (modifier == 0.0f) return {};
    const Physics2D* physics = host().GetService<Physics2D>();
    const Vec2 world = (physics ? physics->gravity : kDefaultGravity) * modifier;
    if (simulationSpace == ParticleSimulationSpace::World) return world;
    if (std::fabs(toWorld.Determinant()) < 1e-12f) return {};
    return toWorld.Inverse().ApplyVector(world);
}

void ParticleSystem::StepParticles(float dt, const Affine2& toWorld) {
    const Vec2 g = gravity_;
    const float dragValue = std::max(0.0f, FiniteOr(drag, 0.0f));
    // This form slows without ever reversing the velocity, however long the step: drag 2 over 0.5
    // s keeps 1 / (1 + 1), half the speed.
    const float keep = dragValue > 0.0f ? 1.0f / (1.0f + dragValue * dt) : 1.0f;
    const bool local = simulationSpace == ParticleSimulationSpace::Local;

    std::optional<ParticleCollisionQuery> query;
    if (collision.enabled && collision.collidesWith != 0 && pool_.size() > 0) {
        query.emplace(host());
        if (!query->available()) query.reset();
    }
    // Hits are collected only when somebody listens; bounces and kills happen either way.
    const bool report = query && OnParticleCollision.Count() > 0;
    if (report && collisions_.capacity() < static_cast<size_t>(pool_.capacity()))
        collisions_.reserve(static_cast<size_t>(pool_.capacity()));
    const bool invertible = std::fabs(toWorld.Determinant()) >= 1e-12f;
    const Affine2 toLocal = local && query && invertible ? toWorld.Inverse() : Affine2{};
    if (local && !invertible) query.reset();  // a zero scale squashes everything to a point

    Particle* slots = pool_.data();
    const int count = pool_.size();
    // Survivors are packed to the front in their existing order. kept never exceeds i, so a write
    // cannot overwrite a slot still to be read.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        Particle p = slots[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        const Vec2 from = p.position;
        // Velocity is updated first and the new value moves the particle.
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (query) {
            ParticleCollision hit;
            // Collision tests run in world space, so Local particles are converted for the cast
            // and the result converted back.
            const Vec2 a = local ? toWorld.Apply(from) : from;
            const Vec2 b = local ? toWorld.Apply(p.position) : p.position;
            if (query->Cast(a, b, collision.collidesWith, hit)) {
                // The recorded velocity is the one at impact, before any bounce.
                hit.velocity = local ? toWorld.ApplyVector(p.velocity) : p.velocity;
                if (report) collisions_.push_back(hit);
                // Skipping the write below is what removes a particle; the hit has already been
                // recorded.
                if (collision.response == ParticleCollisionResponse::Kill) continue;
                const Vec2 bounced = BounceVelocity(hit.velocity, hit.normal, collision);
                if (bounced.Length() < collision.minKillSpeed) continue;
                const Vec2 at = hit.point + hit.normal * kSurfaceSkin;
                p.position = local ? toLocal.Apply(at) : at;
                p.velocity = local ? toLocal.ApplyVector(bounced) : bounced;
            }
        }
        slots[kept++] = p;
    }
    pool_.Keep(kept);
}

// Splits the step at the delay's end and at each end of the duration. With duration 1, looping
// from time 0, a step of 2.5 s makes spans of 1, 1 and 0.5 and leaves time_ at 0.5.
void ParticleSystem::EmitFrom(float dt, const Affine2& toWorld) {
    const float length = std::max(kShortestDuration, FiniteOr(duration, kShortestDuration));
    float consumed = 0.0f;  // seconds of this step accounted for
    // Each pass ends at the delay's end, the duration's end or the step's end; a long step over
    // a short looping duration takes one pass per loop, bounded.
    for (int pass = 0; emitting_ && consumed < dt && pass < 100000; ++pass) {
        const float left = dt - consumed;
        if (delayLeft_ > 0.0f) {
            const float wait = std::min(left, delayLeft_);
            delayLeft_ -= wait;
            consumed += wait;
            continue;
        }
        const bool reachesEnd = left >= length - time_;
        const float span = reachesEnd ? std::max(0.0f, length - time_) : left;
        // The third argument is the age, at the end of the step, of a particle born at the start
        // of this span.
        EmitSpan(time_, span, dt - consumed, dt, toWorld);
        consumed += span;
        if (!reachesEnd) {
            time_ += span;
        } else if (looping) {
            time_ = 0.0f;
            // Burst counts start again with each loop. rateCarry_ is left alone, so the stream
            // stays even across the seam.
            burstStates_.assign(bursts.size(), BurstState{});
        } else {
            time_ = length;
            emitting_ = false;
        }
    }
}

// Emits what falls due from `from` up to but not including `to`, in seconds of the duration.
// Streamed particles come first and so have first claim on free slots.
void ParticleSystem::EmitSpan(float from, float span, float ageAtFrom, float dt,
                              const Affine2& toWorld) {
    const float to = from + span;
    const float rate = std::max(0.0f, FiniteOr(rateOverTime, 0.0f));
    if (rate > 0.0f) {
        // The k-th particle is due when the carried part reaches k: born exactly on time, and
        // aged for the rest of the step.
        const double total = rateCarry_ + double(rate) * double(span);
        const double due = std::floor(total);
        const int room = pool_.capacity() - pool_.size();
        // Limited to the free slots before the cast, so a huge rate cannot overflow the int.
        const int n = static_cast<int>(std::min(due, static_cast<double>(room)));
        for (int k = 1; k <= n; ++k) {
            const float born = from + static_cast<float>((k - rateCarry_) / double(rate));
            EmitOne(ageAtFrom - (born - from), dt, toWorld);
        }
        // Subtracts all that were due, including those without a slot, so dropped particles are
        // not made up later.
        rateCarry_ = total - due;
    }
    // The burst list may be edited during play; resizing keeps the counts already held by index.
    if (burstStates_.size() != bursts.size()) burstStates_.resize(bursts.size());
    for (size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        BurstState& state = burstStates_[i];
        const float interval = std::max(kShortestInterval, FiniteOr(b.interval, 0.0f));
        const float start = std::max(0.0f, FiniteOr(b.time, 0.0f));
        while (b.cycles <= 0 || state.fired < b.cycles) {
            // A cycle whose time has already passed, such as one in a burst added during play,
            // fires at the start of the span.
            const float at = std::max(from, start + static_cast<float>(state.fired) * interval);
            if (at >= to) break;
            // Counted before the probability roll, so a failed roll uses up the cycle.
            ++state.fired;
            if (b.probability < 1.0f && random_.Value() > b.probability) continue;
            const int lo = std::max(0, std::min(b.minCount, b.maxCount));
            const int hi = std::max(0, std::max(b.minCount, b.maxCount));
            // Both ends are included: 10 and 12 give 10 plus 0, 1 or 2. Equal ends draw no random
            // number.
            const int count = lo == hi ? lo : lo + static_cast<int>(random_.Next() % (hi - lo + 1));
            for (int k = 0; k < count && !pool_.full(); ++k)
                EmitOne(ageAtFrom - (at - from), dt, toWorld);
        }
    }
}

// Creates one particle that is `age` seconds old at the end of a step of length dt. Every random
// value is drawn before the lifetime test, so a particle that is dropped uses up the sequence like
// any other.
void ParticleSystem::EmitOne(float age, float dt, const Affine2& toWorld) {
    Particle* p = pool_.Add();
    if (!p) return;
    age = std::max(0.0f, age);
    const ParticleShape::Sample s = shape.Pick(random_);
    const float lifetime =
        std::max(kShortestLifetime, FiniteOr(startLifetime.Sample(random_), 0.0f));
    const float speed = FiniteOr(startSpeed.Sample(random_), 0.0f);
    float rotation = FiniteOr(startRotation.Sample(random_), 0.0f);
    const float spin = FiniteOr(angularVelocity.Sample(random_), 0.0f);
    const float size = std::max(0.0f, FiniteOr(startSize.Sample(random_), 0.0f));
    const Color color = startColor.Sample(random_);

    Vec2 position = s.position;
    Vec2 direction = s.direction;
    if (simulationSpace == ParticleSimulationSpace::World) {
        // Streamed particles come from where the emitter was at their moment in the step, so a
        // fast emitter leaves an even line instead of clumps.
        Affine2 at = toWorld;
        if (dt > 0.0f && hasLastToWorld_) {
            // The emitter's place at birth, as a fraction of the step: dt 0.1 and age 0.025 give
            // 0.75, three quarters of the way from the last place to the present one.
            const float f = std::clamp(1.0f - age / dt, 0.0f, 1.0f);
            at.tx = Lerp(lastToWorld_.tx, toWorld.tx, f);
            at.ty = Lerp(lastToWorld_.ty, toWorld.ty, f);
        }
        position = at.Apply(position);
        // Normalized so that the emitter's scale does not change the speed. If scale flattens the
        // direction to zero, the shape's own is kept.
        const Vec2 turned = toWorld.ApplyVector(direction).Normalized();
        direction = turned == Vec2{} ? direction : turned;
    }
    // A picture points up at rotation 0, so flight along +y, which atan2 gives as 90 degrees,
    // needs no turn.
    if (shape.alignToDirection) rotation += std::atan2(direction.y, direction.x) * kRad2Deg - 90.0f;

    if (age >= lifetime) {  // born and gone within the step
        // Gives back the slot just taken by shortening the pool by one.
        pool_.Keep(pool_.size() - 1);
        return;
    }
    const Vec2 velocity = direction * speed;
    // Exact motion under constant gravity for the time since birth; drag and collisions act from
    // the next step on.
    p->position = position + velocity * age + gravity_ * (0.5f * age * age);
    p->velocity = velocity + gravity_ * age;
    p->rotation = rotation + spin * age;
    p->angularVelocity = spin;
    p->size = size;
    p->age = age;
    p->lifetime = lifetime;
    p->color = color;
}

// Measures centres and the largest start size only; GetWorldBounds adds the padding when asked.
void ParticleSystem::UpdateBounds() {
    const Particle* it = pool_.begin();
    const Particle* end = pool_.end();
    if (it == end) {
        centreBounds_ = {};
        largestSize_ = 0.0f;
        return;
    }
    Vec2 lo = it->position, hi = lo;
    float largest = 0.0f;
    for (; it != end; ++it) {
        lo = {std::min(lo.x, it->position.x), std::min(lo.y, it->position.y)};
        hi = {std::max(hi.x, it->position.x), std::max(hi.y, it->position.y)};
        largest = std::max(largest, it->size);
    }
    centreBounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    largestSize_ = largest;
}

bool ParticleSystem::GetWorldBounds(Rect& bounds, float extent) const {
    if (pool_.size() == 0) return false;
    // Pairs the largest particle with the highest point of the size curve, so the box may be too
    // large but need not look at each particle's age.
    const float pad = largestSize_ * std::max(0.0f, sizeOverLifetime.Largest()) * extent;
    const Rect& c = centreBounds_;
    const Vec2 corners[4] = {{c.x - pad, c.y - pad},
                             {c.x + c.width + pad, c.y - pad},
                             {c.x + c.width + pad, c.y + c.height + pad},
                             {c.x - pad, c.y + c.height + pad}};
    if (simulationSpace == ParticleSimulationSpace::World) {
        bounds = {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                  corners[2].y - corners[0].y};
        return true;
    }
    // For Local the padded box is transformed as a whole, so the padding scales and turns with the
    // emitter.
    bounds = transform().localToWorld().BoundsOf(corners);
    return true;
}

void ParticleSystem::RaiseCollisions() {
    // After the step, so handlers may emit, clear, stop or destroy freely.
    for (size_t i = 0; i < collisions_.size(); ++i) {
        // Copied so that the handler's reference stays valid if collisions_ changes during the
        // call.
        const ParticleCollision hit = collisions_[i];
        OnParticleCollision.Raise(hit);
    }
    collisions_.clear();
}

void ParticleSystem::FinishIfDone() {
    // stopPending_ limits the event to once per run; particles from Emit alone do not trigger it.
    if (!stopPending_ || emitting_ || pool_.size() > 0) return;
    // Cleared before raising, so a handler can call Play and that run gets its own ending. The
    // stop action below still follows the handler.
    stopPending_ = false;
    playing_ = false;
    OnParticleSystemStopped.Raise();
    switch (stopAction) {
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            host().Destroy(gameObject());
            break;
        case ParticleStopAction::None:
            break;
    }
}

}  // namespace engine
