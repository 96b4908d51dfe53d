/*
 * Carries a freed soul from where its gem broke to the winner's gem, then settles its effect on
 * the player's souls and on the fight. SetTargetAndColor must follow creation, because until it
 * has set a target Update leaves the soul where it is. Update then moves the soul each frame and
 * hands over to Arrive, which runs the effects, pays and reports the winner. Arrival, quitting and
 * destruction can all reach Pay; the shared owesSouls_ flag lets just the first of them through.
 */
#include "game/characters/soul.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/gem.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/online_match.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

// Null when the character, its gem or the gem's sprite renderer is absent, so callers test the
// result before using it.
engine::SpriteRenderer* GemSprite(const Character* character) {
    return character && character->gem
               ? character->gem->gameObject().GetComponent<engine::SpriteRenderer>()
               : nullptr;
}

}  // namespace

void Soul::Awake() {
    if (!ps) ps = gameObject().GetComponent<engine::ParticleSystem>();
    auto& random = host().random;
    // The flight starts from this stored point, up to half a unit right and up of the object, so
    // souls freed at one spot spread out.
    startPosition =
        transform().position() + engine::Vec2{random.Range(0.0f, 0.5f), random.Range(0.0f, 0.5f)};
}

void Soul::Start() {
    // lerpTime runs from 0 to 1 whatever the distance, so speed alone sets the flight time: a base
    // speed of 1 gives about 2 seconds at 0.5 and half a second at 2.
    speed *= host().random.Range(0.5f, 2.0f);
}

void Soul::SetTargetAndColor(Character* whoDied) {
    if (!whoDied) return;
    // The loser's own gem colour: in a player fight that is the player's or the opponent's gem.
    if (const auto* sprite = GemSprite(whoDied)) startColor_ = sprite->color;
    if (ps) ps->startColor = startColor_;
    if (core) core->color = startColor_;

    characterWhoWon = whoDied->opponent.get();
    // Without a winner or a winner's gem the target is null: the soul never arrives, and what it
    // owes is paid on quitting or destruction.
    target =
        characterWhoWon && characterWhoWon->gem ? &characterWhoWon->gem->gameObject() : nullptr;
    // Copied now, so that paying later does not depend on the loser still existing.
    loserIsPlayer_ = whoDied->isPlayer;
    // Decided when the soul is freed: a demo soul that lands after Play was pressed pays nothing,
    // and online the loss was counted by the defeat.
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    owesSouls_ = !IsOnlineMatch(host()) && !(gameplay && gameplay->isDemo);
    // Quitting first: the record is written before this soul goes, so it pays on the quit.
    if (owesSouls_ && !quitSubscription_) {
        bundle_ = host().Locate<SaveDataBundle>();
        if (bundle_) quitSubscription_ = bundle_->OnQuitting.Subscribe(*this, [this] { Pay(); });
    }
}

void Soul::Update() {
    if (arrived_ || !target) return;
    lerpTime += speed * host().time.deltaTime;
    const engine::Vec2 to = target->transform().position();
    // The end point is read afresh each frame, so the soul follows a moving gem. Capping at 1
    // keeps it from overshooting: by then it sits on the gem, and the distance test below must
    // pass.
    const engine::Vec2 at = engine::Vec2::Lerp(startPosition, to, std::min(lerpTime, 1.0f));
    transform().SetPosition(at);
    // From 4 units away, the remaining distance drops below 0.1 once lerpTime passes 0.975.
    if ((to - at).Length() < 0.1f) Arrive();
}

void Soul::Arrive() {
    // Set first: it stops Update from arriving again and tells OnDestroy there is nothing left to
    // pay.
    arrived_ = true;
    if (!hasPlayedAnimation) PlayArrivalEffects();
    if (Trace* trace = Trace::Of(host()); trace && characterWhoWon)
        trace->SoulArrived(characterWhoWon->side);
    if (Gem* gem = host().Locate<Gem>()) gem->UpdateChargeUI();
    // Online nothing is owed, but the winner is still reported. Offline, a demo soul or one
    // already paid on quitting does neither. The report is made once per landing soul, so a fight
    // that frees three can report three times.
    if (IsOnlineMatch(host())) {
        if (ManagerGameplay* gameplay = host().Locate<ManagerGameplay>())
            gameplay->FightDecided(characterWhoWon.get());
    } else if (owesSouls_) {
        Pay();
        if (ManagerGameplay* gameplay = host().Locate<ManagerGameplay>())
            gameplay->FightDecided(characterWhoWon.get());
    }
    if (ps) ps->Stop();
    if (core) core->SetEnabled(false);
}

void Soul::PlayArrivalEffects() {
    auto* animator = target ? target->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    hasPlayedAnimation = true;
    if (engine::Transform* blink = target->transform().Find("Gem Blink")) {
        if (auto* sprite = blink->gameObject().GetComponent<engine::SpriteRenderer>())
            if (const auto* gem = GemSprite(characterWhoWon.get())) sprite->sprite = gem->sprite;
    }
    animator->Play("Blink");
    if (soulReceivedParticles) {
        engine::GameObject& burst = soulReceivedParticles->Instantiate(
            host(), transform().position(), transform().rotation(), &target->transform());
        burst.transform().SetLocalScale({1.0f, 1.0f});
        // The burst takes the loser's colour, although it plays at the winner's gem.
        if (auto* system = burst.GetComponent<engine::ParticleSystem>())
            system->startColor = startColor_;
    }
    if (ManagerAudio* audio = host().Locate<ManagerAudio>(); audio && !receivedSoulSound.empty())
        audio->MakeSound(receivedSoulSound, &transform(), ManagerAudio::mixerGroup::Gems);
}

void Soul::Pay() {
    if (!owesSouls_) return;
    // Cleared before the souls change, so a later call returns at once.
    owesSouls_ = false;
    const int before = SaveRecord::Of(host()).souls;
    if (ManagerData* data = host().Locate<ManagerData>()) data->ChangeSouls(loserIsPlayer_);
    const int after = SaveRecord::Of(host()).souls;
    if (Trace* trace = Trace::Of(host()); trace && after != before) trace->Souls(after);
}

// A soul still on its way when its scene goes (the next arena came first) pays what it owes.
void Soul::OnDestroy() {
    // The quit handler captures this soul, so it is removed before the soul goes.
    if (bundle_) bundle_->OnQuitting.Unsubscribe(quitSubscription_);
    if (!arrived_) Pay();
}

}  // namespace Brawlmere
