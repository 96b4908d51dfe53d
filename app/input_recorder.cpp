/*
 * Turns the host's queued input events into script lines on disk. Open creates the file and writes
 * the header, BeforeFrame appends the events of one coming frame and flushes, and Close syncs and
 * closes. They share file_ and failed_: the first failed write sets failed_, after which WriteLine
 * drops its lines and Close returns false. BeforeFrame has to run while the events are still
 * queued, before the host's frame takes them.
 */
#include "app/input_recorder.hpp"

#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"

namespace Brawlmere {

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file,
                                                   const InputScriptHeader& header,
                                                   std::string* error) {
    // Mode "w" empties an existing file, so an earlier recording at this path is gone once this
    // succeeds.
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. The recorder owns f from
    // here on and closes it in its destructor.
    auto recorder = std::unique_ptr<InputRecorder>(new InputRecorder(f, file));
    recorder->WriteLine(InputScriptHeaderLine(header));
    return recorder;
}

InputRecorder::InputRecorder(std::FILE* file, std::filesystem::path path)
    : file_(file), path_(std::move(path)) {}

InputRecorder::~InputRecorder() {
    Close();
}

void InputRecorder::WriteLine(const std::string& line) {
    // After one failure the later lines are dropped, so the error is logged once and the file does
    // not go on after a gap.
    if (!file_ || failed_) return;
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) {
        failed_ = true;
        engine::log::Error("--record-input: ", path_.string(),
                           " cannot be written: ", std::strerror(errno));
    }
}

void InputRecorder::BeforeFrame(const engine::Host& host) {
    // The queued events belong to the coming frame: with frameCount 41 they are written as frame
    // 42. InputReplay::BeforeFrame counts the same way.
    const int64_t frame = host.time.frameCount + 1;
    const float height = static_cast<float>(host.screen.height);
    // Move lines need a button state too, so it is followed through the queue: a press and then a
    // move in one frame record the move with down true.
    bool held = host.input.pointerHeld();
    for (const engine::Input::RawEvent& e : host.input.queued()) {
        switch (e.kind) {
            case engine::Input::Kind::Key:
                WriteLine(InputScriptKeyLine(frame, e.key, e.down));
                break;
            case engine::Input::Kind::Pointer:
                held = e.down;
                // Flips y to the window's top left origin: at height 720, a y of 700 is written as
                // 20. FromWindow in the replay turns it back.
                WriteLine(
                    InputScriptPointerLine(frame, {e.position.x, height - e.position.y}, e.down));
                break;
            case engine::Input::Kind::Move:
                WriteLine(
                    InputScriptPointerLine(frame, {e.position.x, height - e.position.y}, held));
                break;
            // The script format has no line for text, so typed text is left out.
            case engine::Input::Kind::Text:
                break;
        }
    }
    // A line per frame at most is lost to a crash.
    if (file_ && !failed_) std::fflush(file_);
}

bool InputRecorder::Close() {
    // A second call, such as the destructor's after an explicit Close, only repeats the result.
    if (!file_) return !failed_;
    // fflush must come first: fsync only covers what has already left the stdio buffer. A failure
    // here still goes on to fclose, so the handle is released.
    if (std::fflush(file_) != 0 || ::fsync(fileno(file_)) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) engine::log::Error("--record-input: ", path_.string(), " is incomplete");
    return !failed_;
}

}  // namespace Brawlmere
