/*
 * Chooses a weapon's clips from the sound library and pitches them by the weight of one shot.
 * WeaponFiringSound asks FamilyOf for the clips and WeaponSoundPitch for the factor, then
 * resamples the clips through Pitched and keeps the result in a table shared by all callers under
 * a lock. Melee weapons get nothing from that path; their sound comes from WeaponStrikeSound.
 */
#include "game/props/weapon_firing_sound.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/sound/sound_library.hpp"

namespace Brawlmere {

namespace {

bool Has(const WeaponSpec& spec, uint32_t flag) {
    return (spec.flags & flag) != 0;
}

// Shots this fast are the sniper's: one heavy crack, not a rifle's rattle.
constexpr float kSniperSpeed = 40.0f;

// The order of the tests matters: what the weapon does or fires outranks the row's own sound. A
// gun that fires slime spits even if its row says Pistol. The result points into the library, and
// null means silence.
const engine::AudioClips* FamilyOf(const WeaponSpec& spec, const SoundLibrary& s) {
    if (spec.kind == WeaponKind::Melee) return nullptr;
    if (Has(spec, kBlows)) return &s.airBlasts;
    if (spec.kind == WeaponKind::Critter) return &s.critterLaunches;
    if (spec.kind == WeaponKind::Gun) {
        switch (spec.projectile) {
            case ShotShape::Flame:
                return &s.flameBursts;
            case ShotShape::Slime:
                return &s.slimeSpits;
            case ShotShape::Spear:
                return &s.harpoonShots;
            case ShotShape::Rocket:
                return &s.rocketLaunches;
            case ShotShape::Grenade:
                return &s.grenadeLaunches;
            case ShotShape::Shard:
                if (Has(spec, kFreezes)) return &s.frostShots;
                // A shard that does not freeze falls through to the row's sound.
                break;
            default:
                break;
        }
    }
    switch (spec.sound) {
        case WeaponSound::Pistol:
            return &s.pistolShots;
        case WeaponSound::Rifle:
            // A speed of exactly 40 already counts as the sniper's.
            return spec.speed >= kSniperSpeed ? &s.sniperShots : &s.rifleShots;
        case WeaponSound::Shotgun:
            return &s.shotgunShots;
        case WeaponSound::Heavy:
            return &s.heavyShots;
        case WeaponSound::Laser:
            return &s.laserShots;
        case WeaponSound::Throw:
            return &s.throws;
        case WeaponSound::Zap:
            return &s.zaps;
        case WeaponSound::None:
        case WeaponSound::Twang:
        case WeaponSound::Clang:
            break;
    }
    return nullptr;
}

// The clip played `pitch` times faster (higher and shorter), by linear interpolation.
engine::AudioClipPtr Pitched(const engine::AudioClip& clip, float pitch, std::string_view weapon) {
    const std::vector<float>& in = clip.data();
    // Only mono is handled: blending neighbouring samples of an interleaved clip would mix its
    // channels.
    if (in.empty() || clip.channels() != 1) return nullptr;
    // The frequency is kept, so fewer frames play shorter and higher: 1000 samples at pitch 1.25
    // become 800. The pitch must be above zero.
    const auto frames = static_cast<size_t>(static_cast<float>(in.size()) / pitch);
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        // At pitch 1.25, output 3 reads position 3.75: a quarter of sample 3 and three quarters of
        // sample 4. Past the last sample the neighbour counts as silence.
        const float at = static_cast<float>(i) * pitch;
        const auto j = static_cast<size_t>(at);
        const float f = at - static_cast<float>(j);
        const float next = j + 1 < in.size() ? in[j + 1] : 0.0f;
        out[i] = j < in.size() ? in[j] + (next - in[j]) * f : 0.0f;
    }
    return engine::AudioClip::Create(clip.name() + " (" + std::string(weapon) + ")", std::move(out),
                                     1, clip.frequency());
}

}  // namespace

float WeaponSoundPitch(const WeaponSpec& spec) {
    // The heft of one projectile, against the starting pistol's 2: a quarter of an octave for
    // every doubling.
    const float perShot = spec.damage / static_cast<float>(std::max(1, spec.shotsPerAction));
    // Harmless weapons keep the family's pitch; this also keeps the division below from a zero.
    if (perShot <= 0.0f) return 1.0f;
    // Damage 2 gives 1, damage 4 about 0.84, damage 1 about 1.19. A shotgun doing 8 over 4 pellets
    // counts as 2 and stays at 1.
    float pitch = std::pow(2.0f / perShot, 0.25f);
    // A bolt of heat hums lower than a bolt of light.
    if (spec.projectile == ShotShape::Bolt && Has(spec, kBurns)) pitch *= 0.85f;
    // Thrown things: a blade cuts the air higher than a lump does, and the one thing a hand
    // has, thrown for good, goes with the whole arm.
    if (spec.kind == WeaponKind::Thrown) {
        switch (spec.projectile) {
            case ShotShape::Blade:
                pitch *= 1.1f;
                break;
            case ShotShape::Spear:
                pitch *= 0.8f;
                break;
            case ShotShape::Grenade:
                pitch *= 0.85f;
                break;
            default:
                pitch *= 0.9f;
                break;
        }
        if (Has(spec, kOneThrow)) pitch *= 0.9f;
    }
    // The factors multiply, so the limits come last: a spear of damage 2 thrown for good gives 0.8
    // * 0.9 = 0.72 and is held at 0.75.
    return std::clamp(pitch, 0.75f, 1.3f);
}

engine::AudioClips WeaponFiringSound(const WeaponRow& row, const SoundLibrary& library) {
    const WeaponSpec& spec = row.spec;
    const engine::AudioClips* family = FamilyOf(spec, library);
    if (!family || family->empty()) return {};
    const float pitch = WeaponSoundPitch(spec);
    // Too small a change to hear, so the family's clips are returned as they are and nothing is
    // stored.
    if (std::fabs(pitch - 1.0f) < 0.01f) return *family;
    static std::mutex guard;
    static std::map<std::string, engine::AudioClips, std::less<>> made;
    // Held through the resampling too, so two threads cannot make the same weapon's clips twice.
    const std::lock_guard lock(guard);
    // The name alone is the key: rows need distinct names, and a later call gets the first result
    // even if its spec or library differs.
    if (auto found = made.find(row.unlockName); found != made.end()) return found->second;
    engine::AudioClips clips;
    for (const engine::AudioClipPtr& clip : *family)
        if (clip)
            if (auto pitched = Pitched(*clip, pitch, row.unlockName)) clips.push_back(pitched);
    return made.emplace(std::string(row.unlockName), std::move(clips)).first->second;
}

engine::AudioClips WeaponStrikeSound(const WeaponSpec& spec, const SoundLibrary& library) {
    if (spec.kind != WeaponKind::Melee) return {};
    switch (spec.sound) {
        case WeaponSound::Twang:
            return library.guitarTwangs;
        case WeaponSound::Clang:
            return library.panClangs;
        default:
            return {};
    }
}

}  // namespace Brawlmere
