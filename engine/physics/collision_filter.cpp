/*
 * Answers whether two fixtures may touch and keeps the table of ignored collider pairs. The table
 * has two views that must change together: ignored_ holds one key per pair and is what
 * ShouldCollide reads, while partners_ records the same pair under both ids. SetIgnored and Forget
 * keep them in step.
 */
#include "engine/physics/collision_filter.hpp"

#include <algorithm>

#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_layers.hpp"

namespace engine {

namespace {

const Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<const Collider2D*>(UserData(fixture));
}

}  // namespace

bool CollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (!layers_.Collides(LayerOf(*fixtureA), LayerOf(*fixtureB))) return false;
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return false;
    if (a->SharesIgnoreGroup(*b)) return false;
    return ignored_.empty() || !ignored_.contains(PairKey(a->id_, b->id_));
}

bool CollisionFilter::SetIgnored(uint32_t a, uint32_t b, bool ignore) {
    const uint64_t key = PairKey(a, b);
    if (ignore) {
        // A pair already ignored stops here, so the caller can skip refiltering.
        if (!ignored_.insert(key).second) return false;
        partners_[a].insert(b);
        partners_[b].insert(a);
        return true;
    }
    if (ignored_.erase(key) == 0) return false;
    Unlink(a, b);
    Unlink(b, a);
    return true;
}

void CollisionFilter::Unlink(uint32_t from, uint32_t partner) {
    auto it = partners_.find(from);
    if (it == partners_.end()) return;
    it->second.erase(partner);
    if (it->second.empty()) partners_.erase(it);
}

void CollisionFilter::Forget(uint32_t id) {
    auto it = partners_.find(id);
    if (it == partners_.end()) return;
    // Taken out first, because erasing the entry would free the set this loop walks.
    const auto partners = std::move(it->second);
    partners_.erase(it);
    for (uint32_t other : partners) {
        ignored_.erase(PairKey(id, other));
        Unlink(other, id);
    }
}

}  // namespace engine
