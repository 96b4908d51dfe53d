#pragma once
// Writes what the player does in a windowed game (--record-input): a header naming the build,
// seed, frame time and options, then a line per pointer and key event in the frame it applies
// to, so --input can play the game again.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/input_script.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

class InputRecorder {
public:
    // Null with *error when the file cannot be made.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file,
                                               const InputScriptHeader& header, std::string* error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Before the host's next frame: the events queued for it.
    void BeforeFrame(const engine::Host& host);
    // Syncs the file; false when something could not be written (logged).
    bool Close();

private:
    InputRecorder(std::FILE* file, std::filesystem::path path);
    void WriteLine(const std::string& line);

    std::FILE* file_;
    std::filesystem::path path_;
    bool failed_ = false;
};

}  // namespace Brawlmere
