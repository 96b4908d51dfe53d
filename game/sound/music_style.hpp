#pragma once
// What makes one music track itself: tempo, key and scale, the chord progressions of its
// sections and their order, the sound of its instruments and the grooves of bass and drums.
// The composer turns a style into notes; the same style always gives the same track.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth/oscillator.hpp"

namespace Brawlmere::music {

// Which parts play in a section.
enum Layer : uint32_t {
    kDrums = 1u << 0,     // kick, snare and hats
    kHatsOnly = 1u << 1,  // just the hats (intros)
    kBass = 1u << 2,
    kLead = 1u << 3,
    kPad = 1u << 4,
    kArp = 1u << 5,
};

struct Section {
    int progression;  // index into MusicStyle::progressions
    int bars;
    uint32_t layers;
    bool fillAtEnd = false;  // a drum fill in its last bar
};

enum class LeadSound { Saw, Square, Bell, Pluck };

struct MusicStyle {
    std::string name;
    float bpm = 120.0f;
    int rootMidi = 57;                           // the key's root note
    std::vector<int> scale;                      // semitones above the root, one octave
    std::vector<std::vector<int>> progressions;  // scale degrees (0-based), one chord per bar
    std::vector<Section> form;
    float swing = 0.0f;  // delay of every second 16th, as a fraction of a 16th

    LeadSound lead = LeadSound::Saw;
    int leadOctave = 1;  // octaves above the root
    float leadCutoffHz = 2400.0f;
    float leadDensity = 0.5f;  // chance of a note on an off-beat 16th
    engine::synth::Waveform bassWave = engine::synth::Waveform::Saw;
    float bassCutoffHz = 600.0f;
    // 16 steps a bar: 'x' root, 'o' root an octave up, 'f' fifth, '-' hold, '.' rest.
    std::string bassRhythm = "x.x.x.x.x.x.x.x.";
    // 16 steps a bar, digits are loudness 1..9, '.' silence.
    std::string kick = "9...9...9...9...";
    std::string snare = "....9.......9...";
    std::string hat = "5.5.5.5.5.5.5.5.";
    std::string openHat = "................";
    float padLevel = 0.25f;
    float arpLevel = 0.25f;
    float echoMix = 0.2f;  // the lead and arp's echo
    uint32_t seed = 1;
};

}  // namespace Brawlmere::music
