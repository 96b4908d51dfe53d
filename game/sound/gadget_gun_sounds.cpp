/*
 * Synthesizes firing sounds sample by sample, each take from one seed. A generator per weapon
 * returns raw samples, shaping noise and oscillators with a shared envelope and adding an impact
 * recipe where a knock or chime is needed. Takes calls a generator once per variant and wraps each
 * result as a numbered clip with the given peak. Generators share no state between calls: filters,
 * oscillators and noise are locals, and extra noise streams get their own seeds by arithmetic on
 * the take's seed.
 */
#include "game/sound/gadget_gun_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth/oscillator.hpp"
#include "engine/audio/synth/state_variable_filter.hpp"
#include "engine/core/math.hpp"
#include "game/sound/sound_kit.hpp"

namespace Brawlmere::sound {

namespace {

using engine::synth::Noise;
using engine::synth::Oscillator;
using engine::synth::StateVariableFilter;
using engine::synth::Waveform;

// The buffer's size fixes how long a generator's loop runs; a fraction of a sample is cut off.
std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

// 0 → 1 over `attack` seconds, then e^(-t/decay).
float Envelope(float t, float attack, float decay) {
    // The floor on attack avoids dividing by zero. The decay runs from t = 0, not from the end of
    // the attack, so the peak stays under 1: attack 0.025 with decay 0.13 reaches about 0.83 at 25
    // ms. Callers must keep t at zero or above, as a negative t gives a negative level, and decay
    // above zero.
    return std::min(1.0f, t / std::max(attack, 1e-4f)) * std::exp(-t / decay);
}

// make can be anything callable that turns a seed into samples, so plain functions and the
// launcher's lambda both fit. Variant v gets seed + v and is numbered v + 1. The base seeds passed
// in lie ten apart, so up to ten takes stay clear of the next sound's seeds.
template <typename Make>
engine::AudioClips Takes(const char* name, int variants, uint32_t seed, float peak, Make make) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v)
        clips.push_back(engine::synth::MakeMonoClip(std::string(name) + " " + std::to_string(v + 1),
                                                    make(seed + static_cast<uint32_t>(v)), peak));
    return clips;
}

// Air pushed out of a wide nozzle: noise through a band that opens with the blast and settles,
// with a soft low push under it. No crack: it is air, not powder.
std::vector<float> AirBlast(uint32_t seed) {
    // The second stream draws the cutoff, so that draw does not shift the noise itself.
    Noise noise(seed), jitter(seed * 5u + 1u);
    StateVariableFilter band, low;
    const float top = jitter.Range(1000, 1250);
    auto out = Silence(0.42f);
    Oscillator push;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The index starts at zero, so both filters are set before their first sample; afterwards
        // the cutoff moves in steps of 32 samples.
        if (i % 32 == 0) {
            // The cutoff starts at top and sinks towards 350 Hz: with top at 1100 it is about 626
            // Hz after 0.12 s.
            band.Set(350 + (top - 350) * std::exp(-t / 0.12f), 0.9, kRate);
            low.Set(260, 0.7, kRate);
        }
        const float n = noise.Next();
        // The two low layers fade in less than half the time of the band, so the weight is at the
        // front and the tail is mostly air.
        out[i] = Envelope(t, 0.025f, 0.13f) * band.Process(n).band * 1.6f +
                 Envelope(t, 0.01f, 0.06f) * low.Process(n).low * 0.7f +
                 Envelope(t, 0.008f, 0.05f) * 0.25f * push.Next(Waveform::Sine, 70.0, kRate);
    }
    return out;
}

// A burst of burning fuel: a low rushing roar that flutters, with crackles riding on it.
std::vector<float> FlameBurst(uint32_t seed) {
    Noise noise(seed), crackle(seed * 3u + 7u);
    StateVariableFilter roar, bright;
    roar.Set(700, 0.8, kRate);
    bright.Set(3200, 1.2, kRate);
    Oscillator flutter;
    auto out = Silence(0.5f);
    float spark = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float n = noise.Next();
        // Swings between 0.5 and 1 eleven times a second, so the flutter thins the roar without
        // silencing it.
        const float wobble = 0.75f + 0.25f * flutter.Next(Waveform::Sine, 11.0, kRate);
        // About one sample in 625 lights a spark. It replaces the old one instead of adding to it,
        // so the level cannot pass 1, and the factor below halves it about every 46 samples.
        if (crackle.Unit() < 0.0016f) spark = crackle.Range(0.4f, 1.0f);
        spark *= 0.985f;
        out[i] = Envelope(t, 0.03f, 0.16f) *
                 (roar.Process(n).low * 2.2f * wobble + spark * bright.Process(n).band * 2.0f);
    }
    return out;
}

// A gob of slime forced out: a wet bloop rising in pitch, and a splutter of bubbles.
std::vector<float> SlimeSpit(uint32_t seed) {
    Noise noise(seed), jitter(seed * 11u + 5u);
    StateVariableFilter wet;
    wet.Set(1100, 2.5, kRate);
    Oscillator bloop;
    const float from = jitter.Range(170, 220), to = jitter.Range(700, 850);
    auto out = Silence(0.28f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // Glides from the low pitch to the high one: with 200 and 800 Hz it reaches about 579 Hz
        // after 35 ms, while the bloop is still loud enough for the rise to be heard.
        const float hz = to + (from - to) * std::exp(-t / 0.035f);
        // Moves between 0.2 and 1 at 38 Hz, chopping the wet noise into bubbles.
        const float gurgle = 0.6f + 0.4f * std::sin(t * 2.0f * engine::kPi * 38.0f);
        out[i] = Envelope(t, 0.004f, 0.05f) * bloop.Next(Waveform::Sine, hz, kRate) +
                 Envelope(t, 0.01f, 0.07f) * gurgle * wet.Process(noise.Next()).band * 1.4f;
    }
    return out;
}

// A harpoon leaving on its spring: a dull thunk and a low, wavering metal twang.
std::vector<float> HarpoonShot(uint32_t seed) {
    const ImpactRecipe thunk{.noiseGain = 1.0f,
                             .noiseDecay = 0.012f,
                             .noiseHz = 900,
                             .thudGain = 0.9f,
                             .thudFromHz = 160,
                             .thudToHz = 80,
                             .thudDecay = 0.05f,
                             .seconds = 0.12f};
    auto out = Silence(0.7f);
    Oscillator string, vibrato;
    Noise jitter(seed);
    const float hz = jitter.Range(210, 240);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The string starts about 25% sharp and falls back within a few hundredths of a second, as
        // if released from tension: 220 Hz begins at 275. After that the 3% vibrato remains.
        const float bend =
            1.0f + 0.03f * vibrato.Next(Waveform::Sine, 9.0, kRate) + 0.25f * std::exp(-t / 0.02f);
        // The added partial at 4.1 times hz is not a whole harmonic, which makes the twang
        // metallic. It can be computed straight from t because its pitch is constant; it does not
        // follow the bend.
        const float tone = string.Next(Waveform::Saw, hz * bend, kRate) * 0.5f +
                           std::sin(t * 2.0f * engine::kPi * hz * 4.1f) * 0.3f;
        out[i] = Envelope(t, 0.003f, 0.22f) * tone * 0.6f;
    }
    // The thunk lasts 0.12 s and so fits in the 0.7 s already laid out. It goes in after the loop,
    // because the loop assigns samples and would overwrite it.
    MixInto(out, ImpactSamples(thunk, seed + 3u), 0.0f, 1.0f);
    return out;
}

// A critter let out of its cage: a cork's pop and its squeak climbing away.
std::vector<float> CritterLaunch(uint32_t seed) {
    const ImpactRecipe pop{.noiseGain = 1.0f,
                           .noiseDecay = 0.006f,
                           .noiseHz = 1800,
                           .noiseQ = 1.5f,
                           .thudGain = 0.7f,
                           .thudFromHz = 400,
                           .thudToHz = 180,
                           .thudDecay = 0.02f,
                           .seconds = 0.08f};
    Noise jitter(seed);
    Oscillator squeak, trill;
    const float from = jitter.Range(700, 850), to = jitter.Range(1900, 2300);
    auto out = Silence(0.32f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The first 50 ms stay silent to leave room for the pop, and the oscillators do not
        // advance during them.
        if (t < 0.05f) continue;
        // Time is counted from the squeak's own start, so its envelope rises from zero there and
        // its glide begins at the low pitch.
        const float s = t - 0.05f;
        const float hz = (to + (from - to) * std::exp(-s / 0.08f)) *
                         (1.0f + 0.06f * trill.Next(Waveform::Sine, 24.0, kRate));
        out[i] = Envelope(s, 0.01f, 0.09f) * 0.5f * squeak.Next(Waveform::Triangle, hz, kRate);
    }
    // The 80 ms pop overlaps the squeak's first 30 ms, which joins the two into one event.
    MixInto(out, ImpactSamples(pop, seed + 9u), 0.0f, 1.0f);
    return out;
}

// A cold shot: a glassy chime of high partials over a hiss of frost.
std::vector<float> FrostShot(uint32_t seed) {
    const ImpactRecipe chime{.baseHz = 2400,
                             .partials = {{1, 0.16f, 0.6f},
                                          {1.53f, 0.12f, 0.5f},
                                          {2.12f, 0.09f, 0.4f},
                                          {2.9f, 0.06f, 0.3f}},
                             .noiseGain = 0.6f,
                             .noiseDecay = 0.004f,
                             .noiseHz = 6000,
                             .seconds = 0.5f,
                             .detune = 0.03f};
    // The chime's samples are the buffer itself, so its length sets the length of the hiss, which
    // is added on top.
    auto out = ImpactSamples(chime, seed);
    Noise noise(seed * 13u + 1u);
    StateVariableFilter hiss;
    hiss.Set(7000, 0.7, kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        out[i] += Envelope(t, 0.02f, 0.12f) * 0.35f * hiss.Process(noise.Next()).high;
    }
    return out;
}

// A tube launcher: a hollow thump out of the tube; a rocket then hisses away on its motor.
std::vector<float> LauncherShot(LauncherKind kind, uint32_t seed) {
    // Any kind other than Rocket takes the grenade's values and branch.
    const bool rocket = kind == LauncherKind::Rocket;
    const ImpactRecipe thump{.noiseGain = 1.2f,
                             .noiseDecay = rocket ? 0.02f : 0.012f,
                             .noiseHz = rocket ? 500.0f : 750.0f,
                             .noiseQ = 1.2f,
                             .thudGain = 0.6f,
                             .thudFromHz = rocket ? 120.0f : 230.0f,
                             .thudToHz = rocket ? 45.0f : 110.0f,
                             .thudDecay = rocket ? 0.09f : 0.05f,
                             .seconds = 0.4f};
    // Both lengths exceed the thump's 0.4 s, so it fits whole; the rocket gets twice the time for
    // its motor.
    auto out = Silence(rocket ? 0.9f : 0.45f);
    MixInto(out, ImpactSamples(thump, seed), 0.0f, 1.0f);
    Noise noise(seed * 17u + 3u);
    StateVariableFilter motor, pipe;
    // The high resonance narrows the noise to a band near 520 Hz, so it is heard as a pitch. The
    // grenade branch alone uses this filter.
    pipe.Set(520, 6.0, kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float n = noise.Next();
        if (rocket) {
            // The motor lights a moment after the tube's thump and fades as it flies off.
            if (i % 32 == 0) motor.Set(2600 - 900 * std::min(1.0f, t / 0.8f), 0.8, kRate);
            // The test is needed because the envelope goes negative before its start: at t = 0 it
            // would give about -0.66. The motor's filter still runs on noise while unlit, so it
            // has settled by the time it is heard.
            const float lit = t < 0.03f ? 0.0f : Envelope(t - 0.03f, 0.05f, 0.3f);
            out[i] += lit * 1.1f * motor.Process(n).band;
        } else {
            // The grenade's tube rings once, like blowing across a bottle.
            out[i] += Envelope(t, 0.002f, 0.06f) * 1.4f * pipe.Process(n).band;
        }
    }
    return out;
}

}  // namespace

// The wrappers from here on differ in name, base seed, peak and generator; the seed decides the
// takes, so changing it changes how they sound.
engine::AudioClips AirBlasts(int variants) {
    return Takes("Air Blast", variants, 2000u, 0.8f, AirBlast);
}

engine::AudioClips FlameBursts(int variants) {
    return Takes("Flame Burst", variants, 2010u, 0.8f, FlameBurst);
}

engine::AudioClips SlimeSpits(int variants) {
    return Takes("Slime Spit", variants, 2020u, 0.8f, SlimeSpit);
}

engine::AudioClips HarpoonShots(int variants) {
    return Takes("Harpoon Shot", variants, 2030u, 0.85f, HarpoonShot);
}

engine::AudioClips CritterLaunches(int variants) {
    return Takes("Critter Launch", variants, 2040u, 0.8f, CritterLaunch);
}

engine::AudioClips FrostShots(int variants) {
    return Takes("Frost Shot", variants, 2050u, 0.8f, FrostShot);
}

engine::AudioClips LauncherShots(LauncherKind kind, int variants) {
    const bool rocket = kind == LauncherKind::Rocket;
    // The lambda carries kind along, since Takes passes a seed and nothing else. The peak of 0.6
    // is below the 0.8 and 0.85 of the other guns.
    return Takes(rocket ? "Rocket Launch" : "Grenade Launch", variants, rocket ? 2060u : 2070u,
                 0.6f, [kind](uint32_t seed) { return LauncherShot(kind, seed); });
}

}  // namespace Brawlmere::sound
