/*
 * Keeps the layer names and a symmetric collision matrix with one 32-bit row per layer, where bit
 * b of row a says whether a and b collide. Names are turned into indices by a linear search, which
 * SetName also uses to keep them unique.
 */
#include "engine/physics/physics_layers.hpp"

#include "engine/core/log.hpp"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    matrix_.fill(kAllLayers);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[kIgnoreRaycastLayer] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

bool PhysicsLayers::SetName(int layer, std::string name) {
    if (!IsValid(layer)) {
        log::Warning("physics layer ", layer, " does not exist (0..", kCount - 1, ")");
        return false;
    }
    if (!name.empty()) {
        // An empty name skips this check, so any number of layers can be unnamed, and a layer may
        // be given its own name again.
        const int existing = Index(name);
        if (existing >= 0 && existing != layer) {
            log::Warning("physics layer name \"", name, "\" is already layer ", existing);
            return false;
        }
    }
    names_[layer] = std::move(name);
    return true;
}

const std::string& PhysicsLayers::Name(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return IsValid(layer) ? names_[layer] : kNone;
}

int PhysicsLayers::Index(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // "Default" and "Water" with their starting names set bits 0 and 4, giving 17.
    for (std::string_view n : names)
        if (const int i = Index(n); i >= 0) mask |= 1u << i;
    return mask;
}

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
    if (!IsValid(a) || !IsValid(b)) {
        log::Warning("layer collision ", a, " / ", b, " ignored: layers are 0..", kCount - 1);
        return;
    }
    // Both rows change together, or the answer would depend on the order of the two layers.
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

}  // namespace engine
