/*
 * Makes mono clips from a function of time or from finished samples. The first overload samples
 * the function at even steps and passes the result to the second, which scales the loudest sample
 * to the peak, trims the quiet tail and fades both ends.
 */
#include "engine/audio/synth/synth_clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
constexpr float kFadeInSeconds = 0.0005f;
constexpr float kFadeOutSeconds = 0.02f;
constexpr float kTailFloor = 1e-3f;  // -60 dB of the peak
}  // namespace

AudioClipPtr MakeMonoClip(std::string name, float seconds, const MonoVoice& voice, float peak,
                          int sampleRate) {
    // At least one frame, so a very short duration does not reach the empty case below, which
    // returns null.
    const int frames =
        std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate))));
    std::vector<float> samples(static_cast<size_t>(frames));
    const float step = 1.0f / static_cast<float>(sampleRate);
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = voice(static_cast<float>(i) * step);
    return MakeMonoClip(std::move(name), std::move(samples), peak, sampleRate);
}

AudioClipPtr MakeMonoClip(std::string name, std::vector<float> samples, float peak,
                          int sampleRate) {
    if (samples.empty()) return nullptr;
    float loudest = 0.0f;
    for (float& s : samples) {
        // Done before the peak is measured, since one infinite sample would scale all the others
        // to zero.
        if (!std::isfinite(s)) s = 0.0f;
        loudest = std::max(loudest, std::fabs(s));
    }
    // Silence is left alone to avoid dividing by zero. A loudest sample of 0.5 with a peak of 0.8
    // scales everything by 1.6.
    if (loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& s : samples) s *= scale;
    }
    // Trim what stays below -60 dB of the peak, keeping room for the fade.
    size_t end = samples.size();
    while (end > 1 && std::fabs(samples[end - 1]) < kTailFloor * peak) --end;
    const size_t fadeOut = static_cast<size_t>(kFadeOutSeconds * static_cast<float>(sampleRate));
    // Up to one fade length is kept after the trim point, so the fade falls on the quiet tail. A
    // sound still loud at its end has no such tail and is itself faded.
    samples.resize(std::min(samples.size(), end + fadeOut));
    const size_t fadeIn = std::min(
        samples.size(), static_cast<size_t>(kFadeInSeconds * static_cast<float>(sampleRate)));
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    // A clip shorter than the fade is faded over its whole length. The factor starts at 1 and ends
    // one step above 0.
    const size_t outFrom = samples.size() > fadeOut ? samples.size() - fadeOut : 0;
    for (size_t i = outFrom; i < samples.size(); ++i)
        samples[i] *=
            static_cast<float>(samples.size() - i) / static_cast<float>(samples.size() - outFrom);
    return AudioClip::Create(std::move(name), std::move(samples), 1, sampleRate);
}

}  // namespace engine::synth
