/*
 * Opens an OpenAL device, either the default output or a loopback renderer, and gives it one
 * context with OpenAL's own distance fading and Doppler shift turned off. Both factories quiet the
 * log, open the device, hand it to an OpenAlDevice and then create the context, which also becomes
 * current and loads the filter functions. After the hand-over a failure simply returns null,
 * because the destructor releases whatever exists by then.
 */
#include "engine/audio/openal_device.hpp"

#include <cstring>

#include "engine/audio/quiet_sound_libraries.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// The result is null for a name the library does not know, so callers test it before use.
template <typename Fn>
Fn AlcProc(ALCdevice* device, const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}
// Meant to be called with a current context, which is why LoadFilters runs after MakeCurrent.
template <typename Fn>
Fn AlProc(const char* name) {
    return reinterpret_cast<Fn>(alGetProcAddress(name));
}
}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault() {
    QuietOpenAlLog();
    ALCdevice* device = nullptr;
    {
        // No device is a normal state; the caller says so once.
        ScopedQuietAlsa quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) return nullptr;
    const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
    const std::string name = specifier ? specifier : "";
    if (name == "No Output") {  // OpenAL Soft's null backend: nothing would be heard
        alcCloseDevice(device);
        return nullptr;
    }
    // Plain new, because make_unique cannot reach the private constructor.
    auto out = std::unique_ptr<OpenAlDevice>(new OpenAlDevice());
    out->device_ = device;
    out->name_ = name;
    if (!out->CreateContext(nullptr)) return nullptr;
    ALCint rate = 0;
    // Asks for the rate the device really mixes at; if the query yields nothing, 48000 is used.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    out->sampleRate_ = rate > 0 ? rate : kLoopbackRate;
    return out;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback() {
    QuietOpenAlLog();
    // No device is open yet, so the extension and its functions are looked up with a null device.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = AlcProc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto supported =
        AlcProc<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    auto render = AlcProc<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (!open || !supported || !render) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    auto out = std::unique_ptr<OpenAlDevice>(new OpenAlDevice());
    out->device_ = device;
    out->loopback_ = true;
    out->name_ = "loopback";
    out->renderSamples_ = render;
    // Stereo 16-bit is the layout RenderFrames writes, so a device that cannot render it is of no
    // use here.
    if (!supported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) return nullptr;
    // Plain stereo panning, no head model: renders are the same on every machine.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!out->CreateContext(attributes)) return nullptr;
    out->sampleRate_ = kLoopbackRate;
    return out;
}

// Null attributes leave the device's default settings in place.
bool OpenAlDevice::CreateContext(const ALCint* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        log::Warning("OpenAL could not make a context on \"", name_, "\"");
        return false;
    }
    // The al calls below act on the current context, so this has to come before them.
    MakeCurrent();
    // The 2D game pans and fades sources itself: OpenAL only places them around the ear.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    LoadFilters();
    return true;
}

// Filters are optional: without the extension the pointers stay null and voices play unfiltered.
void OpenAlDevice::LoadFilters() {
    if (!alcIsExtensionPresent(device_, "ALC_EXT_EFX")) return;
    genFilters = AlProc<LPALGENFILTERS>("alGenFilters");
    deleteFilters = AlProc<LPALDELETEFILTERS>("alDeleteFilters");
    filteri = AlProc<LPALFILTERI>("alFilteri");
    filterf = AlProc<LPALFILTERF>("alFilterf");
    // All four functions or none: hasFilters looks only at genFilters, so clearing it switches the
    // whole set off.
    if (!genFilters || !deleteFilters || !filteri || !filterf) genFilters = nullptr;
}

// The order matters: a context should not be current when destroyed, and a device cannot be closed
// while it still has one.
OpenAlDevice::~OpenAlDevice() {
    if (context_) {
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void OpenAlDevice::MakeCurrent() const {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlDevice::RenderFrames(int16_t* interleaved, int frames) const {
    // renderSamples_ is set only for a loopback device, so this check also keeps a null pointer
    // from being called.
    if (!loopback_ || frames <= 0) return;
    renderSamples_(device_, interleaved, frames);
}

bool OpenAlDevice::connected() const {
    // Without the extension a lost device cannot be detected, so it counts as connected. The same
    // answer results if the query leaves value untouched.
    if (loopback_ || !alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return true;
    ALCint value = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &value);
    return value != ALC_FALSE;
}

}  // namespace engine
