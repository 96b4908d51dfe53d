#pragma once
// A host with the audio service on the loopback device, recording everything it renders, and
// the measurements the audio tests make on what was heard.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/core/host.hpp"

namespace test {

inline constexpr int kRate = 48000;
inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr int kFramesPerStep = 800;  // audio frames per host frame at 60 per second

// Interleaved stereo 16-bit, as rendered.
using Samples = std::vector<int16_t>;

inline double Rms(const Samples& s, int channel, size_t fromFrame = 0, size_t toFrame = SIZE_MAX) {
    const size_t frames = s.size() / 2;
    toFrame = std::min(toFrame, frames);
    if (fromFrame >= toFrame) return 0.0;
    double sum = 0.0;
    for (size_t i = fromFrame; i < toFrame; ++i) {
        const double v = s[2 * i + static_cast<size_t>(channel)] / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(toFrame - fromFrame));
}

// Frequency from rising zero crossings, between the first and the last one seen.
inline double ZeroCrossingHz(const Samples& s, int channel, size_t fromFrame = 0,
                             size_t toFrame = SIZE_MAX) {
    const size_t frames = s.size() / 2;
    toFrame = std::min(toFrame, frames);
    long first = -1, last = -1, count = 0;
    for (size_t i = fromFrame + 1; i < toFrame; ++i) {
        const int16_t a = s[2 * (i - 1) + static_cast<size_t>(channel)];
        const int16_t b = s[2 * i + static_cast<size_t>(channel)];
        if (a < 0 && b >= 0) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++count;
        }
    }
    if (count < 2) return 0.0;
    return (count - 1) * static_cast<double>(kRate) / static_cast<double>(last - first);
}

inline double ToDecibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

inline engine::AudioClipPtr SineClip(double hz, double seconds, float amplitude = 0.25f,
                                     const char* name = "sine") {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / kRate));
    return engine::AudioClip::Create(name, std::move(data), 1, kRate);
}

class AudioRig {
public:
    explicit AudioRig(int voices = engine::AudioService::kDefaultVoices, bool record = true) {
        audio = &host.AddService(std::make_unique<engine::AudioService>(
            engine::AudioService::Options{.tryDevice = false, .voices = voices}));
        if (record) Record();
    }

    void Record() {
        audio->SetRenderSink([this](std::span<const int16_t> block) {
            heard.insert(heard.end(), block.begin(), block.end());
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kFrameSeconds);
    }
    // Forgets what was heard so far, then runs n frames and returns what they sounded like.
    const Samples& Listen(int frames) {
        heard.clear();
        Frames(frames);
        return heard;
    }

    engine::Host host;
    engine::AudioService* audio = nullptr;
    Samples heard;
};

}  // namespace test
