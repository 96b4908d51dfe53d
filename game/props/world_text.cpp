/*
 * Moves and fades the text in Update, while a coroutine started by SetText destroys the object;
 * both run on unscaled time.
 */
#include "game/props/world_text.hpp"

#include "engine/core/host.hpp"
#include "engine/render/text_renderer.hpp"

namespace Brawlmere {

void WorldText::Awake() {
    timer = time;
    text = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
}

void WorldText::Update() {
    const float dt = host().time.unscaledDeltaTime;
    const float jitter = host().random.Range(-sideStep, sideStep);
    auto& t = transform();
    t.SetPosition(t.position() + engine::Vec2{jitter, speed} * dt);
    // Alpha is the share of life left, 0.5 of 2 seconds giving 0.25, and replaces the alpha passed
    // to SetText.
    if (text) text->color.a = time > 0.0f ? std::max(0.0f, timer / time) : 0.0f;
    if (timer > 0.0f) timer -= dt;
}

void WorldText::SetText(const std::string& value, engine::Color color) {
    if (text) {
        text->color = color;
        text->text = value;
    }
    // A repeated call replaces the pending removal and waits only for what is left in timer, so
    // new text does not prolong the object's life.
    if (removal_) StopCoroutine(removal_);
    removal_ = StartCoroutine(RemoveAfterRealSeconds(timer));
}

engine::Routine WorldText::RemoveAfterRealSeconds(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    host().Destroy(gameObject());
}

}  // namespace Brawlmere
