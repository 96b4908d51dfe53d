#pragma once
// One real voice of the device: an OpenAL source playing either a whole uploaded clip or a
// streamed one through a short queue of buffers refilled as they are used.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/audio/openal_device.hpp"
#include "engine/audio/spatial_placement.hpp"

namespace engine {

class AudioClip;
class AudioStream;

struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    float highGain = 1.0f;  // below 1 muffles
    SpatialPlacement placement;
    bool loop = false;
    bool held = false;  // paused, or a pitch too low to move
};

class AudioVoice {
public:
    static constexpr int kStreamBuffers = 6;
    static constexpr int kStreamChunkFrames = 8192;

    explicit AudioVoice(const OpenAlDevice& device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool valid() const { return source_ != 0; }
    bool busy() const { return clip_ != nullptr; }

    void StartBuffer(const AudioClip& clip, ALuint buffer, int64_t frame,
                     const VoiceSettings& settings);
    void StartStream(const AudioClip& clip, AudioStream& stream, int64_t frame,
                     const VoiceSettings& settings);
    void Apply(const VoiceSettings& settings);
    // Tops up a stream's queue and restarts it after a starved device ran it dry.
    void Refill();
    void Stop();

    // The frame of the clip being heard.
    int64_t Position();
    // A clip that does not loop has played to its end.
    bool Ended();

private:
    struct Queued {
        ALuint buffer;
        int64_t start;
        int frames;
    };
    ALint State() const;
    void Place(const VoiceSettings& settings);
    void Hold(bool held);
    void Unqueue();
    bool QueueNext(ALuint buffer);

    const OpenAlDevice& device_;
    ALuint source_ = 0;
    ALuint filter_ = 0;
    std::array<ALuint, kStreamBuffers> streamBuffers_{};
    std::vector<ALuint> freeBuffers_;
    std::deque<Queued> queued_;
    std::vector<float> readScratch_;
    std::vector<int16_t> pcmScratch_;
    const AudioClip* clip_ = nullptr;
    AudioStream* stream_ = nullptr;
    int64_t nextFrame_ = 0;    // next stream frame to read
    bool streamDone_ = false;  // a stream that does not loop has queued its last frame
    bool loop_ = false;
    bool held_ = false;
    float lastHighGain_ = 1.0f;
};

}  // namespace engine
