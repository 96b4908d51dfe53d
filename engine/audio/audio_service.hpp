#pragma once
// Sound for the host: the device (or OpenAL's loopback device when there is none or when
// headless), the playing sources with their voices, the mixers and the ear.
//
// Once a frame, after LateUpdate, every playing source is placed relative to the listener and
// put through its mixer group; the best-priority ones get the device's voices. Sources without a
// voice run on silently by their own clock (pitch included) and pick a voice up again where they
// are when one frees, so a sound's timing never depends on how crowded the mix is.
//
// The loopback device mixes only while a render sink is set: then each frame renders exactly the
// frame's real duration (48 kHz stereo 16-bit) and hands it to the sink, which is how headless
// runs record sound and tests measure it. Without a sink, the loopback stays quiet and costs
// nothing; sources still play by their clocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/spatial_placement.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/service.hpp"

namespace engine {

class AudioListener;
class AudioMixer;
class AudioSource;
class AudioStream;
class AudioVoice;
class OpenAlDevice;

class AudioService : public Service {
public:
    static constexpr int kDefaultVoices = 32;
    static constexpr int kMaxVoices = 255;

    struct Options {
        bool tryDevice = false;  // try the default output device before the loopback device
        int voices = kDefaultVoices;
    };
    enum class Output { Device, Loopback, None };
    using RenderSink = std::function<void(std::span<const int16_t> interleavedStereo)>;

    explicit AudioService(Options options);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    Output output() const { return output_; }
    int sampleRate() const;  // of the device, or of the loopback device
    int voiceBudget() const { return static_cast<int>(voices_.size()); }
    // Sound reaches a device or a sink.
    bool isRendering() const;

    // Loopback only (false otherwise): the mix of every following frame goes to `sink`; an empty
    // sink stops rendering.
    bool SetRenderSink(RenderSink sink);

    // A mixer whose snapshot blends this service advances in real time.
    std::shared_ptr<AudioMixer> CreateMixer(std::string name);

    // Whether the source's clip or a one-shot holds a real voice right now.
    bool HasVoice(const AudioSource& source) const;
    int voicesInUse() const;

    void Render(Host& host) override;
    void Shutdown(Host& host) override;

    // Called by AudioSource and AudioListener.
    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale);
    void Stop(AudioSource& source);
    void SetPaused(AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    float Time(const AudioSource& source) const;
    void Register(AudioListener* listener);
    void Unregister(AudioListener* listener);

    // Where the ear is while no AudioListener is enabled; the application hands in the main
    // camera's pose. Without one (or when it has none) the ear is at the origin.
    using DefaultListener = std::function<std::optional<ListenerPose>(Host&)>;
    void SetDefaultListener(DefaultListener listener) { defaultListener_ = std::move(listener); }

private:
    struct Playback;

    void RemovePlaybacks(const AudioSource& source, bool oneShotsToo);
    void StartPlayback(AudioSource& source, AudioClipPtr clip, float volumeScale, bool oneShot);
    ListenerPose ResolveListener(Host& host);
    void Settle(Playback& p, const ListenerPose& listener);
    void AssignVoices();
    void GiveVoice(Playback& p, int voice);
    void TakeVoice(Playback& p);
    void RenderLoopback(Host& host);
    void FollowVoices();
    void AdvanceSilent(double seconds);
    void DropFinished();
    unsigned BufferFor(const AudioClip& clip);  // the device's buffer name, 0 when it has none
    void ForgetExpiredBuffers();
    void CheckDevice();

    std::unique_ptr<OpenAlDevice> device_;
    Output output_ = Output::None;
    std::vector<std::unique_ptr<AudioVoice>> voices_;
    std::vector<std::unique_ptr<Playback>> playbacks_;
    std::vector<std::weak_ptr<AudioMixer>> mixers_;
    std::vector<Handle<AudioListener>> listeners_;
    DefaultListener defaultListener_;
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer;
    };
    std::unordered_map<uint64_t, CachedBuffer> buffers_;
    RenderSink sink_;
    std::vector<int16_t> renderScratch_;
    int64_t renderedFrames_ = 0;
    bool anchorPending_ = false;
    uint64_t lastSerial_ = 0;
    int64_t updates_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
