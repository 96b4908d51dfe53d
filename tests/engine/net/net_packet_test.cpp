/*
 * Checks the byte format that remote calls and object creations travel in, from the writing and
 * the reading side. Round trips go through Encode and DecodeCall, which report a failed write or
 * read themselves, so the tests can compare whole messages. The refusal tests give raw bytes to
 * the reader and message values to the writer, and expect an error with no partial result. Several
 * limits are tried from both sides: a string of kMaxStringBytes has to pass, and one byte more has
 * to be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/net_packet.hpp"

namespace {

using engine::Color;
using engine::InstantiationMessage;
using engine::NetValue;
using engine::NetValueList;
using engine::ReadPacket;
using engine::RemoteCall;
using engine::Vec2;
using engine::WritePacket;

using Bytes = std::vector<uint8_t>;

// A failed write is recorded with its error and the test goes on; ASSERT would not compile here,
// as it needs a function that returns void.
Bytes Encode(const RemoteCall& call) {
    engine::PacketWriteResult written = WritePacket(call);
    EXPECT_TRUE(written.ok()) << written.error;
    return written.bytes;
}

RemoteCall DecodeCall(const Bytes& bytes) {
    engine::PacketReadResult read = ReadPacket(bytes);
    EXPECT_TRUE(read.ok()) << read.error;
    const auto* call = std::get_if<RemoteCall>(&read.message);
    // get_if gives null when the read failed or the packet held another kind of message, so the
    // caller then compares against a default call.
    return call ? *call : RemoteCall{};
}

// The innermost list counts as depth 1 and each pass wraps it once more, so Nested(3) is {{{1}}}.
// A depth below 1 still gives one list.
NetValueList Nested(int depth) {
    NetValueList list{NetValue(1)};
    for (int i = 1; i < depth; ++i) list = NetValueList{NetValue(list)};
    return list;
}

TEST(NetPacket, EveryArgumentTypeComesBackUnchanged) {
    // The smallest int is written as a subtraction because 2147483648 does not fit a 32-bit int.
    // The longest string and the deepest list sit exactly on their limits and must still be
    // accepted. NaN and infinity are left out because the writer refuses them.
    const std::vector<NetValue> values = {
        NetValue(0),
        NetValue(-2147483647 - 1),
        NetValue(2147483647),
        NetValue(1.5f),
        NetValue(-0.0f),
        NetValue(std::numeric_limits<float>::denorm_min()),
        NetValue(true),
        NetValue(false),
        NetValue(""),
        NetValue("Полночный побег"),
        NetValue(std::string(engine::kMaxStringBytes, 'x')),
        NetValue(Vec2{-3.25f, 1e30f}),
        NetValue(Color{0.1f, 0.2f, 0.3f, 0.4f}),
        NetValue(NetValueList{}),
        NetValue(NetValueList{NetValue(12.0f), NetValue(false), NetValue(true)}),
        NetValue(NetValueList{NetValue("Axe"), NetValue(Vec2{1, 2}), NetValue(Color::Black())}),
        NetValue(Nested(engine::kMaxListDepth)),
    };
    for (const NetValue& value : values) {
        SCOPED_TRACE(std::string(engine::NetTypeName(value.type())));
        const RemoteCall call{0x00100001u, "Damage", {value}};
        const Bytes bytes = Encode(call);
        const RemoteCall back = DecodeCall(bytes);
        EXPECT_EQ(back, call);
        // Comparing the bytes as well catches a difference that float equality hides, since -0.0f
        // == 0.0f.
        EXPECT_EQ(Encode(back), bytes);
    }
    // Negative zero keeps its sign.
    EXPECT_TRUE(
        std::signbit(*DecodeCall(Encode({7, "f", {NetValue(-0.0f)}})).arguments[0].Get<float>()));
}

TEST(NetPacket, CallWithManyArgumentsAndNoArguments) {
    NetValueList many;
    // Fills the call to exactly kMaxArguments. Ints under the name "AimAt" are fine at this level:
    // a packet carries a name and values, with no check against a method's parameters.
    for (int i = 0; i < static_cast<int>(engine::kMaxArguments); ++i) many.emplace_back(i);
    for (const RemoteCall& call : {RemoteCall{5, "Defeat", {}}, RemoteCall{5, "AimAt", many}})
        EXPECT_EQ(DecodeCall(Encode(call)), call);
}

TEST(NetPacket, InstantiationComesBackUnchanged) {
    const InstantiationMessage creation{
        "Character",
        {-2.5f, 0.75f},
        90.0f,
        0,
        {0x00100001u, 0x00100002u, 0x00100003u},
        {NetValue(3), NetValue(7), NetValue(-1), NetValue(0), NetValue(2), NetValue(5),
         NetValue(0.9f), NetValue(0.1f), NetValue(0.2f)}};
    const engine::PacketWriteResult written = WritePacket(creation);
    ASSERT_TRUE(written.ok()) << written.error;
    const engine::PacketReadResult read = ReadPacket(written.bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    // Ends the test on the wrong kind of message, because std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<InstantiationMessage>(read.message));
    EXPECT_EQ(std::get<InstantiationMessage>(read.message), creation);
}

TEST(NetPacket, EveryTruncationIsRefused) {
    const Bytes bytes = Encode({0x00200003u,
                                "DropItem",
                                {NetValue(NetValueList{NetValue("Bow"), NetValue(true)}),
                                 NetValue(Color{}), NetValue(Vec2{})}});
    // Runs from the empty prefix to one byte short of the whole; the full length is left out
    // because it is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const engine::PacketReadResult read = ReadPacket(std::span(bytes.data(), n));
        EXPECT_FALSE(read.ok()) << "prefix of " << n << " bytes";
        // A refused read must hold no message at all, so that a caller cannot act on half-read
        // fields.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(read.message));
    }
}

TEST(NetPacket, MalformedPacketsAreRefusedWithAReason) {
    // A valid call: version 1, kind 1, view id 0x00100001, method "Hit", one bool argument.
    const Bytes good = {1, 1, 0x01, 0x00, 0x10, 0x00, 3, 'H', 'i', 't', 1, 3, 1};
    // Many cases below differ from this packet by one byte. If it were refused itself, their
    // refusals would prove nothing.
    ASSERT_TRUE(ReadPacket(good).ok());
    // Works on a fresh copy, so changes do not add up between cases. Offset 0 is the version, 1
    // the kind, 6 the name's length, 8 its second letter, 11 the argument's type and 12 its value.
    auto with = [&](size_t at, uint8_t byte) {
        Bytes b = good;
        b[at] = byte;
        return b;
    };
    // Floats are stored low byte first: 00 00 c0 7f is 0x7fc00000, a NaN, and 00 00 80 7f in the
    // next packet is 0x7f800000, infinity.
    const Bytes nan = {1, 1, 1, 0, 0, 0, 1, 'f', 1, 2, 0x00, 0x00, 0xc0, 0x7f};
    const Bytes infinity = {1, 1, 1, 0, 0, 0, 1, 'f', 1, 2, 0x00, 0x00, 0x80, 0x7f};
    const Bytes longString = {1, 1, 1, 0, 0, 0, 1, 'f', 1, 4, 0x01, 0x10};
    Bytes deep = {1, 1, 1, 0, 0, 0, 1, 'f', 1};
    // The <= makes kMaxListDepth + 1 lists, one too many. Each {7, 1, 0} opens a list whose
    // two-byte count is 1, and the bool added afterwards fills the innermost, so depth is the one
    // thing wrong.
    for (int i = 0; i <= engine::kMaxListDepth; ++i) deep.insert(deep.end(), {7, 1, 0});
    deep.insert(deep.end(), {3, 1});
    const Bytes longList = {1, 1, 1, 0, 0, 0, 1, 'f', 1, 7, 0x01, 0x01};
    const Bytes manyArguments = {1, 1, 1, 0, 0, 0, 1, 'f', 33};
    Bytes trailing = good;
    trailing.push_back(0);
    // In the last case 'C' is followed by 13 zero bytes for the position, the rotation and the
    // field after them, then a count of one id, the id 0 in four bytes and an empty data list.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown version", with(0, 2)},
        {"unknown kind", with(1, 9)},
        {"view id 0", {1, 1, 0, 0, 0, 0, 3, 'H', 'i', 't', 0}},
        {"empty method name", with(6, 0)},
        {"control character in the name", with(8, '\n')},
        {"bool neither 0 nor 1", with(12, 2)},
        {"unknown value type", with(11, 8)},
        {"value type 0", with(11, 0)},
        {"NaN", nan},
        {"infinity", infinity},
        {"string longer than allowed", longString},
        {"lists nested too deep", deep},
        {"list longer than allowed", longList},
        {"more than 32 arguments", manyArguments},
        {"trailing byte", trailing},
        {"too large", Bytes(engine::kMaxPacketBytes + 1, 1)},
        {"instantiation with view id 0",
         {1, 2, 1, 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const engine::PacketReadResult read = ReadPacket(c.bytes);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
}

TEST(NetPacket, WriterRefusesWhatTheReaderWould) {
    // NetValueList(n) makes n default values. In the last case each of the five strings is within
    // its own limit, and it is their sum that goes over the packet size.
    const struct {
        const char* what;
        RemoteCall call;
    } cases[] = {
        {"no view id", {0, "Hit", {}}},
        {"empty method", {1, "", {}}},
        {"method too long", {1, std::string(engine::kMaxNameBytes + 1, 'm'), {}}},
        {"non-finite float", {1, "Hit", {NetValue(std::nanf(""))}}},
        {"non-finite in a vector", {1, "Hit", {NetValue(Vec2{INFINITY, 0})}}},
        {"string too long", {1, "Hit", {NetValue(std::string(engine::kMaxStringBytes + 1, 's'))}}},
        {"lists nested too deep", {1, "Hit", {NetValue(Nested(engine::kMaxListDepth + 1))}}},
        {"list too long", {1, "Hit", {NetValue(NetValueList(engine::kMaxListLength + 1))}}},
        {"too many arguments", {1, "Hit", NetValueList(engine::kMaxArguments + 1)}},
        {"too large",
         {1, "Hit", NetValueList(5, NetValue(std::string(engine::kMaxStringBytes, 'x')))}},
    };
    for (const auto& c : cases) {
        const engine::PacketWriteResult written = WritePacket(c.call);
        EXPECT_FALSE(written.ok()) << c.what;
        EXPECT_TRUE(written.bytes.empty()) << c.what;
    }
}

}  // namespace
