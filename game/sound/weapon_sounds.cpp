/*
 * Synthesizes the weapon effects sample by sample and wraps each take as a mono clip. Gun shots
 * feed a recipe per kind to one generator, while the laser has its own; throws and the whoosh
 * share Swish; bullet impacts and melee clashes only fill in a recipe for MakeImpact; ricochets,
 * explosions and zaps run their own loops. Seeds are fixed bases plus the variant's index, which
 * is what sets takes apart. Oscillators, filters and decays carry state from sample to sample, so
 * each is made anew for a clip and stepped once per sample, in order.
 */
#include "game/sound/weapon_sounds.hpp"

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

// Decays are time constants in seconds, after which a layer has fallen to about 37 %. Recipe fills
// the fields by position, so a field added or moved here must be moved in every one of its rows.
struct ShotRecipe {
    const char* name;
    float crackDecay;  // the supersonic snap
    float crackHz;
    float bodyDecay;  // the muzzle blast
    float bodyHz;
    float boomFromHz;  // the low push
    float boomToHz;
    float boomDecay;
    float boomGain;
    float tailDecay;  // the room answering
    float tailHz;
    float tailGain;
    float seconds;
};

// The low boom stays under the crack and the blast: a phone's speaker plays little below 300 Hz,
// and a shot made mostly of boom is nearly silent there.
ShotRecipe Recipe(GunKind kind) {
    switch (kind) {
        case GunKind::Pistol:
            return {"Pistol Shot", 0.008f, 3500,  0.035f, 1600,  220, 70,
                    0.04f,         0.35f,  0.16f, 1800,   0.25f, 0.6f};
        case GunKind::Rifle:
            return {"Rifle Shot", 0.006f, 5000,  0.05f, 1200, 180, 60,
                    0.05f,        0.4f,   0.25f, 1500,  0.3f, 0.8f};
        case GunKind::Shotgun:
            return {"Shotgun Shot", 0.01f, 2500,  0.09f, 900,  140, 45,
                    0.09f,          0.7f,  0.35f, 1100,  0.4f, 1.1f};
        case GunKind::Heavy:
            return {"Heavy Shot", 0.01f, 2000, 0.12f, 800,   110, 35,
                    0.14f,        0.5f,  0.5f, 900,   0.45f, 1.5f};
        case GunKind::Sniper:
            // A hard, bright crack and a long roll back from the far side of the arena.
            return {"Sniper Shot", 0.008f, 4200, 0.06f, 1300, 150, 50,
                    0.06f,         0.5f,   0.7f, 1200,  0.5f, 1.4f};
        case GunKind::Laser:
            // GunShots takes only the name from the recipe below, since the laser's samples come
            // from Laser.
            break;
    }
    return {"Laser Shot", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.4f};
}

std::vector<float> Shot(const ShotRecipe& r, uint32_t seed) {
    Noise noise(seed);
    // The tuning draws from a second source, with a seed of its own (1000 gives 7003), so it uses
    // up none of the noise that makes the sound.
    Noise jitter(seed * 7u + 3u);
    StateVariableFilter crack, body, tail;
    // Crack and blast are each tuned up to 10 % off, so a pistol's 3500 Hz crack lands between
    // 3150 and 3850 Hz. The tail keeps its pitch in every take.
    crack.Set(r.crackHz * jitter.Range(0.9f, 1.1f), 0.7, kRate);
    body.Set(r.bodyHz * jitter.Range(0.9f, 1.1f), 0.9, kRate);
    tail.Set(r.tailHz, 0.6, kRate);
    // Crack and blast start at full level and get their weight in the loop; boom and tail start at
    // their gains, so no further factor is needed there.
    Decay crackLevel(r.crackDecay), bodyLevel(r.bodyDecay), boomLevel(r.boomDecay, r.boomGain),
        tailLevel(r.tailDecay, r.tailGain);
    Oscillator boom;
    const int frames = static_cast<int>(r.seconds * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // One noise sample feeds all three filters, which makes the layers parts of a single bang
        // rather than three separate noises.
        const float n = noise.Next();
        // The crack keeps what lies above its frequency, the blast a band around its own and the
        // tail what lies below.
        float v = crackLevel.Next() * crack.Process(n).high * 1.5f;
        v += bodyLevel.Next() * body.Process(n).band * 2.0f;
        // The pitch falls with half the time constant of the level, so the drop is heard before
        // the boom fades. A pistol's boom has 0.04 s, so after 0.02 s its pitch is 70 + 150 *
        // 0.37, about 125 Hz.
        v += boomLevel.Next() * boom.Next(Waveform::Sine,
                                          Glide(t, r.boomFromHz, r.boomToHz, r.boomDecay * 0.5f),
                                          kRate);
        // The tail swells a little after the blast, the way a room answers.
        v += tailLevel.Next() * std::min(1.0f, t / 0.02f) * tail.Process(n).low;
        out[static_cast<size_t>(i)] = v;
    }
    return out;
}

// A square wave that drops quickly in pitch, softened by a low-pass filter.
std::vector<float> Laser(uint32_t seed) {
    Noise jitter(seed);
    // The two draws happen in the order written, so swapping them would change the sound made from
    // a given seed.
    const float from = jitter.Range(1500, 1900), to = jitter.Range(220, 320);
    Oscillator osc, wobble;
    StateVariableFilter low;
    low.Set(3500, 0.8, kRate);
    const int frames = static_cast<int>(0.35f * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    Decay level(0.12f);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The wobble multiplies the pitch, so it stays at 2 % of it through the whole fall: 34 Hz
        // either way at 1700 Hz, but only 6 Hz at 300 Hz.
        const float hz =
            Glide(t, from, to, 0.07f) * (1.0f + 0.02f * wobble.Next(Waveform::Sine, 37.0, kRate));
        out[static_cast<size_t>(i)] =
            level.Next() * low.Process(osc.Next(Waveform::Square, hz, kRate, 0.3f)).low;
    }
    return out;
}

// Noise through a band that sweeps with the swing, rising and falling in level.
std::vector<float> Swish(uint32_t seed, float seconds, float lowHz, float highHz) {
    Noise noise(seed);
    StateVariableFilter band;
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float x =
            static_cast<float>(i) / static_cast<float>(frames);  // 0..1 through the swing
        const float arc = std::sin(engine::kPi * x);
        // The band is retuned every 32 samples, not on each one, to save work. Sample 0 is among
        // them, so the filter is set before its first use. For the whoosh the centre climbs from
        // 350 Hz to 1900 Hz at mid-swing and returns; a quarter of the way in, arc * arc is 0.5
        // and the centre 1125 Hz.
        if (i % 32 == 0) band.Set(lowHz + (highHz - lowHz) * arc * arc, 1.4, kRate);
        // The level follows the same curve as the pitch, so the swing starts at zero and ends next
        // to it, without a click.
        out[static_cast<size_t>(i)] = arc * arc * band.Process(noise.Next()).band;
    }
    return out;
}

}  // namespace

engine::AudioClips GunShots(GunKind kind, int variants) {
    engine::AudioClips clips;
    const ShotRecipe r = Recipe(kind);
    for (int v = 0; v < variants; ++v) {
        // Each kind has a block of 50 seeds, so the second shotgun take gets 1000 + 2 * 50 + 1 =
        // 1101. More than 50 variants would run into the next kind's seeds.
        const uint32_t seed = 1000u + static_cast<uint32_t>(kind) * 50u + static_cast<uint32_t>(v);
        const bool laser = kind == GunKind::Laser;
        auto samples = laser ? Laser(seed) : Shot(r, seed);
        // A square wave is dense: at the guns' peak it would sound twice as loud as they do.
        clips.push_back(
            engine::synth::MakeMonoClip(std::string(r.name) + " " + std::to_string(v + 1),
                                        std::move(samples), laser ? 0.3f : 0.9f));
    }
    return clips;
}

engine::AudioClipPtr Whoosh() {
    return engine::synth::MakeMonoClip("Whoosh", Swish(1300u, 0.3f, 350, 1900), 0.7f);
}

engine::AudioClips Throws(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v)
        clips.push_back(engine::synth::MakeMonoClip(
            "Throw " + std::to_string(v + 1),
            Swish(1310u + static_cast<uint32_t>(v), 0.22f, 500, 2600), 0.6f));
    return clips;
}

engine::AudioClips Ricochets(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        // Each take has its own start and end pitch, so variants differ in tune as well as in
        // their tick.
        Noise jitter(1400u + static_cast<uint32_t>(v));
        const float from = jitter.Range(2800, 3600), to = jitter.Range(1100, 1600);
        Oscillator osc, wobble;
        const int frames = static_cast<int>(0.45f * kRate);
        std::vector<float> out(static_cast<size_t>(frames));
        Decay level(0.14f);
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) * kDt;
            const float hz = Glide(t, from, to, 0.12f) *
                             (1.0f + 0.015f * wobble.Next(Waveform::Sine, 23.0, kRate));
            // The whine fades in over 4 ms, which leaves the very start to the tick mixed in
            // below.
            out[static_cast<size_t>(i)] =
                level.Next() * std::min(1.0f, t / 0.004f) * osc.Next(Waveform::Sine, hz, kRate);
        }
        // With no base frequency and no thud gain, the impact is a bare click of noise.
        const ImpactRecipe tick{
            .noiseGain = 1.0f, .noiseDecay = 0.004f, .noiseHz = 4500, .seconds = 0.05f};
        // The tick lasts 0.05 s and starts at 0, well inside the 0.45 s whine, so the clip keeps
        // its length. It must be mixed in before the samples are moved into the clip.
        MixInto(out, ImpactSamples(tick, 1410u + static_cast<uint32_t>(v)), 0.0f, 0.8f);
        clips.push_back(
            engine::synth::MakeMonoClip("Ricochet " + std::to_string(v + 1), std::move(out), 0.7f));
    }
    return clips;
}

engine::AudioClips BulletImpacts(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        // The base frequency stays 0, so nothing rings: a dull burst of noise over a thud that
        // falls from 180 to 85 Hz.
        const ImpactRecipe r{.noiseGain = 1.0f,
                             .noiseDecay = 0.01f,
                             .noiseHz = 1300,
                             .noiseQ = 0.8f,
                             .thudGain = 0.9f,
                             .thudFromHz = 180,
                             .thudToHz = 85,
                             .thudDecay = 0.03f,
                             .seconds = 0.25f};
        clips.push_back(MakeImpact("Bullet Impact " + std::to_string(v + 1), r,
                                   1500u + static_cast<uint32_t>(v)));
    }
    return clips;
}

engine::AudioClips Explosions(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        const uint32_t seed = 1600u + static_cast<uint32_t>(v);
        Noise noise(seed);
        StateVariableFilter low;
        Oscillator boom;
        const int frames = static_cast<int>(1.8f * kRate);
        std::vector<float> out(static_cast<size_t>(frames));
        // The boom starts louder than the rumble but fades almost twice as fast, so the blast
        // opens with a push and ends in noise.
        Decay rumble(0.45f), push(0.25f, 1.3f);
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) * kDt;
            // The rumble darkens as it fades: its cutoff sinks from 3200 towards 180 Hz and stands
            // near 1290 Hz after 0.25 s.
            if (i % 32 == 0) low.Set(Glide(t, 3200, 180, 0.25f), 0.7, kRate);
            float value =
                rumble.Next() * std::min(1.0f, t / 0.005f) * low.Process(noise.Next()).low * 2.0f;
            value += push.Next() * boom.Next(Waveform::Sine, Glide(t, 75, 30, 0.2f), kRate);
            out[static_cast<size_t>(i)] = value;
        }
        // Debris has its own random source, apart from the noise of the blast.
        Noise scatter(seed * 3u);
        for (int g = 0; g < 14; ++g) {
            // Gain and frequency are drawn in this order, and the start time after them, so
            // reordering these draws changes every piece that follows.
            const ImpactRecipe debris{.noiseGain = scatter.Range(0.1f, 0.3f),
                                      .noiseDecay = 0.004f,
                                      .noiseHz = scatter.Range(1500, 4000),
                                      .seconds = 0.04f};
            // Each piece gets its own seed, counted from ten past that of the take, and is laid
            // over the finished blast.
            MixInto(out, ImpactSamples(debris, seed + 10u + static_cast<uint32_t>(g)),
                    0.05f + 0.7f * scatter.Unit());
        }
        clips.push_back(
            engine::synth::MakeMonoClip("Explosion " + std::to_string(v + 1), std::move(out)));
    }
    return clips;
}

engine::AudioClips MeleeClashes(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        // Takes climb in pitch by 90 Hz: 820, 910, 1000. The partials are not whole multiples of
        // the base, which makes the ring metallic rather than musical: the second lies at 820 *
        // 2.71, about 2222 Hz. Higher ones are quieter and die sooner, so the clash mellows as it
        // rings.
        const ImpactRecipe r{.baseHz = 820.0f + 90.0f * static_cast<float>(v),
                             .partials = {{1, 0.5f, 1},
                                          {2.71f, 0.4f, 0.8f},
                                          {4.95f, 0.3f, 0.6f},
                                          {7.1f, 0.22f, 0.4f},
                                          {9.6f, 0.15f, 0.25f}},
                             .noiseGain = 0.9f,
                             .noiseDecay = 0.005f,
                             .noiseHz = 5000,
                             .seconds = 1.3f,
                             .peak = 0.75f,
                             .detune = 0.04f};
        clips.push_back(MakeImpact("Melee Clash " + std::to_string(v + 1), r,
                                   1700u + static_cast<uint32_t>(v)));
    }
    return clips;
}

engine::AudioClips Zaps(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        // This one source gives both the hiss and the flicker levels, so changing how often the
        // arc stutters also changes the noise after it.
        Noise noise(1800u + static_cast<uint32_t>(v));
        Oscillator buzz;
        StateVariableFilter band;
        band.Set(2200, 1.0, kRate);
        const int frames = static_cast<int>(0.35f * kRate);
        std::vector<float> out(static_cast<size_t>(frames));
        float flicker = 1.0f;
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) * kDt;
            if (i % 240 == 0) flicker = noise.Range(0.3f, 1.0f);  // the arc stutters every 5 ms
            // A 5 ms rise avoids a click at the start. The fall has a time constant of 0.15 s,
            // which leaves about a tenth of the level when the clip ends.
            const float envelope = std::min(1.0f, t / 0.005f) * std::exp(-t / 0.15f);
            // Buzz and hiss are summed before the filter, so both pass through the same band. The
            // buzz rises 15 Hz with each take: 110, 125 and so on.
            const float raw =
                buzz.Next(Waveform::Square, 110.0 + 15.0 * v, kRate) * 0.6f + noise.Next() * 0.5f;
            out[static_cast<size_t>(i)] = envelope * flicker * band.Process(raw).band;
        }
        clips.push_back(
            engine::synth::MakeMonoClip("Zap " + std::to_string(v + 1), std::move(out), 0.7f));
    }
    return clips;
}

}  // namespace Brawlmere::sound
