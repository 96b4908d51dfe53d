/*
 * Drives one OpenAL source along two playback paths. A whole clip is attached as one buffer and
 * looped by the source itself, while a streamed clip is read in chunks, converted to 16-bit and
 * queued, and loops by seeking its stream back to 0. Both starts stop the previous playback, set
 * up the source and end in Apply, whose Hold step begins the sound. Stream buffers circulate
 * between freeBuffers_ and queued_, so Refill has to be called often enough to keep the queue from
 * running dry. Clip and stream are held as plain pointers and must outlive the playback.
 */
#include "engine/audio/audio_voice.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/decibels.hpp"
#include "engine/audio/pcm.hpp"

namespace engine {

// The first alGetError clears any older error, so the check after alGenSources sees only its own.
// On failure source_ is 0 and valid() is false.
AudioVoice::AudioVoice(const OpenAlDevice& device) : device_(device) {
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        source_ = 0;
        return;
    }
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    // OpenAL caps a source's gain at 1 by default. +20 dB is a gain of 10, so boosts need the
    // higher cap.
    alSourcef(source_, AL_MAX_GAIN, DecibelsToGain(kLoudestDecibels));
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
}

// Stop comes first because OpenAL refuses to delete a buffer that is still attached to a source.
AudioVoice::~AudioVoice() {
    if (!source_) return;
    Stop();
    alDeleteSources(1, &source_);
    if (streamBuffers_[0]) alDeleteBuffers(kStreamBuffers, streamBuffers_.data());
    if (filter_ && device_.hasFilters()) device_.deleteFilters(1, &filter_);
}

ALint AudioVoice::State() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

// The clip needs at least one frame, or the upper bound of the offset clamp would lie below the
// lower one.
void AudioVoice::StartBuffer(const AudioClip& clip, ALuint buffer, int64_t frame,
                             const VoiceSettings& settings) {
    Stop();
    clip_ = &clip;
    loop_ = settings.loop;
    // Multichannel clips go straight to their speakers; mono ones are placed by direction.
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, clip.channels() > 1 ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_SAMPLE_OFFSET,
              static_cast<ALint>(std::clamp<int64_t>(frame, 0, clip.samples() - 1)));
    held_ = true;  // Apply starts it unless it should wait
    Apply(settings);
}

void AudioVoice::StartStream(const AudioClip& clip, AudioStream& stream, int64_t frame,
                             const VoiceSettings& settings) {
    Stop();
    // The buffers are made for the first stream and kept for later ones. If that fails, clip_ is
    // still null and the voice stays idle.
    if (!streamBuffers_[0]) {
        alGetError();
        alGenBuffers(kStreamBuffers, streamBuffers_.data());
        if (alGetError() != AL_NO_ERROR) {
            streamBuffers_.fill(0);
            return;
        }
    }
    clip_ = &clip;
    stream_ = &stream;
    loop_ = settings.loop;
    nextFrame_ = std::clamp<int64_t>(frame, 0, clip.samples() - 1);
    streamDone_ = false;
    stream.Seek(nextFrame_);
    // Buffers cannot be queued on a source that still has a static buffer attached.
    alSourcei(source_, AL_BUFFER, 0);
    alSourcei(source_, AL_LOOPING, AL_FALSE);  // the queue loops, not the source
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, clip.channels() > 1 ? AL_TRUE : AL_FALSE);
    freeBuffers_.assign(streamBuffers_.begin(), streamBuffers_.end());
    // A buffer leaves the free list only once it is queued. A 20000-frame clip without looping
    // fills three buffers (8192, 8192 and 3616 frames) and leaves three free.
    while (!freeBuffers_.empty()) {
        const ALuint b = freeBuffers_.back();
        if (!QueueNext(b)) break;
        freeBuffers_.pop_back();
    }
    // Hold ignores a state it already has, so starting from held is what makes Apply call
    // alSourcePlay.
    held_ = true;
    Apply(settings);
}

bool AudioVoice::QueueNext(ALuint buffer) {
    if (streamDone_ || !clip_ || !stream_) return false;
    const int64_t length = clip_->samples();
    // The wrap waits until the next chunk is wanted, so the seek to 0 directly follows the read of
    // the last frame.
    if (nextFrame_ >= length) {
        if (!loop_) {
            streamDone_ = true;
            return false;
        }
        nextFrame_ = 0;
        stream_->Seek(0);
    }
    // A chunk stops at the clip's end and does not cross the loop point, so each queued_ entry
    // covers one unbroken range of frames and Position can add an offset to its start.
    const int frames = static_cast<int>(std::min<int64_t>(kStreamChunkFrames, length - nextFrame_));
    const int channels = clip_->channels();
    readScratch_.resize(static_cast<size_t>(frames * channels));
    pcmScratch_.resize(readScratch_.size());
    stream_->Read(readScratch_.data(), frames);
    std::transform(readScratch_.begin(), readScratch_.end(), pcmScratch_.begin(), ToPcm16);
    alBufferData(buffer, channels > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcmScratch_.data(),
                 static_cast<ALsizei>(pcmScratch_.size() * sizeof(int16_t)), clip_->frequency());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, nextFrame_, frames});
    nextFrame_ += frames;
    if (nextFrame_ >= length && !loop_) streamDone_ = true;
    return true;
}

// OpenAL returns processed buffers in the order they were queued, which keeps the front of queued_
// matched to the buffer just removed.
void AudioVoice::Unqueue() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !queued_.empty()) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        queued_.pop_front();
        freeBuffers_.push_back(b);
    }
}

void AudioVoice::Refill() {
    if (!stream_) return;
    Unqueue();
    while (!freeBuffers_.empty()) {
        if (!QueueNext(freeBuffers_.back())) break;
        freeBuffers_.pop_back();
    }
    // A starved queue stops the source; start it again where the new data begins.
    if (!held_ && !queued_.empty() && State() == AL_STOPPED) alSourcePlay(source_);
}

// An unchanged state does nothing, so repeated Apply calls do not restart a voice that has
// finished.
void AudioVoice::Hold(bool held) {
    if (held == held_) return;
    held_ = held;
    const ALint state = State();
    if (held) {
        if (state == AL_PLAYING) alSourcePause(source_);
    } else if (state != AL_PLAYING) {
        // A stream with an empty queue has nothing to play yet; Refill starts it once data is
        // queued.
        if (!stream_ || !queued_.empty()) alSourcePlay(source_);
    }
}

void AudioVoice::Place(const VoiceSettings& s) {
    alSource3f(source_, AL_POSITION, s.placement.x, s.placement.y, s.placement.z);
}

void AudioVoice::Apply(const VoiceSettings& settings) {
    if (!clip_) return;
    alSourcef(source_, AL_GAIN, std::max(0.0f, settings.gain));
    // A held voice may carry a pitch too low to move, so the source keeps its last pitch until it
    // is released.
    if (!settings.held) alSourcef(source_, AL_PITCH, settings.pitch);
    Place(settings);
    // Turning looping on reopens a stream whose last frame is already queued, and the next
    // QueueNext wraps it. Turning it off needs no step for a stream, because QueueNext checks
    // loop_ at the clip's end.
    if (settings.loop != loop_) {
        loop_ = settings.loop;
        if (!stream_)
            alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
        else if (loop_)
            streamDone_ = false;
    }
    const float high = std::clamp(settings.highGain, 0.0f, 1.0f);
    // lastHighGain_ starts at 1, so a voice that is never muffled makes no filter. The source
    // copies the filter's values when it is attached, so each change has to attach it again.
    if (device_.hasFilters() && std::abs(high - lastHighGain_) > 1e-4f) {
        if (!filter_) {
            device_.genFilters(1, &filter_);
            device_.filteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        device_.filterf(filter_, AL_LOWPASS_GAIN, 1.0f);
        device_.filterf(filter_, AL_LOWPASS_GAINHF, high);
        alSourcei(source_, AL_DIRECT_FILTER,
                  high < 1.0f ? static_cast<ALint>(filter_) : AL_FILTER_NULL);
        lastHighGain_ = high;
    }
    // Last, so that gain, pitch, direction and filter are in place before the first sound.
    Hold(settings.held);
}

// The source is stopped first because OpenAL rejects a buffer change while it plays or is paused.
// Clearing clip_ marks the voice idle.
void AudioVoice::Stop() {
    if (!clip_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // also empties a stream's queue
    queued_.clear();
    freeBuffers_.clear();
    clip_ = nullptr;
    stream_ = nullptr;
    streamDone_ = false;
    held_ = false;
}

int64_t AudioVoice::Position() {
    if (!clip_) return 0;
    ALint offset = 0;
    if (!stream_) {
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        return offset;
    }
    // The sample offset counts from the start of the whole queue, played buffers included.
    // Removing those first makes it relative to the front chunk: start 8192 and offset 100 give
    // frame 8292.
    Unqueue();
    // With nothing queued, a finished stream reports the clip's length and a starved one the frame
    // it will read next, where the modulo turns the end into 0.
    if (queued_.empty()) return streamDone_ ? clip_->samples() : nextFrame_ % clip_->samples();
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    const Queued& front = queued_.front();
    // The device may move past the front chunk between the two queries, so the offset is capped at
    // that chunk's last frame.
    return front.start + std::min<int64_t>(offset, front.frames - 1);
}

// A stopped source alone does not prove the end of a stream, since a starved queue stops it too;
// the last frame must also have been queued and played.
bool AudioVoice::Ended() {
    if (!clip_ || held_ || State() != AL_STOPPED) return false;
    if (!stream_) return !loop_;
    Unqueue();
    return streamDone_ && queued_.empty();
}

}  // namespace engine
