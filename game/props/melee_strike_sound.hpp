#pragma once
// A melee weapon's own sound when, held, it strikes a limb or another weapon (the guitar twangs,
// the pan clangs), at most once in a short while so a hit's many contacts sound once. It sits on
// the weapon's striking collider: that object hears the contact whichever body carries it.
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace Brawlmere {

class MeleeStrikeSound : public engine::Component {
public:
    engine::AudioClips clips;
    float pause = 0.25f;  // seconds after one strike's sound before the next can start

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    float wait_ = 0.0f;
};

}  // namespace Brawlmere
