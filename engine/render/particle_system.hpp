#pragma once
// An emitter of particles: streams (per second) and bursts (at given times) during a duration
// that loops or plays once, from a point, circle or cone, with start ranges for speed, size,
// colour, rotation and lifetime, gravity, drag, and collisions reported as events. The system
// only simulates (in LateUpdate, game time unless useUnscaledTime); a ParticleRenderer on the
// same object draws it, so headless runs keep the same particles and events without any geometry.
//
// Space: Local keeps particles in the emitter's space, drawn through its whole transform like a
// sprite (they move, turn and mirror with it; sizes and speeds are local units); World leaves
// them where they were born, in world units, and the transform only places and aims the shape.
//
// The particles live in a pool of maxParticles slots allocated when the system first plays or
// emits; at the cap further emission is dropped.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/particle_collision.hpp"
#include "engine/render/particle_curve.hpp"
#include "engine/render/particle_pool.hpp"
#include "engine/render/particle_random.hpp"
#include "engine/render/particle_range.hpp"
#include "engine/render/particle_shape.hpp"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
// What happens once a system has stopped and its last particle died.
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the duration
    int minCount = 30;
    int maxCount = 30;
    int cycles = 1;            // how many times it fires; 0 or less: every interval while playing
    float interval = 0.01f;    // seconds between cycles
    float probability = 1.0f;  // chance of each cycle firing
};

class ParticleSystem : public Component {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    float startDelay = 0.0f;
    ParticleRange startLifetime = 5.0f;
    ParticleRange startSpeed = 5.0f;
    ParticleRange startSize = 1.0f;
    ParticleRange startRotation = 0.0f;    // degrees, counter-clockwise
    ParticleRange angularVelocity = 0.0f;  // degrees per second
    ParticleColorRange startColor;
    float gravityModifier = 0.0f;  // times the physics world's gravity
    float drag = 0.0f;             // per second: speed falls as 1 / (1 + drag * t)
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // 0 draws a fresh seed from the host's Random at every Play; otherwise every Play replays the
    // same particles.
    uint32_t randomSeed = 0;

    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    Gradient colorOverLifetime{Color::White(), Color::White()};  // multiplies the start colour
    ParticleCurve sizeOverLifetime;                              // multiplies the start size

    ParticleCollisionSettings collision;

    // Raised after each simulation step, once per particle that hit something in it.
    Event<const ParticleCollision&> OnParticleCollision;
    // Raised once the system has stopped emitting and its last particle has died.
    Event<> OnParticleSystemStopped;

    // Starts (or restarts, after Stop or a finished run) emission from the beginning of the
    // duration; a system already playing carries on. Children's systems follow unless told not to.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances by `seconds`: ages and moves the particles, emits, tests collisions, raises the
    // events. LateUpdate calls it with the frame's time.
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && pool_.size() == 0; }
    bool IsAlive() const { return emitting_ || pool_.size() > 0; }
    // Seconds into the current loop of the duration.
    float time() const { return time_; }
    int particleCount() const { return pool_.size(); }
    const ParticlePool& particles() const { return pool_; }
    ParticlePool& particles() { return pool_; }

    // Box around every live particle in world units, padded by `extent` times the largest
    // particle's size; false with none.
    bool GetWorldBounds(Rect& bounds, float extent = 0.75f) const;

    // More than this many slots is taken as a mistake and capped (one slot is 52 bytes).
    static constexpr int kMaxCapacity = 100000;

    void OnEnable() override;
    void LateUpdate() override;

private:
    template <typename Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void Restart();
    void EnsurePool();
    Vec2 Gravity(const Affine2& toWorld) const;
    void StepParticles(float dt, const Affine2& toWorld);
    void UpdateBounds();
    void EmitFrom(float dt, const Affine2& toWorld);
    void EmitSpan(float from, float span, float ageAtFrom, float dt, const Affine2& toWorld);
    void Seed();
    void EmitOne(float age, float dt, const Affine2& toWorld);
    void RaiseCollisions();
    void FinishIfDone();

    struct BurstState {
        int fired = 0;
    };

    ParticlePool pool_;
    ParticleRandom random_;
    std::vector<BurstState> burstStates_;
    std::vector<ParticleCollision> collisions_;  // this step's, raised after it
    Affine2 lastToWorld_;                        // where the emitter stood at the last step
    Rect centreBounds_;                          // particle centres, simulation space
    Vec2 gravity_;                               // this step's, simulation space
    float largestSize_ = 0.0f;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    double rateCarry_ = 0.0;  // part of the next streamed particle already due
    bool playing_ = false;
    bool emitting_ = false;
    bool stopPending_ = false;  // a Play is yet to end in OnParticleSystemStopped
    bool hasLastToWorld_ = false;
    bool seeded_ = false;
};

}  // namespace engine
