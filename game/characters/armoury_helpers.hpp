#pragma once
// Small steps weapons and their shots share.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "game/sound/manager_audio.hpp"

namespace engine {
class Collider2D;
class GameObject;
class Physics2D;
class Transform;
}  // namespace engine

namespace Brawlmere {

// Every collider of the object and its children, inactive ones included.
std::vector<engine::Collider2D*> CollidersInTree(engine::GameObject& object);
// Moves the object and all its children to `layer`.
void SetLayerRecursively(engine::GameObject& object, int layer);
// Every collider of `a` ignores (or, with ignore false, touches again) every collider of `b`.
void IgnorePairs(engine::Physics2D& physics, const std::vector<engine::Collider2D*>& a,
                 const std::vector<engine::Collider2D*>& b, bool ignore = true);
// One of `clips` at the transform through the audio manager, when there is one.
void PlayEffect(const engine::AudioClips& clips, const engine::Transform& at,
                ManagerAudio::mixerGroup group);

}  // namespace Brawlmere
