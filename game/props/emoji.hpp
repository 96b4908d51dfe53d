#pragma once
// A fighter's speech bubble: now and then it pops up above the head with a random emoji, rises
// and fades; when one fighter speaks, the other often answers within a second.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/art/art_registry.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Brawlmere {

class Character;
class Limb;

class Emoji : public engine::Component {
public:
    static constexpr const char* kImageName = "Image";

    std::vector<PictureRef> allEmoji;
    float currentTime = 0.0f;
    float chosenTime = 0.0f;
    float minDelay = 1.0f;
    float maxDelay = 15.0f;
    float fadeTime = 0.0f;
    float fadeTimer = 1.0f;
    float movingSpeed = 0.25f;
    engine::Handle<Limb> head;
    engine::Handle<engine::SpriteRenderer> image;
    engine::AudioClips mumbling;
    engine::Vec2 offset{0.35f, 0.45f};
    engine::Handle<Emoji> otherEmoji;
    std::vector<engine::Handle<Emoji>> emojis;
    engine::Handle<Character> character;

    void Speak();
    void MoveAndFade(float dt);

    void Start() override;
    void Update() override;

private:
    void Collect();
    void SetAlpha(float alpha);
};

}  // namespace Brawlmere
