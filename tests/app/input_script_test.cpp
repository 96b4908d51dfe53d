/*
 * Feeds input scripts to ParseInputScript as text and, in the last test, to a started Application
 * as files. A script is one JSON object to a line: an optional header that must come first, then
 * pointer, key, tap and list_ui lines whose frame numbers may repeat but not go back. The header
 * test writes its text with the recorder's own line functions, so writer and parser are held to
 * the same form. Bad input must name its line and stop the start before the data directory is
 * created.
 */
#include "app/input_script.hpp"

#include <gtest/gtest.h>

#include "app/application.hpp"
#include "support/file_contents.hpp"
#include "support/temp_directory.hpp"

namespace {

using Brawlmere::InputLine;
using Brawlmere::ParseInputScript;

TEST(InputScript, ReadsEveryKindOfLine) {
    // The text mixes line ends deliberately: \n, \r\n, a blank line and a last line with no end. A
    // null error pointer is allowed when the reason is not wanted.
    const auto script = ParseInputScript(
        "{\"frame\":3,\"x\":10.5,\"y\":700,\"down\":true}\n"
        "\n"
        "{\"frame\":3,\"key\":\"Left\",\"down\":false}\r\n"
        "{\"frame\":9,\"tap\":\"Jump Right\"}\n"
        "{\"frame\":9,\"list_ui\":true}",
        nullptr);
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->header);
    ASSERT_EQ(script->lines.size(), 4u);
    EXPECT_EQ(script->lines[0].kind, InputLine::Kind::Pointer);
    EXPECT_EQ(script->lines[0].windowPoint, (engine::Vec2{10.5f, 700.0f}));
    EXPECT_TRUE(script->lines[0].down);
    EXPECT_EQ(script->lines[1].kind, InputLine::Kind::Key);
    EXPECT_EQ(script->lines[1].key, engine::Key::Left);
    EXPECT_EQ(script->lines[1].lineNumber, 3) << "blank lines still count";
    EXPECT_EQ(script->lines[2].name, "Jump Right");
    EXPECT_EQ(script->lines[3].kind, InputLine::Kind::ListUi);
    EXPECT_EQ(script->lines[3].frame, 9);
}

TEST(InputScript, ABadLineIsRefusedWithItsNumberAndWhy) {
    const std::string good = "{\"frame\":1,\"x\":1,\"y\":1,\"down\":true}\n";
    struct Case {
        std::string line;
        std::string error;
    };
    // A misspelt or repeated member is an error, not something to skip. In the case with frame 1
    // and then frame 0 in one object, the complaint must be about the repeat; a parser that
    // silently kept the last value would report the order instead.
    const Case cases[] = {
        {"{\"frame\":2,\"x\":1,\"y\":1,\"down\":true", "line 2: not valid JSON"},
        {"[1,2]", "line 2: not a JSON object"},
        {"{\"x\":1,\"y\":1,\"down\":true}", "line 2: \"frame\" is missing"},
        {"{\"frame\":-1,\"x\":1,\"y\":1,\"down\":true}", "line 2: \"frame\" must be a whole"},
        {"{\"frame\":1.5,\"tap\":\"Play\"}", "line 2: \"frame\" must be a whole"},
        {"{\"frame\":0,\"tap\":\"Play\"}", "line 2: frame 0 comes after frame 1"},
        {"{\"frame\":2,\"x\":1,\"down\":true}", "line 2: \"y\" is missing"},
        {"{\"frame\":2,\"x\":\"1\",\"y\":1,\"down\":true}", "line 2: \"x\" must be a number"},
        {"{\"frame\":2,\"x\":1,\"y\":1,\"down\":1}", "line 2: \"down\" must be true or false"},
        {"{\"frame\":2,\"x\":1,\"y\":1}", "line 2: \"down\" is missing"},
        {"{\"frame\":2,\"x\":1,\"y\":1,\"down\":true,\"dwon\":1}",
         "line 2: unknown member \"dwon\""},
        {"{\"frame\":2,\"key\":\"Jump\",\"down\":true}", "line 2: \"key\" must be a key's name"},
        {"{\"frame\":2,\"tap\":\"\"}", "line 2: \"tap\" must name a control"},
        {"{\"frame\":2,\"tap\":\"Play\",\"x\":3}", "line 2: unknown member \"x\""},
        {"{\"frame\":2,\"list_ui\":false}", "line 2: \"list_ui\" must be true"},
        {"{\"frame\":2}", "line 2: neither a pointer"},
        {"{\"brawlmere_input\":1,\"build\":\"x\"}", "line 2: a recording header must be the first"},
        {"{\"frame\":1,\"frame\":0,\"tap\":\"Play\"}",
         "line 2: the member \"frame\" appears twice"},
        {"{\"frame\":2,\"x\":1,\"y\":1,\"down\":true,\"down\":false}",
         "line 2: the member \"down\" appears twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(good + c.line + "\n", &error)) << c.line;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error begins with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.line << " -> " << error;
    }
}

TEST(InputScript, AHeaderIsReadBackAsWritten) {
    Brawlmere::InputScriptHeader header;
    header.build = "0.1.0+abc";
    header.seed = 42;
    // One sixtieth has no exact binary form, and it is compared below without tolerance. The
    // header must therefore be written with enough digits to read back the same double.
    header.fixedDt = 1.0 / 60.0;
    header.play = true;
    header.scene = 6;
    header.size = Brawlmere::WindowSize{1280, 720};
    // The line functions give no line end of their own, so each one is added here.
    const std::string text = Brawlmere::InputScriptHeaderLine(header) + "\n" +
                             Brawlmere::InputScriptPointerLine(5, {12.5f, 3.0f}, true) + "\n" +
                             Brawlmere::InputScriptKeyLine(6, engine::Key::Space, false) + "\n";
    std::string error;
    const auto script = ParseInputScript(text, &error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->header);
    EXPECT_EQ(script->header->build, "0.1.0+abc");
    EXPECT_EQ(script->header->seed, 42u);
    EXPECT_EQ(script->header->fixedDt, 1.0 / 60.0);
    EXPECT_TRUE(script->header->play);
    // Not set above, so a switch left off must also come back as off.
    EXPECT_FALSE(script->header->autoplay);
    EXPECT_EQ(script->header->scene, 6);
    EXPECT_EQ(script->header->size, (Brawlmere::WindowSize{1280, 720}));
    // The header is kept apart and does not count as a line.
    ASSERT_EQ(script->lines.size(), 2u);
    EXPECT_EQ(script->lines[1].key, engine::Key::Space);

    // The command line wins over the header; the header fills what it leaves open.
    Brawlmere::CommandLine options;
    // The header says 42, so the 7 checked below shows that the value already given stays.
    options.seed = 7;
    Brawlmere::ApplyInputScriptHeader(*script->header, options);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.fixedDt, 1.0 / 60.0);
    EXPECT_TRUE(options.play);
    EXPECT_EQ(options.scene, 6);
}

TEST(InputScript, AnInputFileThatCannotBeUsedStopsTheStartWithItsLineAndExitCodeTwo) {
    test::TempDirectory dir;
    // The first line is valid, so the whole script has to be checked before the start, not just
    // its beginning.
    test::WriteFile(
        dir / "bad.jsonl",
        "{\"frame\":1,\"tap\":\"Play\"}\n{\"frame\":2,\"key\":\"Hop\",\"down\":true}\n");
    struct Case {
        std::filesystem::path file;
        std::string says;
    };
    const Case cases[] = {{dir / "bad.jsonl", "line 2: \"key\" must be a key's name"},
                          {dir / "missing.jsonl", "no such file"},
                          {dir.path(), "not a regular file"}};
    for (const Case& c : cases) {
        Brawlmere::CommandLine options;
        options.headless = true;
        options.dataDir = dir / "data";
        options.frames = 5;
        options.input = c.file;
        testing::internal::CaptureStderr();
        const int code = Brawlmere::Application(options).Run();
        const std::string stderrText = testing::internal::GetCapturedStderr();
        // A script that cannot be used gives 2, where a refused cloud or save transfer gives 1.
        EXPECT_EQ(code, 2) << c.file;
        EXPECT_NE(stderrText.find("--input"), std::string::npos) << stderrText;
        EXPECT_NE(stderrText.find(c.says), std::string::npos) << stderrText;
        // The data directory was not there before Run, so its absence shows that the script was
        // refused before anything was stored.
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing of the game ran";
    }
}

}  // namespace
