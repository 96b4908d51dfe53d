/*
 * Checks the music as plain sample data, without a game or a mixer: the make-up of the list, the
 * loudness along each track, repeatability and the seam of the loop. ReadAt opens a new stream for
 * each excerpt, so no reading depends on where another one stopped, while the loop test keeps a
 * single stream across the seam. Buffers hold interleaved stereo, left and right in turn, which is
 * why the index arithmetic works in twos.
 */
#include "game/sound/music_tracks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using Brawlmere::MusicTracks;

// Reads `frames` stereo frames starting at `from` through a fresh stream of the clip.
std::vector<float> ReadAt(const engine::AudioClip& clip, int64_t from, int frames) {
    auto stream = clip.OpenStream();
    stream->Seek(from);
    // Read counts in frames but the buffer in floats, two to a frame, so frame n lies at 2n and 2n
    // + 1.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    stream->Read(out.data(), frames);
    return out;
}

// The bounds count floats and not frames. The end is cut to the buffer's size, and an empty range
// gives 0 instead of a division by zero.
double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST(MusicTracks, FourStreamedTracksOfAtLeastAMinuteTheFirstNighttimeEscape) {
    const auto& tracks = MusicTracks();
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(tracks[0].name, "Nighttime Escape");
    std::set<std::string> names;
    for (const auto& t : tracks) {
        ASSERT_TRUE(t.clip);
        names.insert(t.name);
        EXPECT_EQ(t.clip->name(), t.name);
        EXPECT_TRUE(t.clip->isStreamed()) << "music is made as it plays, not at start";
        EXPECT_EQ(t.clip->channels(), 2);
        EXPECT_EQ(t.clip->frequency(), 48000);
        EXPECT_GE(t.clip->length(), 60.0f) << t.name;
        EXPECT_LE(t.clip->length(), 90.0f) << t.name;
    }
    EXPECT_EQ(names.size(), 4u);
}

TEST(MusicTracks, EveryTrackSoundsFromStartToEndWithinFullScale) {
    for (const auto& t : MusicTracks()) {
        const engine::AudioClip& clip = *t.clip;
        // Half a second every four seconds, start and end included.
        for (int64_t from = 0; from < clip.samples(); from += 4 * 48000) {
            // The last window is cut to what is left: a track of 60.2 s has 9600 frames after the
            // 60 s mark instead of 24000.
            const int frames = static_cast<int>(std::min<int64_t>(24000, clip.samples() - from));
            const auto s = ReadAt(clip, from, frames);
            float peak = 0.0f;
            for (float v : s) {
                ASSERT_TRUE(std::isfinite(v));
                peak = std::max(peak, std::fabs(v));
            }
            EXPECT_LE(peak, 1.0f) << t.name << " at " << from / 48000.0 << " s";
            EXPECT_GT(Rms(s), 0.015) << t.name << " is quiet at " << from / 48000.0 << " s";
            EXPECT_LT(Rms(s), 0.4) << t.name << " is too loud at " << from / 48000.0 << " s";
        }
    }
}

TEST(MusicTracks, TheSameTrackPlaysTheSameEveryTimeAndTheTracksDiffer) {
    const auto& tracks = MusicTracks();
    // Twenty seconds in is inside every track, since each lasts at least 60 s.
    const int64_t at = 20 * 48000;
    const auto once = ReadAt(*tracks[0].clip, at, 4800);
    // The floats are compared exactly, so a track must be generated identically for each new
    // stream, even when it is entered in the middle.
    EXPECT_EQ(once, ReadAt(*tracks[0].clip, at, 4800));
    for (size_t i = 1; i < tracks.size(); ++i) EXPECT_NE(once, ReadAt(*tracks[i].clip, at, 4800));
}

TEST(MusicTracks, ALoopGoesOnWithoutAGapOrAClick) {
    for (const auto& t : MusicTracks()) {
        const int64_t length = t.clip->samples();
        auto stream = t.clip->OpenStream();
        // The last 0.2 s and then the first 0.2 s are read from the same stream, in the order a
        // looping player would, so state left over from the end could show at the start.
        stream->Seek(length - 9600);
        std::vector<float> end(2 * 9600), start(2 * 9600);
        stream->Read(end.data(), 9600);
        stream->Seek(0);  // the wrap
        stream->Read(start.data(), 9600);
        // Looks at the first 2400 frames, 50 ms, alone; over the full 0.2 s a short gap could be
        // hidden by the music after it.
        EXPECT_GT(Rms(start, 0, 2 * 2400), 0.005) << t.name << ": silence after the loop point";
        // No jump across the seam larger than the music's own biggest steps nearby.
        float steepest = 0.0f;
        // The neighbour in the same channel is two floats back, so the loop begins at 2; comparing
        // with i - 1 would measure left against right.
        for (size_t i = 2; i < end.size(); ++i)
            steepest = std::max(steepest, std::fabs(end[i] - end[i - 2]));
        // Compares the first frame after the seam with the last one before it, channel by channel:
        // start[0] with end[19198] and start[1] with end[19199].
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(std::fabs(start[static_cast<size_t>(c)] -
                                end[end.size() - 2 + static_cast<size_t>(c)]),
                      steepest + 0.01f)
                << t.name;
    }
}

}  // namespace
