#pragma once
// The lightning gun's shot: a shrinking field that arcs bolts into the enemy limbs inside it,
// zapping the first of them every time and the later ones by chance. It lives at most
// kLifetime seconds, and not a moment after it leaves the view.
#include <string>

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

class Character;
class LightningBolt;
class Limb;

class LightningHitter : public engine::Component {
public:
    static constexpr float kLifetime = 7.0f;

    engine::Handle<Character> character;  // the shooter, set by the firing item
    std::string weapon;                   // its unlock name, for the trace
    engine::AudioClips zapSounds;
    TemplateRef boltPrefab;
    std::vector<engine::Handle<LightningBolt>> bolts;  // parallel to targets
    std::vector<engine::Handle<Limb>> targets;
    float timer = 0.0f;
    float timerReset = 0.25f;
    float dTimer = 0.0f;
    float dTimerReset = 0.1f;
    float damage = 0.5f;
    float shrinkSpeed = 0.05f;  // local scale lost per second

    void Zap();
    void Remove(Limb* limb);

    void Awake() override;
    void Update() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Hit(size_t index);
    // Drops targets and bolts whose objects went away.
    void ForgetTheGone();
};

}  // namespace Brawlmere
