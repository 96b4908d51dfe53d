#pragma once
// Makes a clip from a sample function: the function is called once per frame with the time in
// seconds; the result is brought to `peak`, given a short fade-in and fade-out against clicks, and
// trimmed of a silent tail.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine::synth {

inline constexpr int kSynthRate = 48000;

using MonoVoice = std::function<float(float seconds)>;

AudioClipPtr MakeMonoClip(std::string name, float seconds, const MonoVoice& voice,
                          float peak = 0.9f, int sampleRate = kSynthRate);
// The same from ready samples (shaped the same way); null for an empty list.
AudioClipPtr MakeMonoClip(std::string name, std::vector<float> samples, float peak = 0.9f,
                          int sampleRate = kSynthRate);

}  // namespace engine::synth
