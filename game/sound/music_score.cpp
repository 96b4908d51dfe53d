/*
 * Turns a style into a time-sorted list of notes by walking its sections bar by bar. Active layers
 * add their notes in 16th steps, converted to frames only as a note is stored. Lead phrases are
 * random walks over scale degrees, pulled to the current chord on the beats; they are made once
 * per progression and given a new ending whenever an answer is due. The randomness comes from one
 * generator seeded by the style, so the order of the draws is part of the result: an added or
 * moved draw alters what follows it.
 */
#include "game/sound/music_score.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/synth/noise.hpp"

namespace Brawlmere::music {

namespace {

constexpr int kSteps = 16;  // 16ths in a bar

// Both conversions round once from the step value instead of adding up rounded steps, so long
// tracks don't drift. At 120 bpm and 48000 Hz a step is 6000 frames; with swing 0.25, step 3
// starts at 3.25 * 6000 = 19500. Lengths are not swung. Steps must not be negative, or the odd
// test fails.
struct Timing {
    double framesPerStep;
    float swing;
    int64_t Frame(int64_t step) const {
        const double swung = (step % 2 == 1) ? swing : 0.0;
        return static_cast<int64_t>(
            std::llround((static_cast<double>(step) + swung) * framesPerStep));
    }
    int32_t Frames(double steps) const {
        return static_cast<int32_t>(std::llround(steps * framesPerStep));
    }
};

// A scale degree (any integer) as a MIDI note.
int DegreeMidi(const MusicStyle& s, int degree) {
    const int n = static_cast<int>(s.scale.size());
    // Rounds down for negative degrees too, which keeps the index within 0..n-1. With seven notes,
    // -1 gives octave -1 and index 6: for {0, 2, 3, 5, 7, 8, 10} on root 57 that is 57 - 12 + 10 =
    // 55. The scale must not be empty.
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int index = degree - octave * n;
    return s.rootMidi + 12 * octave + s.scale[static_cast<size_t>(index)];
}

// The nearest chord tone (root, third, fifth of `chord`, any octave) to `degree`.
int NearestChordTone(const MusicStyle& s, int chord, int degree) {
    const int n = static_cast<int>(s.scale.size());
    int best = degree, bestDistance = 1 << 20;
    for (int octave = -2; octave <= 3; ++octave)
        for (int tone : {0, 2, 4}) {
            const int candidate = chord + tone + octave * n;
            const int distance = std::abs(candidate - degree);
            // A tie keeps the candidate found first, which is the lower one in a seven-note scale:
            // over chord 0, degree 3 lies between 2 and 4 and becomes 2.
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    return best;
}

int Loudness(char c) {
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

struct MotifNote {
    int step;    // within the two bars
    int steps;   // held
    int degree;  // relative to the lead's home octave
    float velocity;
};
using Motif = std::vector<MotifNote>;

// A two-bar phrase over two chords.
Motif MakeMotif(const MusicStyle& s, engine::synth::Noise& random, int chordA, int chordB,
                int startDegree) {
    Motif motif;
    int degree = startDegree;
    const int n = static_cast<int>(s.scale.size());
    for (int step = 0; step < 2 * kSteps;) {
        const bool onBeat = step % 4 == 0;
        // Beats are likely to sound whatever the density. Odd 16ths get 0.6 of it, so a density of
        // 0.5 means 50% on step 2 and 30% on step 1.
        const float chance = onBeat ? 0.85f : s.leadDensity * (step % 2 == 0 ? 1.0f : 0.6f);
        if (random.Unit() >= chance) {
            ++step;
            continue;
        }
        degree += static_cast<int>(std::lround(random.Range(-2.4f, 2.4f)));
        // Keeps the walk near home, -2..11 for seven notes. The snap comes afterwards and may land
        // just outside: 11 over chord 5 becomes 12. The snapped degree is where the next note's
        // walk begins.
        degree = std::clamp(degree, -2, n + 4);
        const int chord = step < kSteps ? chordA : chordB;
        if (onBeat) degree = NearestChordTone(s, chord, degree);
        // Each further step needs its own draw, up to four in all and not past the phrase's end.
        // The loop then jumps over the held steps, so notes of one motif don't overlap.
        int steps = 1;
        while (steps < 4 && step + steps < 2 * kSteps && random.Unit() < 0.55f) ++steps;
        motif.push_back(
            {step, steps, degree, onBeat ? random.Range(0.8f, 1.0f) : random.Range(0.55f, 0.8f)});
        step += steps;
    }
    return motif;
}

// The second time round the phrase ends differently, landing on the chord's root.
Motif Answer(const MusicStyle& s, engine::synth::Noise& random, Motif motif, int chord) {
    // Integer division: 10 notes leave 6. A motif of one note or none leaves nothing, and the
    // answer then starts in the second bar from the chord's root.
    const size_t keep = motif.size() * 2 / 3;
    while (motif.size() > keep) motif.pop_back();
    int step = motif.empty() ? kSteps : motif.back().step + motif.back().steps;
    int degree = motif.empty() ? chord : motif.back().degree;
    while (step < 2 * kSteps - 4) {
        // One degree up or down, then snapped, so a tone can repeat: over chord 0, degree 2 either
        // drops to 0 or stays at 2, since 1 and 3 are both ties.
        degree = NearestChordTone(s, chord, degree + (random.Unit() < 0.5f ? -1 : 1));
        motif.push_back({step, 2, degree, 0.7f});
        step += 2;
    }
    // Starts on the last beat, or later if the notes before it run past that. Kept notes ending at
    // step 10 get fillers at 10, 12 and so on up to 26, then this one at 28.
    motif.push_back({std::max(step, 2 * kSteps - 4), 4, NearestChordTone(s, chord, chord), 0.9f});
    return motif;
}

struct Theme {
    Motif first, second;  // bars 1-2 and 5-6 of every eight
};

}  // namespace

float MidiHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

Score Compose(const MusicStyle& s, int sampleRate) {
    Score score;
    score.sampleRate = sampleRate;
    const Timing timing{60.0 / s.bpm / 4.0 * sampleRate, s.swing};
    engine::synth::Noise random(s.seed * 7919u + 1u);
    std::map<int, Theme> themes;  // per progression: the theme returns with it

    auto add = [&](int64_t step, double steps, Instrument instrument, float midi, float velocity) {
        score.notes.push_back({timing.Frame(step), std::max<int32_t>(1, timing.Frames(steps)),
                               instrument, MidiHz(midi), std::clamp(velocity, 0.0f, 1.0f)});
    };

    int64_t bar = 0;
    for (const Section& section : s.form) {
        const auto& progression = s.progressions[static_cast<size_t>(section.progression)];
        const auto chordOf = [&](int b) {
            return progression[static_cast<size_t>(b) % progression.size()];
        };
        // Done even if the section has no lead, so a theme's draws fall at the first appearance of
        // its progression.
        if (!themes.count(section.progression)) {
            Theme theme;
            theme.first = MakeMotif(s, random, chordOf(0), chordOf(1), 4);
            theme.second = MakeMotif(s, random, chordOf(4), chordOf(5), 5);
            themes[section.progression] = std::move(theme);
        }
        const Theme& theme = themes[section.progression];

        for (int b = 0; b < section.bars; ++b, ++bar) {
            const int64_t barStep = bar * kSteps;
            const int chord = chordOf(b);
            const bool lastBar = b == section.bars - 1;
            const bool fill = section.fillAtEnd && lastBar;

            if (section.layers & kLead) {
                // Bars 1-2 theme, 3-4 its answer, 5-6 the second theme, 7-8 the answer again.
                if (b % 2 == 0) {
                    const int phrase = (b / 2) % 4;
                    // Answer changes a copy of the theme and draws anew on each call, so the
                    // stored phrase stays intact and the two answers can end differently.
                    const Motif motif = phrase == 0 ? theme.first
                                        : phrase == 2
                                            ? theme.second
                                            : Answer(s, random, theme.first, chordOf(b + 1));
                    for (const MotifNote& m : motif)
                        add(barStep + m.step, m.steps * 0.9, Instrument::Lead,
                            static_cast<float>(DegreeMidi(s, m.degree) + 12 * s.leadOctave),
                            m.velocity);
                }
            }
            if (section.layers & kBass) {
                const int root = DegreeMidi(s, chord) - 12;
                const int fifth = DegreeMidi(s, chord + 4) - 12;
                for (int step = 0; step < kSteps; ++step) {
                    const char c = s.bassRhythm[static_cast<size_t>(step)];
                    if (c != 'x' && c != 'o' && c != 'f') continue;
                    int held = 1;
                    // A hold stops at the bar line. In "x-----x.x-------" the notes span 6, 1 and
                    // 8 steps, and sound for 85% of that.
                    while (step + held < kSteps &&
                           s.bassRhythm[static_cast<size_t>(step + held)] == '-')
                        ++held;
                    const int midi = c == 'o' ? root + 12 : c == 'f' ? fifth : root;
                    add(barStep + step, held * 0.85, Instrument::Bass, static_cast<float>(midi),
                        step % 4 == 0 ? 0.95f : 0.8f);
                }
            }
            if (section.layers & kPad) {
                for (int tone : {0, 2, 4, 7})
                    add(barStep, kSteps, Instrument::Pad,
                        static_cast<float>(DegreeMidi(s, chord + tone)), tone == 7 ? 0.5f : 0.7f);
            }
            if (section.layers & kArp) {
                // Six tones against 16 steps, restarted in each bar: the accented steps 0, 4, 8
                // and 12 fall on tones 0, 4, 4 and 0.
                const int pattern[] = {0, 2, 4, 7, 4, 2};
                for (int step = 0; step < kSteps; ++step)
                    add(barStep + step, 0.8, Instrument::Arp,
                        static_cast<float>(DegreeMidi(s, chord + pattern[step % 6]) + 12),
                        step % 4 == 0 ? 0.9f : 0.65f);
            }
            const bool drums = section.layers & kDrums;
            if (drums || (section.layers & kHatsOnly)) {
                for (int step = 0; step < kSteps; ++step) {
                    const size_t i = static_cast<size_t>(step);
                    // The fill replaces the written patterns on the last beat. With hats only,
                    // that beat stays empty.
                    const bool inFill = fill && step >= 12;
                    if (drums && !inFill) {
                        if (int v = Loudness(s.kick[i]))
                            add(barStep + step, 2, Instrument::Kick, 0, v / 9.0f);
                        if (int v = Loudness(s.snare[i]))
                            add(barStep + step, 2, Instrument::Snare, 0, v / 9.0f);
                    }
                    if (!inFill) {
                        if (int v = Loudness(s.hat[i]))
                            add(barStep + step, 1, Instrument::HatClosed, 0,
                                v / 9.0f * random.Range(0.85f, 1.0f));
                        if (int v = Loudness(s.openHat[i]))
                            add(barStep + step, 2, Instrument::HatOpen, 0, v / 9.0f);
                    }
                    if (inFill && drums) {
                        // A rising roll of snare and toms into the next section.
                        const float rise = 0.55f + 0.12f * static_cast<float>(step - 12);
                        add(barStep + step, 1, Instrument::Snare, 0, rise);
                        // Toms join on steps 12 and 14, at 12 and 8 semitones below the root.
                        if (step % 2 == 0)
                            add(barStep + step, 2, Instrument::Tom,
                                static_cast<float>(s.rootMidi - 12 + (step - 12) * 2), rise);
                    }
                }
            }
        }
    }
    score.lengthFrames = timing.Frame(bar * kSteps);
    // Notes were added layer by layer, but the stream searches and scans them by start. The stable
    // sort keeps simultaneous notes in the order they were added, such as the four tones of a pad
    // chord.
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
    return score;
}

}  // namespace Brawlmere::music
