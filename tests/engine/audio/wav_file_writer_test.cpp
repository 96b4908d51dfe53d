/*
 * Records 16-bit samples through WavFileWriter into a temporary directory and reads the result
 * back with test::ReadWav. A recording goes through Open, Append and Finish in that order, and the
 * target name exists only after Finish. Dropping the writer before Finish discards the recording.
 */
#include "engine/audio/wav_file_writer.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/audio/wav_reading.hpp"
#include "support/temp_directory.hpp"

namespace {

using engine::WavFileWriter;

TEST(WavFileWriter, WritesWhatWasAppendedAndAppearsOnlyWhenFinished) {
    test::TempDirectory dir;
    const auto path = dir / "mix.wav";
    std::string error;
    auto writer = WavFileWriter::Open(path, 48000, 2, &error);
    ASSERT_TRUE(writer) << error;
    // Two channels of 1000 frames hold 2000 values running from -1000 to 999, so a lost, shifted
    // or swapped sample shows up in the comparison.
    std::vector<int16_t> block(2 * 1000);
    std::iota(block.begin(), block.end(), int16_t{-1000});
    writer->Append(block);
    writer->Append(block);
    EXPECT_FALSE(std::filesystem::exists(path)) << "only the part file while recording";
    ASSERT_TRUE(writer->Finish(&error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "mix.wav.part"));

    const auto wav = test::ReadWav(path);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 48000);
    EXPECT_EQ(wav->bitsPerSample, 16);
    ASSERT_EQ(wav->frames(), 2000u);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), wav->samples.begin()));
    // The second block begins at sample 2000, which is frame 1000 because the samples are
    // interleaved.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), wav->samples.begin() + 2000));
}

TEST(WavFileWriter, AnEmptyRecordingIsAValidFile) {
    test::TempDirectory dir;
    std::string error;
    auto writer = WavFileWriter::Open(dir / "quiet.wav", 48000, 2, &error);
    ASSERT_TRUE(writer && writer->Finish(&error)) << error;
    const auto wav = test::ReadWav(dir / "quiet.wav");
    ASSERT_TRUE(wav);
    // With no Append the file is a bare 44-byte header whose data size is zero, and ReadWav
    // accepts that.
    EXPECT_EQ(wav->frames(), 0u);
}

TEST(WavFileWriter, AnAbandonedRecordingLeavesNothing) {
    test::TempDirectory dir;
    std::string error;
    {
        auto writer = WavFileWriter::Open(dir / "cut.wav", 48000, 2, &error);
        ASSERT_TRUE(writer);
        writer->Append(std::vector<int16_t>(200, 7));
    }
    // The inner scope has already destroyed the unfinished writer, so its partial file must be
    // gone by now.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(WavFileWriter, AFolderThatIsNotThereIsAClearError) {
    test::TempDirectory dir;
    std::string error;
    EXPECT_FALSE(WavFileWriter::Open(dir / "missing" / "x.wav", 48000, 2, &error));
    EXPECT_NE(error.find("missing/x.wav"), std::string::npos) << error;
}

}  // namespace
