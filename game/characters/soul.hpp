#pragma once
// One soul freed from a broken gem: it flies to the winner's gem, and on arrival blinks the gem,
// bursts, sounds and pays. Whatever it owes is paid exactly once: on arrival, when it goes with
// its scene before it got there, or when the game quits while it flies.
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Brawlmere {

class Character;
class SaveDataBundle;

class Soul : public engine::Component {
public:
    engine::Handle<Character> characterWhoWon;
    bool hasPlayedAnimation = false;
    float lerpTime = 0.0f;
    engine::ParticleSystem* ps = nullptr;
    engine::AudioClips receivedSoulSound;
    TemplateRef soulReceivedParticles;
    float speed = 1.0f;
    engine::Vec2 startPosition;
    engine::Handle<engine::GameObject> target;  // the winner's gem holder
    // The glowing core that travels with the trail; hidden on arrival.
    engine::SpriteRenderer* core = nullptr;

    void SetTargetAndColor(Character* whoDied);

    // The soul reached the gem and has done all it does there.
    bool hasArrived() const { return arrived_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Arrive();
    void PlayArrivalEffects();
    // Changes the player's souls for this soul, once.
    void Pay();

    bool arrived_ = false;
    bool owesSouls_ = false;  // an offline fight outside the demo, when it was freed
    bool loserIsPlayer_ = false;
    engine::Handle<SaveDataBundle> bundle_;  // the record's holder, paid on its quit
    engine::SubscriptionId quitSubscription_ = 0;
    engine::Color startColor_ = engine::Color::White();
};

}  // namespace Brawlmere
