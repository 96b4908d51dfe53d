/*
 * Walks object trees to collect colliders and set layers, turns collisions between two groups of
 * colliders off or on, and passes clips to the host's audio manager.
 */
#include "game/characters/armoury_helpers.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"

namespace Brawlmere {

std::vector<engine::Collider2D*> CollidersInTree(engine::GameObject& object) {
    return object.GetComponentsInChildren<engine::Collider2D>(true);
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

void IgnorePairs(engine::Physics2D& physics, const std::vector<engine::Collider2D*>& a,
                 const std::vector<engine::Collider2D*>& b, bool ignore) {
    // Null entries and a collider paired with itself are skipped, so 3 against 4 colliders make at
    // most 12 calls.
    for (engine::Collider2D* x : a)
        for (engine::Collider2D* y : b)
            if (x && y && x != y) physics.IgnoreCollision(*x, *y, ignore);
}

void PlayEffect(const engine::AudioClips& clips, const engine::Transform& at,
                ManagerAudio::mixerGroup group) {
    // An empty list returns before the audio manager is looked up.
    if (clips.empty()) return;
    if (ManagerAudio* audio = at.gameObject().host().Locate<ManagerAudio>())
        audio->MakeSound(clips, &at, group);
}

}  // namespace Brawlmere
