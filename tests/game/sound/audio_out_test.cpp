// The whole game, headless, recording its sound with --audio-out.
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "engine/audio/audio_test_support.hpp"
#include "engine/audio/wav_reading.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/state/save_data_bundle.hpp"
#include "support/temp_directory.hpp"

namespace {

// The fixed step makes the length of the recording depend on the number of frames alone, and not
// on how fast the machine runs them.
Brawlmere::CommandLine Options(const test::TempDirectory& dir) {
    Brawlmere::CommandLine options;
    options.headless = true;
    options.dataDir = dir.path();
    options.fixedDt = 1.0 / 60.0;
    options.seed = 7;
    options.audioOut = dir / "run.wav";
    return options;
}

class AudioOut : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before a test builds the application, and in the same directory as its data. The
        // flush puts the preferences on disk before the store goes out of scope.
        engine::PreferenceStore store(dir / "prefs.json");
        store.SetInt("result_gdpr", 1);
        store.SetInt("Saw Tutorial", 1);
        store.Flush();
    }
    test::TempDirectory dir;
};

TEST_F(AudioOut, AHeadlessRunWritesExactlyItsFramesOfSoundWithTheMusicInIt) {
    Brawlmere::Application app(Options(dir));
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    for (int i = 0; i < 150; ++i) app.Step();
    EXPECT_FALSE(std::filesystem::exists(dir / "run.wav")) << "written when the run ends";
    ASSERT_EQ(app.Finish(), 0);

    const auto wav = test::ReadWav(dir / "run.wav");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 48000);
    EXPECT_EQ(wav->bitsPerSample, 16);
    // At 48,000 samples a second, one frame of 1/60 second holds 800, so 150 steps give exactly
    // 120,000 per channel.
    EXPECT_EQ(wav->frames(), 150u * 800u) << "2.5 s of 60 frames a second";
    EXPECT_GT(test::Rms(wav->samples, 0, 48000), 0.01) << "the first track is playing";
    EXPECT_GT(test::Rms(wav->samples, 1, 48000), 0.01);
    // No partial file may be left beside the finished recording.
    EXPECT_FALSE(std::filesystem::exists(dir / "run.wav.part"));
}

TEST_F(AudioOut, IsForHeadlessRunsOnly) {
    auto options = Options(dir);
    options.headless = false;
    Brawlmere::Application app(options);
    std::string error;
    EXPECT_FALSE(app.Start(&error));
    // The error has to name the missing option so that the user knows what to add.
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST_F(AudioOut, AFileThatCannotBeWrittenStopsTheStart) {
    auto options = Options(dir);
    // The parent folder doesn't exist. The failure must come from Start(), not after a whole run
    // whose sound would then be lost.
    options.audioOut = dir / "no such folder" / "run.wav";
    Brawlmere::Application app(options);
    std::string error;
    EXPECT_FALSE(app.Start(&error));
    EXPECT_NE(error.find("no such folder/run.wav"), std::string::npos) << error;
}

}  // namespace
