#pragma once
// A sound: mono or stereo sample frames at a given rate, either held whole in memory or made on
// demand by a stream (music). Clips are immutable once made and shared by every source that
// plays them; the audio service uploads each one to the device the first time it sounds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.hpp"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
// A set of clips one of which is picked at random (hit sounds, gun shots).
using AudioClips = std::vector<AudioClipPtr>;

class AudioClip {
public:
    using StreamFactory = std::function<std::unique_ptr<AudioStream>()>;

    // Samples interleaved by channel, nominally in -1..1. Null when the shape is unusable
    // (channels other than 1 or 2, a rate outside 1..384000, a partial last frame).
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels,
                               int frequency);
    static AudioClipPtr CreateStreamed(std::string name, int64_t lengthFrames, int channels,
                                       int frequency, StreamFactory open);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int64_t samples() const { return frames_; }  // sample frames, as the host counts them
    float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
    bool isStreamed() const { return static_cast<bool>(open_); }

    // In-memory clips only (empty for streamed ones).
    const std::vector<float>& data() const { return data_; }
    std::unique_ptr<AudioStream> OpenStream() const { return open_ ? open_() : nullptr; }

    // Distinguishes clips for the device's buffer cache.
    uint64_t serial() const { return serial_; }

private:
    AudioClip() = default;
    static uint64_t NextSerial();

    std::string name_;
    int channels_ = 1;
    int frequency_ = 48000;
    int64_t frames_ = 0;
    std::vector<float> data_;
    StreamFactory open_;
    uint64_t serial_ = 0;
};

}  // namespace engine
