/*
 * Synthesizes short nonsense speech by appending syllables and gaps to one buffer. One generator
 * per variant supplies the choices and the breath noise alike, so a change in the number of draws,
 * such as a longer syllable, alters what follows it in that variant.
 */
#include "game/sound/mumble_sounds.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth/noise.hpp"
#include "engine/audio/synth/state_variable_filter.hpp"
#include "engine/audio/synth/synth_clip.hpp"
#include "game/sound/sound_kit.hpp"

namespace Brawlmere::sound {

namespace {

struct Vowel {
    float first, second;  // formants, Hz
};

// a, o, e, i, u
constexpr Vowel kVowels[] = {{800, 1200}, {500, 900}, {480, 1800}, {320, 2300}, {360, 800}};

// One syllable: a buzzing pulse train through two formant filters, its pitch bending as it goes.
void Syllable(std::vector<float>& out, engine::synth::Noise& random, float pitch, float seconds) {
    // The factor just under 5 keeps the index between 0 and 4 even for a draw of 1.
    const Vowel v = kVowels[static_cast<int>(random.Unit() * 4.999f)];
    const float bend = random.Range(-0.25f, 0.2f);
    engine::synth::StateVariableFilter f1, f2;
    f1.Set(v.first, 6.0, kRate);
    f2.Set(v.second, 8.0, kRate);
    const int frames = static_cast<int>(seconds * kRate);
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        // This is the share of the syllable done, from 0 to just under 1, not seconds. The wobble
        // below therefore makes about 6.4 swings per syllable whatever its length.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // A pitch of 200 with a bend of 0.2 ends near 240 Hz, before the 3% wobble.
        const float hz = pitch * (1.0f + bend * t) * (1.0f + 0.03f * std::sin(t * 40.0f));
        phase += hz / kRate;
        // Wrapping to the range from 0 to 1 is what makes the sawtooth: the next line stretches it
        // to run from -1 to 1.
        phase -= std::floor(phase);
        const float pulse = static_cast<float>(phase) * 2.0f - 1.0f + 0.05f * random.Next();
        const float voiced = f1.Process(pulse).band + 0.6f * f2.Process(pulse).band;
        // Soft onset, a short hold and a falling tail, like a spoken syllable.
        const float envelope = std::min(1.0f, t / 0.15f) * std::pow(1.0f - t, 1.5f);
        out.push_back(voiced * envelope);
    }
}

}  // namespace

engine::AudioClips Mumbles(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        engine::synth::Noise random(7100u + static_cast<uint32_t>(v) * 31u);
        std::vector<float> samples;
        const float voice = random.Range(190.0f, 320.0f);
        // Gives 2, 3 or 4 syllables: a draw of 0.5 becomes 1.4995, is cut to 1 and makes 3.
        const int syllables = 2 + static_cast<int>(random.Unit() * 2.999f);
        for (int s = 0; s < syllables; ++s) {
            // The voice is drawn once per variant and each syllable strays from it by -15% to
            // +20%, so they sound like one speaker.
            Syllable(samples, random, voice * random.Range(0.85f, 1.2f),
                     random.Range(0.08f, 0.14f));
            // A gap of 10 to 40 ms follows every syllable, the last included, so the clip ends in
            // silence.
            samples.insert(samples.end(), static_cast<size_t>(random.Range(0.01f, 0.04f) * kRate),
                           0.0f);
        }
        clips.push_back(engine::synth::MakeMonoClip("Mumble " + std::to_string(v + 1),
                                                    std::move(samples), 0.5f));
    }
    return clips;
}

}  // namespace Brawlmere::sound
