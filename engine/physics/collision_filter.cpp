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

void Erase(std::vector<uint32_t>& list, uint32_t value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

bool CollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return false;
    if (!layers_.Collides(a->layer_, b->layer_)) return false;
    return ignored_.empty() || !ignored_.contains(PairKey(a->id_, b->id_));
}

bool CollisionFilter::SetIgnored(uint32_t a, uint32_t b, bool ignore) {
    const uint64_t key = PairKey(a, b);
    if (ignore) {
        if (!ignored_.insert(key).second) return false;
        partners_[a].push_back(b);
        partners_[b].push_back(a);
        return true;
    }
    if (ignored_.erase(key) == 0) return false;
    Erase(partners_[a], b);
    Erase(partners_[b], a);
    return true;
}

void CollisionFilter::Forget(uint32_t id) {
    auto it = partners_.find(id);
    if (it == partners_.end()) return;
    const std::vector<uint32_t> partners = std::move(it->second);
    partners_.erase(it);
    for (uint32_t other : partners) {
        ignored_.erase(PairKey(id, other));
        auto o = partners_.find(other);
        if (o == partners_.end()) continue;
        Erase(o->second, id);
        if (o->second.empty()) partners_.erase(o);
    }
}

}  // namespace engine
