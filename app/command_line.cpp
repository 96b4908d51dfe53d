/*
 * Turns the program's arguments into a CommandLine, or into one error text. A table of options
 * pairs each name with a function that checks its value and stores it; the parser looks names up
 * there, works out where the value comes from and calls that function. Once the arguments are used
 * up, a second group of checks refuses options that do not go together. The first problem found
 * ends the parse. Values are judged by their text and range alone, so a path that passes here may
 * still fail when it is opened.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <system_error>

#include "engine/net/enet_transport.hpp"
#include "engine/net/protocol.hpp"

namespace Brawlmere {
namespace {

// A plain decimal number: digits only, no sign, no spaces.
std::optional<uint64_t> ParseUnsigned(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    uint64_t value = 0;
    // The digits may still be too many for 64 bits: 18446744073709551616 makes from_chars report
    // out of range, and the result is nullopt, not a wrapped number.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Folds only the letters A to Z, so SHOT.PNG passes for ".png". The wanted text must be lower case
// and include its dot. A file named just ".png" has no extension for std::filesystem and is
// refused.
bool HasExtension(const std::filesystem::path& path, std::string_view wanted) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == wanted;
}

// For error messages: the text goes between single quotes as it was typed, with nothing escaped.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// One row of the option table. The views must point at text that outlives the table, as string
// literals do. An empty valueName also changes the parsing: the next argument is then not taken as
// a value.
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty: a switch that takes no value
    // Stores the value; returns an error text, empty when the value is good.
    std::function<std::string(CommandLine&, std::string_view)> apply;
};

// On a bad value the field is left as it was and the error text is returned; what is the noun that
// ends the message, such as "frames".
std::string SetCount(std::optional<int64_t>& out, std::string_view value, std::string_view what) {
    const auto n = ParseUnsigned(value);
    // The limit is that of the signed field: 9223372036854775808 fits the parsed type but would
    // not fit int64_t, so it is refused before the cast.
    if (!n || *n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Quoted(value) + " is not a non-negative whole number of " + std::string(what);
    out = static_cast<int64_t>(*n);
    return {};
}

// Looks at the spelling only and touches no file. Without an extension argument any text is
// accepted; the parser has already refused an empty one.
std::string SetPath(std::optional<std::filesystem::path>& out, std::string_view value,
                    std::string_view extension = {}) {
    const std::filesystem::path path(value);
    if (!extension.empty() && !HasExtension(path, extension))
        return Quoted(value) + " does not end in " + std::string(extension);
    out = path;
    return {};
}

// Built on the first call and kept for the rest of the run, so the parser can hold a pointer to a
// row while it works. Names must be unique, since the lookup keeps the last match.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--data-dir", "DIR",
         [](CommandLine& c, std::string_view v) { return SetPath(c.dataDir, v); }},
        {"--headless", "",
         [](CommandLine& c, std::string_view) {
             c.headless = true;
             return std::string();
         }},
        {"--frames", "N",
         [](CommandLine& c, std::string_view v) { return SetCount(c.frames, v, "frames"); }},
        {"--fixed-dt", "SECONDS",
         [](CommandLine& c, std::string_view v) {
             double seconds = 0;
             // Unlike strtod this does not depend on the locale, so the decimal point is a dot
             // everywhere. It accepts 1e-3, and also inf and nan, which is why the test below asks
             // for finite values.
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
             // The host keeps time steps as floats: the step must survive that too.
             const float asFloat = static_cast<float>(seconds);
             // Comparing end with the end of the text refuses leftovers such as the s in 0.02s. A
             // step of 1e-50 is positive as a double but becomes 0 as a float, so both forms are
             // tested.
             if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(seconds) ||
                 !(seconds > 0) || !std::isfinite(asFloat) || !(asFloat > 0)) {
                 return Quoted(v) + " is not a positive number of seconds";
             }
             // The double is kept, not the float used for the test, so no precision is lost here.
             c.fixedDt = seconds;
             return std::string();
         }},
        {"--seed", "N",
         [](CommandLine& c, std::string_view v) {
             const auto n = ParseUnsigned(v);
             // The range is tested on the 64-bit number, because the cast below would quietly turn
             // 4294967296 into 0.
             if (!n || *n > std::numeric_limits<uint32_t>::max())
                 return Quoted(v) + " is not a whole number from 0 to 4294967295";
             c.seed = static_cast<uint32_t>(*n);
             return std::string();
         }},
        {"--screenshot", "FILE.png",
         [](CommandLine& c, std::string_view v) { return SetPath(c.screenshot, v, ".png"); }},
        {"--audio-out", "FILE.wav",
         [](CommandLine& c, std::string_view v) { return SetPath(c.audioOut, v, ".wav"); }},
        {"--size", "WxH",
         [](CommandLine& c, std::string_view v) {
             const std::size_t x = v.find_first_of("xX");
             // Without an x the position is npos, and this takes the whole text as the width. The
             // missing height is then what refuses a plain 1280.
             const auto w = ParseUnsigned(v.substr(0, x));
             // Only the first x divides the text: 1280x720 gives 1280 and 720, while 1x2x3 leaves
             // 2x3 as the height, which is not all digits.
             const auto h =
                 x == std::string_view::npos ? std::nullopt : ParseUnsigned(v.substr(x + 1));
             // Both sides pass through here before they are cast to int, so the casts cannot
             // overflow. A side of 0 is refused.
             const auto fits = [](std::optional<uint64_t> side) {
                 return side && *side >= 1 && *side <= CommandLine::kMaxSide;
             };
             if (!fits(w) || !fits(h))
                 return Quoted(v) + " is not WIDTHxHEIGHT with sides from 1 to 8192 pixels";
             c.size = WindowSize{static_cast<int>(*w), static_cast<int>(*h)};
             return std::string();
         }},
        {"--scene", "N",
         [](CommandLine& c, std::string_view v) {
             const auto n = ParseUnsigned(v);
             // Only the range of int is checked; whether a scene with that index exists is not
             // known at this point.
             if (!n || *n > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                 return Quoted(v) + " is not a scene build index (a non-negative whole number)";
             c.scene = static_cast<int>(*n);
             return std::string();
         }},
        {"--export-save", "FILE",
         [](CommandLine& c, std::string_view v) { return SetPath(c.exportSave, v); }},
        {"--import-save", "FILE",
         [](CommandLine& c, std::string_view v) { return SetPath(c.importSave, v); }},
        {"--cloud-dir", "DIR",
         [](CommandLine& c, std::string_view v) { return SetPath(c.cloudDir, v); }},
        {"--cloud-save", "",
         [](CommandLine& c, std::string_view) {
             c.cloudSave = true;
             return std::string();
         }},
        {"--cloud-load", "",
         [](CommandLine& c, std::string_view) {
             c.cloudLoad = true;
             return std::string();
         }},
        {"--trace", "FILE", [](CommandLine& c, std::string_view v) { return SetPath(c.trace, v); }},
        {"--play", "",
         [](CommandLine& c, std::string_view) {
             c.play = true;
             return std::string();
         }},
        {"--autoplay", "",
         [](CommandLine& c, std::string_view) {
             c.autoplay = true;
             return std::string();
         }},
        {"--sandbox", "",
         [](CommandLine& c, std::string_view) {
             c.sandbox = true;
             return std::string();
         }},
        {"--input", "FILE", [](CommandLine& c, std::string_view v) { return SetPath(c.input, v); }},
        {"--record-input", "FILE",
         [](CommandLine& c, std::string_view v) { return SetPath(c.recordInput, v); }},
        {"--online", "HOST:PORT",
         [](CommandLine& c, std::string_view v) {
             // The parsed address is used only as a test; the option keeps the text itself.
             if (!engine::ParseServerAddress(v))
                 return Quoted(v) + " is not a server address HOST:PORT";
             c.online = std::string(v);
             return std::string();
         }},
        {"--room", "NAME",
         [](CommandLine& c, std::string_view v) {
             if (!engine::protocol::IsRoomName(v))
                 return Quoted(v) +
                        " is not a room name (1 to 64 bytes of UTF-8, no control "
                        "characters)";
             c.room = std::string(v);
             return std::string();
         }},
        {"--net-faults", "SPEC",
         [](CommandLine& c, std::string_view v) {
             std::string why;
             c.netFaults = engine::ParseNetFaults(v, why);
             // The optional decides, not the text in why, because the parser reads an empty return
             // as success.
             return c.netFaults ? std::string() : why;
         }},
        {"--ads", "house|none",
         [](CommandLine& c, std::string_view v) {
             // The match is exact, so House with a capital is refused.
             if (v != "house" && v != "none") return Quoted(v) + " is neither house nor none";
             c.ads = std::string(v);
             return std::string();
         }},
        {"--help", "",
         [](CommandLine& c, std::string_view) {
             // Sets a flag and nothing more. Parsing goes on, so a mistake elsewhere on the line
             // is still reported instead of the help.
             c.help = true;
             return std::string();
         }},
    };
    return options;
}

// Carries the error alone: options read before the failure are not handed on.
CommandLineParse Failure(std::string error) {
    CommandLineParse result;
    result.error = std::move(error);
    return result;
}

}  // namespace

// Nothing ties this text to the option table. A new option needs a row there and a line here, and
// a changed limit has to be changed in both.
std::string CommandLineUsage() {
    return "usage: brawlmere [--data-dir DIR] [--headless] [--frames N] [--fixed-dt SECONDS]\n"
           "                 [--seed N] [--screenshot FILE.png] [--audio-out FILE.wav]\n"
           "                 [--size WxH] [--scene N] [--export-save FILE] [--import-save FILE]\n"
           "                 [--trace FILE] [--play] [--autoplay] [--sandbox] [--input FILE]\n"
           "                 [--record-input FILE] [--online HOST:PORT [--room NAME]]\n"
           "                 [--net-faults SPEC] [--ads house|none] [--cloud-dir DIR]\n"
           "                 [--cloud-save | --cloud-load] [--help]\n"
           "\n"
           "  --data-dir DIR         keep saves and settings in DIR instead of\n"
           "                         $XDG_DATA_HOME/brawlmere or ~/.local/share/brawlmere\n"
           "  --headless             run without a window or an audio device\n"
           "  --frames N             run N frames, then quit\n"
           "  --fixed-dt SECONDS     advance every frame by exactly SECONDS, for repeatable runs\n"
           "  --seed N               seed the random source (0 to 4294967295)\n"
           "  --screenshot FILE.png  save the last frame as a PNG image\n"
           "  --audio-out FILE.wav   with --headless: record the sound of the frames run\n"
           "                         (48 kHz 16-bit stereo WAV)\n"
           "  --size WxH             window or image size in pixels, sides up to 8192\n"
           "  --scene N              start as usual, but the menu's demo fights first in the\n"
           "                         arena with build index N (4 and up)\n"
           "  --export-save FILE     write a backup of the saved game to FILE and exit\n"
           "  --import-save FILE     restore the saved game from a backup FILE and exit\n"
           "  --trace FILE           write what happens in the game to FILE as it happens,\n"
           "                         one JSON object per line (see the README)\n"
           "  --play                 leave the menu for a fight at once, as its Play button does\n"
           "  --autoplay             the computer fights for the player too\n"
           "  --input FILE           replay pointer, key and tap lines from FILE (see the README)\n"
           "  --record-input FILE    write the pointer and key lines of a windowed game to FILE\n"
           "  --online HOST:PORT     connect at start to the room server at HOST:PORT (in place\n"
           "                         of the region table); frames then keep to the wall clock\n"
           "  --room NAME            with --online: join or create the room NAME (without it,\n"
           "                         join a random open room)\n"
           "  --net-faults SPEC      spoil what arrives from the room server, for trying a bad\n"
           "                         network: loss=P,dup=P,latency=MS,jitter=MS,seed=N\n"
           "  --ads house|none       the studio's own ads (the default), or no ads at all\n"
           "                         (over the settings file's \"ads\")\n"
           "  --cloud-dir DIR        use the folder DIR as the cloud save's cloud for this run\n"
           "  --cloud-save           save the saved game to the cloud and exit (a copy the\n"
           "                         cloud holds that this machine has not seen is kept: the\n"
           "                         save is refused and the game's cloud panel asks)\n"
           "  --cloud-load           load the cloud's save into the saved game and exit\n"
           "  --help                 show this text\n"
           "\n"
           "Values may also follow an equals sign: --frames=600.\n";
}

// Puts the error first and the whole usage text after a blank line.
std::string CommandLineParse::ErrorText() const {
    return "brawlmere: " + error + "\n\n" + CommandLineUsage();
}

// Works in two passes: each argument is read and stored in turn, then the finished set is checked
// for combinations. The combinations have to wait for the end because options may come in any
// order.
CommandLineParse ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine result;
    std::vector<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A bare "--" is no end-of-options mark here; like "-x" it is an unknown option. A word
        // without a dash, such as shot.png, is reported as an unexpected argument.
        if (arg.substr(0, 2) != "--" || arg.size() == 2) {
            return Failure(arg.substr(0, 1) == "-" ? "unknown option " + Quoted(arg)
                                                   : "unexpected argument " + Quoted(arg));
        }
        // Only the first equals sign divides, so --data-dir=a=b gives the value a=b. With none,
        // the name is the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Option* option = nullptr;
        for (const Option& candidate : Options())
            if (candidate.name == name) option = &candidate;
        if (!option) return Failure("unknown option " + Quoted(name));
        // Names are compared without their values, so --seed 1 --seed=2 is refused, and so is a
        // switch given twice.
        for (std::string_view earlier : seen)
            if (earlier == name) return Failure(std::string(name) + " is given more than once");
        seen.push_back(name);

        std::string_view value;
        if (option->valueName.empty()) {
            // Tests for the sign itself, so --headless= is refused too, though nothing follows it.
            if (equals != std::string_view::npos)
                return Failure(std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].substr(0, 2) != "--") {
            // Moves the loop on as well, or the value would be read again as an argument of its
            // own.
            value = args[++i];
        } else {
            return Failure(std::string(name) + " needs a value: " + std::string(name) + " " +
                           std::string(option->valueName));
        }
        // Catches --frames= and an empty argument after the name. The functions in the table
        // therefore never see an empty value for an option that needs one.
        if (!option->valueName.empty() && value.empty()) {
            return Failure(std::string(name) + " needs a value: " + std::string(name) + " " +
                           std::string(option->valueName));
        }
        // The name is put in front here, so the table's functions return only the rest: --frames
        // abc gives "--frames: 'abc' is not a non-negative whole number of frames".
        if (std::string error = option->apply(result, value); !error.empty())
            return Failure(std::string(name) + ": " + error);
    }
    // One tool run does one thing: an export after an import would back up the restored game.
    if (result.exportSave && result.importSave)
        return Failure(
            "--export-save and --import-save cannot be given together; run one, then the other");
    if (result.trace && (result.exportSave || result.importSave))
        return Failure("--trace records a game run; it cannot be given with " +
                       std::string(result.exportSave ? "--export-save" : "--import-save"));
    if (result.cloudSave && result.cloudLoad)
        return Failure(
            "--cloud-save and --cloud-load cannot be given together; run one, then the "
            "other");
    // Both cloud switches together were refused just above, so exactly one is set here and the
    // message names the right one.
    if ((result.cloudSave || result.cloudLoad) &&
        (result.exportSave || result.importSave || result.trace || result.input ||
         result.recordInput || result.play || result.autoplay || result.sandbox || result.online))
        return Failure(std::string(result.cloudSave ? "--cloud-save" : "--cloud-load") +
                       " runs no game; give it with --data-dir and --cloud-dir only");
    if (result.input && result.recordInput)
        return Failure("--input and --record-input cannot be given together; record, then replay");
    if (result.recordInput && result.headless)
        return Failure(
            "--record-input records a windowed game; it cannot be given with --headless");
    // The reverse is allowed: --online without --room leaves the room unset, and the application
    // then passes on an empty name.
    if (result.room && !result.online)
        return Failure("--room names a room on a server; give the server with --online");
    // Only the backup options need testing here, since the cloud switches have already been
    // refused together with --online.
    if (result.online && (result.exportSave || result.importSave))
        return Failure("--online plays a game; it cannot be given with " +
                       std::string(result.exportSave ? "--export-save" : "--import-save"));
    if (result.play && result.sandbox)
        return Failure("--play and --sandbox start different modes; give one of them");
    // The message names one option even if several clash, in the order of the chain below: --play
    // with --autoplay names --play. The last arm needs no test, because by then only --autoplay
    // can have made the condition true.
    if ((result.input || result.recordInput || result.play || result.autoplay || result.sandbox) &&
        (result.exportSave || result.importSave))
        return Failure("--export-save and --import-save run no game; they cannot be given with " +
                       std::string(result.input         ? "--input"
                                   : result.recordInput ? "--record-input"
                                   : result.play        ? "--play"
                                   : result.sandbox     ? "--sandbox"
                                                        : "--autoplay"));
    CommandLineParse parsed;
    // The options are handed over only here, after the last check, so a caller never receives a
    // half-read set.
    parsed.options = std::move(result);
    return parsed;
}

// Skips argv[0], the program's name. The views point into argv without copying, so argv must stay
// alive during the call; the stored paths and names are copies.
CommandLineParse ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

}  // namespace Brawlmere
