/*
 * Turns an input script, one JSON object per line, into an optional header and a list of lines,
 * and writes the same format for recordings. Loading checks the file and hands its bytes to the
 * parser, which sends each object to the header reader or the line reader. Those report a fault by
 * throwing LineError; the parser catches it, adds the line number and gives up the whole script,
 * so a caller gets a complete script or none. A separate call merges the header's settings into
 * the command line.
 */
#include "app/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/key_names.hpp"

namespace Brawlmere {

namespace {

using nlohmann::json;

// Its presence makes a line a header. The reader accepts no version but the one below, so raising
// that number refuses older recordings.
constexpr const char* kHeaderKey = "brawlmere_input";
constexpr int kHeaderVersion = 1;
// Far more than a long session; a file beyond it is not a script.
constexpr std::uintmax_t kLargestScript = 256u << 20;

struct LineError {
    std::string reason;
};

// A count written as 5.0 is a floating-point number to the library and is refused. Values above
// the int64_t range are refused too, so the order check compares true frame numbers.
int64_t Frame(const json& line) {
    const auto it = line.find("frame");
    if (it == line.end()) throw LineError{"\"frame\" is missing"};
    if (!it->is_number_integer() || it->get<int64_t>() < 0 ||
        (it->is_number_unsigned() &&
         it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
        throw LineError{"\"frame\" must be a whole number from 0"};
    return it->get<int64_t>();
}

bool Bool(const json& line, const char* key) {
    const auto it = line.find(key);
    if (it == line.end()) throw LineError{"\"" + std::string(key) + "\" is missing"};
    if (!it->is_boolean()) throw LineError{"\"" + std::string(key) + "\" must be true or false"};
    return it->get<bool>();
}

// The bound is tested on the double before it is narrowed to float. Negative values pass: a
// pointer may lie outside the window, and the replay clamps it.
float Coordinate(const json& line, const char* key) {
    const auto it = line.find(key);
    if (it == line.end()) throw LineError{"\"" + std::string(key) + "\" is missing"};
    if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > 1e7)
        throw LineError{"\"" + std::string(key) + "\" must be a number of pixels"};
    return it->get<float>();
}

// Only the members a kind of line has, so a misspelt one is not silently ignored.
void OnlyMembers(const json& line, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : line.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) throw LineError{"unknown member \"" + key + "\""};
    }
}

// Besides the version, only "build" is required. A missing or null seed or frame time leaves its
// field unset.
InputScriptHeader Header(const json& line) {
    OnlyMembers(line, {kHeaderKey, "build", "seed", "fixed_dt", "options"});
    const json& version = line.at(kHeaderKey);
    if (!version.is_number_integer() || version.get<int64_t>() != kHeaderVersion)
        throw LineError{"a recording header of another version"};
    InputScriptHeader header;
    const auto build = line.find("build");
    if (build == line.end() || !build->is_string()) throw LineError{"\"build\" must be a text"};
    header.build = build->get<std::string>();
    if (const auto seed = line.find("seed"); seed != line.end() && !seed->is_null()) {
        // The library stores a parsed whole number from 0 up as unsigned, so -1 and 1.5 both fail
        // the first test.
        if (!seed->is_number_unsigned() || seed->get<uint64_t>() > 0xFFFFFFFFull)
            throw LineError{"\"seed\" must be a whole number from 0 to 4294967295"};
        header.seed = static_cast<uint32_t>(seed->get<uint64_t>());
    }
    if (const auto dt = line.find("fixed_dt"); dt != line.end() && !dt->is_null()) {
        if (!dt->is_number() || !(dt->get<double>() > 0) || !std::isfinite(dt->get<double>()))
            throw LineError{"\"fixed_dt\" must be a positive number of seconds or null"};
        header.fixedDt = dt->get<double>();
    }
    if (const auto options = line.find("options"); options != line.end()) {
        if (!options->is_object()) throw LineError{"\"options\" must be an object"};
        for (const auto& [key, value] : options->items()) {
            // Each branch tests name and type together, so a known option with a wrong type falls
            // through to the last branch and is refused.
            if (key == "play" && value.is_boolean()) {
                header.play = value.get<bool>();
            } else if (key == "autoplay" && value.is_boolean()) {
                header.autoplay = value.get<bool>();
            } else if (key == "scene" && (value.is_null() || value.is_number_unsigned())) {
                if (value.is_number_unsigned() && value.get<uint64_t>() < 1u << 30)
                    header.scene = static_cast<int>(value.get<uint64_t>());
            } else if (key == "size" && value.is_array() && value.size() == 2 &&
                       value[0].is_number_unsigned() && value[1].is_number_unsigned()) {
                // Kept at 64 bits until the range is checked: narrowed first, 4294967297 would
                // pass as 1.
                const auto w = value[0].get<uint64_t>(), h = value[1].get<uint64_t>();
                if (w < 1 || h < 1 || w > CommandLine::kMaxSide || h > CommandLine::kMaxSide)
                    throw LineError{"\"size\" must be two sides from 1 to 8192"};
                header.size = WindowSize{static_cast<int>(w), static_cast<int>(h)};
            } else {
                throw LineError{"the option \"" + key + "\" is unknown or has a wrong value"};
            }
        }
    }
    return header;
}

// The first kind found decides what the line is, and OnlyMembers then refuses a mixture: a line
// with "tap" and "x" is read as a tap and fails on the unknown member "x".
InputLine Line(const json& line) {
    InputLine out;
    out.frame = Frame(line);
    if (line.contains("tap")) {
        OnlyMembers(line, {"frame", "tap"});
        const json& name = line.at("tap");
        if (!name.is_string() || name.get<std::string>().empty())
            throw LineError{"\"tap\" must name a control"};
        out.kind = InputLine::Kind::Tap;
        out.name = name.get<std::string>();
    } else if (line.contains("list_ui")) {
        OnlyMembers(line, {"frame", "list_ui"});
        if (!Bool(line, "list_ui")) throw LineError{"\"list_ui\" must be true"};
        out.kind = InputLine::Kind::ListUi;
    } else if (line.contains("key")) {
        OnlyMembers(line, {"frame", "key", "down"});
        const json& name = line.at("key");
        const auto key =
            name.is_string() ? engine::KeyFromName(name.get<std::string>()) : std::nullopt;
        if (!key) throw LineError{"\"key\" must be a key's name, such as \"Left\" or \"Space\""};
        out.kind = InputLine::Kind::Key;
        out.key = *key;
        out.down = Bool(line, "down");
    } else if (line.contains("x") || line.contains("y")) {
        OnlyMembers(line, {"frame", "x", "y", "down"});
        out.kind = InputLine::Kind::Pointer;
        out.windowPoint = {Coordinate(line, "x"), Coordinate(line, "y")};
        out.down = Bool(line, "down");
    } else {
        throw LineError{"neither a pointer (\"x\", \"y\"), a \"key\", a \"tap\" nor \"list_ui\""};
    }
    return out;
}

}  // namespace

// Empty text gives an empty script, not an error.
std::optional<InputScript> ParseInputScript(std::string_view text, std::string* error) {
    InputScript script;
    int number = 0;
    int64_t lastFrame = 0;
    size_t at = 0;
    while (at < text.size()) {
        // On a last line without a newline find gives npos, and min turns that into the end of the
        // text; at then passes the size and the loop ends.
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank lines are skipped, so the numbers match those of a text editor.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.find_first_not_of(" \t") == std::string_view::npos) continue;
        try {
            // nlohmann keeps the last of two equal members; a script that says a thing twice
            // says nothing clearly, so it is refused.
            std::vector<std::vector<std::string>> openObjects;
            std::optional<std::string> repeated;
            // The callback keeps one list of names per object still open, so a name may recur in a
            // nested object: {"a":1,"b":{"a":2}} passes this test, {"a":1,"a":2} does not.
            const json line = json::parse(raw, [&](int, json::parse_event_t event, json& parsed) {
                if (event == json::parse_event_t::object_start) {
                    openObjects.emplace_back();
                } else if (event == json::parse_event_t::object_end) {
                    if (!openObjects.empty()) openObjects.pop_back();
                } else if (event == json::parse_event_t::key && !openObjects.empty()) {
                    auto& keys = openObjects.back();
                    const std::string& key = parsed.get_ref<const std::string&>();
                    if (!repeated && std::find(keys.begin(), keys.end(), key) != keys.end())
                        repeated = key;
                    keys.push_back(key);
                }
                return true;
            });
            if (repeated) throw LineError{"the member \"" + *repeated + "\" appears twice"};
            if (!line.is_object()) throw LineError{"not a JSON object"};
            if (line.contains(kHeaderKey)) {
                // Blank lines may come before the header, since they add nothing to the script. A
                // second header is refused here too.
                if (script.header || !script.lines.empty())
                    throw LineError{"a recording header must be the first line"};
                script.header = Header(line);
                continue;
            }
            InputLine parsed = Line(line);
            // Equal frames are allowed and keep their order in the file, so a press and its
            // release can share a frame. InputReplay stops at the first later frame and would hold
            // back an earlier one placed behind it.
            if (parsed.frame < lastFrame)
                throw LineError{"frame " + std::to_string(parsed.frame) + " comes after frame " +
                                std::to_string(lastFrame)};
            lastFrame = parsed.frame;
            parsed.lineNumber = number;
            script.lines.push_back(std::move(parsed));
        } catch (const json::exception&) {
            if (error) *error = "line " + std::to_string(number) + ": not valid JSON";
            return std::nullopt;
        } catch (const LineError& e) {
            if (error) *error = "line " + std::to_string(number) + ": " + e.reason;
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    std::string reason;
    if (ec || !std::filesystem::exists(status)) {
        reason = "no such file";
    } else if (!std::filesystem::is_regular_file(status)) {
        reason = "not a regular file";
    } else if (std::filesystem::file_size(file, ec) > kLargestScript || ec) {
        reason = "larger than 256 MiB";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        // Tests the file stream, not bytes: copying an empty file sets the fail bit on bytes
        // alone, and such a file loads as a script without lines.
        if (!in) {
            reason = "it cannot be read";
        } else {
            std::string lineError;
            if (auto script = ParseInputScript(bytes.str(), &lineError)) return script;
            reason = lineError;
        }
    }
    if (error) *error = file.string() + ": " + reason;
    return std::nullopt;
}

// ordered_json keeps the members in the order they are added, where json would sort them by name.
// The result has no newline at its end.
std::string InputScriptHeaderLine(const InputScriptHeader& header) {
    nlohmann::ordered_json options = {{"play", header.play}, {"autoplay", header.autoplay}};
    options["scene"] = header.scene ? json(*header.scene) : json(nullptr);
    options["size"] =
        header.size ? json::array({header.size->width, header.size->height}) : json(nullptr);
    // Header accepts a null scene but not a null size, so an unset size must leave the line
    // altogether or the recording could not be read back.
    if (!header.size) options.erase("size");
    nlohmann::ordered_json line = {{kHeaderKey, kHeaderVersion}, {"build", header.build}};
    line["seed"] = header.seed ? json(*header.seed) : json(nullptr);
    line["fixed_dt"] = header.fixedDt ? json(*header.fixedDt) : json(nullptr);
    line["options"] = options;
    // Bytes in the build text that are not valid UTF-8 are replaced; by default dump would throw
    // on them.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string InputScriptPointerLine(int64_t frame, engine::Vec2 windowPoint, bool down) {
    const nlohmann::ordered_json line = {
        {"frame", frame}, {"x", windowPoint.x}, {"y", windowPoint.y}, {"down", down}};
    return line.dump();
}

// The name must be one that KeyFromName knows, or reading the line back fails.
std::string InputScriptKeyLine(int64_t frame, engine::Key key, bool down) {
    const nlohmann::ordered_json line = {
        {"frame", frame}, {"key", engine::KeyName(key)}, {"down", down}};
    return line.dump();
}

// Values given on the command line win: with seed 9 there and 7 in the header, 9 stays. The two
// flags are joined with "or", so the command line cannot switch off a recorded play or autoplay.
// The header's build is not looked at here.
void ApplyInputScriptHeader(const InputScriptHeader& header, CommandLine& options) {
    if (!options.seed) options.seed = header.seed;
    if (!options.fixedDt) options.fixedDt = header.fixedDt;
    options.play = options.play || header.play;
    options.autoplay = options.autoplay || header.autoplay;
    if (!options.scene) options.scene = header.scene;
    if (!options.size) options.size = header.size;
}

}  // namespace Brawlmere
