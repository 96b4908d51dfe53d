#pragma once
// The live particles of one system in a fixed-capacity array, allocated once: emitting and dying
// never allocate. Particles stay in the order they were born (oldest first, so the newest draw
// on top); the simulation keeps the survivors with Keep(), compacting in place.
#include <memory>

#include "engine/core/math.hpp"

namespace engine {

struct Particle {
    Vec2 position;  // in the system's simulation space
    Vec2 velocity;
    float rotation;         // degrees
    float angularVelocity;  // degrees per second
    float size;             // at birth; the size over life multiplies it
    float age;              // seconds lived
    float lifetime;         // seconds it lives
    Color color;            // at birth; the colour over life multiplies it
};

class ParticlePool {
public:
    // Allocates only when the capacity changes; the oldest particles that fit are kept.
    void SetCapacity(int capacity);
    int capacity() const { return capacity_; }
    int size() const { return size_; }
    bool full() const { return size_ >= capacity_; }

    // A fresh slot at the end, or null when the pool is full.
    Particle* Add() { return size_ < capacity_ ? &slots_[size_++] : nullptr; }
    // The first `count` particles survive.
    void Keep(int count) { size_ = count < 0 ? 0 : (count < size_ ? count : size_); }
    void Clear() { size_ = 0; }

    Particle* data() { return slots_.get(); }
    const Particle* data() const { return slots_.get(); }
    Particle* begin() { return slots_.get(); }
    Particle* end() { return slots_.get() + size_; }
    const Particle* begin() const { return slots_.get(); }
    const Particle* end() const { return slots_.get() + size_; }

private:
    std::unique_ptr<Particle[]> slots_;
    int capacity_ = 0;
    int size_ = 0;
};

}  // namespace engine
