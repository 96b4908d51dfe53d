#pragma once
// Lets loose debris (dropped items, spent shots and casings, broken pieces) come to rest, then
// freezes it and fades it out, or greys it when the player keeps garbage around.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Brawlmere {

class Janitor : public engine::Component {
public:
    static constexpr const char* kGarbageLayerName = "Garbage";

    std::vector<engine::Handle<engine::Collider2D>> colliders;
    engine::Color initialSpriteColor = engine::Color::White();
    std::vector<engine::Handle<engine::Component>> monobehaviours;
    engine::Handle<engine::Rigidbody2D> rigidbody;
    float speed = 0.0f;
    float idleTimer = 0.0f;
    float colorLerpTimer = 0.0f;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    bool isGarbageEnabled = true;

    // Done once the final step ran: the object is frozen for good.
    bool isStatic() const { return isStatic_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBecameInvisible() override;

private:
    void Rest(engine::Rigidbody2D& body, float dt);
    void Fade(float dt);
    void Finish();

    bool isStatic_ = false;
};

}  // namespace Brawlmere
