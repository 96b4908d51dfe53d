/*
 * Describes four tracks as plain style data and turns them into playable clips. MusicTracks
 * composes every score on its first call, while the sound itself is made later by a stream that
 * the clip's factory creates on demand. Score and clip must use the same sample rate, since the
 * clip's length is the score's frame count.
 */
#include "game/sound/music_tracks.hpp"

#include <memory>

#include "game/sound/music_score.hpp"
#include "game/sound/music_stream.hpp"

namespace Brawlmere {

namespace {

using engine::synth::Waveform;
using music::LeadSound;
using music::MusicStyle;
using music::Section;
namespace L = music;

constexpr int kMusicRate = 48000;

// Minor and driving: a night chase through empty streets.
MusicStyle NighttimeEscape() {
    MusicStyle s;
    s.name = "Nighttime Escape";
    s.bpm = 120;
    s.rootMidi = 57;  // A minor
    s.scale = {0, 2, 3, 5, 7, 8, 10};
    // Chords are stacked from the scale, so a degree also decides major or minor: 0, 5, 2, 6 here
    // are A minor, F, C and G. Sections shorter than the list use only its start.
    s.progressions = {{0, 5, 2, 6, 0, 5, 3, 4}, {3, 4, 0, 0, 3, 4, 5, 4}};
    // Progression, bars, layers, fill. The 32 bars of 2 s make 64 s, and the end has the same
    // layers as the opening, which suits the loop.
    s.form = {{0, 4, L::kPad | L::kArp | L::kHatsOnly},
              {0, 8, L::kPad | L::kArp | L::kBass | L::kDrums, true},
              {1, 8, L::kPad | L::kBass | L::kDrums | L::kLead | L::kArp, true},
              {0, 8, L::kPad | L::kBass | L::kDrums | L::kLead, true},
              {0, 4, L::kPad | L::kArp | L::kHatsOnly}};
    s.lead = LeadSound::Saw;
    s.leadCutoffHz = 2600;
    s.leadDensity = 0.45f;
    s.bassWave = Waveform::Saw;
    s.bassCutoffHz = 520;
    // The last step jumps up an octave and leads into the next bar.
    s.bassRhythm = "x.xxx.xxx.xxx.xo";
    s.kick = "9.......9.......";
    s.snare = "....9.......9...";
    s.hat = "5.5.5.5.5.5.5.55";
    s.openHat = "..............6.";
    s.padLevel = 0.3f;
    s.arpLevel = 0.22f;
    s.echoMix = 0.25f;
    s.seed = 11;
    return s;
}

// Major and bouncy, with swing: morning in the arena.
MusicStyle SunriseScuffle() {
    MusicStyle s;
    s.name = "Sunrise Scuffle";
    s.bpm = 136;
    s.rootMidi = 60;  // C major
    s.scale = {0, 2, 4, 5, 7, 9, 11};
    s.progressions = {{0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 3, 1, 4}};
    s.form = {{0, 4, L::kBass | L::kHatsOnly | L::kPad},
              {0, 8, L::kBass | L::kDrums | L::kLead, true},
              {1, 8, L::kBass | L::kDrums | L::kLead | L::kArp, true},
              {0, 8, L::kBass | L::kDrums | L::kLead | L::kPad, true},
              {1, 8, L::kBass | L::kDrums | L::kArp | L::kPad}};
    // Odd 16ths come 0.22 of a step late: a step is about 5294 frames at this tempo, so about 1165
    // frames or 24 ms.
    s.swing = 0.22f;
    s.lead = LeadSound::Square;
    s.leadOctave = 1;
    s.leadCutoffHz = 3200;
    s.leadDensity = 0.6f;
    s.bassWave = Waveform::Square;
    s.bassCutoffHz = 700;
    s.bassRhythm = "x..o..x.f..o.x..";
    s.kick = "9.....7.9.......";
    s.snare = "....9.......9..5";
    // Hits three steps apart run across the beat, with a softer one before most of them.
    s.hat = "6.46.46.46.46.46";
    s.padLevel = 0.2f;
    s.arpLevel = 0.2f;
    s.echoMix = 0.15f;
    s.seed = 23;
    return s;
}

// Heavy and slow in a desert mode: a duel at noon.
MusicStyle DustAndThunder() {
    MusicStyle s;
    s.name = "Dust and Thunder";
    s.bpm = 92;
    s.rootMidi = 52;  // E, phrygian dominant
    // The leap from 1 to 4 semitones gives the desert colour, and makes the chords on degrees 0
    // and 1 both major, a semitone apart.
    s.scale = {0, 1, 4, 5, 7, 8, 10};
    s.progressions = {{0, 0, 1, 0, 0, 6, 1, 0}, {5, 6, 0, 0, 5, 6, 1, 1}};
    s.form = {{0, 4, L::kBass | L::kPad | L::kHatsOnly},
              {0, 8, L::kBass | L::kDrums | L::kLead, true},
              {1, 8, L::kBass | L::kDrums | L::kLead | L::kPad, true},
              {0, 4, L::kBass | L::kDrums | L::kPad}};
    // The pluck has its own fixed filter sweep, so leadCutoffHz is left at its default. No section
    // here uses the arp, so neither is arpLevel set.
    s.lead = LeadSound::Pluck;
    s.leadOctave = 1;
    s.leadDensity = 0.55f;
    s.bassWave = Waveform::Saw;
    s.bassCutoffHz = 380;
    s.bassRhythm = "x-----x.x-------";
    s.kick = "9.....9...9.....";
    s.snare = "........9.......";
    s.hat = "4...4...4...4.4.";
    s.openHat = "......5.......5.";
    s.padLevel = 0.22f;
    s.echoMix = 0.3f;
    s.seed = 37;
    return s;
}

// Dreamy and glittering, in lydian: the crystal cave.
MusicStyle CrystalCavern() {
    MusicStyle s;
    s.name = "Crystal Cavern";
    s.bpm = 104;
    s.rootMidi = 62;  // D lydian
    // The raised fourth, 6 semitones, turns the chord on degree 1 into E major, which the
    // progression keeps returning to.
    s.scale = {0, 2, 4, 6, 7, 9, 11};
    s.progressions = {{0, 1, 0, 1, 5, 4, 1, 1}, {3, 4, 5, 1, 3, 4, 0, 0}};
    s.form = {{0, 4, L::kPad | L::kArp},
              {0, 8, L::kPad | L::kArp | L::kBass | L::kLead | L::kHatsOnly},
              {1, 8, L::kPad | L::kBass | L::kLead | L::kDrums, true},
              {0, 8, L::kPad | L::kArp | L::kBass | L::kLead | L::kDrums}};
    s.lead = LeadSound::Bell;
    s.leadOctave = 1;
    // Sparse enough to let the bells ring: an even off-beat step has a 35% chance, an odd one 21%.
    s.leadDensity = 0.35f;
    s.bassWave = Waveform::Triangle;
    s.bassCutoffHz = 900;
    s.bassRhythm = "x-------f-------";
    s.kick = "8.........8.....";
    s.snare = "........7.......";
    s.hat = "..4...4...4...4.";
    s.padLevel = 0.35f;
    s.arpLevel = 0.18f;
    s.echoMix = 0.35f;
    s.seed = 41;
    return s;
}

}  // namespace

std::vector<music::MusicStyle> MusicStyles() {
    return {NighttimeEscape(), SunriseScuffle(), DustAndThunder(), CrystalCavern()};
}

const std::vector<MusicTrack>& MusicTracks() {
    // Built once, even if several threads call at the same time, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<MusicTrack> tracks = [] {
        std::vector<MusicTrack> out;
        for (const MusicStyle& style : MusicStyles()) {
            // Const and shared: each stream of this track reads the same notes and keeps its own
            // position and voices.
            auto score = std::make_shared<const music::Score>(music::Compose(style, kMusicRate));
            // The factory outlives this loop, so it holds its own copy of the style and a share of
            // the score; a reference would dangle once the temporary list is gone.
            auto clip = engine::AudioClip::CreateStreamed(
                style.name, score->lengthFrames, 2, kMusicRate,
                [score, style] { return std::make_unique<music::MusicStream>(score, style); });
            out.push_back({style.name, std::move(clip)});
        }
        return out;
    }();
    return tracks;
}

}  // namespace Brawlmere
