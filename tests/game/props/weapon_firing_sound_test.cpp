/*
 * Checks the sounds chosen for weapons, both by which clips are picked and by measuring their
 * samples. The weapon table gives the rows, the sound library gives the clips, and two small
 * meters reduce a clip to its level and its share of low frequencies. Some tests compare clip
 * names or sets, others set bounds on those measurements.
 */
#include "game/props/weapon_firing_sound.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/synth/state_variable_filter.hpp"
#include "game/sound/sound_library.hpp"

namespace {

using Brawlmere::SoundLibrary;
using Brawlmere::WeaponKind;
using Brawlmere::WeaponSpecOf;

// A name missing from the table gives an empty set, the same answer as a weapon without a firing
// sound, so tests that expect sound assert that the set is not empty.
engine::AudioClips FiringOf(std::string_view weapon) {
    const Brawlmere::WeaponRow* row = Brawlmere::WeaponRowOf(weapon);
    return row ? Brawlmere::WeaponFiringSound(*row, SoundLibrary::Get()) : engine::AudioClips{};
}

// Root of the mean square, so the sign of a sample does not matter: 0.3 and -0.3 give 0.3. The
// clip must have samples, since the sum is divided by their count.
double Rms(const engine::AudioClip& clip) {
    double sum = 0;
    for (const float v : clip.data()) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(clip.data().size()));
}

// The share of the clip's energy below 300 Hz, which a phone's speaker hardly plays.
double LowShare(const engine::AudioClip& clip) {
    // The filter carries state from sample to sample, so each clip gets a fresh one and is fed in
    // order.
    engine::synth::StateVariableFilter split;
    split.Set(300, 0.707, clip.frequency());
    double low = 0, all = 0;
    for (const float v : clip.data()) {
        const float l = split.Process(v).low;
        low += static_cast<double>(l) * l;
        all += static_cast<double>(v) * v;
    }
    // A silent clip has no energy to divide by and counts as having no low share.
    return all > 0 ? low / all : 0;
}

TEST(WeaponFiringSound, EveryRangedWeaponSoundsUnlikeTheOneBeforeIt) {
    std::string before;
    engine::AudioClips previous;
    for (const auto& row : Brawlmere::WeaponTable().subspan(1)) {
        // Skipped before `previous` is updated, so a ranged weapon is compared with the last
        // ranged one even when melee rows stand between them.
        if (row.spec.kind == WeaponKind::Melee) continue;
        const engine::AudioClips clips = FiringOf(row.unlockName);
        ASSERT_FALSE(clips.empty()) << row.unlockName << " fires in silence";
        for (const auto& clip : clips) {
            ASSERT_TRUE(clip) << row.unlockName;
            EXPECT_GT(Rms(*clip), 0.02) << clip->name();
        }
        if (!previous.empty()) {
            EXPECT_NE(previous.front()->data(), clips.front()->data())
                << row.unlockName << " sounds just like " << before;
        }
        previous = clips;
        before = row.unlockName;
    }
}

TEST(WeaponFiringSound, WeaponsThatFireNoBulletSoundOfWhatTheyFire) {
    const struct {
        const char* weapon;
        const char* sound;
    } cases[] = {
        {"Blowshooher", "Air Blast"},
        {"Flamepewer", "Flame Burst"},
        {"Pluvakus", "Slime Spit"},
        {"Penetrauncher", "Harpoon Shot"},
        {"Idletator", "Critter Launch"},
        {"Tempodowner", "Frost Shot"},
        {"Bazookus", "Rocket Launch"},
        {"Autoseeker", "Rocket Launch"},
        {"Grenowcher", "Grenade Launch"},
        {"Snipurus", "Sniper Shot"},
        {"Pulalker", "Pistol Shot"},
        {"Boomboster", "Shotgun Shot"},
        {"Kunaidur", "Throw"},
        {"Tesler", "Zap"},
    };
    for (const auto& c : cases) {
        const engine::AudioClips clips = FiringOf(c.weapon);
        ASSERT_FALSE(clips.empty()) << c.weapon;
        // rfind with position 0 can match only at the start, so this is a prefix test: "Rocket
        // Launch 2" would pass for "Rocket Launch", and "Big Rocket Launch" would not.
        EXPECT_EQ(clips.front()->name().rfind(c.sound, 0), 0u)
            << c.weapon << " fires with " << clips.front()->name();
    }
}

TEST(WeaponFiringSound, MeleeWeaponsFireNothingAndTheGuitarAndPanSoundWhenTheyStrike) {
    EXPECT_TRUE(FiringOf("Katana").empty());
    const SoundLibrary& library = SoundLibrary::Get();
    EXPECT_EQ(Brawlmere::WeaponStrikeSound(*WeaponSpecOf("Guitar"), library), library.guitarTwangs);
    EXPECT_EQ(Brawlmere::WeaponStrikeSound(*WeaponSpecOf("Panos"), library), library.panClangs);
    EXPECT_TRUE(Brawlmere::WeaponStrikeSound(*WeaponSpecOf("Katana"), library).empty());
}

TEST(WeaponFiringSound, ShotsAreHeardOnAPhoneAndNoFamilyDrownsTheOthers) {
    const SoundLibrary& s = SoundLibrary::Get();
    const double pistol = Rms(*s.pistolShots.front());
    for (const auto* set :
         {&s.pistolShots, &s.rifleShots, &s.shotgunShots, &s.heavyShots, &s.sniperShots,
          &s.laserShots, &s.rocketLaunches, &s.grenadeLaunches, &s.airBlasts, &s.flameBursts}) {
        const engine::AudioClip& clip = *set->front();
        EXPECT_LT(LowShare(clip), 0.8) << clip.name() << " is mostly boom, faint on a phone";
        // The level difference in decibels, where 9 dB is a ratio of about 2.8. With a pistol at
        // 0.10, a clip at 0.28 passes and one at 0.29 fails. Quieter clips give negative values
        // and pass.
        EXPECT_LT(20 * std::log10(Rms(clip) / pistol), 9.0)
            << clip.name() << " is far louder than the starting pistol";
    }
}

}  // namespace
