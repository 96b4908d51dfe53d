#pragma once
// Box2D's contact filter for the host: the layer matrix, then the colliders' ignore groups (a
// few ids each, compared directly), then their ignored pairs. Pairs are registered once and kept
// in a hash set keyed by both colliders' ids, so the check per new contact is one lookup, never a
// search; each collider knows its partners, so forgetting one costs only its own pairs.
// Each fixture carries its collider's layer in its own filter data, so a pair the layer matrix
// refuses (a crowd of zombies inside one another) is refused from the fixtures Box2D already
// holds, without reaching the colliders.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

class PhysicsLayers;

class CollisionFilter : public b2ContactFilter {
public:
    explicit CollisionFilter(const PhysicsLayers& layers) : layers_(layers) {}

    static uint64_t PairKey(uint32_t a, uint32_t b) {
        if (a > b) std::swap(a, b);
        return (static_cast<uint64_t>(a) << 32) | b;
    }

    // The filter data a fixture of a collider on this layer carries (the layer, in the group
    // index: Box2D's own use of the bits never runs, this filter replaces it).
    static b2Filter FilterFor(int layer) {
        b2Filter filter;
        filter.groupIndex = static_cast<int16>(layer);
        return filter;
    }
    static int LayerOf(const b2Fixture& fixture) { return fixture.GetFilterData().groupIndex; }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    // True when the state changed.
    bool SetIgnored(uint32_t a, uint32_t b, bool ignore);
    bool IsIgnored(uint32_t a, uint32_t b) const { return ignored_.contains(PairKey(a, b)); }
    // A collider is gone for good: drop its pairs.
    void Forget(uint32_t id);
    size_t ignoredPairCount() const { return ignored_.size(); }

private:
    void Unlink(uint32_t from, uint32_t partner);

    const PhysicsLayers& layers_;
    std::unordered_set<uint64_t> ignored_;
    std::unordered_map<uint32_t, std::unordered_set<uint32_t>> partners_;
};

}  // namespace engine
