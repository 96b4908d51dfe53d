/*
 * Builds clips through two factories, one for samples in memory and one for streams. Both check
 * the shape first, log a warning and give null on bad input, and stamp each finished clip with its
 * own serial.
 */
#include "engine/audio/audio_clip.hpp"

#include <atomic>

#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr int kMaxFrequency = 384000;

bool UsableShape(const std::string& name, int channels, int frequency) {
    if ((channels == 1 || channels == 2) && frequency >= 1 && frequency <= kMaxFrequency)
        return true;
    log::Warning("audio clip \"", name, "\" has an unusable shape (", channels, " channels at ",
                 frequency, " Hz)");
    return false;
}
}  // namespace

// Atomic, so clips made on several threads still get different numbers; the first is 1.
uint64_t AudioClip::NextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                               int frequency) {
    if (!UsableShape(name, channels, frequency)) return nullptr;
    // Five samples in stereo leave one over and are refused. The shape check came first, so
    // channels is not zero here.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        log::Warning("audio clip \"", name, "\" ends in a partial frame");
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Counted before the samples are moved away: 96000 stereo samples make 48000 frames.
    clip->frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    clip->data_ = std::move(samples);
    clip->serial_ = NextSerial();
    return clip;
}

AudioClipPtr AudioClip::CreateStreamed(std::string name, int64_t lengthFrames, int channels,
                                       int frequency, StreamFactory open) {
    if (!UsableShape(name, channels, frequency)) return nullptr;
    // Unlike Create, which accepts an empty sample list, a stream must have at least one frame.
    if (lengthFrames <= 0 || !open) {
        log::Warning("streamed audio clip \"", name, "\" has no frames or no stream");
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Taken on the caller's word; the stream is not opened here.
    clip->frames_ = lengthFrames;
    clip->open_ = std::move(open);
    clip->serial_ = NextSerial();
    return clip;
}

}  // namespace engine
