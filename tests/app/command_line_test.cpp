/*
 * Runs ParseCommandLine over two tables, one of argument lists it must accept and one of lists it
 * must refuse. An accepted list is compared as a whole CommandLine with the defaults plus the
 * changes its row makes; a refused one must give no options, a one-line error and the usage text.
 * Many limits are tested from both sides, the last good value in the first table and the first bad
 * one in the second, so a changed limit needs both rows changed. The plain tests at the end cover
 * the usage text and the argc/argv form.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Brawlmere::CommandLine;
using Brawlmere::ParseCommandLine;
using Brawlmere::WindowSize;

// One accepted argument list. The name becomes part of the test's name, so it must be unique in
// the table and hold only letters, digits and underscores.
struct GoodCase {
    const char* name;
    std::vector<std::string_view> args;
    std::function<void(CommandLine&)> expect;  // what differs from the defaults
};

// GoogleTest prints a parameter with this operator when a test fails. It is found through the
// type's namespace, so it has to stay in the same one as GoodCase.
std::ostream& operator<<(std::ostream& out, const GoodCase& c) {
    return out << c.name;
}

class GoodCommandLine : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, ParsesToTheExpectedOptions) {
    const auto parsed = ParseCommandLine(GetParam().args);
    // Stops here on a refusal, because the comparison below dereferences the options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.error.empty());
    CommandLine expected;
    GetParam().expect(expected);
    // Comparing the whole struct also catches an option that was changed without being asked for,
    // which a check of single fields would miss.
    EXPECT_TRUE(*parsed.options == expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, GoodCommandLine,
    testing::Values(
        GoodCase{"Nothing", {}, [](CommandLine&) {}},
        GoodCase{"CloudSaveToAFolder",
                 {"--data-dir", "/tmp/d", "--cloud-dir", "/tmp/Sync", "--cloud-save"},
                 [](CommandLine& c) {
                     c.dataDir = "/tmp/d";
                     c.cloudDir = "/tmp/Sync";
                     c.cloudSave = true;
                 }},
        GoodCase{"Everything",
                 {"--data-dir",    "/tmp/d",   "--headless", "--frames",    "600",
                  "--fixed-dt",    "0.016666", "--seed",     "4294967295",  "--screenshot",
                  "out/shot.PNG",  "--size",   "1280x720",   "--scene",     "4",
                  "--export-save", "save.dat", "--help",     "--audio-out", "mix.Wav"},
                 [](CommandLine& c) {
                     c.dataDir = "/tmp/d";
                     c.headless = true;
                     c.frames = 600;
                     c.fixedDt = 0.016666;
                     // The largest seed accepted, 2 to the power 32 minus 1. The SeedTooLarge row
                     // below goes one higher and is refused.
                     c.seed = 4294967295u;
                     // The ending is compared without regard to case, as .PNG here and .Wav below
                     // show, and the path is kept as typed.
                     c.screenshot = "out/shot.PNG";
                     c.size = WindowSize{1280, 720};
                     c.scene = 4;
                     c.exportSave = "save.dat";
                     c.help = true;
                     c.audioOut = "mix.Wav";
                 }},
        GoodCase{"ImportAlone",
                 {"--import-save", "in.dat"},
                 [](CommandLine& c) { c.importSave = "in.dat"; }},
        GoodCase{"EqualsForm",
                 {"--frames=0", "--seed=0", "--size=1X1", "--data-dir=a=b", "--fixed-dt=1e-3"},
                 [](CommandLine& c) {
                     // Zero is a valid number of frames and a valid seed, while a step or a window
                     // side of zero is refused in the table below.
                     c.frames = 0;
                     c.seed = 0;
                     // A capital X separates the sides too, and 1 is the smallest side: 0x720 is
                     // refused.
                     c.size = WindowSize{1, 1};
                     c.dataDir = "a=b";  // only the first '=' separates
                     c.fixedDt = 1e-3;
                 }},
        GoodCase{"OnlineWithARoom",
                 {"--headless", "--online", "127.0.0.1:7777", "--room=дуэль"},
                 [](CommandLine& c) {
                     c.headless = true;
                     c.online = "127.0.0.1:7777";
                     // A room name may hold letters outside ASCII.
                     c.room = "дуэль";
                 }},
        GoodCase{"LargestValues",
                 {"--size", "8192x8192", "--frames", "9223372036854775807", "--scene", "2147483647",
                  "--fixed-dt", "3e38"},
                 [](CommandLine& c) {
                     // 8192 is the largest side; the SizeTooWide row has 8193.
                     c.size = WindowSize{8192, 8192};
                     // The text 9223372036854775807 is exactly INT64_MAX. FramesOverflow adds one
                     // and must be refused, not wrapped to a negative count.
                     c.frames = INT64_MAX;
                     c.scene = INT32_MAX;
                     // The step has to fit a float, whose largest value is about 3.4e38. So 3e38
                     // passes and the 1e39 of StepBeyondFloat does not, though a double holds
                     // both.
                     c.fixedDt = 3e38;
                 }},
        GoodCase{"Trace",
                 {"--headless", "--trace", "out/run.jsonl", "--frames=60"},
                 [](CommandLine& c) {
                     c.headless = true;
                     c.trace = "out/run.jsonl";
                     c.frames = 60;
                 }},
        GoodCase{"LeadingZerosAndDashValue",
                 {"--seed", "007", "--export-save", "-odd-name"},
                 [](CommandLine& c) {
                     // Leading zeros do not make the number octal.
                     c.seed = 7;
                     // A single dash may begin a value. Two dashes may not in this form:
                     // MissingValueBeforeOption has --data-dir followed by --headless and is told
                     // that the value is missing.
                     c.exportSave = "-odd-name";
                 }}),
    [](const testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

// One refused argument list, with the part of the message that tells this refusal from the others.
// Only a part is compared, so the rest of the wording may change.
struct BadCase {
    const char* name;
    std::vector<std::string_view> args;
    const char* message;  // part of the error text
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << c.name;
}

class BadCommandLine : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedWithAClearMessageAndTheUsage) {
    const auto parsed = ParseCommandLine(GetParam().args);
    ASSERT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos) << parsed.error;
    // The error itself stays on one line; the usage is added by ErrorText, which is checked next.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
    const std::string text = parsed.ErrorText();
    EXPECT_NE(text.find(parsed.error), std::string::npos);
    EXPECT_NE(text.find("usage: brawlmere"), std::string::npos);
}

// The numeric rows name texts a lenient parser would let through: a plus sign, a leading space, a
// hex prefix, a unit after the number, inf and nan. 1e-50 is positive as a double but becomes zero
// as a float, so it is refused like a step of 0. The later rows pair options that are each valid
// alone, so they test the checks made between options.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadCommandLine,
    testing::Values(
        BadCase{"UnknownOption", {"--fullscreen"}, "unknown option '--fullscreen'"},
        BadCase{"OnlineWithoutPort", {"--online", "example.org"}, "is not a server address"},
        BadCase{"OnlinePortZero", {"--online", "example.org:0"}, "is not a server address"},
        BadCase{"RoomTooLong",
                {"--online", "h:1", "--room",
                 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
                "is not a room name"},
        BadCase{"RoomWithoutServer", {"--room", "duel"}, "give the server with --online"},
        BadCase{
            "OnlineWithExport", {"--online", "h:1", "--export-save", "f"}, "--online plays a game"},
        BadCase{"UnknownWithValue", {"--colour=red"}, "unknown option '--colour'"},
        BadCase{"SingleDash", {"-h"}, "unknown option '-h'"},
        BadCase{"BareDoubleDash", {"--"}, "unknown option '--'"},
        BadCase{"Positional", {"level1"}, "unexpected argument 'level1'"},
        BadCase{"MissingValueAtEnd", {"--frames"}, "--frames needs a value: --frames N"},
        BadCase{"MissingValueBeforeOption", {"--data-dir", "--headless"}, "--data-dir needs"},
        BadCase{"EmptyEqualsValue", {"--screenshot="}, "--screenshot needs a value"},
        BadCase{"EmptyNextValue", {"--data-dir", ""}, "--data-dir needs a value"},
        BadCase{"SwitchWithValue", {"--headless=yes"}, "--headless takes no value"},
        BadCase{"Repeated", {"--seed", "1", "--seed=2"}, "--seed is given more than once"},
        BadCase{"NegativeFrames", {"--frames", "-1"}, "--frames: '-1' is not a non-negative"},
        BadCase{"PlusSign", {"--frames", "+5"}, "'+5' is not"},
        BadCase{"FractionalFrames", {"--frames", "1.5"}, "'1.5' is not"},
        BadCase{"FramesWithSpace", {"--frames", " 5"}, "' 5' is not"},
        BadCase{"FramesOverflow", {"--frames", "9223372036854775808"}, "is not"},
        BadCase{"SeedTooLarge", {"--seed", "4294967296"}, "from 0 to 4294967295"},
        BadCase{"SeedHex", {"--seed", "0x10"}, "'0x10' is not"},
        BadCase{"SceneTooLarge", {"--scene", "2147483648"}, "scene build index"},
        BadCase{"ZeroStep", {"--fixed-dt", "0"}, "not a positive number of seconds"},
        BadCase{"NegativeStep", {"--fixed-dt", "-0.02"}, "not a positive"},
        BadCase{"InfiniteStep", {"--fixed-dt", "inf"}, "not a positive"},
        BadCase{"NanStep", {"--fixed-dt", "nan"}, "not a positive"},
        BadCase{"StepBeyondFloat", {"--fixed-dt", "1e39"}, "not a positive"},
        BadCase{"StepTooSmallForFloat", {"--fixed-dt", "1e-50"}, "not a positive"},
        BadCase{"StepWithUnit", {"--fixed-dt", "0.02s"}, "not a positive"},
        BadCase{"SizeWithoutHeight", {"--size", "1280"}, "WIDTHxHEIGHT"},
        BadCase{"SizeZero", {"--size", "0x720"}, "WIDTHxHEIGHT"},
        BadCase{"SizeTooWide", {"--size", "8193x720"}, "WIDTHxHEIGHT"},
        BadCase{"SizeNegative", {"--size", "-1x720"}, "WIDTHxHEIGHT"},
        BadCase{"SizeTrailing", {"--size", "1280x720x3"}, "WIDTHxHEIGHT"},
        BadCase{"SizeEmptySide", {"--size", "x720"}, "WIDTHxHEIGHT"},
        BadCase{"ScreenshotNotPng", {"--screenshot", "shot.jpg"}, "does not end in .png"},
        BadCase{"ScreenshotOnlyExtension", {"--screenshot", ".png"}, "does not end in .png"},
        BadCase{"AudioOutNotWav",
                {"--audio-out", "mix.mp3"},
                "--audio-out: 'mix.mp3' does not end in .wav"},
        BadCase{"AudioOutMissingFile",
                {"--audio-out"},
                "--audio-out needs a value: --audio-out FILE.wav"},
        BadCase{"ExportWithImport",
                {"--export-save", "out.dat", "--import-save", "in.dat"},
                "--export-save and --import-save cannot be given together"},
        BadCase{"CloudSaveWithLoad",
                {"--cloud-save", "--cloud-load"},
                "--cloud-save and --cloud-load cannot be given together"},
        BadCase{"CloudLoadInAGameRun",
                {"--cloud-load", "--play"},
                "--cloud-load runs no game; give it with --data-dir and --cloud-dir only"},
        BadCase{
            "CloudDirMissingFolder", {"--cloud-dir"}, "--cloud-dir needs a value: --cloud-dir DIR"},
        BadCase{"TraceMissingFile", {"--trace"}, "--trace needs a value: --trace FILE"},
        BadCase{"TraceOfAnExport",
                {"--trace", "t.jsonl", "--export-save", "out.dat"},
                "--trace records a game run; it cannot be given with --export-save"},
        BadCase{"TraceOfAnImport",
                {"--import-save=in.dat", "--trace=t.jsonl"},
                "cannot be given with --import-save"},
        BadCase{"ErrorAfterGoodOptions",
                {"--headless", "--frames", "10", "--bogus"},
                "unknown option '--bogus'"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(CommandLine, UsageSaysSceneChoosesTheDemosFirstArena) {
    const std::string usage = Brawlmere::CommandLineUsage();
    // The two leading spaces pick the entry in the option list and not a bracketed mention such as
    // [--trace FILE].
    const std::size_t at = usage.find("  --scene N");
    ASSERT_NE(at, std::string::npos);
    // Cuts out the text from --scene up to the --export-save entry, so the words are looked for in
    // this description alone. It relies on --export-save being the next entry: an option placed
    // between them would be searched as well.
    const std::string line = usage.substr(at, usage.find("--export-save FILE ", at) - at);
    EXPECT_NE(line.find("demo"), std::string::npos) << line;
    EXPECT_NE(line.find("arena"), std::string::npos) << line;
}

TEST(CommandLine, UsageListsTheTraceOption) {
    const std::string usage = Brawlmere::CommandLineUsage();
    EXPECT_NE(usage.find("[--trace FILE]"), std::string::npos);
    // The spaces after FILE are part of the match, so the test also holds the column where
    // descriptions start. A wider column in the usage needs this text changed.
    EXPECT_NE(usage.find("  --trace FILE           "), std::string::npos);
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
    const char* argv[] = {"brawlmere", "--headless", "--scene=3"};
    // The count includes the program name, as in main, so it must grow with the array.
    const auto parsed = ParseCommandLine(3, argv);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->scene, 3);
}

}  // namespace
