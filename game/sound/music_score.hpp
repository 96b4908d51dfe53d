#pragma once
// The notes of a track, composed from its style: a theme per chord progression that comes back
// whenever the progression does (with its second half varied), a bass groove on the chord roots,
// sustained chords, arpeggios and drum patterns with fills at section ends.
#include <cstdint>
#include <vector>

#include "game/sound/music_style.hpp"

namespace Brawlmere::music {

enum class Instrument : uint8_t { Lead, Bass, Pad, Arp, Kick, Snare, HatClosed, HatOpen, Tom };

struct Note {
    int64_t start;   // frame
    int32_t length;  // frames the note is held
    Instrument instrument;
    float hz;
    float velocity;  // 0..1
};

struct Score {
    int sampleRate = 48000;
    int64_t lengthFrames = 0;
    std::vector<Note> notes;  // by start
};

Score Compose(const MusicStyle& style, int sampleRate);

// Frequency of a MIDI note number.
float MidiHz(float midi);

}  // namespace Brawlmere::music
