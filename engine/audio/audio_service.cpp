/*
 * Keeps a Playback record for each sound and lends it an OpenAL voice while it ranks high enough.
 * Play only adds a record, which gets a voice in the next Render at the earliest. Render then
 * works in a fixed order: mixers advance, Settle computes settings, AssignVoices shares out the
 * voices, the loopback mixes, FollowVoices copies positions back and AdvanceSilent moves the
 * sounds without a voice. The position in the record is what lets a sound lose its voice and later
 * resume in the right place.
 */
#include "engine/audio/audio_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_voice.hpp"
#include "engine/audio/openal_device.hpp"
#include "engine/audio/pcm.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"

namespace engine {

// One sounding clip or one-shot. `source` turns null when the component dies, while `key` is the
// plain address used only for comparison and never dereferenced. `clip` shares ownership, so the
// samples outlive a change of the source's clip. `voice` is an index into voices_, or -1 without
// one.
struct AudioService::Playback {
    uint64_t serial = 0;
    Handle<AudioSource> source;
    const AudioSource* key = nullptr;
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    bool oneShot = false;
    bool paused = false;
    bool finished = false;
    double position = 0.0;  // frames into the clip
    int voice = -1;
    std::unique_ptr<AudioStream> stream;
    VoiceSettings settings;
};

namespace {
// Below this a sound does not move: OpenAL would still step one sample at a time and hum.
constexpr float kLowestAudiblePitch = 1e-3f;
constexpr int kRenderChunkFrames = 4096;
// Both intervals count Render calls, not seconds.
constexpr int64_t kDeviceCheckInterval = 60;
constexpr int64_t kBufferSweepInterval = 600;

// Keeps a NaN or infinity set on a source out of the gain and pitch products.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

AudioService::AudioService(Options options) {
    if (options.tryDevice) {
        device_ = OpenAlDevice::OpenDefault();
        if (device_) {
            output_ = Output::Device;
            log::Dev("sound plays on \"", device_->name(), "\" at ", device_->sampleRate(), " Hz");
        } else {
            log::Info("no sound device found; the game runs silent");
        }
    }
    // Reached when no device was asked for and when opening one failed. If the loopback is missing
    // too, output_ stays None and voices_ stays empty, and sounds run on AdvanceSilent alone.
    if (!device_) {
        device_ = OpenAlDevice::OpenLoopback();
        if (device_) {
            output_ = Output::Loopback;
        } else {
            log::Warning("OpenAL offers no loopback device; sound is off");
            return;
        }
    }
    const int wanted = std::clamp(options.voices, 1, kMaxVoices);
    for (int i = 0; i < wanted; ++i) {
        auto voice = std::make_unique<AudioVoice>(*device_);
        // The first voice the device refuses ends the loop, so the budget is however many were
        // obtained.
        if (!voice->valid()) break;
        voices_.push_back(std::move(voice));
    }
    if (static_cast<int>(voices_.size()) < wanted)
        log::Warning("the sound device gave ", voices_.size(), " of ", wanted, " voices");
}

AudioService::~AudioService() {
    if (!device_) return;
    // OpenAL calls act on the current context, so it is set before anything is released. Voices go
    // before buffers because OpenAL refuses to delete a buffer still attached to a source, and the
    // device goes last because the others depend on it.
    device_->MakeCurrent();
    playbacks_.clear();
    voices_.clear();
    for (auto& [serial, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    buffers_.clear();
    device_.reset();
}

int AudioService::sampleRate() const {
    return device_ ? device_->sampleRate() : OpenAlDevice::kLoopbackRate;
}

bool AudioService::isRendering() const {
    return output_ == Output::Device || (output_ == Output::Loopback && sink_);
}

bool AudioService::SetRenderSink(RenderSink sink) {
    if (output_ != Output::Loopback) return false;
    sink_ = std::move(sink);
    // Makes the next RenderLoopback start counting at the beginning of its own frame, so a sink
    // set late is not sent the time before it.
    anchorPending_ = true;
    return true;
}

std::shared_ptr<AudioMixer> AudioService::CreateMixer(std::string name) {
    auto mixer = AudioMixer::Create(std::move(name));
    // Held weakly: the mixer lives as long as its users keep it, and Render drops the expired
    // entry.
    mixers_.push_back(mixer);
    return mixer;
}

// ---- sources ----------------------------------------------------------------------------------

void AudioService::StartPlayback(AudioSource& source, AudioClipPtr clip, float volumeScale,
                                 bool oneShot) {
    if (shutDown_ || !clip) return;
    auto p = std::make_unique<Playback>();
    p->serial = ++lastSerial_;
    p->source = &source;
    p->key = &source;
    // Negative or non-finite scales become silence. Scales above 1 are kept, so 2 doubles the
    // source's volume.
    p->volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    p->oneShot = oneShot;
    if (clip->isStreamed()) {
        p->stream = clip->OpenStream();
        if (!p->stream) {
            log::Warning("audio clip \"", clip->name(), "\" gave no stream");
            return;
        }
    }
    p->clip = std::move(clip);
    playbacks_.push_back(std::move(p));
}

// Restarts the source's own clip from frame 0 and leaves its one-shots running. The new playback
// has a new serial, so it ranks behind older sounds of equal priority.
void AudioService::Play(AudioSource& source) {
    RemovePlaybacks(source, false);
    StartPlayback(source, source.clip, 1.0f, false);
}

void AudioService::PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale) {
    StartPlayback(source, std::move(clip), volumeScale, true);
}

void AudioService::Stop(AudioSource& source) {
    RemovePlaybacks(source, true);
}

// Voices are stopped before the records are erased, since a record holds the only link to its
// voice and, for streamed clips, owns the stream being played.
void AudioService::RemovePlaybacks(const AudioSource& source, bool oneShotsToo) {
    if (device_) device_->MakeCurrent();
    for (auto& p : playbacks_) {
        if (p->key != &source || (p->oneShot && !oneShotsToo)) continue;
        TakeVoice(*p);
        p->finished = true;
    }
    std::erase_if(playbacks_, [](const auto& p) { return p->finished; });
}

// Sets only a flag, on the clip and the one-shots alike. Settle turns it into `held` in the next
// Render.
void AudioService::SetPaused(AudioSource& source, bool paused) {
    for (auto& p : playbacks_)
        if (p->key == &source) p->paused = paused;
}

bool AudioService::IsPlaying(const AudioSource& source) const {
    return std::any_of(playbacks_.begin(), playbacks_.end(),
                       [&](const auto& p) { return p->key == &source && !p->finished; });
}

// Converts frames to seconds: 22050 frames of a 44100 Hz clip give 0.5. Positions move during
// Render, so the answer normally stays the same between frames.
float AudioService::Time(const AudioSource& source) const {
    for (const auto& p : playbacks_)
        if (p->key == &source && !p->oneShot && !p->finished)
            return static_cast<float>(p->position / p->clip->frequency());
    return 0.0f;
}

bool AudioService::HasVoice(const AudioSource& source) const {
    return std::any_of(playbacks_.begin(), playbacks_.end(),
                       [&](const auto& p) { return p->key == &source && p->voice >= 0; });
}

int AudioService::voicesInUse() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v->busy(); }));
}

void AudioService::Register(AudioListener* listener) {
    // Removing it first keeps a listener from being listed twice and moves it to the end, which
    // ResolveListener looks at first. It also clears out dead handles.
    Unregister(listener);
    listeners_.push_back(listener);
}

void AudioService::Unregister(AudioListener* listener) {
    std::erase_if(listeners_,
                  [&](const Handle<AudioListener>& h) { return !h || h.get() == listener; });
}

// ---- the frame --------------------------------------------------------------------------------

ListenerPose AudioService::ResolveListener(Host& host) {
    // The enabled listener registered last wins. With none enabled the default listener is asked,
    // and after that a default-constructed pose is used.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        AudioListener* l = it->get();
        if (!l || !l->isActiveAndEnabled()) continue;
        return {l->transform().position(), l->transform().rotation(), l->depth};
    }
    if (defaultListener_)
        if (const auto pose = defaultListener_(host)) return *pose;
    return {};
}

// Computes the frame's settings, which AssignVoices passes to the voice and AdvanceSilent reads
// for sounds without one. Volume 0.5, scale 0.8 and a group chain of 0.5 make a gain of 0.2 before
// the placement's gain is applied. A muted sound gets gain 0 but keeps its place in the ranking
// and goes on running.
void AudioService::Settle(Playback& p, const ListenerPose& listener) {
    const AudioSource* s = p.source.get();
    if (!s) {
        p.finished = true;
        return;
    }
    VoiceSettings& v = p.settings;
    float gain = Clamp01(Finite(s->volume, 0.0f)) * p.volumeScale * (s->mute ? 0.0f : 1.0f);
    float pitch = std::max(0.0f, Finite(s->pitch, 1.0f));
    float high = 1.0f;
    if (const AudioMixerGroup* group = s->outputAudioMixerGroup.get()) {
        gain *= group->chainGain();
        pitch *= group->chainPitch();
        high = group->chainHighGain();
    }
    v.placement = PlaceSource(s->transform().position(), listener, s->spatialBlend, s->minDistance,
                              s->maxDistance);
    v.gain = gain * v.placement.gain;
    v.pitch = pitch;
    v.highGain = high;
    v.loop = !p.oneShot && s->loop;
    // Group pitch counts too, so a mixer pitch of 0 holds the sound just as a pause does.
    v.held = p.paused || pitch < kLowestAudiblePitch;
}

// Shares out the voices by rank. With two voices held by sounds A and B of priority 128, a new
// sound C of priority 0 sorts first, B falls out as the younger of the equals, and C takes B's
// voice while A keeps its own.
void AudioService::AssignVoices() {
    std::vector<Playback*> order;
    order.reserve(playbacks_.size());
    for (auto& p : playbacks_)
        if (!p->finished) order.push_back(p.get());
    const auto rank = [](const Playback* p) {
        return std::clamp(p->source->priority, AudioSource::kHighestPriority,
                          AudioSource::kLowestPriority);
    };
    // Best priority first; among equals the sound that started first keeps its voice.
    std::sort(order.begin(), order.end(), [&](const Playback* a, const Playback* b) {
        const int ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a->serial < b->serial;
    });
    const size_t heard = std::min(order.size(), voices_.size());
    // Losers give up their voices before any are handed out, so the search below finds those
    // voices idle.
    for (size_t i = heard; i < order.size(); ++i) TakeVoice(*order[i]);
    size_t free = 0;
    for (size_t i = 0; i < heard; ++i) {
        Playback& p = *order[i];
        if (p.voice >= 0) {
            voices_[static_cast<size_t>(p.voice)]->Apply(p.settings);
            continue;
        }
        while (free < voices_.size() && voices_[free]->busy()) ++free;
        // `free` is not moved on here. A voice that started is busy and gets skipped next time,
        // and one that failed to start is offered to the next sound.
        if (free < voices_.size()) GiveVoice(p, static_cast<int>(free));
    }
}

// Starts the voice at the playback's own position, rounded to a whole frame. If nothing starts,
// `voice` stays -1, the sound runs on silently and the next AssignVoices may try again.
void AudioService::GiveVoice(Playback& p, int index) {
    AudioVoice& voice = *voices_[static_cast<size_t>(index)];
    const int64_t frame = std::llround(p.position);
    if (p.stream) {
        voice.StartStream(*p.clip, *p.stream, frame, p.settings);
    } else if (const unsigned buffer = BufferFor(*p.clip)) {
        voice.StartBuffer(*p.clip, buffer, frame, p.settings);
    }
    if (voice.busy()) p.voice = index;
}

// Saves where the voice had got to before stopping it, because GiveVoice and AdvanceSilent go on
// from that position. Calling it without a voice does nothing.
void AudioService::TakeVoice(Playback& p) {
    if (p.voice < 0) return;
    AudioVoice& voice = *voices_[static_cast<size_t>(p.voice)];
    if (voice.Ended())
        p.finished = true;  // it ended after the last look: it must not start over
    else
        p.position = static_cast<double>(voice.Position());
    voice.Stop();
    p.voice = -1;
}

void AudioService::RenderLoopback(Host& host) {
    if (output_ != Output::Loopback || !sink_) return;
    const double rate = device_->sampleRate();
    const double now = host.time.unscaledTime;
    if (anchorPending_) {
        // At time 10.0 with a frame of 0.02 s and 48000 Hz the count starts at 479040 and ends at
        // 480000, so 960 frames are rendered. Later ends come from the absolute time, so rounding
        // does not add up from frame to frame.
        renderedFrames_ = std::llround((now - host.time.unscaledDeltaTime) * rate);
        anchorPending_ = false;
    }
    const int64_t end = std::llround(now * rate);
    // A long frame is cut into chunks, 10000 frames into 4096, 4096 and 1808, and the sink is
    // called once for each.
    while (renderedFrames_ < end) {
        const int frames =
            static_cast<int>(std::min<int64_t>(kRenderChunkFrames, end - renderedFrames_));
        renderScratch_.resize(static_cast<size_t>(frames) * OpenAlDevice::kLoopbackChannels);
        device_->RenderFrames(renderScratch_.data(), frames);
        renderedFrames_ += frames;
        // The sink sees a view of the scratch buffer, which the next chunk overwrites, so it must
        // copy what it wants to keep.
        sink_(renderScratch_);
        // Refilling between chunks lets voices top up within a long frame instead of waiting for
        // FollowVoices.
        for (auto& p : playbacks_)
            if (p->voice >= 0) voices_[static_cast<size_t>(p->voice)]->Refill();
    }
}

// Runs after the mix, so that a sound that ended in this frame frees its voice now and the others
// record how far they got.
void AudioService::FollowVoices() {
    for (auto& p : playbacks_) {
        if (p->voice < 0) continue;
        AudioVoice& voice = *voices_[static_cast<size_t>(p->voice)];
        if (voice.Ended()) {
            voice.Stop();
            p->voice = -1;
            p->finished = true;
            continue;
        }
        voice.Refill();
        p->position = static_cast<double>(voice.Position());
    }
}

void AudioService::AdvanceSilent(double seconds) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    for (auto& p : playbacks_) {
        if (p->voice >= 0 || p->finished || p->settings.held) continue;
        // Pitch 1.5 on a 48000 Hz clip over 0.02 s moves the position by 1440 frames.
        p->position += p->settings.pitch * p->clip->frequency() * seconds;
        const auto length = static_cast<double>(p->clip->samples());
        if (p->position < length) continue;
        if (p->settings.loop)
            p->position = std::fmod(p->position, length);
        else
            p->finished = true;
    }
}

// Render calls this before Settle, to free the voices of sources that died since the last frame,
// and again at the end for sounds that finished in this one.
void AudioService::DropFinished() {
    for (auto& p : playbacks_)
        if (p->finished || !p->source) {
            TakeVoice(*p);
            p->finished = true;
        }
    std::erase_if(playbacks_, [](const auto& p) { return p->finished; });
}

void AudioService::Render(Host& host) {
    if (shutDown_) return;
    if (device_) device_->MakeCurrent();
    ++updates_;
    const float realDelta = host.time.unscaledDeltaTime;
    std::erase_if(mixers_, [](const auto& m) { return m.expired(); });
    // Mixers advance before Settle reads them, so gains and pitches use this frame's blend.
    for (auto& weak : mixers_)
        if (auto mixer = weak.lock()) mixer->Advance(realDelta);
    if (output_ == Output::Device && updates_ % kDeviceCheckInterval == 0) CheckDevice();

    DropFinished();
    const ListenerPose listener = ResolveListener(host);
    for (auto& p : playbacks_) Settle(*p, listener);
    if (isRendering()) {
        AssignVoices();
    } else {
        // A loopback without a sink does not move its voices forward, so sounds give theirs up and
        // keep time through AdvanceSilent.
        for (auto& p : playbacks_) TakeVoice(*p);
    }
    RenderLoopback(host);
    FollowVoices();
    AdvanceSilent(realDelta);
    DropFinished();
    if (updates_ % kBufferSweepInterval == 0) ForgetExpiredBuffers();
}

// Stops the sounds but leaves the device and buffers to the destructor. From here on Render and
// StartPlayback return at once, and a late Stop finds an empty list.
void AudioService::Shutdown(Host&) {
    if (device_) device_->MakeCurrent();
    for (auto& p : playbacks_) TakeVoice(*p);
    playbacks_.clear();
    shutDown_ = true;
}

// ---- device -----------------------------------------------------------------------------------

unsigned AudioService::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.serial()); it != buffers_.end()) return it->second.buffer;
    std::vector<int16_t> pcm(clip.data().size());
    std::transform(clip.data().begin(), clip.data().end(), pcm.begin(), ToPcm16);
    ALuint buffer = 0;
    // Clears any older error, so the check below answers for these calls alone.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.channels() > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        log::Warning("audio clip \"", clip.name(), "\" could not be given to the sound device");
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Clips are shared; the cache only watches them.
    std::weak_ptr<const AudioClip> watch;
    // The owning pointer is looked up among the playbacks because the parameter is a plain
    // reference. An entry left with an empty watch would count as expired in the next sweep.
    for (const auto& p : playbacks_)
        if (p->clip.get() == &clip) watch = p->clip;
    buffers_[clip.serial()] = {watch, buffer};
    return buffer;
}

// A playback shares ownership of its clip, so a clip still being played cannot expire and lose its
// buffer here.
void AudioService::ForgetExpiredBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioService::CheckDevice() {
    if (device_->connected()) return;
    log::Info("the sound device was lost; the game goes on silent");
    // Taking the voices first saves each position, so sounds carry on silently from where they
    // were. The rest is released in the destructor's order, and Output::None makes isRendering
    // false from then on.
    for (auto& p : playbacks_) TakeVoice(*p);
    voices_.clear();
    for (auto& [serial, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    buffers_.clear();
    device_.reset();
    output_ = Output::None;
}

}  // namespace engine
