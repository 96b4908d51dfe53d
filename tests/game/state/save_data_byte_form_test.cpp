/*
 * Tests the save record's byte form, a stream in the .NET binary format, from single bytes up to
 * whole records. Good streams come from the game's writer, and the helpers build others by hand
 * for values the writer does not produce. ReadSaveDataBytes returns either a record or an error,
 * and SaveDataBundle::FromByteArray puts the result into a record that must stay as it was on
 * failure. The rejection tests patch a one-member stream at fixed offsets, which a test of their
 * own verifies first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/state/nrbf_writer.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "save_data_samples.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::ReadSaveDataBytes;
using Brawlmere::SaveData;
using Brawlmere::SaveDataBundle;
using Brawlmere::WriteSaveDataBytes;
using Brawlmere::nrbf::BinaryType;
using Brawlmere::nrbf::PrimitiveType;
using Brawlmere::nrbf::Writer;
using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
// The left side is taken by value and extended, so its operands stay as they were and pieces can
// be chained in stream order.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Tells only that the bytes occur somewhere, not where. Tests that care about position compare a
// range instead.
bool Contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

// Raw pieces of a stream, for values the game's writer never writes.
Bytes I32(uint32_t v) {
    // Lowest byte first whatever the machine: 0x01020304 becomes 04 03 02 01. A negative number
    // passed in wraps to its two's complement, so -1 becomes four FF bytes.
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
Bytes F32(float v) {
    // The bits are kept and not the number: 1.0f is 0x3F800000, written as 00 00 80 3F.
    return I32(std::bit_cast<uint32_t>(v));
}
// A length-prefixed string. The length counts bytes, not letters, and goes out in groups of seven
// bits, lowest first, with the high bit set on each group but the last.
Bytes Lps(std::string_view s) {
    Bytes out;
    // The loop tests for its end after writing, so an empty string still gets its one zero byte.
    // 300 is 0x12C: first 0x2C with the high bit, 0xAC, then 0x02.
    for (size_t n = s.size();; n >>= 7) {
        out.push_back(uint8_t((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
        if (n <= 0x7F) break;
    }
    return out + Text(s);
}
Bytes StringRecord(int32_t id, std::string_view s) {
    // A string object: record type 6, the id that others may refer to, then the text.
    return Bytes{0x06} + I32(id) + Lps(s);
}
Bytes Reference(int32_t id) {
    // Stands in place of a value and points to the object with this id, which may come earlier or
    // later in the stream.
    return Bytes{0x09} + I32(id);
}

// A stream of one object with the members given: declared by the game's writer, values raw.
struct Member {
    std::string name;
    BinaryType type;
    // None for String and Object members, as only primitive members declare a primitive type.
    PrimitiveType primitive;
    // Goes into the stream unchecked, so it can disagree with the declared type on purpose.
    Bytes value;
};
Member Int(std::string name, int32_t v) {
    return {std::move(name), BinaryType::Primitive, PrimitiveType::Int32, I32(v)};
}
Member Float(std::string name, float v) {
    return {std::move(name), BinaryType::Primitive, PrimitiveType::Single, F32(v)};
}
// Takes a byte and not a bool, so that a value such as 2 can be made.
Member Bool(std::string name, uint8_t v) {
    return {std::move(name), BinaryType::Primitive, PrimitiveType::Boolean, {v}};
}
// The value is a whole record: a string object, a reference or a null.
Member Str(std::string name, Bytes value) {
    return {std::move(name), BinaryType::String, PrimitiveType::None, std::move(value)};
}
Bytes Stream(const std::vector<Member>& members, std::string_view className = "Brawlmere.SaveData",
             const Bytes& afterRecord = {}) {
    Writer w;
    // Names object 1 as the root, which is the id the class record gets below. The library takes
    // id 2, so strings in these streams start at 3.
    w.SerializationHeader(1, -1);
    w.BinaryLibrary(2, Brawlmere::kSaveDataLibraryName);
    std::vector<Writer::Member> declared;
    for (const Member& m : members) declared.push_back({m.name, m.type, m.primitive});
    // Must be the last thing the writer emits: the format puts the values right after the class
    // record, without names or tags for primitives, so they have to follow in declared order.
    w.ClassWithMembersAndTypes(1, className, declared, 2);
    Bytes out = w.Take();
    for (const Member& m : members) out = out + m.value;
    // Objects that members refer to ahead of time go between the record and the closing MessageEnd
    // byte.
    return out + afterRecord + Bytes{0x0B};
}

TEST(SaveDataByteForm, RoundTripReproducesEveryFieldIncludingNullAndRussianText) {
    SaveData original = test::DistinctRecord();
    // One string is null and the other is not, so both ways of writing a string member are
    // covered.
    original.chosenLanguage.reset();
    original.lastMusicTrackName = "Полночный побег ♪";
    const Bytes bytes = SaveDataBundle::ToByteArray(original);
    SaveData record{engine::PreferenceStore()};
    SaveDataBundle::FromByteArray(record, bytes);
    EXPECT_EQ(record, original);

    // And with both strings present, one longer than a one-byte length holds.
    original.chosenLanguage = std::string(300, 'x');
    SaveDataBundle::FromByteArray(record, SaveDataBundle::ToByteArray(original));
    EXPECT_EQ(record, original);
}

TEST(SaveDataByteForm, HeaderLibraryAndClassRecordsFollowTheFormat) {
    // Fixes the default language, which is searched for as "English" below.
    test::ScopedLocale locale("en_US.UTF-8");
    SaveData data{engine::PreferenceStore()};
    // Four different bytes, so a wrong byte order would show. The negative difficulty does the
    // same for the sign.
    data.souls = 0x01020304;
    data.difficulty = -2;
    const Bytes bytes = WriteSaveDataBytes(data);
    const Bytes header = {0x00,                     // SerializedStreamHeader
                          0x01, 0x00, 0x00, 0x00,   // root id 1
                          0xFF, 0xFF, 0xFF, 0xFF,   // header id -1
                          0x01, 0x00, 0x00, 0x00,   // major version 1
                          0x00, 0x00, 0x00, 0x00};  // minor version 0
    const Bytes library = Bytes{0x0C, 0x02, 0x00, 0x00, 0x00, 64} +
                          Text("Brawlmere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // 18 is the length of the class name, and 0x90 with three zero bytes is the member count, 144.
    // The names follow one after another, each behind its length.
    const Bytes classStart = Bytes{0x05, 0x01, 0x00, 0x00, 0x00, 18} + Text("Brawlmere.SaveData") +
                             Bytes{0x90, 0x00, 0x00, 0x00, 5} + Text("souls") + Bytes{10} +
                             Text("difficulty") + Bytes{7} + Text("color_r");
    const Bytes prefix = header + library + classStart;
    ASSERT_GE(bytes.size(), prefix.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + prefix.size()), prefix);

    // After the last name: 144 binary types (String for fields 13 and 46, else Primitive),
    // the primitive types of the 142 primitive members, the library id, the first values.
    const Bytes lastName = Bytes{15} + Text("opponentHasSoul");
    // The name is searched for together with its length byte, and the types begin right behind it.
    // The offsets below all build on this position.
    const auto namesEnd = std::search(bytes.begin(), bytes.end(), lastName.begin(), lastName.end());
    ASSERT_NE(namesEnd, bytes.end());
    const auto types = namesEnd + lastName.size();
    // 1 is String and 0 is Primitive. Fields 13 and 46 sit at indices 12 and 45, as i counts from
    // zero.
    for (int i = 0; i < 144; ++i) EXPECT_EQ(types[i], (i == 12 || i == 45) ? 1 : 0) << i;
    const auto infos = types + 144;
    // 8 is Int32, 11 is Single and 1 is Boolean. Strings have no entry here, so the two last
    // values belong to fields 14 and 15.
    const Bytes firstInfos = {8, 8, 11, 11, 11, 1, 1, 11, 8, 8, 8, 8, /* string */ 1, 1};
    EXPECT_EQ(Bytes(infos, infos + firstInfos.size()), firstInfos);
    // 144 members less the two strings leave 142 entries of one byte each.
    const auto values = infos + 142;
    const Bytes firstValues = {0x02, 0x00, 0x00, 0x00,   // library id
                               0x04, 0x03, 0x02, 0x01,   // souls
                               0xFE, 0xFF, 0xFF, 0xFF,   // difficulty
                               0x00, 0x00, 0x00, 0x00,   // colour red 0.0f
                               0x00, 0x00, 0x80, 0x3F};  // colour green 1.0f
    EXPECT_EQ(Bytes(values, values + firstValues.size()), firstValues);

    // Strings are objects with ids after the library's; the stream ends with the last
    // member (opponentHasSoul true) and MessageEnd.
    EXPECT_TRUE(
        Contains(bytes, Bytes{0x06, 0x03, 0x00, 0x00, 0x00, 16} + Text("Nighttime Escape")));
    // The track name comes earlier in the record and took id 3, so the language gets 4.
    EXPECT_TRUE(Contains(bytes, Bytes{0x06, 0x04, 0x00, 0x00, 0x00, 7} + Text("English")));
    EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{0x01, 0x0B}));
}

TEST(SaveDataByteForm, LongStringsTakeMultiByteLengthsAndNullsTakeNoId) {
    SaveData data{engine::PreferenceStore()};
    data.lastMusicTrackName = std::string(200, '\x41');  // 200 = 0xC8: groups 0x48|0x80, 0x01
    data.chosenLanguage.reset();
    const Bytes bytes = WriteSaveDataBytes(data);
    // The length bytes C8 01 are 0x48 + 1 * 128 = 200. Two letters are enough to show that the
    // text starts right after them.
    EXPECT_TRUE(Contains(bytes, Bytes{0x06, 0x03, 0x00, 0x00, 0x00, 0xC8, 0x01, 0x41, 0x41}));
    // A null string takes no id; Russian text is counted in UTF-8 bytes.
    data.lastMusicTrackName.reset();
    // Seven letters of two bytes each make the 14 below. With the track name null, the language
    // moves up to id 3.
    data.chosenLanguage = "Русский";
    EXPECT_TRUE(Contains(WriteSaveDataBytes(data),
                         Bytes{0x06, 0x03, 0x00, 0x00, 0x00, 14} + Text("Русский")));
}

TEST(SaveDataByteForm, IllFormedTextIsWrittenRepairedSoTheSaveStaysReadable) {
    SaveData data = test::DistinctRecord();
    // The lone C3 expects a second byte that never comes, so it alone is replaced and the c after
    // it is kept. The surrogate's three bytes are replaced one by one. The literal is split
    // because a hex escape would otherwise take the c as a further digit.
    data.lastMusicTrackName =
        "Tr\xC3"
        "ck \xED\xA0\x80!";  // a cut sequence and a surrogate
    const auto read = ReadSaveDataBytes(WriteSaveDataBytes(data));
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->lastMusicTrackName, "Tr\uFFFDck \uFFFD\uFFFD\uFFFD!");
}

TEST(SaveDataByteForm, MissingMembersKeepTheirStartingValues) {
    const Bytes bytes =
        Stream({Int("souls", 7), Str("chosenLanguage", StringRecord(3, "Russian"))});
    const auto read = ReadSaveDataBytes(bytes);
    ASSERT_TRUE(read.record) << read.error;
    // Members not in the stream start from a zeroed record, not from the defaults of a fresh
    // install.
    SaveData expected = SaveData::Zeroed();
    expected.souls = 7;
    expected.chosenLanguage = "Russian";
    expected.opponentHasSoul = true;  // set before any member is applied
    EXPECT_EQ(*read.record, expected);
}

TEST(SaveDataByteForm, MembersApplyByNameInAnyOrderAndUnknownOnesAreSkipped) {
    // To skip a member the reader must still know its size: eight bytes for Int64 and Double, a
    // length-prefixed text for Decimal, one UTF-8 character for Char. The boxed value carries its
    // own type, 7 for Int16, and two bytes. The null track name and the false opponentHasSoul
    // match the zeroed record expected below.
    const Bytes bytes = Stream({
        Float("gameplaySpeed", 1.5f),
        {"futureCount", BinaryType::Primitive, PrimitiveType::Int64, I32(5) + I32(0)},
        {"futureRatio", BinaryType::Primitive, PrimitiveType::Double, I32(0) + I32(0)},
        {"futurePrice", BinaryType::Primitive, PrimitiveType::Decimal, Lps("12.50")},
        {"futureLetter", BinaryType::Primitive, PrimitiveType::Char, Text("Ж")},
        {"futureBoxed", BinaryType::Object, PrimitiveType::None, Bytes{0x08, 0x07, 0x01, 0x00}},
        Str("futureName", StringRecord(3, "Дюна")),
        Bool("opponentHasSoul", 0),
        Int("souls", 99),
        Str("lastMusicTrackName", Bytes{0x0A}),
    });
    const auto read = ReadSaveDataBytes(bytes);
    ASSERT_TRUE(read.record) << read.error;
    SaveData expected = SaveData::Zeroed();
    expected.gameplaySpeed = 1.5f;
    expected.souls = 99;
    EXPECT_EQ(*read.record, expected);
}

TEST(SaveDataByteForm, StringMembersMayReferToStringObjectsBeforeOrAfterThem) {
    // A library record may stand in front of a value without being one, so the reader has to take
    // it in and then read on for the value itself.
    const Bytes libraryBeforeValue = Bytes{0x0C} + I32(7) + Lps("Other, Version=1.0.0.0");
    // The language points back to string 3, already read. The unknown member points to string 9,
    // which comes only after the record.
    const Bytes bytes =
        Stream({Str("lastMusicTrackName", StringRecord(3, "Shared")),
                Str("chosenLanguage", libraryBeforeValue + Reference(3)),
                {"futureName", BinaryType::String, PrimitiveType::None, Reference(9)}},
               "Brawlmere.SaveData", StringRecord(9, "Later"));
    const auto read = ReadSaveDataBytes(bytes);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->lastMusicTrackName, "Shared");
    EXPECT_EQ(read.record->chosenLanguage, "Shared");

    // Here a known member refers ahead, so its text can be filled in only once the later object
    // has been read.
    const Bytes forward = Stream({Str("chosenLanguage", Reference(9))}, "Brawlmere.SaveData",
                                 StringRecord(9, "Later"));
    const auto later = ReadSaveDataBytes(forward);
    ASSERT_TRUE(later.record) << later.error;
    EXPECT_EQ(later.record->chosenLanguage, "Later");
}

// The one-member stream the rejection cases patch, and its byte offsets.
Bytes SoulsOnly() {
    return Stream({Int("souls", 5)});
}
// Counted from the layout. The header is one byte and four numbers, 17 bytes, so the library
// record starts there and its name length sits at 17 + 1 + 4 = 22. The 64 bytes of the name end at
// 86, the class record starts at 87, and its name runs from 93 to 110. The count takes four bytes,
// "souls" with its length six, which puts the member type at 121.
constexpr size_t kRootId = 1, kMajor = 9, kLibraryNameLength = 22, kClassRecord = 87,
                 kClassNameLength = 92, kClassName = 93, kMemberCount = 111, kMemberType = 121,
                 kPrimitiveType = 122, kLibraryId = 123, kValue = 127, kMessageEnd = 131;

// If the layout shifts, this test fails and points to the offsets. Without it the rejection cases
// could patch the wrong byte and still pass, because a stream broken elsewhere is rejected too.
TEST(SaveDataByteForm, PatchOffsetsDescribeTheOneMemberStream) {
    const Bytes b = SoulsOnly();
    // Has to stop the test, as the lines below index up to the last byte.
    ASSERT_EQ(b.size(), kMessageEnd + 1);
    EXPECT_EQ(b[kLibraryNameLength], 64);
    EXPECT_EQ(b[kClassRecord], 0x05);
    EXPECT_EQ(b[kClassNameLength], 18);
    EXPECT_EQ(b[kClassName], 'B');
    EXPECT_EQ(b[kMemberCount], 1);
    EXPECT_EQ(b[kMemberType], 0);
    EXPECT_EQ(b[kPrimitiveType], 8);
    EXPECT_EQ(b[kLibraryId], 2);
    EXPECT_EQ(b[kValue], 5);
    EXPECT_EQ(b[kMessageEnd], 0x0B);
    // The stream is good before patching, so in the cases below the patch is what gets it
    // rejected.
    EXPECT_TRUE(ReadSaveDataBytes(b).record);
}

// The new bytes may be more or fewer than those replaced, and what follows moves along. Putting
// five length bytes over one makes the stream four bytes longer. The replaced range must lie
// within the stream.
Bytes Patched(size_t at, const Bytes& with, size_t replaced = 1) {
    Bytes b = SoulsOnly();
    b.erase(b.begin() + at, b.begin() + at + replaced);
    b.insert(b.begin() + at, with.begin(), with.end());
    return b;
}

TEST(SaveDataByteForm, MalformedStreamsAreRejectedAndLeaveTheCurrentRecord) {
    const auto str = [](const char* name, Bytes value) { return Stream({Str(name, value)}); };
    // Lengths come in at most five groups: FF FF FF FF 07 is 0x7FFFFFFF, the largest, while 08 in
    // the fifth group would set the sign bit. Huge counts and lengths must be refused although the
    // stream holds nowhere near that much. In the last case the text alone fills the size limit,
    // so the records around it push the stream over.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"wrong class", Stream({Int("souls", 5)}, "Brawlmere.SaveDatum")},
        {"not a header first", Patched(0, {0x05})},
        {"version 2.0", Patched(kMajor, {2})},
        {"root id names nothing", Patched(kRootId, {7})},
        {"array at the top level", Patched(kMessageEnd, {0x07})},
        {"unknown record type", Patched(kClassRecord, {0xC8})},
        {"class record without types", Patched(kClassRecord, {0x03})},
        {"huge member count", Patched(kMemberCount, I32(0x7FFFFFFF), 4)},
        {"negative member count", Patched(kMemberCount, I32(0xFFFFFFFF), 4)},
        {"name longer than the stream", Patched(kClassNameLength, {0x7F})},
        {"largest length the format has",
         Patched(kLibraryNameLength, {0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
        {"length in six groups", Patched(kLibraryNameLength, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00})},
        {"fifth length group too big", Patched(kLibraryNameLength, {0x80, 0x80, 0x80, 0x80, 0x08})},
        {"class name not UTF-8", Patched(kClassName + 3, {0xC0})},
        {"unknown binary type", Patched(kMemberType, {8})},
        {"primitive type String", Patched(kPrimitiveType, {18})},
        {"primitive type 4", Patched(kPrimitiveType, {4})},
        {"unknown library", Patched(kLibraryId, {3})},
        {"souls as a Single", Patched(kPrimitiveType, {11})},
        {"byte after MessageEnd", SoulsOnly() + Bytes{0x0B}},
        {"Boolean byte 2", Stream({Bool("sounds", 2)})},
        {"NaN speed", Stream({Float("gameplaySpeed", std::numeric_limits<float>::quiet_NaN())})},
        {"infinite colour", Stream({Float("color_g", std::numeric_limits<float>::infinity())})},
        {"member twice", Stream({Int("souls", 1), Int("souls", 2)})},
        {"string not UTF-8", str("chosenLanguage", StringRecord(3, "Ru\xFFssian"))},
        {"reference to nothing", str("chosenLanguage", Reference(40))},
        {"reference to the record", str("chosenLanguage", Reference(1))},
        {"reference id 0", str("chosenLanguage", Reference(0))},
        {"string for an Int32",
         Stream({{"souls", BinaryType::Object, PrimitiveType::None, StringRecord(3, "5")}})},
        {"nested object",
         str("chosenLanguage", Bytes{0x05} + I32(5) + Lps("Other") + I32(0) + I32(2))},
        {"run of nulls", str("chosenLanguage", Bytes{0x0D, 0x01})},
        {"two libraries before a value",
         str("chosenLanguage",
             Bytes{0x0C} + I32(7) + Lps("A") + Bytes{0x0C} + I32(8) + Lps("B") + Bytes{0x0A})},
        {"library id used twice",
         str("chosenLanguage", Bytes{0x0C} + I32(2) + Lps("A") + Bytes{0x0A})},
        {"string id used twice", Stream({Str("chosenLanguage", StringRecord(3, "a")),
                                         Str("lastMusicTrackName", StringRecord(3, "b"))})},
        {"string with the record's id", str("chosenLanguage", StringRecord(1, "a"))},
        {"more than a save can be",
         str("chosenLanguage", StringRecord(3, std::string(Brawlmere::kMaxSaveDataBytes, 'a')))},
    };

    const SaveData current = test::DistinctRecord();
    for (const auto& [what, bytes] : cases) {
        // Each case runs twice, first through the reader for its error text and then through the
        // bundle, which must log that same text.
        const auto read = ReadSaveDataBytes(bytes);
        EXPECT_FALSE(read.record) << what;
        EXPECT_FALSE(read.error.empty()) << what;

        // A new copy for each case, so damage done by one cannot be blamed on the next.
        SaveData record = current;
        // Lives for one pass, so the lines checked below belong to this case alone.
        test::LogCapture log;
        SaveDataBundle::FromByteArray(record, bytes);
        EXPECT_EQ(record, current) << what;
        if (engine::log::kDevelopment) {
            ASSERT_FALSE(log.lines.empty()) << what;
            // Only the last line is compared, because an empty stream logs a warning before its
            // error.
            EXPECT_EQ(log.lines.back().text, "Error when reading stream: " + read.error) << what;
        } else {
            EXPECT_TRUE(log.lines.empty()) << what;
        }
    }
}

TEST(SaveDataByteForm, EmptyArrayWarnsOfAZeroSizedArray) {
    test::LogCapture log;
    SaveData record{engine::PreferenceStore()};
    record.souls = 31;
    SaveDataBundle::FromByteArray(record, {});
    EXPECT_EQ(record.souls, 31);
    if (engine::log::kDevelopment) {
        // The warning about the size does not end the read: the reader still runs and adds its own
        // error, in this order.
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0].text, "Serialization of zero sized array!");
        EXPECT_EQ(log.lines[1].text, "Error when reading stream: the stream is empty");
    } else {
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(SaveDataByteForm, EveryTruncationIsRejectedAndLeavesTheCurrentRecord) {
    const SaveData current = test::DistinctRecord();
    const Bytes bytes = WriteSaveDataBytes(current);
    SaveData record = current;
    test::LogCapture quiet;
    // Runs from no bytes up to all but the last, so even a stream lacking only MessageEnd has to
    // fail.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::span<const uint8_t> prefix(bytes.data(), n);
        ASSERT_FALSE(ReadSaveDataBytes(prefix).record) << n;
        // The same record goes through all the attempts, so a change made by any one of them would
        // still show in the comparison after the loop.
        SaveDataBundle::FromByteArray(record, prefix);
    }
    EXPECT_EQ(record, current);
    // The full stream is accepted, so the rejections above come from the cut and not from the
    // content.
    EXPECT_TRUE(ReadSaveDataBytes(bytes).record);
}

// A failure names the member whose value it was reading (the text is only put together then).
TEST(SaveDataByteForm, AFailureNamesTheMemberBeingRead) {
    Bytes truncated = SoulsOnly();
    // Leaves 129 bytes, with two of the four value bytes of souls. The message gives that end of
    // the stream and not the start of the value.
    truncated.resize(kValue + 2);
    EXPECT_EQ(ReadSaveDataBytes(truncated).error,
              "the stream ends at byte 129 inside the value of member souls");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the error begins with this text, whatever follows it.
    EXPECT_EQ(ReadSaveDataBytes(Stream({Bool("sounds", 2)}))
                  .error.rfind("the value of member sounds: Boolean byte 2 is neither 0 nor 1", 0),
              0u);
}

}  // namespace
