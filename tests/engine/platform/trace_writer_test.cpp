/*
 * Checks a trace writer through the file it leaves on disk: a test opens it in a temporary
 * directory, writes events, then reads the file back as parsed lines or as raw text. Parsed
 * objects compare equal whatever their key order, so order and exact spelling are checked on the
 * text. The order of calls is open, write, close: a failed write ends the trace for good, and
 * Close tells whether the trace is whole.
 */
#include "engine/platform/trace_writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_contents.hpp"
#include "support/file_size_limit.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using engine::TraceWriter;
using nlohmann::json;

// Every line of the file; the text after the last newline comes last, flagged as cut short.
struct TraceLines {
    std::vector<json> events;
    std::string unfinished;
};

// Parses each piece that ends in a newline, so a malformed or blank line throws out of json::parse
// and fails the test. The text "{}\n{" gives one event and "{" as unfinished; an empty file gives
// no events and an empty unfinished.
TraceLines ReadTrace(const fs::path& file) {
    const std::string text = test::ReadFile(file);
    TraceLines result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.events.push_back(json::parse(text.substr(start, end - start)));
    result.unfinished = text.substr(start);
    return result;
}

TEST(TraceWriter, EachLineIsOneWholeEventReadableBeforeTheTraceCloses) {
    test::TempDirectory dir;
    std::string error;
    auto writer = TraceWriter::Open(dir / "run.jsonl", &error);
    ASSERT_TRUE(writer) << error;
    writer->Write(0, "start", {{"seed", 7u}, {"version", "1.2.3"}});
    writer->Write(12, "scene_loaded", {{"index", 4}, {"name", std::string("Forest")}});
    // Read while the writer is still open, as a tool following a live run (or a crashed one)
    // does: nothing may be waiting in a buffer.
    const TraceLines lines = ReadTrace(dir / "run.jsonl");
    ASSERT_EQ(lines.events.size(), 2u);
    EXPECT_TRUE(lines.unfinished.empty());
    EXPECT_EQ(lines.events[0],
              json::parse(R"({"frame":0,"event":"start","seed":7,"version":"1.2.3"})"));
    EXPECT_EQ(lines.events[1],
              json::parse(R"({"frame":12,"event":"scene_loaded","index":4,"name":"Forest"})"));
    // Parsing would hide a different key order, so the raw text is compared: 19 characters up to
    // the colon after "event", then the quote and "st", make 22.
    EXPECT_EQ(test::ReadFile(dir / "run.jsonl").substr(0, 22), R"({"frame":0,"event":"st)")
        << "frame and event lead the line";
    EXPECT_TRUE(writer->Close());
    EXPECT_EQ(writer->linesWritten(), 2);
}

TEST(TraceWriter, StringsAreEscapedAndStayOnTheirLine) {
    test::TempDirectory dir;
    auto writer = TraceWriter::Open(dir / "run.jsonl", nullptr);
    ASSERT_TRUE(writer);
    const std::string awkward = "a \"quoted\"\nname\\with\ttabs\x01 and \xC3\xA9";
    // Neither 0xFF nor 0xFE can occur in UTF-8; each becomes its own U+FFFD, the bytes EF BF BD
    // expected below.
    const std::string invalidUtf8 = "bad \xFF\xFE byte";
    const std::array<std::string_view, 3> items = {"Sword \"X\"", "", "line\nbreak"};
    writer->Write(3, "odd", {{"name", awkward}, {"bytes", invalidUtf8}, {"items", items}});
    writer->Write(4, "after", {});
    ASSERT_TRUE(writer->Close());

    const TraceLines lines = ReadTrace(dir / "run.jsonl");
    ASSERT_EQ(lines.events.size(), 2u) << "a newline in a value must not split the line";
    EXPECT_EQ(lines.events[0]["name"], awkward);
    EXPECT_EQ(lines.events[0]["bytes"], "bad \xEF\xBF\xBD\xEF\xBF\xBD byte")
        << "invalid UTF-8 is replaced, not thrown on";
    EXPECT_EQ(lines.events[0]["items"], json::parse(R"(["Sword \"X\"", "", "line\nbreak"])"));
    EXPECT_EQ(lines.events[1]["event"], "after");
}

TEST(TraceWriter, NumbersKeepTheirTypeAndNonFiniteOnesAreNull) {
    test::TempDirectory dir;
    auto writer = TraceWriter::Open(dir / "run.jsonl", nullptr);
    ASSERT_TRUE(writer);
    writer->Write(1, "numbers",
                  {{"nan", std::numeric_limits<float>::quiet_NaN()},
                   {"inf", std::numeric_limits<double>::infinity()},
                   {"minus_inf", -std::numeric_limits<float>::infinity()},
                   {"half", 0.5f},
                   {"big", std::numeric_limits<uint64_t>::max()},
                   {"negative", -3},
                   {"yes", true},
                   {"none", nullptr}});
    ASSERT_TRUE(writer->Close());
    const std::string text = test::ReadFile(dir / "run.jsonl");
    // Compared as text because parsed numbers compare by value, with 1 equal to 1.0, which would
    // hide a changed type. The largest uint64_t would also lose digits if it passed through a
    // double.
    EXPECT_EQ(text, R"({"frame":1,"event":"numbers","nan":null,"inf":null,"minus_inf":null,)"
                    R"("half":0.5,"big":18446744073709551615,"negative":-3,"yes":true,"none":null})"
                    "\n");
}

TEST(TraceWriter, FieldsCannotReplaceTheFrameOrTheEvent) {
    test::TempDirectory dir;
    auto writer = TraceWriter::Open(dir / "run.jsonl", nullptr);
    ASSERT_TRUE(writer);
    writer->Write(5, "real", {{"frame", 99}, {"event", "fake"}, {"kept", 1}});
    // The same rule holds when the fields arrive as a ready json object instead of a braced list:
    // the clashing name is dropped and the rest is kept.
    writer->Write(6, "real", json{{"frame", 99}, {"kept", 2}});
    ASSERT_TRUE(writer->Close());
    const TraceLines lines = ReadTrace(dir / "run.jsonl");
    ASSERT_EQ(lines.events.size(), 2u);
    EXPECT_EQ(lines.events[0], json::parse(R"({"frame":5,"event":"real","kept":1})"));
    EXPECT_EQ(lines.events[1], json::parse(R"({"frame":6,"event":"real","kept":2})"));
}

TEST(TraceWriter, AFullDiskTakesBackTheCutLineAndStopsTheTrace) {
    test::TempDirectory dir;
    test::LogCapture log;
    auto writer = TraceWriter::Open(dir / "run.jsonl", nullptr);
    ASSERT_TRUE(writer);
    writer->Write(1, "first", {});
    const auto firstSize = test::ReadFile(dir / "run.jsonl").size();
    {
        // Room for part of the next line only.
        test::FileSizeLimit limit(firstSize + 20);
        // The first line takes 28 bytes, so the limit is 48. That leaves room up to the quote that
        // opens "second", and whatever part was written must be removed again.
        writer->Write(2, "second", {{"padding", std::string(200, 'p')}});
        writer->Write(3, "third", {});
    }
    // The limit object is gone and this line would fit, so its absence from the file shows that
    // the failure is permanent.
    writer->Write(4, "fourth", {});
    EXPECT_TRUE(writer->failed());
    EXPECT_FALSE(writer->Close()) << "lost events are not reported as a whole trace";

    const TraceLines lines = ReadTrace(dir / "run.jsonl");
    ASSERT_EQ(lines.events.size(), 1u);
    EXPECT_EQ(lines.events[0]["event"], "first");
    EXPECT_EQ(lines.unfinished, "") << "no half line left for a reader to misread";
    // Three events are lost, but one error is logged, and it names the first lost frame.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.lines[0].text.find("frame 2"), std::string::npos) << log.lines[0].text;
}

TEST(TraceWriter, AnExistingTraceIsReplaced) {
    test::TempDirectory dir;
    // The old content is 34 bytes and the new trace 26, so overwriting without truncating would
    // leave "old text" at the end.
    test::WriteFile(dir / "run.jsonl", "{\"frame\":1,\"event\":\"old\"}\nold text");
    auto writer = TraceWriter::Open(dir / "run.jsonl", nullptr);
    ASSERT_TRUE(writer);
    writer->Write(0, "new", {});
    ASSERT_TRUE(writer->Close());
    EXPECT_EQ(test::ReadFile(dir / "run.jsonl"), "{\"frame\":0,\"event\":\"new\"}\n");
}

TEST(TraceWriter, AFileThatCannotBeOpenedIsRefusedWithTheReason) {
    test::TempDirectory dir;
    // Two ways to fail: the parent directory does not exist, which Open must not create, and the
    // path is itself a directory.
    for (const fs::path& path : {dir / "missing" / "run.jsonl", dir.path()}) {
        std::string error;
        EXPECT_FALSE(TraceWriter::Open(path, &error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(TraceWriter, WritesNothingAfterCloseAndClosesOnce) {
    test::TempDirectory dir;
    auto writer = TraceWriter::Open(dir / "run.jsonl", nullptr);
    ASSERT_TRUE(writer);
    writer->Write(0, "only", {});
    EXPECT_TRUE(writer->Close());
    // A write after Close is ignored and is not a failure, so the second Close still returns true.
    writer->Write(1, "late", {});
    EXPECT_TRUE(writer->Close());
    EXPECT_EQ(ReadTrace(dir / "run.jsonl").events.size(), 1u);
}

}  // namespace
