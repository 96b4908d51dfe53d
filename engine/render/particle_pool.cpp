/*
 * Resizes the particle array by moving the surviving particles into a new allocation, which
 * invalidates pointers obtained earlier.
 */
#include "engine/render/particle_pool.hpp"

#include <algorithm>

namespace engine {

void ParticlePool::SetCapacity(int capacity) {
    capacity = std::max(0, capacity);
    if (capacity == capacity_) return;
    auto slots = capacity > 0 ? std::make_unique<Particle[]>(static_cast<size_t>(capacity))
                              : std::unique_ptr<Particle[]>();
    // Shrinking from 10 live particles to 4 keeps the first 4.
    const int kept = std::min(size_, capacity);
    std::copy(slots_.get(), slots_.get() + kept, slots.get());
    slots_ = std::move(slots);
    capacity_ = capacity;
    size_ = kept;
}

}  // namespace engine
