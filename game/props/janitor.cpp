/*
 * Takes loose debris through three stages driven from Update: it waits for the body to lie still,
 * blends the sprite's colour, then shuts itself down. Awake records the starting colour, and Start
 * gathers the body, colliders and components the later stages act on. The body type switches
 * between stages: Rest works while the body is not Static, and making it Static lets the next
 * Update move on to Fade. Debris without a body starts fading at once.
 */
#include "game/props/janitor.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/build_indices.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {
namespace {

constexpr float kRestingSpeed = 0.1f;
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void Janitor::Awake() {
    isGarbageEnabled = SaveRecord::Of(host()).garbageCollection;
    engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    spriteRenderer = sprite;
    if (sprite) {
        initialSpriteColor = sprite->color;
        sprite->sortingLayerName = kGarbageLayerName;
    }
}

void Janitor::Start() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
    colliders.clear();
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
        colliders.emplace_back(c);
    monobehaviours.clear();
    for (auto* c : gameObject().GetComponentsInChildren<engine::Component>(true))
        monobehaviours.emplace_back(c);
}

void Janitor::OnBecameInvisible() {
    // The customization screen keeps nothing the player cannot see.
    if (host().scenes.activeScene().buildIndex == BuildIndex::kCustomizationArena)
        host().Destroy(gameObject());
}

void Janitor::Update() {
    // Debris still held or stuck in something is left alone.
    if (transform().parent()) return;
    const float dt = host().time.deltaTime;
    engine::Rigidbody2D* body = rigidbody.get();
    if (body && body->bodyType() != engine::RigidbodyType2D::Static) {
        Rest(*body, dt);
        return;
    }
    if (colorLerpTimer < 1.0f) Fade(dt);
    // Both checks can pass in one frame: a timer at 0.99 plus 0.02 gives 1.01, so the last blend
    // and Finish run together.
    if (colorLerpTimer >= 1.0f && !isStatic_) Finish();
}

void Janitor::Rest(engine::Rigidbody2D& body, float dt) {
    speed = body.velocity().Length();
    if (speed >= kRestingSpeed) {
        // Any movement at or above the threshold restarts the wait, so the stillness has to be
        // unbroken.
        idleTimer = 0.0f;
        return;
    }
    idleTimer += dt;
    if (idleTimer < ManagerSettings::garbageLifetime) return;
    // A static body no longer falls, so the colliders can go without the debris dropping through
    // the floor.
    body.SetBodyType(engine::RigidbodyType2D::Static);
    for (auto& c : colliders)
        if (c) c->SetEnabled(false);
}

void Janitor::Fade(float dt) {
    colorLerpTimer += dt;
    // The timer has already advanced, so debris with no sprite still reaches Finish.
    if (!spriteRenderer) return;
    engine::Color target = kGrey;
    if (isGarbageEnabled) {
        target = initialSpriteColor;
        target.a = 0.0f;
    }
    // Blends from the stored colour, not the current one, which keeps the fade linear: an alpha of
    // 1 is 0.5 after half a second.
    spriteRenderer->color =
        engine::Color::Lerp(initialSpriteColor, target, std::min(colorLerpTimer, 1.0f));
}

void Janitor::Finish() {
    isStatic_ = true;
    if (spriteRenderer) {
        spriteRenderer->sortingLayerName = kGarbageLayerName;
        if (isGarbageEnabled) spriteRenderer->SetEnabled(false);
    }
    if (isGarbageEnabled)
        for (auto& c : monobehaviours)
            if (c && !dynamic_cast<Janitor*>(c.get()) &&
                !dynamic_cast<engine::Rigidbody2D*>(c.get()))
                c->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace Brawlmere
