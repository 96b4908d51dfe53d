/*
 * Tests a store of int, float and string preferences kept in one JSON file. The constructor loads
 * the file, setters change the values in memory, and Flush writes the document; many tests
 * therefore flush and then open a second store on the same path to see what reached the disk.
 * Damage is handled on two levels: a document that cannot be parsed is moved aside and the store
 * starts empty, while a single bad entry is skipped and the file stays put. A failed save must
 * leave the old file and the values in memory as they were.
 */
#include "engine/platform/preference_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/core/host.hpp"
#include "support/file_contents.hpp"
#include "support/file_size_limit.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;
using test::Entries;
using test::ReadFile;
using test::WriteFile;

// A name has to match in full: eight digits, T, six digits, Z and perhaps a number that tells
// apart files with the same stamp. Sorting is needed because directory_iterator gives no order.
std::vector<fs::path> AsideFiles(const fs::path& directory) {
    static const std::regex kAside(R"(prefs\.json\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (std::regex_match(entry.path().filename().string(), kAside))
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Comparing bit patterns tells -0.0 from 0.0, which == does not. memcpy reads them without
// breaking the aliasing rules.
uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Keys that stress the escaping: empty, quotes, control characters, NUL, non-ASCII.
const std::string kOddKeys[] = {"",
                                "plain",
                                "with \"quotes\" and \\backslash\\",
                                std::string("nul\0inside", 10),
                                "tab\tnewline\n\x01",
                                "Ärger ñ 日本語 🥊",
                                "/path/like.key"};

TEST(PreferenceStore, RoundTripThroughFileCreatingTheDirectory) {
    test::TempDirectory dir;
    const fs::path file = dir / "nested" / "deeper" / "prefs.json";
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.size(), 0u);
        int n = 0;
        for (const std::string& key : kOddKeys) {
            // A key holds one value of one type, so the prefixes keep the three setters from
            // replacing each other's entry.
            store.SetInt("i:" + key, -7 * n);
            store.SetFloat("f:" + key, 0.1f * static_cast<float>(n));
            store.SetString("s:" + key, key + "\xE2\x82\xAC");  // and a euro sign
            ++n;
        }
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(Entries(file.parent_path()), std::vector<std::string>{"prefs.json"});

    PreferenceStore again(file);
    int n = 0;
    for (const std::string& key : kOddKeys) {
        // Stored ints run from 0 down to -42 and floats from 0 to 0.6, so reading the default of
        // 99 can only mean that the key was lost.
        EXPECT_EQ(again.GetInt("i:" + key, 99), -7 * n) << key;
        EXPECT_EQ(Bits(again.GetFloat("f:" + key, 99)), Bits(0.1f * static_cast<float>(n)));
        EXPECT_EQ(again.GetString("s:" + key), key + "\xE2\x82\xAC");
        ++n;
    }
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int>::max());
    // Seven keys under three prefixes plus min and max: 3 * 7 + 2 = 23.
    EXPECT_EQ(again.size(), 3 * std::size(kOddKeys) + 2);
}

TEST(PreferenceStore, FileHoldsExactlyTheThreeTypedSections) {
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("coins", 250);
    store.SetFloat("volume", 0.75f);
    store.SetFloat("whole", 2.0f);  // integral, still a float
    store.SetString("name", "Zoë");
    ASSERT_TRUE(store.Flush());

    const nlohmann::json doc = nlohmann::json::parse(ReadFile(file));
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc.size(), 3u);
    ASSERT_TRUE(doc.at("int").is_object());
    ASSERT_TRUE(doc.at("float").is_object());
    ASSERT_TRUE(doc.at("string").is_object());
    EXPECT_EQ(doc["int"], nlohmann::json({{"coins", 250}}));
    ASSERT_EQ(doc["float"].size(), 2u);
    EXPECT_TRUE(doc["float"]["volume"].is_number_float());
    EXPECT_EQ(doc["float"]["volume"].get<double>(), 0.75);
    EXPECT_TRUE(doc["float"]["whole"].is_number_float());
    EXPECT_EQ(doc["string"], nlohmann::json({{"name", "Zoë"}}));
}

TEST(PreferenceStore, EmptyStoreWritesEmptySections) {
    PreferenceStore store;
    EXPECT_EQ(nlohmann::json::parse(store.ToJson()),
              nlohmann::json::parse(R"({"int":{},"float":{},"string":{}})"));
}

TEST(PreferenceStore, FloatsRoundTripBitExact) {
    // Values where printing or parsing easily goes wrong: a signed zero, the smallest subnormals,
    // both ends of the range, close neighbours of 1 and 0.1, and 2^24, beyond which floats are 2
    // apart.
    std::vector<float> values = {0.1f,
                                 -0.0f,
                                 0.0f,
                                 1.0f / 3.0f,
                                 3.14159274f,
                                 16777216.0f,
                                 16777218.0f,
                                 1e38f,
                                 std::numeric_limits<float>::denorm_min(),
                                 -std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::nextafter(1.0f, 2.0f),
                                 std::nextafter(0.1f, 0.0f)};
    std::mt19937 bitsSource(1234);
    // Random bit patterns cover the exponents evenly, which uniformly drawn values would not. The
    // fixed seed gives the same values on every run, and NaN and infinity are dropped because the
    // store refuses them.
    while (values.size() < 20000) {
        const uint32_t bits = bitsSource();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }

    PreferenceStore store;
    for (size_t i = 0; i < values.size(); ++i) store.SetFloat(std::to_string(i), values[i]);
    PreferenceStore parsed;
    ASSERT_TRUE(parsed.Parse(store.ToJson()));
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(Bits(parsed.GetFloat(std::to_string(i), 42.0f)), Bits(values[i]))
            << "value " << values[i];
    }

    // And through the file, for the hard cases.
    test::TempDirectory dir;
    {
        PreferenceStore file(dir / "prefs.json");
        // The first 15 values are the hand-picked ones above; adding one there means raising this
        // count and the one in the loop that reads them back.
        for (size_t i = 0; i < 15; ++i) file.SetFloat(std::to_string(i), values[i]);
        ASSERT_TRUE(file.Flush());
    }
    PreferenceStore file(dir / "prefs.json");
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(Bits(file.GetFloat(std::to_string(i))), Bits(values[i])) << values[i];
}

// JSON has no way to write NaN or infinity. The refusal has to come before the old entry is
// touched, or the int under k would be lost. Three values on two keys make six warnings.
TEST(PreferenceStore, NonFiniteFloatsAreRefusedAndTheKeyKeepsItsValue) {
    test::LogCapture log;
    PreferenceStore store;
    store.SetInt("k", 3);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        store.SetFloat("k", bad);
        store.SetFloat("fresh", bad);
    }
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_FALSE(store.HasKey("fresh"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
    PreferenceStore parsed;
    EXPECT_TRUE(parsed.Parse(store.ToJson()));
}

// Each key lives in one section, so a setter of another type has to remove the old entry. Reading
// k as an int afterwards yields the default; nothing is converted.
TEST(PreferenceStore, SettingUnderAnotherTypeReplacesTheValue) {
    test::TempDirectory dir;
    PreferenceStore store(dir / "prefs.json");
    store.SetInt("k", 1);
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    store.SetString("k", "three");
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k"), "three");
    EXPECT_EQ(store.size(), 1u);
    ASSERT_TRUE(store.Flush());

    const nlohmann::json doc = nlohmann::json::parse(ReadFile(dir / "prefs.json"));
    EXPECT_TRUE(doc["int"].empty());
    EXPECT_TRUE(doc["float"].empty());
    EXPECT_EQ(doc["string"]["k"], "three");
}

TEST(PreferenceStore, HasKeyDeleteKeyAndDeleteAll) {
    test::TempDirectory dir;
    PreferenceStore store(dir / "prefs.json");
    store.SetInt("a", 1);
    store.SetFloat("b", 2);
    store.SetString("c", "");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("c"));  // an empty string is still a value
    EXPECT_FALSE(store.HasKey("d"));

    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 5), 5);
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.Flush());
    // A new store shows what is on disk; asking the old one would only repeat what is in memory.
    EXPECT_FALSE(PreferenceStore(dir / "prefs.json").HasKey("a"));
    EXPECT_TRUE(PreferenceStore(dir / "prefs.json").HasKey("b"));

    store.DeleteAll();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").size(), 0u);
}

TEST(PreferenceStore, InvalidUtf8IsRepairedSoTheFileStaysReadable) {
    test::LogCapture log;
    PreferenceStore store;
    // The literal is split because b is a hex digit: written together, the escape would swallow
    // it.
    store.SetInt(
        "a\xFF"
        "b",
        1);
    // Each bad byte becomes one U+FFFD, so C0 80 turns into two and ED A0 80 into three.
    store.SetString("s",
                    "ok\xC0\x80"
                    "then\xED\xA0\x80");  // overlong NUL, a surrogate
    EXPECT_EQ(store.GetInt("a\xFF"
                           "b"),
              1);  // the same repair finds it again
    EXPECT_EQ(store.GetInt("a\xEF\xBF\xBD"
                           "b"),
              1);
    // One warning for SetInt and one for SetString; the lookups with the unrepaired key add none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    const nlohmann::json doc = nlohmann::json::parse(store.ToJson());
    EXPECT_EQ(doc["int"]["a\xEF\xBF\xBD"
                         "b"],
              1);
    EXPECT_EQ(doc["string"]["s"],
              "ok\xEF\xBF\xBD\xEF\xBF\xBD"
              "then\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

struct DocumentCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const DocumentCase& c) {
    return out << c.name;
}

// The smallest document with all three sections, and the base that cases below change by adding
// something around it.
const std::string kEmpty = R"({"int":{},"float":{},"string":{}})";

class CorruptFile : public testing::TestWithParam<DocumentCase> {};

// The bad file is moved, not copied or emptied: the original path is free again, the aside file
// holds the same bytes, and the single error line names it.
TEST_P(CorruptFile, IsSetAsideUntouchedAndTheStoreStartsEmpty) {
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    WriteFile(file, GetParam().text);

    test::LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(fs::exists(file));
    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // EXPECT_TRUE on the comparison prints no contents on failure, which matters for the case that
    // is larger than the size limit.
    EXPECT_TRUE(ReadFile(aside[0]) == GetParam().text);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find(aside[0].filename().string()), std::string::npos)
        << log.lines[0].text;
    EXPECT_EQ(store.setAsideFile(), std::optional<fs::path>(aside[0]));

    // The store goes on working, and saving leaves the aside file alone.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetInt("fresh"), 1);
    EXPECT_TRUE(ReadFile(aside[0]) == GetParam().text);
}

// These texts fail as a whole, by syntax, encoding, top-level type or size. C0 AF is an overlong
// form of the slash, and D800 is half of a surrogate pair. The TooLarge text exceeds the limit
// only by the length of kEmpty.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, CorruptFile,
    testing::Values(
        DocumentCase{"EmptyFile", ""}, DocumentCase{"Truncated", R"({"int":{"a":1},"float":{)"},
        DocumentCase{"NotJson", "coins=5\n"}, DocumentCase{"TopLevelArray", "[]"},
        DocumentCase{"TopLevelNull", "null"}, DocumentCase{"TrailingGarbage", kEmpty + " x"},
        DocumentCase{"TwoDocuments", kEmpty + kEmpty}, DocumentCase{"TopLevelNumber", "5"},
        DocumentCase{"TopLevelString", R"("prefs")"},
        DocumentCase{"InvalidUtf8", "{\"int\":{},\"float\":{},\"string\":{\"a\":\"\xFF\"}}"},
        DocumentCase{"OverlongUtf8", "{\"int\":{},\"float\":{},\"string\":{\"\xC0\xAF\":\"\"}}"},
        DocumentCase{"LoneSurrogate", R"({"int":{},"float":{},"string":{"a":"\ud800"}})"},
        DocumentCase{"RawControlCharacter",
                     "{\"int\":{},\"float\":{},\"string\":{\"a\":\"\x01\"}}"},
        DocumentCase{"NanLiteral", R"({"int":{},"float":{"a":NaN},"string":{}})"},
        DocumentCase{"Comment", "// prefs\n" + kEmpty},
        // Valid apart from its size.
        DocumentCase{"TooLarge", std::string(PreferenceStore::kMaxDocumentBytes, ' ') + kEmpty}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

// A JSON object with one entry that cannot be used, beside entries that can.
struct EntryCase {
    const char* name;
    std::string text;
    std::optional<int> a;  // what the int under "a" reads afterwards (nullopt: the key is absent)
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
    return out << c.name;
}

// Builds a document around two entries that must survive, keep and good. Ints and strings get a
// leading comma when they are not empty, floats stand alone in their section, and extra follows
// the string section, so it has to bring its own comma. For example, ints of "a":1.5 give
// {"int":{"keep":7,"a":1.5},"float":{},"string":{"good":"yes"}}.
std::string Doc(std::string_view ints, std::string_view floats, std::string_view strings,
                std::string_view extra = {}) {
    return std::string(R"({"int":{"keep":7)") + (ints.empty() ? "" : ",") + std::string(ints) +
           R"(},"float":{)" + std::string(floats) + R"(},"string":{"good":"yes")" +
           (strings.empty() ? "" : ",") + std::string(strings) + "}" + std::string(extra) + "}";
}

class UnusableEntry : public testing::TestWithParam<EntryCase> {};

// Unlike a corrupt document, a bad entry costs only itself: the file keeps its place and its text,
// and the log gets a warning with the path instead of an error.
TEST_P(UnusableEntry, IsSkippedWithOneLineAndEveryOtherKeyKept) {
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    WriteFile(file, GetParam().text);

    test::LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("keep"), 7);
    EXPECT_EQ(store.GetString("good"), "yes");
    if (GetParam().a) {
        EXPECT_EQ(store.GetInt("a", -1), *GetParam().a);
    } else {
        EXPECT_FALSE(store.HasKey("a"));
    }
    EXPECT_EQ(store.setAsideFile(), std::nullopt);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    EXPECT_EQ(ReadFile(file), GetParam().text);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find(file.string()), std::string::npos) << log.lines[0].text;
}

// Int entries must lie in the 32-bit range and be written as integers: 2147483648 is one too high,
// and 1e3 is refused although it equals 1000. 1e39 lies above the largest float, about 3.4e38.
// Where a section or key repeats, the first occurrence wins: a second int section is dropped
// whole, and a key given as 1 and then 2 reads 1.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, UnusableEntry,
    testing::Values(
        EntryCase{"ExtraSection", Doc("", "", "", R"(,"bool":{"a":true})"), std::nullopt},
        EntryCase{"RepeatedSection", Doc("", "", "", R"(,"int":{"a":1})"), std::nullopt},
        EntryCase{"SectionNotObject",
                  R"({"int":{"keep":7},"float":[{"a":1}],"string":{"good":"yes"}})", std::nullopt},
        EntryCase{"SectionIsNumber", R"({"int":{"keep":7},"float":5,"string":{"good":"yes"}})",
                  std::nullopt},
        EntryCase{"NestedObject", Doc(R"("a":{"b":{"c":1}})", "", ""), std::nullopt},
        EntryCase{"ArrayValue", Doc("", R"("a":[1,[2]])", ""), std::nullopt},
        EntryCase{"IntAboveRange", Doc(R"("a":2147483648)", "", ""), std::nullopt},
        EntryCase{"IntBelowRange", Doc(R"("a":-2147483649)", "", ""), std::nullopt},
        EntryCase{"IntHuge", Doc(R"("a":99999999999999999999)", "", ""), std::nullopt},
        EntryCase{"IntFraction", Doc(R"("a":1.5)", "", ""), std::nullopt},
        EntryCase{"IntWithExponent", Doc(R"("a":1e3)", "", ""), std::nullopt},
        EntryCase{"IntAsString", Doc(R"("a":"5")", "", ""), std::nullopt},
        EntryCase{"FloatAsString", Doc("", R"("a":"0.5")", ""), std::nullopt},
        EntryCase{"FloatOverflow", Doc("", R"("a":1e39)", ""), std::nullopt},
        EntryCase{"FloatNull", Doc("", R"("a":null)", ""), std::nullopt},
        EntryCase{"StringAsNumber", Doc("", "", R"("a":5)"), std::nullopt},
        EntryCase{"StringAsBool", Doc("", "", R"("a":true)"), std::nullopt},
        EntryCase{"KeyInTwoSections", Doc(R"("a":1)", R"("a":1.0)", ""), 1},
        EntryCase{"KeyTwiceInASection", Doc(R"("a":1,"a":2)", "", ""), 1}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST(PreferenceStore, ManyUnusableEntriesKeepTheLogShort) {
    std::string ints;
    for (int i = 0; i < 500; ++i) {
        if (i > 0) ints += ',';
        ints += "\"k" + std::to_string(i) + "\":0.5";
    }
    test::LogCapture log;
    PreferenceStore store;
    // All 500 values are fractions in the int section, so only keep and good remain. The log may
    // hold at most 21 lines, where one line per entry would give 500.
    ASSERT_TRUE(store.Parse(Doc(ints, "", "")));
    EXPECT_EQ(store.size(), 2u);
    EXPECT_LE(log.lines.size(), 21u);
}

class ValidDocument : public testing::TestWithParam<DocumentCase> {};

// The output is compared with itself after one more round trip, not with the input, since the
// input may lack sections or use spellings that the store does not write.
TEST_P(ValidDocument, IsAcceptedAndSurvivesToJsonUnchanged) {
    PreferenceStore store;
    std::string error;
    ASSERT_TRUE(store.Parse(GetParam().text, &error)) << error;
    PreferenceStore again;
    ASSERT_TRUE(again.Parse(store.ToJson(), &error)) << error;
    EXPECT_EQ(again.ToJson(), store.ToJson());
}

// These mark the lenient side of the parser: sections may be absent or in any order, and a byte
// order mark is allowed. A number too small for a float, 1e-50, is accepted, while 1e39 in the
// cases above is not. The paired surrogates form one character, unlike the lone one that spoils a
// document.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, ValidDocument,
    testing::Values(DocumentCase{"Empty", kEmpty}, DocumentCase{"NoSections", "{}"},
                    DocumentCase{"MissingSection", R"({"int":{"a":1},"float":{}})"},
                    DocumentCase{"AnyMemberOrder", R"({"string":{},"int":{},"float":{}})"},
                    DocumentCase{"ByteOrderMarkAndWhitespace", "\xEF\xBB\xBF \n\t" + kEmpty + "\n"},
                    DocumentCase{"IntLimits", R"({"int":{"lo":-2147483648,"hi":2147483647,"z":-0},)"
                                              R"("float":{},"string":{}})"},
                    DocumentCase{"FloatFromIntegerAndTiny",
                                 R"({"int":{},"float":{"a":5,"b":1e-50,"c":-1E+2},"string":{}})"},
                    DocumentCase{"EscapedKeys", R"({"int":{"\u00e9\n\"":1},"float":{},)"
                                                R"("string":{"\ud83e\udd4a":"\u0000"}})"}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

TEST(PreferenceStore, ParseReadsValuesAndRefusalLeavesTheStoreUntouched) {
    PreferenceStore store;
    ASSERT_TRUE(store.Parse(R"({"int":{"n":-3},"float":{"f":5},"string":{"s":"\u00e9"}})"));
    EXPECT_EQ(store.GetInt("n"), -3);
    EXPECT_EQ(store.GetFloat("f"), 5.0f);
    EXPECT_EQ(store.GetString("s"), "\xC3\xA9");

    std::string error;
    // The object sits inside an array, so the whole text is refused. The store must not change
    // before the document is known to be usable: n stays -3 rather than becoming 1.
    EXPECT_FALSE(store.Parse(R"([{"int":{"n":1}}])", &error));
    EXPECT_NE(error.find("array"), std::string::npos) << error;
    EXPECT_EQ(store.GetInt("n"), -3);
    EXPECT_EQ(store.size(), 3u);
}

// The two starts usually fall within the same second and so share a stamp; the second name must
// then differ by a number, or it would overwrite the first file. Contents are sorted so that the
// order of names does not matter.
TEST(PreferenceStore, SecondCorruptStartKeepsTheFirstAsideFile) {
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    test::LogCapture log;
    WriteFile(file, "first broken");
    PreferenceStore first(file);
    WriteFile(file, "second broken");
    PreferenceStore second(file);

    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// A directory cannot be read as a file, but it can be renamed with all it holds. That frees the
// path, so the later flush succeeds.
TEST(PreferenceStore, DirectoryInPlaceOfTheFileIsSetAside) {
    test::TempDirectory dir;
    fs::create_directory(dir / "prefs.json");
    WriteFile(dir / "prefs.json" / "inside", "kept");
    test::LogCapture log;
    PreferenceStore store(dir / "prefs.json");
    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0] / "inside"), "kept");
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
}

TEST(PreferenceStore, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    PreferenceStore store(file);
    store.SetString("name", "old");
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(file);

    for (int i = 0; i < 100; ++i) store.SetString(std::to_string(i) + "k", std::string(50, 'x'));
    test::LogCapture log;
    {
        // The limit leaves ten bytes more than the old document, while the new strings alone need
        // 5000, so the write breaks off part way. It ends with the block, which lets the second
        // flush go through.
        test::FileSizeLimit limit(before.size() + 10);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);

    // The changes are still pending: the next flush saves them.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("99k"), std::string(50, 'x'));
}

// Opening logs nothing, because no file can exist below a regular file; only the flush reports an
// error, and the value stays usable in memory.
TEST(PreferenceStore, FlushFailsWhenTheParentIsARegularFile) {
    test::TempDirectory dir;
    WriteFile(dir / "blocker", "not a directory");
    test::LogCapture log;
    PreferenceStore store(dir / "blocker" / "prefs.json");
    EXPECT_EQ(store.size(), 0u);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(ReadFile(dir / "blocker"), "not a directory");
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PreferenceStore, ReadOnlyDirectoryKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(file);
    // Without write permission on the directory no file can be created or renamed in it, though
    // prefs.json itself keeps its own permissions.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    store.SetInt("a", 2);
    test::LogCapture log;
    EXPECT_FALSE(store.Flush());
    // Write permission has to come back before TempDirectory can delete the contents.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(PreferenceStore, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads and renames anything";
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    WriteFile(file, "precious");
    // With no permissions the file cannot be loaded, and with a read-only directory it cannot be
    // moved aside either.
    fs::permissions(file, fs::perms::none);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    test::LogCapture log;
    PreferenceStore store(file);
    // The directory is writable again before the flush, so only the store's own knowledge of the
    // failed start keeps it from replacing the file.
    fs::permissions(dir.path(), fs::perms::owner_all);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(ReadFile(file), "precious");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(PreferenceStore, StartRemovesTemporaryFilesOfInterruptedSaves) {
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    WriteFile(file, R"({"int":{"a":1},"float":{},"string":{}})");
    // What a kill between mkostemp and rename leaves, and names that are not ours to remove.
    for (const char* name :
         {"prefs.json.tmp-a1B2c3", "prefs.json.tmp-ZZZZZZ", "prefs.json.tmp-toolong",
          "prefs.json.tmp-", "settings.json.tmp-abcdef", "prefs.json.corrupt-x"})
        WriteFile(dir / name, "partial");
    // This name has the six characters of a temporary file, but it is a directory and must stay.
    // Of the files, only a1B2c3 and ZZZZZZ fit: toolong has seven characters and one name has
    // none.
    fs::create_directory(dir / "prefs.json.tmp-dir123");

    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(Entries(dir.path()),
              (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-x", "prefs.json.tmp-",
                                        "prefs.json.tmp-dir123", "prefs.json.tmp-toolong",
                                        "settings.json.tmp-abcdef"}));
}

// Unreadable content gives nullptr and an error text, and neither the broken file nor the leftover
// temporary file is touched. A file that does not exist is no error: it gives an empty store,
// without creating its directory.
TEST(PreferenceStore, OpenExistingNeverMovesOrCreatesAnything) {
    test::TempDirectory dir;
    const fs::path file = dir / "prefs.json";
    WriteFile(file, "broken");
    WriteFile(dir / "prefs.json.tmp-abcdef", "partial");
    std::string error;
    EXPECT_EQ(PreferenceStore::OpenExisting(file, &error), nullptr);
    EXPECT_NE(error.find("prefs.json cannot be read"), std::string::npos) << error;
    EXPECT_EQ(Entries(dir.path()),
              (std::vector<std::string>{"prefs.json", "prefs.json.tmp-abcdef"}));
    EXPECT_EQ(ReadFile(file), "broken");

    const auto missing = PreferenceStore::OpenExisting(dir / "new" / "prefs.json", &error);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->size(), 0u);
    EXPECT_FALSE(fs::exists(dir / "new"));

    WriteFile(file, R"({"int":{"a":3},"float":{},"string":{}})");
    const auto good = PreferenceStore::OpenExisting(file, &error);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->GetInt("a"), 3);
}

// No Flush is called here, so the value can only reach the disk through the host. The second store
// is opened after the host is gone.
TEST(PreferenceStore, HostShutdownSavesPendingChanges) {
    test::TempDirectory dir;
    {
        engine::Host host;
        auto& store = host.AddService(std::make_unique<PreferenceStore>(dir / "prefs.json"));
        store.SetInt("level", 4);
        host.Shutdown();
    }
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").GetInt("level"), 4);
}

}  // namespace
