/*
 * Checks the wire format from both ends: packets built by the Write functions must come back
 * through ReadMessage with the right type, and malformed bytes must give no message and a
 * non-empty error. The other tests pin down which room names, version strings and host:port
 * addresses are accepted. Nothing here opens a connection; the tests work on byte vectors, strings
 * and integers and share no state.
 */
#include "engine/net/protocol.hpp"

#include <gtest/gtest.h>

#include "engine/net/enet_transport.hpp"

namespace {

namespace protocol = engine::protocol;
using engine::NetValue;

TEST(Protocol, EveryMessageReadsBackAsWritten) {
    const engine::RoomProperties props{{"l", NetValue(int32_t{6})},
                                       {"m", NetValue(2.5f)},
                                       {"n", NetValue(true)},
                                       {"o", NetValue(std::string("текст"))}};
    const std::vector<uint8_t> packet{1, 2, 3};
    struct Case {
        std::vector<uint8_t> bytes;
        protocol::MessageType type;
    };
    // Position matters here: the checks after the loop pick Joined by index 8 and Relayed by index
    // 12, so a new case belongs at the end.
    const Case cases[] = {
        {protocol::WriteJoinRandom(), protocol::MessageType::JoinRandom},
        {protocol::WriteJoinOrCreate("комната", 2, 3, props), protocol::MessageType::JoinOrCreate},
        {protocol::WriteLeave(), protocol::MessageType::Leave},
        {protocol::WriteSetProperties(props), protocol::MessageType::SetProperties},
        {protocol::WriteSetFlags(1), protocol::MessageType::SetFlags},
        {protocol::WritePing(77), protocol::MessageType::Ping},
        {protocol::WriteRelay(packet), protocol::MessageType::Relay},
        {protocol::WriteWelcome("eu"), protocol::MessageType::Welcome},
        {protocol::WriteJoined("duel", 2, 1, 3, 2, {1, 2}, props, {}),
         protocol::MessageType::Joined},
        {protocol::WriteJoinFailed(protocol::JoinFailure::RoomFull),
         protocol::MessageType::JoinFailed},
        {protocol::WriteActorNotice(protocol::MessageType::MasterChanged, 2),
         protocol::MessageType::MasterChanged},
        {protocol::WriteCounts({5, 1, 2, 4}), protocol::MessageType::Counts},
        {protocol::WriteRelayed(2, packet), protocol::MessageType::Relayed},
        {protocol::WriteRejoin({1, 2, 3}), protocol::MessageType::Rejoin},
        {protocol::WriteActorNotice(protocol::MessageType::PlayerAway, 2),
         protocol::MessageType::PlayerAway},
        {protocol::WriteActorNotice(protocol::MessageType::PlayerBack, 2),
         protocol::MessageType::PlayerBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ASSERT_FALSE(c.bytes.empty());
        const protocol::ReadResult read = protocol::ReadMessage(c.bytes);
        // A failed ASSERT leaves the whole test, so the code after the loop can dereference the
        // message without checking it again.
        ASSERT_TRUE(read.message) << read.error;
        EXPECT_EQ(read.message->type, c.type);
    }
    const auto joined = protocol::ReadMessage(cases[8].bytes).message;
    EXPECT_EQ(joined->room, "duel");
    EXPECT_EQ(joined->actor, 2);
    EXPECT_EQ(joined->master, 1);
    EXPECT_EQ(joined->actors, (std::vector<int>{1, 2}));
    EXPECT_EQ(joined->properties, props);
    const auto relayed = protocol::ReadMessage(cases[12].bytes).message;
    EXPECT_EQ(relayed->actor, 2);
    EXPECT_EQ(std::vector<uint8_t>(relayed->payload.begin(), relayed->payload.end()), packet);
}

TEST(Protocol, BrokenMessagesAreRefusedWithAReason) {
    std::vector<uint8_t> props =
        protocol::WriteSetProperties({{"a", NetValue(int32_t{1})}, {"b", NetValue(int32_t{2})}});
    std::vector<uint8_t> swapped = props;
    // After the type and count bytes, an int entry takes a length byte, a one-letter key, a tag
    // and four value bytes. The first entry fills bytes 2 to 8, which puts its key at 3 and the
    // second key at 10; the swap breaks nothing but the key order.
    std::swap(swapped[3], swapped[10]);  // "b" before "a"
    std::vector<uint8_t> trailing = protocol::WritePing(1);
    trailing.push_back(0);
    // The unlabelled cases are an empty packet, type bytes 0 and 200, a Ping with one byte too
    // many, a flags value of 4, a Ping with two payload bytes, and keys out of order.
    const std::vector<std::vector<uint8_t>> cases{
        {},
        {0},
        {200},
        trailing,
        {static_cast<uint8_t>(protocol::MessageType::SetFlags), 4},
        {static_cast<uint8_t>(protocol::MessageType::Ping), 1, 2},
        swapped,
        // A float that is not finite.
        {static_cast<uint8_t>(protocol::MessageType::SetProperties), 1, 1, 'x', 2, 0, 0, 0xc0,
         0x7f},
        // A bool that is neither 0 nor 1.
        {static_cast<uint8_t>(protocol::MessageType::SetProperties), 1, 1, 'x', 3, 2},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const protocol::ReadResult read = protocol::ReadMessage(cases[i]);
        EXPECT_FALSE(read.message) << "case " << i;
        EXPECT_FALSE(read.error.empty()) << "case " << i;
    }
}

TEST(Protocol, RoomNamesAreShortCleanUtf8) {
    EXPECT_TRUE(protocol::IsRoomName("duel"));
    EXPECT_TRUE(protocol::IsRoomName("дуэль 2"));
    EXPECT_TRUE(protocol::IsRoomName(std::string(64, 'x')));
    // The last four are broken UTF-8: a lead byte without its continuation, an overlong slash, an
    // encoded surrogate, and a three-byte sequence that stops after two.
    for (const std::string& bad :
         {std::string(), std::string(65, 'x'), std::string("a\nb"), std::string("\xc3\x28"),
          std::string("\xc0\xaf"), std::string("\xed\xa0\x80"), std::string("\xe2\x82")})
        EXPECT_FALSE(protocol::IsRoomName(bad)) << bad;
    // The writer reports a bad room name by returning no bytes, so a caller has to check for empty
    // before sending.
    EXPECT_TRUE(protocol::WriteJoinOrCreate("", 2, 3, {}).empty());
}

TEST(Protocol, VersionsAndAddressesParseStrictly) {
    EXPECT_EQ(protocol::ParseGameVersion("0.1.0"), protocol::PackGameVersion(0, 1, 0));
    // Omitted parts count as zero, but a dot must be followed by a number: "1.2." is refused
    // below.
    EXPECT_EQ(protocol::ParseGameVersion("2"), protocol::PackGameVersion(2, 0, 0));
    for (const char* bad : {"", "x", "1..2", "1.2.3.4", "256.0.0", "1.2."})
        EXPECT_FALSE(protocol::ParseGameVersion(bad)) << bad;
    const uint32_t data = protocol::ConnectData(protocol::PackGameVersion(0, 1, 0));
    EXPECT_EQ(protocol::ProtocolOfConnectData(data), protocol::kProtocolVersion);
    EXPECT_EQ(protocol::GameVersionOfConnectData(data), protocol::PackGameVersion(0, 1, 0));

    const auto address = engine::ParseServerAddress("play.example.org:7777");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "play.example.org");
    EXPECT_EQ(address->port, 7777);
    // Ports run from 1 to 65535, so 0 and 65536 fail on either side of the range.
    for (const char* bad :
         {"", "host", "host:", ":7777", "host:0", "host:65536", "host:77x", "ho st:1"})
        EXPECT_FALSE(engine::ParseServerAddress(bad)) << bad;
}

}  // namespace
