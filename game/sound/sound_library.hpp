#pragma once
// Every sound effect of the game, synthesized once per run the first time it is asked for (the
// recipes run in parallel, so this stays short) and shared by everything that plays them.
// Templates and managers pick their clip sets from here.
#include <array>

#include "engine/audio/audio_clip.hpp"
#include "game/sound/body_sounds.hpp"

namespace Brawlmere {

struct SoundLibrary {
    // Hits per body material, in the order of the materials (0 Wood .. 8 Cotton).
    std::array<engine::AudioClips, sound::kBodyMaterials> materialHits;
    engine::AudioClips limbThuds;     // a limb hitting the arena
    engine::AudioClips limbBreaks;    // a limb breaking
    engine::AudioClips gemBreaks;     // the limb with the gem breaking
    engine::AudioClips soulArrivals;  // a soul reaching the winner's gem

    engine::AudioClips pistolShots, rifleShots, shotgunShots, heavyShots, laserShots;
    engine::AudioClips throws;  // knives, grenades, bottles leaving the hand
    engine::AudioClips ricochets;
    engine::AudioClips bulletImpacts;  // a projectile sticking into a limb
    engine::AudioClips explosions;
    engine::AudioClips meleeCollisions;  // melee weapons clashing
    engine::AudioClips zaps;             // the lightning gun
    engine::AudioClips sniperShots;
    // Guns that fire no bullet, each its own.
    engine::AudioClips airBlasts, flameBursts, slimeSpits, harpoonShots, critterLaunches,
        frostShots, rocketLaunches, grenadeLaunches;
    engine::AudioClips guitarTwangs, panClangs;  // melee weapons that sound of their own

    engine::AudioClips glassBreaks, woodBreaks;  // props
    engine::AudioClips splats;                   // juice landing

    engine::AudioClipPtr whoosh, brainFall, brainDeath, punchKick1, punchKick2, punchKick3;
    engine::AudioClipPtr interfaceClick;

    // Built on first use; safe to call from any thread.
    static const SoundLibrary& Get();
    // Milliseconds the first Get took (for the start-up report in the log).
    static double buildMilliseconds();
};

}  // namespace Brawlmere
