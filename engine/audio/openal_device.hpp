#pragma once
// An OpenAL Soft device with its one context: either the default output device, mixed by
// OpenAL's own thread, or the loopback device, which mixes only when asked (RenderFrames) so
// sound can be rendered without any hardware. Also loads the extension entry points used.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class OpenAlDevice {
public:
    static constexpr int kLoopbackRate = 48000;
    static constexpr int kLoopbackChannels = 2;

    // Null when there is no usable output device (OpenAL's "No Output" counts as none).
    static std::unique_ptr<OpenAlDevice> OpenDefault();
    // Null when OpenAL cannot make a loopback device.
    static std::unique_ptr<OpenAlDevice> OpenLoopback();
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool isLoopback() const { return loopback_; }
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }

    // Several services may live in one process (tests); each makes its context current first.
    void MakeCurrent() const;
    // Loopback only: mixes `frames` stereo 16-bit frames into `interleaved`.
    void RenderFrames(int16_t* interleaved, int frames) const;
    // False once the output device is gone (unplugged); a loopback device never goes.
    bool connected() const;

    bool hasFilters() const { return genFilters != nullptr; }
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

private:
    OpenAlDevice() = default;
    bool CreateContext(const ALCint* attributes);
    void LoadFilters();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    bool loopback_ = false;
    std::string name_;
    int sampleRate_ = kLoopbackRate;
};

}  // namespace engine
