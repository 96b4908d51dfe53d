/*
 * Renders a score to interleaved stereo one frame at a time. Read starts the notes that are due as
 * voices, sums one sample from each, adds the echo, limits the result and drops voices that have
 * reached their lifetime. A voice's envelope and filter sweep follow from its age, which lets Seek
 * rebuild notes already under way by setting that one field. The cursor, the index of the next
 * note and the voices must agree, so Seek sets them together.
 */
#include "game/sound/music_stream.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/envelope.hpp"
#include "engine/audio/synth/sine_table.hpp"

namespace Brawlmere::music {

namespace {

using engine::synth::Adsr;
using engine::synth::Waveform;

constexpr float kMasterGain = 0.42f;
// Sweeps depend on an age that is a multiple of this, so a voice begun at age 0 gets its filter
// set on its very first sample.
constexpr int kFilterEvery = 32;  // samples between updates of a sweeping filter
// Must stay below 1 so that repeats die away.
constexpr float kEchoFeedback = 0.38f;
// No note lasts longer (a held chord of the slowest bar and its release).
constexpr double kLongestNoteSeconds = 8.0;

const Adsr kLeadEnvelope{0.008f, 0.2f, 0.65f, 0.15f};
const Adsr kBassEnvelope{0.004f, 0.12f, 0.7f, 0.05f};
const Adsr kPadEnvelope{0.35f, 0.6f, 0.8f, 0.5f};

// Seconds until a voice is dropped. The fixed values belong to sounds that fade by themselves and
// must cover the decay times in Sample: an arp note fades with 0.09 s and ends at 0.5 s, when
// exp(-5.6) has left about 0.4%. A longer decay there needs a longer life here, or the note is cut
// off audibly. The others follow the time the note is held.
float Lifetime(Instrument instrument, const MusicStyle& style, float heldSeconds) {
    switch (instrument) {
        case Instrument::Lead:
            if (style.lead == LeadSound::Bell) return 2.4f;
            if (style.lead == LeadSound::Pluck) return 1.6f;
            return kLeadEnvelope.Length(heldSeconds);
        case Instrument::Bass:
            return kBassEnvelope.Length(heldSeconds);
        case Instrument::Pad:
            return kPadEnvelope.Length(heldSeconds);
        case Instrument::Arp:
            return 0.5f;
        case Instrument::Kick:
            return 0.9f;
        case Instrument::Snare:
            return 0.6f;
        case Instrument::HatClosed:
            return 0.15f;
        case Instrument::HatOpen:
            return 0.8f;
        case Instrument::Tom:
            return 0.9f;
    }
    return 0.5f;
}

float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= 0.75f) return x;
    // The curve leaves 0.75 with slope 1, so there is no kink, and flattens out towards 1: an
    // input of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
    const float over = 0.75f + 0.25f * std::tanh((a - 0.75f) / 0.25f);
    return x < 0.0f ? -over : over;
}

}  // namespace

// The rate is read through score_, since the parameter has been moved from by then; this relies on
// score_ being declared before rate_. The score must not be null.
MusicStream::MusicStream(std::shared_ptr<const Score> score, const MusicStyle& style)
    : score_(std::move(score)), style_(style), rate_(score_->sampleRate) {
    // A dotted-eighth echo.
    const auto echoFrames = static_cast<size_t>(std::lround(60.0 / style.bpm * 0.75 * rate_));
    // At 120 bpm and 48000 Hz the delay is 0.375 s, or 18000 frames. At least one frame is needed
    // for the wrap in Echo, and both sides share one position, so their sizes must match.
    echoLeft_.assign(std::max<size_t>(1, echoFrames), 0.0f);
    echoRight_.assign(echoLeft_.size(), 0.0f);
    // Room for a usual load, so that starting notes during Read seldom allocates; it is not a cap.
    voices_.reserve(64);
}

void MusicStream::Seek(int64_t frame) {
    // Going to 0 counts as a wrap only once the cursor has reached the end. Going to 0 from
    // anywhere earlier is a real jump and takes the path below.
    if (frame == 0 && cursor_ >= score_->lengthFrames) {  // a loop wrap: tails ring on
        cursor_ = 0;
        next_ = 0;
        return;
    }
    // A jump must not carry over sound from the old place. The echo position can stay where it is,
    // because the whole buffer is now silent.
    voices_.clear();
    std::fill(echoLeft_.begin(), echoLeft_.end(), 0.0f);
    std::fill(echoRight_.begin(), echoRight_.end(), 0.0f);
    echoDampLeft_ = echoDampRight_ = 0.0f;
    cursor_ = std::clamp<int64_t>(frame, 0, score_->lengthFrames);
    const auto& notes = score_->notes;
    // Index of the first note starting at or after f, or the note count if there is none. A note
    // exactly at the cursor is therefore left for Read to start.
    const auto firstAt = [&](int64_t f) {
        return static_cast<size_t>(
            std::lower_bound(notes.begin(), notes.end(), f,
                             [](const Note& n, int64_t at) { return n.start < at; }) -
            notes.begin());
    };
    next_ = firstAt(cursor_);
    // Notes begun before the seek that still sound pick up where they would be by now.
    const auto lookBack = static_cast<int64_t>(kLongestNoteSeconds * rate_);
    // A start before the track's beginning simply yields index 0. Start appends to voices_, so
    // back() is the note just begun; it is removed again if its life is already over. Oscillator
    // phases begin afresh, only the age is moved on.
    for (size_t i = firstAt(cursor_ - lookBack); i < next_; ++i) {
        Start(notes[i]);
        Voice& v = voices_.back();
        v.age = static_cast<int32_t>(cursor_ - notes[i].start);
        if (v.age >= v.lifetime) voices_.pop_back();
    }
}

void MusicStream::Start(const Note& note) {
    Voice v{};
    v.instrument = note.instrument;
    v.hz = note.hz;
    v.velocity = note.velocity;
    v.length = note.length;
    v.lifetime = static_cast<int32_t>(
        Lifetime(note.instrument, style_, static_cast<float>(note.length / rate_)) * rate_);
    // Seeded from the note's own start and instrument, so a note gets the same noise and phases on
    // each loop and after a seek.
    v.noise = engine::synth::Noise(
        static_cast<uint32_t>(note.start * 2654435761u + static_cast<uint32_t>(note.instrument)));
    v.a = engine::synth::Oscillator(v.noise.Unit());
    v.b = engine::synth::Oscillator(v.noise.Unit());
    switch (note.instrument) {
        case Instrument::Lead:
            v.pan = 0.15f;
            break;
        case Instrument::Arp:
            v.pan = -0.35f;
            break;
        case Instrument::Pad:
            // Alternates sides. Compose writes pad tones in fours with one shared start, so the
            // count stays in step even across seeks: root and fifth go left, third and octave
            // right.
            v.pan = (padCount_++ % 2 == 0) ? -0.4f : 0.4f;
            // Pads, hats and snare keep this one filter setting for life; lead, bass and arp set
            // theirs in Sample.
            v.filter.Set(1500, 0.7, rate_);
            break;
        case Instrument::HatClosed:
        case Instrument::HatOpen:
            v.pan = 0.3f;
            v.filter.Set(7500, 0.7, rate_);
            break;
        case Instrument::Snare:
            v.pan = 0.05f;
            v.filter.Set(1900, 0.7, rate_);
            break;
        case Instrument::Tom:
            // Higher toms sit further right: 82 Hz gives about 0.37, and 110 Hz is already held at
            // 0.4.
            v.pan = std::clamp((note.hz - 60.0f) / 60.0f, -0.4f, 0.4f);
            break;
        default:
            v.pan = 0.0f;
            break;
    }
    voices_.push_back(v);
}

float MusicStream::Sample(Voice& v) {
    const float t = static_cast<float>(v.age / rate_);
    const float held = static_cast<float>(v.length / rate_);
    const bool sweep = v.age % kFilterEvery == 0;
    float out = 0.0f;
    switch (v.instrument) {
        case Instrument::Lead: {
            // Vibrato waits a quarter second, so short notes stay steady, then sways the pitch by
            // 0.4% at 5.5 Hz.
            const float vibrato =
                t > 0.25f ? 1.0f + 0.004f * engine::synth::SineCycles(t * 5.5) : 1.0f;
            const double hz = v.hz * vibrato;
            switch (style_.lead) {
                case LeadSound::Saw:
                case LeadSound::Square: {
                    // The cutoff falls from 2 times the style's value towards 0.6 times: 2600 Hz
                    // goes from 5200 towards 1560.
                    if (sweep)
                        v.filter.Set(style_.leadCutoffHz * (0.6f + 1.4f * std::exp(-t / 0.15f)),
                                     0.9, rate_);
                    const Waveform w =
                        style_.lead == LeadSound::Saw ? Waveform::Saw : Waveform::Square;
                    // The second oscillator is 0.6% sharp, so the pair beats slowly: at 440 Hz,
                    // about 2.6 times a second.
                    const float raw = 0.6f * v.a.Next(w, hz, rate_, 0.4f) +
                                      0.4f * v.b.Next(w, hz * 1.006, rate_, 0.4f);
                    out = v.filter.Process(raw).low * kLeadEnvelope.At(t, held) * 0.5f;
                    break;
                }
                case LeadSound::Bell: {
                    // Frequency modulation: a sine at 3.5 times the pitch shifts the carrier's
                    // phase, strongly at first and then less, so the strike is bright and the tail
                    // nearly pure. The depth is in radians and the sine takes cycles, hence the
                    // division by 2 pi.
                    const float depth = 2.2f * std::exp(-t / 0.25f);
                    const float m = engine::synth::SineCycles(v.fmPhase) * depth;
                    v.fmPhase += 3.5 * hz / rate_;
                    v.carrierPhase += hz / rate_;
                    out = engine::synth::SineCycles(v.carrierPhase + m / (2.0 * M_PI)) *
                          std::min(1.0f, t / 0.003f) * std::exp(-t / 0.7f) * 0.55f;
                    break;
                }
                case LeadSound::Pluck: {
                    if (sweep) v.filter.Set(600.0f + 3600.0f * std::exp(-t / 0.12f), 0.8, rate_);
                    const float raw = 0.5f * v.a.Next(Waveform::Saw, hz, rate_) +
                                      0.5f * v.b.Next(Waveform::Triangle, hz * 2.0, rate_);
                    // The 2 ms ramp avoids a click at the onset; the decay ignores how long the
                    // note is held.
                    out = v.filter.Process(raw).low * std::min(1.0f, t / 0.002f) *
                          std::exp(-t / 0.35f) * 0.7f;
                    break;
                }
            }
            break;
        }
        case Instrument::Bass: {
            if (sweep)
                v.filter.Set(style_.bassCutoffHz * (1.0f + 1.5f * std::exp(-t / 0.06f)), 0.8,
                             rate_);
            const float raw = 0.7f * v.a.Next(style_.bassWave, v.hz, rate_, 0.5f) +
                              0.5f * v.b.Next(Waveform::Sine, v.hz, rate_);
            out = v.filter.Process(raw).low * kBassEnvelope.At(t, held) * 0.55f;
            break;
        }
        case Instrument::Pad: {
            const float raw = v.a.Next(Waveform::Saw, v.hz * 0.996, rate_) +
                              v.b.Next(Waveform::Saw, v.hz * 1.004, rate_);
            out = v.filter.Process(raw).low * kPadEnvelope.At(t, held) * style_.padLevel * 0.3f;
            break;
        }
        case Instrument::Arp: {
            if (sweep) v.filter.Set(800.0f + 2600.0f * std::exp(-t / 0.06f), 0.7, rate_);
            out = v.filter.Process(v.a.Next(Waveform::Square, v.hz, rate_, 0.25f)).low *
                  std::min(1.0f, t / 0.002f) * std::exp(-t / 0.09f) * style_.arpLevel * 0.7f;
            break;
        }
        case Instrument::Kick: {
            // The pitch drops from 160 Hz towards 48, with a noise click of a few milliseconds on
            // top.
            const double hz = 48.0 + 112.0 * std::exp(-t / 0.03f);
            out = (v.a.Next(Waveform::Sine, hz, rate_) * std::exp(-t / 0.2f) +
                   v.noise.Next() * std::exp(-t / 0.002f) * 0.3f) *
                  0.9f;
            break;
        }
        case Instrument::Snare: {
            out = (v.filter.Process(v.noise.Next()).band * 1.6f * std::exp(-t / 0.11f) +
                   v.a.Next(Waveform::Sine, 185.0, rate_) * 0.5f * std::exp(-t / 0.05f)) *
                  0.55f;
            break;
        }
        case Instrument::HatClosed:
        case Instrument::HatOpen: {
            const float tau = v.instrument == Instrument::HatClosed ? 0.025f : 0.16f;
            out = v.filter.Process(v.noise.Next()).high * std::exp(-t / tau) * 0.22f;
            break;
        }
        case Instrument::Tom: {
            const double hz = v.hz * (1.0 + 0.5 * std::exp(-t / 0.05f));
            out = v.a.Next(Waveform::Sine, hz, rate_) * std::exp(-t / 0.18f) * 0.6f;
            break;
        }
    }
    ++v.age;
    return out * v.velocity;
}

// The slot is read before it is overwritten, so what is heard was written one full buffer ago. A
// lead note that is louder on the right returns on the right first, then at 0.38 or less on the
// left. The damping moves 35% of the way to the new value each frame, which takes off the highs.
void MusicStream::Echo(float sendLeft, float sendRight, float& left, float& right) {
    // Ping-pong: each side's echo feeds the other, darkened a little every pass.
    const float heardLeft = echoLeft_[echoAt_], heardRight = echoRight_[echoAt_];
    echoDampLeft_ += 0.35f * (heardRight - echoDampLeft_);
    echoDampRight_ += 0.35f * (heardLeft - echoDampRight_);
    echoLeft_[echoAt_] = sendLeft + kEchoFeedback * echoDampLeft_;
    echoRight_[echoAt_] = sendRight + kEchoFeedback * echoDampRight_;
    echoAt_ = (echoAt_ + 1) % echoLeft_.size();
    left += style_.echoMix * heardLeft;
    right += style_.echoMix * heardRight;
}

void MusicStream::Read(float* out, int frames) {
    const auto& notes = score_->notes;
    for (int i = 0; i < frames; ++i, ++cursor_) {
        while (next_ < notes.size() && notes[next_].start <= cursor_) Start(notes[next_++]);
        float left = 0.0f, right = 0.0f, sendLeft = 0.0f, sendRight = 0.0f;
        for (Voice& v : voices_) {
            const float s = Sample(v);
            // Negative pan is left: -0.4 gives 1.4 left and 0.6 right. At 0 both sides get the
            // full sample.
            const float l = s * (1.0f - v.pan), r = s * (1.0f + v.pan);
            left += l;
            right += r;
            if (v.instrument == Instrument::Lead || v.instrument == Instrument::Arp) {
                sendLeft += l;
                sendRight += r;
            }
        }
        // Runs even with no voices left, so repeats ring on after the last note.
        Echo(sendLeft, sendRight, left, right);
        out[2 * i] = SoftLimit(left * kMasterGain);
        out[2 * i + 1] = SoftLimit(right * kMasterGain);
        // Erased only after the loop over voices_, which removal would disturb.
        std::erase_if(voices_, [](const Voice& v) { return v.age >= v.lifetime; });
    }
}

}  // namespace Brawlmere::music
