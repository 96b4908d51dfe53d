#pragma once
// Plays a composed score as stereo sound, made as it is read: a handful of synthesized voices
// (lead, bass, chords, arpeggio, drums) panned across the field, an echo on the lead and the
// arpeggio, and a soft limit on the sum. A loop wrap keeps the ringing notes and the echo, so
// the track loops without a seam.
#include <memory>
#include <vector>

#include "engine/audio/audio_stream.hpp"
#include "engine/audio/synth/noise.hpp"
#include "engine/audio/synth/oscillator.hpp"
#include "engine/audio/synth/state_variable_filter.hpp"
#include "game/sound/music_score.hpp"
#include "game/sound/music_style.hpp"

namespace Brawlmere::music {

class MusicStream : public engine::AudioStream {
public:
    MusicStream(std::shared_ptr<const Score> score, const MusicStyle& style);

    void Seek(int64_t frame) override;
    void Read(float* interleaved, int frames) override;

private:
    struct Voice {
        Instrument instrument;
        float hz;
        float velocity;
        int32_t length;
        int32_t lifetime;  // frames until it is silent
        int32_t age = 0;
        float pan;
        engine::synth::Oscillator a, b;
        double fmPhase = 0.0;
        double carrierPhase = 0.0;
        engine::synth::StateVariableFilter filter;
        engine::synth::Noise noise;
    };

    void Start(const Note& note);
    float Sample(Voice& v);  // one mono sample of a voice, advancing it
    void Echo(float sendLeft, float sendRight, float& left, float& right);

    std::shared_ptr<const Score> score_;
    MusicStyle style_;
    double rate_;
    int64_t cursor_ = 0;
    size_t next_ = 0;
    std::vector<Voice> voices_;
    int padCount_ = 0;
    std::vector<float> echoLeft_, echoRight_;
    size_t echoAt_ = 0;
    float echoDampLeft_ = 0.0f, echoDampRight_ = 0.0f;
};

}  // namespace Brawlmere::music
