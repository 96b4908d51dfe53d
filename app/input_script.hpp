#pragma once
// Replay scripts for --input, and the header --record-input starts one with. One JSON object a
// line:
//   {"frame":N,"x":X,"y":Y,"down":true|false}   the pointer, in window pixels (origin top left)
//   {"frame":N,"key":"Left","down":true|false}  a key (engine::KeyFromName's names)
//   {"frame":N,"tap":"NAME"}                     press and release the control named NAME
//   {"frame":N,"list_ui":true}                   write the controls one could tap, and where the
//                                                fighters are drawn, to the trace
// and, first only, the header of a recording:
//   {"brawlmere_input":1,"build":"…","seed":S,"fixed_dt":T|null,"options":{…}}
// Frames never go back. A script is read whole before the game starts, so a bad line stops the
// run before anything of it is applied.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "engine/core/input.hpp"
#include "engine/core/math.hpp"

namespace Brawlmere {

struct InputScriptHeader {
    std::string build;
    std::optional<uint32_t> seed;
    std::optional<double> fixedDt;
    bool play = false;
    bool autoplay = false;
    std::optional<int> scene;
    std::optional<WindowSize> size;
};

struct InputLine {
    enum class Kind { Pointer, Key, Tap, ListUi };
    Kind kind = Kind::Pointer;
    int64_t frame = 0;
    int lineNumber = 0;
    engine::Vec2 windowPoint{};  // Pointer
    bool down = false;           // Pointer, Key
    engine::Key key = engine::Key::None;
    std::string name;  // Tap
};

struct InputScript {
    std::optional<InputScriptHeader> header;
    std::vector<InputLine> lines;  // in frame order
};

// Null with *error ("FILE line N: reason") when the text is not a script.
std::optional<InputScript> ParseInputScript(std::string_view text, std::string* error);
// The same for a file; a missing or unreadable file is an error too.
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string* error);

// The header line a recording starts with (no newline).
std::string InputScriptHeaderLine(const InputScriptHeader& header);
// One pointer or key line of a recording (no newline).
std::string InputScriptPointerLine(int64_t frame, engine::Vec2 windowPoint, bool down);
std::string InputScriptKeyLine(int64_t frame, engine::Key key, bool down);

// Fills in from the header what the command line leaves open (the command line wins).
void ApplyInputScriptHeader(const InputScriptHeader& header, CommandLine& options);

}  // namespace Brawlmere
