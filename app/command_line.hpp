#pragma once
// The game's command line. Every option is optional; a value is given either as the next argument
// or after '=' (--frames=10). Anything unknown, repeated or malformed is an error, so a typo in a
// test script fails loudly instead of running something else.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/net_fault_spec.hpp"

namespace Brawlmere {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct CommandLine {
    static constexpr int kMaxSide = 8192;

    std::optional<std::filesystem::path> dataDir;      // --data-dir DIR
    bool headless = false;                             // --headless
    std::optional<int64_t> frames;                     // --frames N
    std::optional<double> fixedDt;                     // --fixed-dt SECONDS, > 0 and a finite float
    std::optional<uint32_t> seed;                      // --seed N, the random source's 32 bits
    std::optional<std::filesystem::path> screenshot;   // --screenshot FILE.png
    std::optional<std::filesystem::path> audioOut;     // --audio-out FILE.wav, headless only
    std::optional<WindowSize> size;                    // --size WxH, sides 1..kMaxSide
    std::optional<int> scene;                          // --scene N, a build index
    std::optional<std::filesystem::path> exportSave;   // --export-save FILE
    std::optional<std::filesystem::path> importSave;   // --import-save FILE
    std::optional<std::filesystem::path> cloudDir;     // --cloud-dir DIR, the cloud folder
    bool cloudSave = false;                            // --cloud-save
    bool cloudLoad = false;                            // --cloud-load
    std::optional<std::filesystem::path> trace;        // --trace FILE, JSON lines
    bool play = false;                                 // --play
    bool autoplay = false;                             // --autoplay
    bool sandbox = false;                              // --sandbox
    std::optional<std::filesystem::path> input;        // --input FILE, a replay script
    std::optional<std::filesystem::path> recordInput;  // --record-input FILE
    std::optional<std::string> online;                 // --online HOST:PORT, a room server
    std::optional<std::string> room;                   // --room NAME, with --online
    std::optional<engine::NetFaultSpec> netFaults;     // --net-faults SPEC: a bad network
    std::optional<std::string> ads;                    // --ads house|none
    bool help = false;                                 // --help

    bool operator==(const CommandLine&) const = default;
};

struct CommandLineParse {
    std::optional<CommandLine> options;  // present when the command line is valid
    std::string error;                   // otherwise what is wrong, in one line

    // The error followed by the usage text, ready for stderr.
    std::string ErrorText() const;
};

// The arguments after the program name.
CommandLineParse ParseCommandLine(const std::vector<std::string_view>& args);
// argv as main receives it; argv[0] is the program name.
CommandLineParse ParseCommandLine(int argc, const char* const* argv);

std::string CommandLineUsage();

}  // namespace Brawlmere
