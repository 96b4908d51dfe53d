#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/audio_service.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

// Everything written to file descriptor 2 while it lives, libraries' writes included.
class StderrCapture {
public:
    explicit StderrCapture(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = dup(2);
        if (std::FILE* f = std::fopen(file.c_str(), "w")) {
            dup2(fileno(f), 2);
            std::fclose(f);
        }
    }
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

// Looking for a sound device prints nothing of the libraries' own; a machine without one hears
// about it once, from the game.
TEST(QuietSoundLibraries, ProbingForADeviceKeepsTheConsoleToTheGamesOwnLine) {
    test::TempDirectory dir;
    test::LogCapture log;
    StderrCapture console(dir.path() / "stderr.txt");
    std::string chatter;
    bool silent = false;
    {
        engine::AudioService audio(engine::AudioService::Options{.tryDevice = true});
        silent = audio.output() != engine::AudioService::Output::Device;
        chatter = console.Finish();
    }
    EXPECT_EQ(chatter, "") << "the sound libraries wrote to the console";
    size_t deviceLines = 0;
    for (const auto& line : log.lines)
        deviceLines += line.text.find("sound device") != std::string::npos;
    EXPECT_EQ(deviceLines, silent ? 1u : 0u);
}

}  // namespace
