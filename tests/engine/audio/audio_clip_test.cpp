/*
 * Checks the conditions under which a clip can be created and the length it then reports. Both
 * factories signal refusal by an empty result, and for clips made from samples a logged warning is
 * expected as well.
 */
#include "engine/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include "support/log_capture.hpp"

namespace {

using engine::AudioClip;

TEST(AudioClip, KnowsItsLengthInFramesAndSeconds) {
    // The samples are interleaved: 48000 floats in 2 channels make 24000 frames, which last 0.5 s
    // at 48000 Hz. samples() counts frames, not floats.
    auto clip = AudioClip::Create("two", std::vector<float>(2 * 24000), 2, 48000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 24000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->isStreamed());
}

struct BadShape {
    const char* name;
    size_t samples;
    int channels;
    int frequency;
};

class UnusableClip : public testing::TestWithParam<BadShape> {};

TEST_P(UnusableClip, IsRefusedWithAWarning) {
    test::LogCapture log;
    EXPECT_FALSE(AudioClip::Create("bad", std::vector<float>(GetParam().samples),
                                   GetParam().channels, GetParam().frequency));
    // This must stop the test, since back() on an empty list is undefined.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().level, engine::LogLevel::Warning);
}

// Each row spoils one thing. 300 samples divide evenly into 3 channels, so the channel count
// itself is refused, while 11 samples in 2 channels leave half a frame over.
INSTANTIATE_TEST_SUITE_P(AudioClip, UnusableClip,
                         testing::Values(BadShape{"ThreeChannels", 300, 3, 48000},
                                         BadShape{"NoChannels", 10, 0, 48000},
                                         BadShape{"ZeroRate", 10, 1, 0},
                                         BadShape{"HugeRate", 10, 1, 10'000'000},
                                         BadShape{"PartialFrame", 11, 2, 48000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first call has a stream factory but no frames, the second has frames but an empty factory.
TEST(AudioClip, AStreamedClipNeedsFramesAndAStream) {
    test::LogCapture log;
    EXPECT_FALSE(AudioClip::CreateStreamed("s", 0, 2, 48000, [] { return nullptr; }));
    EXPECT_FALSE(AudioClip::CreateStreamed("s", 100, 2, 48000, {}));
}

}  // namespace
