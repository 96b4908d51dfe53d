#pragma once
// A prop built from pieces (a vase, a crate, a gift gem, a breakable weapon): a hard enough
// impact, or Break, lets its hidden pieces loose as debris under a Janitor and removes the whole.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace Brawlmere {

class Disassembler : public engine::Component {
public:
    engine::Handle<engine::Rigidbody2D> body;
    engine::AudioClips destructionSounds;
    float firmness = 5.0f;
    // The prop's own body first (not a piece; none on a held weapon), then every piece's, inactive
    // ones included.
    std::vector<engine::Handle<engine::Rigidbody2D>> garbage;
    float garbageAngularVelocity = 1500.0f;
    std::vector<engine::Handle<engine::Collider2D>> garbageColliders;
    float garbageVelocity = 3.0f;
    bool ignoreFirstCollision = false;
    // A breakable weapon or thrown thing: the weapon's unlock name, which the trace reports.
    std::string itemName;
    engine::Handle<engine::Rigidbody2D> rigidBody;
    float speed = 0.0f;

    bool isBroken() const { return broken_; }

    // Breaks the prop now; a second call does nothing.
    void Break();

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnMessage(std::string_view message) override;

private:
    bool broken_ = false;
};

}  // namespace Brawlmere
