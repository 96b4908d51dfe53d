// brawlmere-server, the real program on a free loopback port, talked to by bare ENet clients.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_packet.hpp"
#include "engine/net/protocol.hpp"
#include "support/enet_test_client.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

namespace protocol = engine::protocol;
using protocol::DisconnectReason;
using protocol::MessageType;
using test::EnetTestClient;

std::vector<uint8_t> CallPacket(const std::string& method) {
    return engine::WritePacket(engine::RemoteCall{engine::MakeViewId(1, 1), method, {}}).bytes;
}

class RoomServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server_.port(), 0) << "the server did not start"; }

    int port() const { return server_.port(); }

    // Stops the server by its pid and returns its trace's drop lines' limits.
    std::vector<std::string> StopAndDropLimits() {
        server_.process().Signal(SIGTERM);
        EXPECT_EQ(server_.process().Wait(std::chrono::seconds(5)), 0);
        std::vector<std::string> limits;
        for (const auto& line : test::ReadTraceEvents(server_.tracePath(), "drop"))
            limits.push_back(line.at("limit"));
        return limits;
    }

    // A client in the named room (created with arena 5 when new).
    void Join(EnetTestClient& client, const std::string& room) {
        ASSERT_TRUE(client.ConnectAndWelcome(port()));
        client.Send(protocol::WriteJoinOrCreate(room, 2,
                                                protocol::kFlagVisible | protocol::kFlagOpen,
                                                {{"l", engine::NetValue(int32_t{5})}}));
    }

    test::TempDirectory directory_;
    test::RoomServerProcess server_{directory_.path()};
};

TEST_F(RoomServerTest, TwoPlayersMeetInANamedRoomAndTheServerStampsTheSender) {
    EnetTestClient first, second, third;
    Join(first, "duel");
    auto joined = first.WaitFor(MessageType::Joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room, "duel");
    EXPECT_EQ(joined->actor, 1);
    EXPECT_EQ(joined->master, 1);
    Join(second, "duel");
    joined = second.WaitFor(MessageType::Joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->actor, 2);
    EXPECT_EQ(joined->master, 1);
    EXPECT_EQ(joined->actors, (std::vector<int>{1, 2}));
    EXPECT_EQ(joined->properties.at("l"), engine::NetValue(int32_t{5}));
    auto arrived = first.WaitFor(MessageType::PlayerJoined);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->actor, 2);

    // A third is turned away: two seats.
    Join(third, "duel");
    auto refused = third.WaitFor(MessageType::JoinFailed);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->failure, protocol::JoinFailure::RoomFull);

    // Relayed to the partner alone, stamped with the sender's actor.
    const std::vector<uint8_t> call = CallPacket("Ragdoll");
    second.Send(protocol::WriteRelay(call), protocol::kReliableChannel);
    auto relayed = first.WaitFor(MessageType::Relayed);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->actor, 2);
    EXPECT_EQ(std::vector<uint8_t>(relayed->payload.begin(), relayed->payload.end()), call);
    second.Service(100);
    EXPECT_FALSE(second.WaitFor(MessageType::Relayed, 50)) << "never back to the sender";
    EXPECT_FALSE(third.WaitFor(MessageType::Relayed, 50)) << "never outside the room";
    EXPECT_TRUE(StopAndDropLimits().empty());
}

TEST_F(RoomServerTest, TwoClientsRacingForOneNameEndInOneRoom) {
    EnetTestClient a, b;
    ASSERT_TRUE(a.ConnectAndWelcome(port()));
    ASSERT_TRUE(b.ConnectAndWelcome(port()));
    a.Send(protocol::WriteJoinOrCreate("race", 2, 3, {{"l", engine::NetValue(int32_t{4})}}));
    b.Send(protocol::WriteJoinOrCreate("race", 2, 3, {{"l", engine::NetValue(int32_t{9})}}));
    auto ja = a.WaitFor(MessageType::Joined);
    auto jb = b.WaitFor(MessageType::Joined);
    ASSERT_TRUE(ja && jb);
    EXPECT_EQ(ja->room, jb->room);
    EXPECT_NE(ja->actor, jb->actor);
    EXPECT_EQ(ja->master, jb->master);
    EXPECT_EQ(jb->actors.size() + ja->actors.size(), 3u) << "one saw the room alone, one with two";
    // The creator's arena holds for both.
    const auto& later = ja->actors.size() == 2 ? *ja : *jb;
    const int creatorArena = later.properties.at("l").Or(int32_t{0});
    EXPECT_TRUE(creatorArena == 4 || creatorArena == 9);
    EXPECT_EQ((ja->actors.size() == 1 ? *ja : *jb).properties.at("l").Or(int32_t{0}), creatorArena);
}

TEST_F(RoomServerTest, TheOtherPlayerBecomesMasterWhenTheMasterLeaves) {
    EnetTestClient master, other;
    Join(master, "handover");
    ASSERT_TRUE(master.WaitFor(MessageType::Joined));
    Join(other, "handover");
    ASSERT_TRUE(other.WaitFor(MessageType::Joined));

    // Only the master sets the room's properties.
    other.Send(protocol::WriteSetProperties({{"l", engine::NetValue(int32_t{6})}}));
    master.Send(protocol::WriteSetProperties({{"l", engine::NetValue(int32_t{7})}}));
    auto changed = other.WaitFor(MessageType::Properties);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->properties.at("l"), engine::NetValue(int32_t{7}));
    EXPECT_FALSE(master.WaitFor(MessageType::Properties, 100));

    master.Send(protocol::WriteLeave());
    ASSERT_TRUE(master.WaitFor(MessageType::Left));
    auto left = other.WaitFor(MessageType::PlayerLeft);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->actor, 1);
    auto newMaster = other.WaitFor(MessageType::MasterChanged);
    ASSERT_TRUE(newMaster);
    EXPECT_EQ(newMaster->actor, 2);
    // The next to come is a new actor under the new master.
    EnetTestClient third;
    Join(third, "handover");
    auto joined = third.WaitFor(MessageType::Joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->actor, 3);
    EXPECT_EQ(joined->master, 2);
    EXPECT_EQ(StopAndDropLimits(), std::vector<std::string>{"not_master"});
}

TEST_F(RoomServerTest, RandomJoinTakesOnlyAVisibleOpenRoomWithAnArena) {
    EnetTestClient seeker, hidden, bare, open;
    ASSERT_TRUE(seeker.ConnectAndWelcome(port()));
    seeker.Send(protocol::WriteJoinRandom());
    auto none = seeker.WaitFor(MessageType::JoinFailed);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->failure, protocol::JoinFailure::NoOpenRoom);

    ASSERT_TRUE(hidden.ConnectAndWelcome(port()));
    hidden.Send(protocol::WriteJoinOrCreate("hidden", 2, protocol::kFlagOpen,
                                            {{"l", engine::NetValue(int32_t{5})}}));
    ASSERT_TRUE(hidden.WaitFor(MessageType::Joined));
    ASSERT_TRUE(bare.ConnectAndWelcome(port()));
    bare.Send(protocol::WriteJoinOrCreate("bare", 2, 3, {}));
    ASSERT_TRUE(bare.WaitFor(MessageType::Joined));
    seeker.Send(protocol::WriteJoinRandom());
    ASSERT_TRUE(seeker.WaitFor(MessageType::JoinFailed));

    Join(open, "open");
    ASSERT_TRUE(open.WaitFor(MessageType::Joined));
    seeker.Send(protocol::WriteJoinRandom());
    auto joined = seeker.WaitFor(MessageType::Joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room, "open");
}

TEST_F(RoomServerTest, TheLobbyHearsTheCountsOnceASecond) {
    EnetTestClient a, b, watcher;
    Join(a, "counted");
    Join(b, "counted");
    ASSERT_TRUE(watcher.ConnectAndWelcome(port()));
    ASSERT_TRUE(b.WaitFor(MessageType::Joined));
    // The first count may predate the joins; the next one is whole.
    ASSERT_TRUE(watcher.WaitFor(MessageType::Counts, 2000));
    auto counts = watcher.WaitFor(MessageType::Counts, 2000);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->counts, (protocol::LobbyCounts{3, 1, 1, 2}));
    EXPECT_FALSE(a.WaitFor(MessageType::Counts, 1200)) << "players in rooms are not sent counts";
}

TEST_F(RoomServerTest, AMismatchedClientIsToldWhyWithinASecond) {
    struct Case {
        uint32_t connectData;
        DisconnectReason reason;
    };
    const uint32_t version = protocol::ParseGameVersion(BRAWLMERE_VERSION).value();
    for (const Case& c :
         {Case{(protocol::kProtocolVersion + 1u) << 24 | version,
               DisconnectReason::ProtocolMismatch},
          Case{protocol::ConnectData(version + 1), DisconnectReason::VersionMismatch}}) {
        EnetTestClient client;
        ASSERT_TRUE(client.Connect(port(), c.connectData));
        EXPECT_EQ(client.WaitForDisconnect(1000), static_cast<uint32_t>(c.reason));
    }
    EXPECT_EQ(StopAndDropLimits(), (std::vector<std::string>{"protocol", "version"}));
}

// Every kind of hostile peer is refused with its own counted reason, while a room of two on
// other addresses goes on exchanging packets.
TEST_F(RoomServerTest, HostilePeersAreCutOffAndOtherRoomsNeverNotice) {
    EnetTestClient a("127.0.0.1"), b("127.0.0.2");
    Join(a, "calm");
    ASSERT_TRUE(a.WaitFor(MessageType::Joined));
    Join(b, "calm");
    ASSERT_TRUE(b.WaitFor(MessageType::Joined));
    const std::vector<uint8_t> call = CallPacket("AimAt");
    auto roomStillWorks = [&] {
        a.Send(protocol::WriteRelay(call), protocol::kReliableChannel);
        auto relayed = b.WaitFor(MessageType::Relayed);
        return relayed && relayed->actor == 1;
    };

    struct Case {
        const char* what;
        std::function<void(EnetTestClient&)> attack;
        std::optional<DisconnectReason> reason;  // nullopt: dropped and counted, still connected
        std::string limit;
    };
    const std::vector<uint8_t> garbage{0xde, 0xad, 0xbe, 0xef};
    const std::vector<Case> cases{
        {"garbage", [&](EnetTestClient& c) { c.Send(garbage); }, DisconnectReason::Malformed,
         "malformed"},
        {"a server's message", [](EnetTestClient& c) { c.Send(protocol::WriteCounts({})); },
         DisconnectReason::Malformed, "malformed"},
        {"relay on the control channel",
         [&](EnetTestClient& c) { c.Send(protocol::WriteRelay(call)); },
         DisconnectReason::Malformed, "wrong_channel"},
        {"a message above 16 KiB",
         [&](EnetTestClient& c) { c.Send(std::vector<uint8_t>(17 * 1024, 1)); },
         DisconnectReason::TooLarge, "too_large"},
        {"a flood",
         [&](EnetTestClient& c) {
             for (int i = 0; i < 2000; ++i) c.Send(protocol::WritePing(static_cast<uint32_t>(i)));
         },
         DisconnectReason::Flood, "message_rate"},
        {"an empty room name",
         [](EnetTestClient& c) {
             std::vector<uint8_t> m{static_cast<uint8_t>(MessageType::JoinOrCreate), 0, 2, 3, 0};
             c.Send(m);
         },
         std::nullopt, "bad_room_name"},
        {"a room name too long",
         [](EnetTestClient& c) {
             std::vector<uint8_t> m{static_cast<uint8_t>(MessageType::JoinOrCreate), 65};
             m.insert(m.end(), 65, 'x');
             m.insert(m.end(), {2, 3, 0});
             c.Send(m);
         },
         std::nullopt, "bad_room_name"},
        {"a room name not UTF-8",
         [](EnetTestClient& c) {
             c.Send(std::vector<uint8_t>{static_cast<uint8_t>(MessageType::JoinOrCreate), 2, 0xc3,
                                         0x28, 2, 3, 0});
         },
         std::nullopt, "bad_room_name"},
        {"an arena outside the scenes",
         [](EnetTestClient& c) {
             c.Send(protocol::WriteJoinOrCreate("x", 2, 3, {{"l", engine::NetValue(int32_t{99})}}));
         },
         std::nullopt, "bad_properties"},
        {"a relay from nowhere",
         [&](EnetTestClient& c) { c.Send(protocol::WriteRelay(call), protocol::kReliableChannel); },
         std::nullopt, "not_in_room"},
    };
    std::vector<std::string> expected;
    int address = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each from an address of its own, within the connect budget.
        EnetTestClient hostile(("127.0.1." + std::to_string(++address)).c_str());
        ASSERT_TRUE(hostile.ConnectAndWelcome(port()));
        c.attack(hostile);
        if (c.reason) {
            EXPECT_EQ(hostile.WaitForDisconnect(2000), static_cast<uint32_t>(*c.reason));
        } else {
            if (c.limit != "not_in_room") {
                EXPECT_TRUE(hostile.WaitFor(MessageType::JoinFailed));
            }
            hostile.Service(50);
            EXPECT_TRUE(hostile.connected());
        }
        expected.push_back(c.limit);
        EXPECT_TRUE(roomStillWorks());
    }
    std::vector<std::string> limits = StopAndDropLimits();
    std::sort(limits.begin(), limits.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(limits, expected);
}

TEST_F(RoomServerTest, AnUnreliablePacketAboveOneDatagramIsDropped) {
    EnetTestClient a, b;
    Join(a, "sizes");
    ASSERT_TRUE(a.WaitFor(MessageType::Joined));
    Join(b, "sizes");
    ASSERT_TRUE(b.WaitFor(MessageType::Joined));
    auto call = [](size_t textBytes) {
        return engine::WritePacket(
                   engine::RemoteCall{engine::MakeViewId(1, 1),
                                      "Damage",
                                      {engine::NetValue(std::string(textBytes, 'a'))}})
            .bytes;
    };
    a.Send(protocol::WriteRelay(call(1300)), protocol::kUnreliableChannel, false);
    a.Send(protocol::WriteRelay(call(100)), protocol::kUnreliableChannel, false);
    auto relayed = b.WaitFor(MessageType::Relayed);
    ASSERT_TRUE(relayed);
    EXPECT_LT(relayed->payload.size(), 200u);
    EXPECT_EQ(StopAndDropLimits(), std::vector<std::string>{"unreliable_size"});
}

TEST_F(RoomServerTest, TooManyPeersOrConnectsFromOneAddressAreHeldOff) {
    std::vector<std::unique_ptr<EnetTestClient>> crowd;
    for (int i = 0; i < 4; ++i) {
        crowd.push_back(std::make_unique<EnetTestClient>("127.0.0.4"));
        ASSERT_TRUE(crowd.back()->ConnectAndWelcome(port()));
    }
    EnetTestClient fifth("127.0.0.4");
    ASSERT_TRUE(fifth.Connect(port()));
    EXPECT_EQ(fifth.WaitForDisconnect(1000),
              static_cast<uint32_t>(DisconnectReason::TooManyFromAddress));
    // The connect budget of 8 a window is spent: further connects get no slot at all.
    std::vector<std::unique_ptr<EnetTestClient>> flood;
    for (int i = 0; i < 6; ++i) {
        flood.push_back(std::make_unique<EnetTestClient>("127.0.0.4"));
        flood.back()->Connect(port());
    }
    for (int round = 0; round < 50; ++round)
        for (auto& c : flood) c->Service(5);
    // Those within the budget were refused for the address's peers, the rest never got a slot.
    for (auto& c : flood) EXPECT_FALSE(c->connected());
    // Another address is untouched.
    EnetTestClient elsewhere("127.0.0.5");
    EXPECT_TRUE(elsewhere.ConnectAndWelcome(port()));
    const std::vector<std::string> limits = StopAndDropLimits();
    EXPECT_GE(std::count(limits.begin(), limits.end(), "peers_per_address"), 1);
    EXPECT_GE(std::count(limits.begin(), limits.end(), "connect_rate"), 3);
}

TEST_F(RoomServerTest, StoppingTellsEveryClientAndExitsCleanly) {
    EnetTestClient client;
    Join(client, "closing");
    ASSERT_TRUE(client.WaitFor(MessageType::Joined));
    server_.process().Signal(SIGINT);
    EXPECT_EQ(client.WaitForDisconnect(2000),
              static_cast<uint32_t>(DisconnectReason::ServerShutdown));
    EXPECT_EQ(server_.process().Wait(std::chrono::seconds(3)), 0);
    EXPECT_EQ(test::ReadTraceEvents(server_.tracePath(), "stop").size(), 1u);
}

}  // namespace
