#pragma once
// One run of the game: the host with its services, the scenes, the frame loop and the quit path.
// main() runs it whole; scenario tests drive it frame by frame, headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace engine {
class Host;
class GameWindow;
class SdlRenderBackend;
class WavFileWriter;
}  // namespace engine

namespace Brawlmere {

class GameSettings;
class InputRecorder;
class InputReplay;

class Application {
public:
    explicit Application(CommandLine options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Everything main() does; returns the process exit code.
    int Run();

    // The pieces of Run, for tests: Start builds the host and loads the first scene (false with
    // *error when it cannot), Step runs one frame (in a window after the wait its pacing asks
    // for; false when the window is minimised or hidden: then it only waits a moment for events),
    // Finish writes the screenshot and the sound recording and quits through the normal path (the
    // record is saved) and returns the exit code.
    bool Start(std::string* error);
    bool Step();
    int Finish();

    engine::Host& host() { return *host_; }
    const CommandLine& options() const { return options_; }

private:
    // Real seconds since the last frame began; the frame about to run begins now.
    double RealFrameSeconds();
    double TargetFrameSeconds() const;
    // Windowed: waits as the pacing says (display, target frame rate, or a still screen).
    void WaitForNextFrame();
    void KeepToWallClock();
    void AfterPresent(bool presented, bool input, double frameSeconds);
    // Input came for this frame, or a key or the pointer is held.
    bool InputActive() const;
    void RememberWindowSize();
    bool WriteScreenshot();
    bool StartRecording(std::string* error);
    // The cloud save's service and model, on the cloud the settings or --cloud-dir name.
    void StartCloud(engine::Host& host, const GameSettings& settings);
    bool OpenTrace(uint32_t seed, std::string* error);
    void AddAdService(engine::Host& host, const GameSettings& settings, uint32_t seed);
    bool CloseTrace();
    bool FinishRecording();
    bool OpenInputFiles(std::string* error);
    // The quit's save reached the disk (said on stderr when it did not).
    bool SavedAtQuit() const;

    CommandLine options_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::WavFileWriter> recording_;  // --audio-out
    std::unique_ptr<InputReplay> replay_;               // --input
    std::unique_ptr<InputRecorder> inputRecording_;     // --record-input
    bool replayFailed_ = false;                         // a replayed tap found nothing to tap
    int64_t lastTicks_ = 0;
    // The window's pacing.
    engine::SdlRenderBackend* windowBackend_ = nullptr;
    bool vsync_ = false;  // presenting waits for the display (trusted once timed)
    bool vsyncTimed_ = false;
    std::vector<double> vsyncSamples_;  // real durations of presented frames, until timed
    bool presented_ = true;             // the last frame drew something new
    int quietFrames_ = 0;               // frames in a row with nothing new drawn and no input
    int startFailureCode_ = 1;          // 2 when a file named on the command line cannot be used
};

}  // namespace Brawlmere
