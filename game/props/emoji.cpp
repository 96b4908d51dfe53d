/*
 * Drives a bubble through a countdown: Update pairs it with another fighter's bubble, keeps it at
 * the head and calls Speak when currentTime runs out. Speak restarts the countdown and the fade,
 * and may shorten the partner's currentTime, which is how the two seem to converse.
 */
#include "game/props/emoji.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

void Emoji::Start() {
    Character* own = gameObject().GetComponentInParent<Character>();
    character = own;
    if (own) head = own->HeadLimb;
    if (!image)
        if (engine::Transform* t = transform().Find(kImageName))
            image = t->gameObject().GetComponent<engine::SpriteRenderer>();
    currentTime = chosenTime = host().random.Range(minDelay, maxDelay);
    fadeTime = 0.0f;
    SetAlpha(0.0f);
    Collect();
}

// Start alone calls this, so a bubble that appears later is not in the list.
void Emoji::Collect() {
    emojis.clear();
    for (Emoji* e : host().FindObjectsOfType<Emoji>()) emojis.emplace_back(e);
}

// The clamp is needed because fadeTime, passed in as the alpha, keeps falling below zero between
// two pictures.
void Emoji::SetAlpha(float alpha) {
    if (image) image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

void Emoji::Update() {
    Character* own = character.get();
    // An opponent without a soul has nothing to say.
    if (own && !own->isPlayer && !ManagerSettings::Of(host()).opponentHasSoul()) {
        SetAlpha(0.0f);
        return;
    }
    // Returning here also holds the countdown, which resumes where it stopped.
    if (!ManagerSettings::Of(host()).talking()) {
        SetAlpha(0.0f);
        return;
    }
    // A bubble that went with its fighter is no longer one of them.
    std::erase_if(emojis, [](const engine::Handle<Emoji>& e) { return !e; });
    if (!otherEmoji && emojis.size() > 1) {
        for (const auto& e : emojis)
            if (e && e.get() != this) {
                otherEmoji = e;
                break;
            }
        return;
    }
    // With no partner or no working head the whole object goes inactive, and nothing in this class
    // wakes it again.
    if (!otherEmoji || !head || head->isDeactivated) {
        gameObject().SetActive(false);
        return;
    }
    const float dt = host().time.deltaTime;
    MoveAndFade(dt);
    currentTime -= dt;
    if (currentTime <= 0.0f) Speak();
}

void Emoji::MoveAndFade(float dt) {
    Character* own = character.get();
    engine::Vec2 at = offset;
    if (own && own->isMirrored) at.x = -at.x;
    if (head) transform().SetPosition(head->transform().position() + at);
    if (image) {
        engine::Transform& t = image->transform();
        t.SetLocalPosition(t.localPosition() + engine::Vec2{0.0f, movingSpeed * dt});
    }
    // The seconds left serve directly as alpha: a fadeTimer of 1 fades at once, while 2 would stay
    // opaque for a second first.
    SetAlpha(fadeTime);
    fadeTime -= dt;
}

// The answer only ever brings the partner forward: one due in 9 seconds may drop to 1, one due in
// 0.4 is left alone.
void Emoji::Speak() {
    engine::Random& random = host().random;
    currentTime = chosenTime = random.Range(minDelay, maxDelay);
    if (image && !allEmoji.empty()) {
        const PictureRef& picture =
            allEmoji[static_cast<size_t>(random.Range(0, static_cast<int>(allEmoji.size())))];
        if (picture) image->sprite = picture->sprite;
        image->transform().SetLocalPosition({});
    }
    fadeTime = fadeTimer;
    if (ManagerAudio* audio = host().Locate<ManagerAudio>())
        audio->MakeSound(mumbling, &transform(), ManagerAudio::mixerGroup::Weapons);
    // The other fighter often answers within a second.
    if (Emoji* other = otherEmoji.get(); other && other->currentTime > 1.0f)
        if (random.Value() < 0.5f) other->currentTime = 1.0f;
}

}  // namespace Brawlmere
