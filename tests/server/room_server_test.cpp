// brawlmere-server, the real program on a free loopback port, talked to by bare ENet clients.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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

// The same view id and an empty argument list go into each packet, so two calls differ by method
// name alone. Tests can compare the relayed bytes with a fresh CallPacket of that name.
std::vector<uint8_t> CallPacket(const std::string& method) {
    return engine::WritePacket(engine::RemoteCall{engine::MakeViewId(1, 1), method, {}}).bytes;
}

class RoomServerTest : public ::testing::Test {
protected:
    // The directory member is declared ahead of the server, so its path already exists when the
    // server is started with it. Derived fixtures pass their extra command-line options through
    // here.
    explicit RoomServerTest(std::vector<std::string> serverArgs = {})
        : server_(directory_.path(), std::move(serverArgs)) {}
    // A constructor can't stop a test, so the check sits here: a fatal failure in SetUp keeps the
    // test body from running against a server without a port.
    void SetUp() override { ASSERT_GT(server_.port(), 0) << "the server did not start"; }

    int port() const { return server_.port(); }

    // Stops the server by its pid and returns its trace's drop lines' limits.
    std::vector<std::string> StopAndDropLimits() {
        // The process has to end before its trace is read, or late lines could be missing. Nothing
        // can talk to the server afterwards, so a test calls this last.
        server_.process().Signal(SIGTERM);
        EXPECT_EQ(server_.process().Wait(std::chrono::seconds(5)), 0);
        std::vector<std::string> limits;
        // One entry per drop line, in trace order and with repeats kept, so callers can check how
        // often a limit was hit and not just that it was.
        for (const auto& line : test::ReadTraceEvents(server_.tracePath(), "drop"))
            limits.push_back(line.at("limit"));
        return limits;
    }

    // A client in the named room (created with arena 5 when new).
    void Join(EnetTestClient& client, const std::string& room) {
        // A fatal failure here leaves this helper but not the calling test. The helper doesn't
        // wait for an answer either, because some tests expect Joined and others JoinFailed.
        ASSERT_TRUE(client.ConnectAndWelcome(port()));
        // When the room already exists its creator's properties stay, so the 5 matters just for
        // the first one in.
        client.Send(protocol::WriteJoinOrCreate(room, 2,
                                                protocol::kFlagVisible | protocol::kFlagOpen,
                                                {{"l", engine::NetValue(int32_t{5})}}));
    }

    // Two players in the named room: `master` (actor 1) and `other` (actor 2).
    void Seat(EnetTestClient& master, EnetTestClient& other, const std::string& room) {
        // The first join must be answered before the second is sent. Otherwise the two requests
        // could arrive in either order and the actor numbers 1 and 2 would swap.
        Join(master, room);
        ASSERT_TRUE(master.WaitFor(MessageType::Joined));
        Join(other, room);
        ASSERT_TRUE(other.WaitFor(MessageType::Joined));
        ASSERT_TRUE(master.WaitFor(MessageType::PlayerJoined));
    }

    // `other` hears that `gone` left and that `master` took over, within `ms`.
    void ExpectHandOver(EnetTestClient& other, int gone, int master, int ms = 3000) {
        // The time limit covers the leave alone, since that is what a seat hold delays. The master
        // change is expected right behind it, within WaitFor's default time.
        auto left = other.WaitFor(MessageType::PlayerLeft, ms);
        ASSERT_TRUE(left);
        EXPECT_EQ(left->actor, gone);
        auto newMaster = other.WaitFor(MessageType::MasterChanged);
        ASSERT_TRUE(newMaster);
        EXPECT_EQ(newMaster->actor, master);
    }

    // Connects `client` if it is not yet and presents the token: the answer, Joined or
    // JoinFailed.
    std::optional<protocol::Message> PresentToken(EnetTestClient& client,
                                                  const protocol::RejoinToken& token) {
        // A client that is already connected keeps its connection, so one client can present
        // several tokens in turn. No connection gives nullopt, which callers treat as a failure.
        if (!client.connected() && !client.ConnectAndWelcome(port())) return std::nullopt;
        client.Send(protocol::WriteRejoin(token));
        // Either answer may come, and a long wait for one would hold up the other, so the two are
        // polled in turn for 5 ms each: 300 rounds of 2 waits make about 3 s.
        for (int tries = 0; tries < 300; ++tries)
            for (MessageType answer : {MessageType::Joined, MessageType::JoinFailed})
                if (auto message = client.WaitFor(answer, 5)) return message;
        return std::nullopt;
    }
    // The token seats the client as `actor` under `master`; the Joined it got.
    std::optional<protocol::Message> ExpectBackAs(EnetTestClient& client,
                                                  const protocol::RejoinToken& token, int actor,
                                                  int master) {
        // GoogleTest's fatal checks need a void function, so this one records a plain failure and
        // returns nullopt. The caller asserts on the result before using it.
        auto answer = PresentToken(client, token);
        EXPECT_TRUE(answer && answer->type == MessageType::Joined);
        if (!answer || answer->type != MessageType::Joined) return std::nullopt;
        EXPECT_EQ(answer->actor, actor);
        EXPECT_EQ(answer->master, master);
        return answer;
    }
    // The token gets no seat.
    void ExpectSeatGone(EnetTestClient& client, const protocol::RejoinToken& token) {
        // The reason is checked as well as the refusal, so a token turned down because the room is
        // full would not pass for a lost seat.
        auto answer = PresentToken(client, token);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->type, MessageType::JoinFailed);
        EXPECT_EQ(answer->failure, protocol::JoinFailure::SeatGone);
    }

    // Built before the server and destroyed after it, so the directory outlives the process that
    // was given its path. Swapping the two members would break both ends.
    test::TempDirectory directory_;
    test::RoomServerProcess server_;
};

// Holds short enough to watch them end.
class ShortSeatHoldTest : public RoomServerTest {
protected:
    // The window outlasts the hold on purpose: from about 1 s to 3 s after a drop the seat is
    // released while the token still works, and the test needs that gap.
    ShortSeatHoldTest() : RoomServerTest({"--seat-hold", "1", "--rejoin-window", "3"}) {}
};

// A bad network both ways: the server spoils what reaches it, each client what reaches it.
constexpr const char* kBadNetwork = "loss=0.2,latency=40,jitter=20,dup=0.1,seed=";
class BadNetworkTest : public RoomServerTest {
protected:
    // The server takes seed 5 and the clients pass seeds of their own, so the legs don't lose and
    // delay the same datagrams in step.
    BadNetworkTest() : RoomServerTest({"--net-faults", std::string(kBadNetwork) + "5"}) {}
    // The shared text ends in "seed=", so the number is simply appended: seed 1 gives
    // "loss=0.2,latency=40,jitter=20,dup=0.1,seed=1".
    static engine::NetFaultSpec ClientFaults(uint32_t seed) {
        std::string error;
        return *engine::ParseNetFaults(std::string(kBadNetwork) + std::to_string(seed), error);
    }
};

// Every datagram arrives twice, as ENet's own resends of an unanswered connect do, and the
// connect budget per address is two.
class ResentConnectTest : public RoomServerTest {
protected:
    // Two clients send at least four connect datagrams when each is doubled. With a budget of two,
    // both get in only if a copy is not counted as a new attempt.
    ResentConnectTest()
        : RoomServerTest({"--net-faults", "dup=1,seed=3", "--max-connects-per-address", "2"}) {}
};

// ENet notices a silent peer after 5 to 10 s.
constexpr int kDropNoticedMs = 12000;

TEST_F(RoomServerTest, TwoPlayersMeetInANamedRoomAndTheServerStampsTheSender) {
    EnetTestClient first, second, third;
    // Each join is awaited before the next, which fixes who is actor 1, who is actor 2 and who
    // finds the room full.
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
    // The relay message carries no actor, so the 2 checked below must come from the server's own
    // knowledge of which connection sent it.
    second.Send(protocol::WriteRelay(call), protocol::kReliableChannel);
    auto relayed = first.WaitFor(MessageType::Relayed);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->actor, 2);
    EXPECT_EQ(std::vector<uint8_t>(relayed->payload.begin(), relayed->payload.end()), call);
    // Gives a wrongly echoed packet time to arrive; without it the short wait below could pass too
    // early.
    second.Service(100);
    EXPECT_FALSE(second.WaitFor(MessageType::Relayed, 50)) << "never back to the sender";
    EXPECT_FALSE(third.WaitFor(MessageType::Relayed, 50)) << "never outside the room";
    // Turning a player away from a full room is an ordinary answer and leaves no drop line.
    EXPECT_TRUE(StopAndDropLimits().empty());
}

TEST_F(RoomServerTest, TwoClientsRacingForOneNameEndInOneRoom) {
    EnetTestClient a, b;
    // Both handshakes are finished before either request goes out, so the two joins reach the
    // server close together.
    ASSERT_TRUE(a.ConnectAndWelcome(port()));
    ASSERT_TRUE(b.ConnectAndWelcome(port()));
    // The arenas differ, 4 against 9, so the room's value tells whose request created it.
    a.Send(protocol::WriteJoinOrCreate("race", 2, 3, {{"l", engine::NetValue(int32_t{4})}}));
    b.Send(protocol::WriteJoinOrCreate("race", 2, 3, {{"l", engine::NetValue(int32_t{9})}}));
    auto ja = a.WaitFor(MessageType::Joined);
    auto jb = b.WaitFor(MessageType::Joined);
    ASSERT_TRUE(ja && jb);
    EXPECT_EQ(ja->room, jb->room);
    EXPECT_NE(ja->actor, jb->actor);
    EXPECT_EQ(ja->master, jb->master);
    // The first one in sees just itself and the second sees both, 1 + 2 = 3. Two separate rooms
    // would give 1 + 1 = 2.
    EXPECT_EQ(jb->actors.size() + ja->actors.size(), 3u) << "one saw the room alone, one with two";
    // The creator's arena holds for both.
    const auto& later = ja->actors.size() == 2 ? *ja : *jb;
    // The fallback 0 is neither 4 nor 9, so a value of another type fails the next check.
    const int creatorArena = later.properties.at("l").Or(int32_t{0});
    EXPECT_TRUE(creatorArena == 4 || creatorArena == 9);
    // The player who saw the room alone must have been given the same arena, or the two would load
    // different scenes.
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
    // Neither the refused 6 nor an echo of the master's own change may come back to it.
    EXPECT_FALSE(master.WaitFor(MessageType::Properties, 100));

    master.Send(protocol::WriteLeave());
    ASSERT_TRUE(master.WaitFor(MessageType::Left));
    ExpectHandOver(other, 1, 2);
    // The next to come is a new actor under the new master.
    EnetTestClient third;
    Join(third, "handover");
    auto joined = third.WaitFor(MessageType::Joined);
    ASSERT_TRUE(joined);
    // Number 1 is free again but is not handed out a second time; numbering goes on after 2.
    EXPECT_EQ(joined->actor, 3);
    EXPECT_EQ(joined->master, 2);
    EXPECT_EQ(StopAndDropLimits(), std::vector<std::string>{"not_master"});
}

TEST_F(RoomServerTest, RandomJoinTakesOnlyAVisibleOpenRoomWithAnArena) {
    EnetTestClient seeker, hidden, bare, open;
    ASSERT_TRUE(seeker.ConnectAndWelcome(port()));
    // With no rooms at all the seeker gets a failure and no new room. It stays connected and asks
    // again on the same connection below.
    seeker.Send(protocol::WriteJoinRandom());
    auto none = seeker.WaitFor(MessageType::JoinFailed);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->failure, protocol::JoinFailure::NoOpenRoom);

    ASSERT_TRUE(hidden.ConnectAndWelcome(port()));
    // Open and with an arena, so the missing visible flag is the one thing that keeps the seeker
    // out.
    hidden.Send(protocol::WriteJoinOrCreate("hidden", 2, protocol::kFlagOpen,
                                            {{"l", engine::NetValue(int32_t{5})}}));
    ASSERT_TRUE(hidden.WaitFor(MessageType::Joined));
    ASSERT_TRUE(bare.ConnectAndWelcome(port()));
    // The property map is empty, so this room has no "l" for a random joiner to play in.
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
    // Three clients are online, one of them outside any room, and there is one room with two
    // players in it.
    EXPECT_EQ(counts->counts, (protocol::LobbyCounts{3, 1, 1, 2}));
    // The wait is longer than the one-second interval, so a count sent to players would fall
    // inside it.
    EXPECT_FALSE(a.WaitFor(MessageType::Counts, 1200)) << "players in rooms are not sent counts";
}

TEST_F(RoomServerTest, AMismatchedClientIsToldWhyWithinASecond) {
    struct Case {
        uint32_t connectData;
        DisconnectReason reason;
    };
    // Connect data holds the protocol version from bit 24 up and the game version below. The first
    // case raises the protocol alone, the second the game version alone, so each mismatch is seen
    // by itself.
    const uint32_t version = protocol::ParseGameVersion(BRAWLMERE_VERSION).value();
    for (const Case& c :
         {Case{(protocol::kProtocolVersion + 1u) << 24 | version,
               DisconnectReason::ProtocolMismatch},
          Case{protocol::ConnectData(version + 1), DisconnectReason::VersionMismatch}}) {
        EnetTestClient client;
        // Connect and not ConnectAndWelcome, because the refused client gets no Welcome: the
        // connection comes up and is then closed with the reason as its data.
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
    // Called after each attack, so trouble in the room is reported under the attack that caused
    // it.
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
    // Each case breaks one rule and names the one drop line it must leave. Cases with a reason end
    // in a disconnect; the others leave the peer connected.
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
             // However many pings exceed the rate, the flood must leave a single drop line, since
             // the limits are compared entry for entry at the end.
             for (int i = 0; i < 2000; ++i) c.Send(protocol::WritePing(static_cast<uint32_t>(i)));
         },
         DisconnectReason::Flood, "message_rate"},
        {"an empty room name",
         [](EnetTestClient& c) {
             // Written by hand with the name's length, 0, right after the type. The bytes behind
             // the name are the same in all three hand-made joins, so the name alone is at fault.
             std::vector<uint8_t> m{static_cast<uint8_t>(MessageType::JoinOrCreate), 0, 2, 3, 0};
             c.Send(m);
         },
         std::nullopt, "bad_room_name"},
        {"a room name too long",
         [](EnetTestClient& c) {
             // The length byte says 65 and 65 bytes follow, so the message itself is well formed
             // and is refused for its name, not as malformed.
             std::vector<uint8_t> m{static_cast<uint8_t>(MessageType::JoinOrCreate), 65};
             m.insert(m.end(), 65, 'x');
             m.insert(m.end(), {2, 3, 0});
             c.Send(m);
         },
         std::nullopt, "bad_room_name"},
        {"a room name not UTF-8",
         [](EnetTestClient& c) {
             // 0xc3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte (0x80 to
             // 0xbf), so the two-byte name can't be decoded.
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
        // The attack starts after the Welcome, so it meets the message checks and not those made
        // at connect.
        ASSERT_TRUE(hostile.ConnectAndWelcome(port()));
        c.attack(hostile);
        if (c.reason) {
            EXPECT_EQ(hostile.WaitForDisconnect(2000), static_cast<uint32_t>(*c.reason));
        } else {
            // A relay from outside a room is dropped without an answer. The other cases that stay
            // connected are joins, and a refused join is answered.
            if (c.limit != "not_in_room") {
                EXPECT_TRUE(hostile.WaitFor(MessageType::JoinFailed));
            }
            // A disconnect under way needs time to arrive, or the check below would pass too soon.
            hostile.Service(50);
            EXPECT_TRUE(hostile.connected());
        }
        expected.push_back(c.limit);
        EXPECT_TRUE(roomStillWorks());
    }
    std::vector<std::string> limits = StopAndDropLimits();
    // Sorting both lists makes the comparison independent of order but keeps repeats: "malformed"
    // must appear twice and "bad_room_name" three times.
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
    // The large packet goes first and is dropped without ending the connection, so the small one
    // behind it still gets through.
    a.Send(protocol::WriteRelay(call(1300)), protocol::kUnreliableChannel, false);
    a.Send(protocol::WriteRelay(call(100)), protocol::kUnreliableChannel, false);
    auto relayed = b.WaitFor(MessageType::Relayed);
    ASSERT_TRUE(relayed);
    // Tells the two apart by size: 100 bytes of text and a short header stay below 200, while 1300
    // could not.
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
    // This is the fifth connect of the eight allowed, so it is accepted far enough to be told the
    // reason.
    ASSERT_TRUE(fifth.Connect(port()));
    EXPECT_EQ(fifth.WaitForDisconnect(1000),
              static_cast<uint32_t>(DisconnectReason::TooManyFromAddress));
    // The connect budget of 8 a window is spent: further connects get no slot at all.
    std::vector<std::unique_ptr<EnetTestClient>> flood;
    // Five attempts are spent, so three of these six still fit the budget of eight and meet the
    // peer limit, while the last three are over it.
    for (int i = 0; i < 6; ++i) {
        flood.push_back(std::make_unique<EnetTestClient>("127.0.0.4"));
        flood.back()->Connect(port());
    }
    // Servicing the clients in turn, 5 ms each, lets their attempts proceed side by side: 50
    // rounds of 6 clients take up to about 1.5 s.
    for (int round = 0; round < 50; ++round)
        for (auto& c : flood) c->Service(5);
    // Those within the budget were refused for the address's peers, the rest never got a slot.
    for (auto& c : flood) EXPECT_FALSE(c->connected());
    // Another address is untouched.
    EnetTestClient elsewhere("127.0.0.5");
    EXPECT_TRUE(elsewhere.ConnectAndWelcome(port()));
    const std::vector<std::string> limits = StopAndDropLimits();
    EXPECT_GE(std::count(limits.begin(), limits.end(), "peers_per_address"), 1);
    // 11 attempts less the budget of 8 leave 3. This is a lower bound because ENet resends an
    // unanswered connect, and a resend may be counted too.
    EXPECT_GE(std::count(limits.begin(), limits.end(), "connect_rate"), 3);
}

TEST_F(ResentConnectTest, AResentConnectIsCountedAsTheOneAttemptItIs) {
    // Both use one address on purpose, since the budget is kept per address.
    EnetTestClient first("127.0.0.6"), second("127.0.0.6");
    ASSERT_TRUE(first.ConnectAndWelcome(port()));
    EXPECT_TRUE(second.ConnectAndWelcome(port())) << "the first connect's copy spent the budget";
    // A third attempt is over the budget however its datagrams arrive.
    EnetTestClient third("127.0.0.6");
    // Success here means just that the attempt was started; whether the server let the client in
    // shows in the missing Welcome.
    ASSERT_TRUE(third.Connect(port()));
    EXPECT_FALSE(third.WaitFor(MessageType::Welcome, 1500));
    const std::vector<std::string> limits = StopAndDropLimits();
    EXPECT_GE(std::count(limits.begin(), limits.end(), "connect_rate"), 1);
}

TEST_F(RoomServerTest, StoppingTellsEveryClientAndExitsCleanly) {
    EnetTestClient client;
    Join(client, "closing");
    ASSERT_TRUE(client.WaitFor(MessageType::Joined));
    // SIGINT here, where other tests use SIGTERM: both must lead to an orderly exit with code 0.
    server_.process().Signal(SIGINT);
    EXPECT_EQ(client.WaitForDisconnect(2000),
              static_cast<uint32_t>(DisconnectReason::ServerShutdown));
    EXPECT_EQ(server_.process().Wait(std::chrono::seconds(3)), 0);
    EXPECT_EQ(test::ReadTraceEvents(server_.tracePath(), "stop").size(), 1u);
}

}  // namespace

TEST_F(RoomServerTest, ADroppedPlayerKeepsItsSeatAndComesBackWithItsToken) {
    EnetTestClient master, other, watcher;
    Join(master, "hold");
    auto first = master.WaitFor(MessageType::Joined);
    ASSERT_TRUE(first);
    Join(other, "hold");
    ASSERT_TRUE(other.WaitFor(MessageType::Joined));

    // The client falls silent without a disconnect, so the server learns of it from ENet's
    // time-out, which is why the next wait is so long.
    master.Vanish();
    auto away = other.WaitFor(MessageType::PlayerAway, kDropNoticedMs);
    ASSERT_TRUE(away);
    // Connected only now: a client nobody services through the wait above could time out too.
    ASSERT_TRUE(watcher.ConnectAndWelcome(port()));
    EXPECT_EQ(away->actor, 1);
    // Held, not gone: no leave, no new master, and nobody else gets the seat.
    EXPECT_FALSE(other.WaitFor(MessageType::PlayerLeft, 50));
    EXPECT_FALSE(other.WaitFor(MessageType::MasterChanged, 50));
    EnetTestClient third("127.0.0.2");  // a peer of its own address: four per address
    Join(third, "hold");
    auto full = third.WaitFor(MessageType::JoinFailed);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->failure, protocol::JoinFailure::RoomFull);
    // The counts say what is: the dropped one is not online, its room still is.
    watcher.Service(100);
    // Counts gathered before the third client connected would be out of date, so they are thrown
    // away and the next one is awaited.
    watcher.received().clear();
    auto counts = watcher.WaitFor(MessageType::Counts, 2500);  // sent once a second
    ASSERT_TRUE(counts);
    // Online are the other player, the watcher and the refused third. Two of them are outside a
    // room, and the one room has one player present.
    EXPECT_EQ(counts->counts, (protocol::LobbyCounts{3, 2, 1, 1}));

    // The actor number alone proves nothing, and neither does a made-up token.
    EnetTestClient impostor("127.0.0.3");
    protocol::RejoinToken forged = first->rejoin;
    // One flipped bit leaves a token of the right length that is wrong in a single place. Refusing
    // it must not use up the real one, which is presented next.
    forged[0] ^= 1;
    ExpectSeatGone(impostor, forged);

    EnetTestClient back;
    // Actor 1 is still master on its return, because the hold kept the role along with the seat.
    auto rejoined = ExpectBackAs(back, first->rejoin, 1, 1);
    ASSERT_TRUE(rejoined);
    EXPECT_EQ(rejoined->actors, (std::vector<int>{1, 2}));
    EXPECT_NE(rejoined->rejoin, first->rejoin) << "a used token is spent";
    auto returned = other.WaitFor(MessageType::PlayerBack);
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->actor, 1);
    back.Send(protocol::WriteRelay(CallPacket("Ragdoll")), protocol::kReliableChannel);
    auto relayed = other.WaitFor(MessageType::Relayed);
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->actor, 1);
    // The spent token opens nothing.
    ExpectSeatGone(impostor, first->rejoin);
    // Stopped by hand because this test reads the hold and rejoin lines, not the drops. They are
    // read after the exit, when the trace is finished.
    server_.process().Signal(SIGTERM);
    EXPECT_EQ(server_.process().Wait(std::chrono::seconds(5)), 0);
    const auto holds = test::ReadTraceEvents(server_.tracePath(), "hold");
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0].at("actor"), 1);
    // The two refused tokens leave no rejoin line, so the one successful return is the whole
    // count.
    EXPECT_EQ(test::ReadTraceEvents(server_.tracePath(), "rejoin").size(), 1u);
}

TEST_F(ShortSeatHoldTest, AfterTheHoldTheRoomGoesOnAndTheWindowStillLetsThePlayerBack) {
    EnetTestClient master, other;
    Join(master, "window");
    auto first = master.WaitFor(MessageType::Joined);
    ASSERT_TRUE(first);
    Join(other, "window");
    ASSERT_TRUE(other.WaitFor(MessageType::Joined));

    // ENet's time-out and a disconnect without the leaving reason look alike to the server.
    master.DisconnectNow(DisconnectReason::Requested);
    ASSERT_TRUE(other.WaitFor(MessageType::PlayerAway));
    ExpectHandOver(other, 1, 2, 2500);  // the hold ends after a second

    // Inside the window the seat is free, so the player is back as itself, under the new master.
    EnetTestClient back;
    // The player gets its old number back but not its old role: actor 2 took over when the hold
    // ended and stays master.
    auto rejoined = ExpectBackAs(back, first->rejoin, 1, 2);
    ASSERT_TRUE(rejoined);
    // The partner was already told that actor 1 left, so the return is announced as a join and not
    // as PlayerBack.
    auto arrived = other.WaitFor(MessageType::PlayerJoined);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->actor, 1);

    // Past the window the token is spent even for a free seat.
    const protocol::RejoinToken token = rejoined->rejoin;
    back.Vanish();
    ASSERT_TRUE(other.WaitFor(MessageType::PlayerAway, kDropNoticedMs));
    ASSERT_TRUE(other.WaitFor(MessageType::PlayerLeft, 2500));
    // The leave came about a second after the drop, so with these 3 s some 4 s have gone by, more
    // than the 3 s window.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    EnetTestClient late;
    ExpectSeatGone(late, token);
}

TEST_F(RoomServerTest, AGameThatLeavesForGoodFreesItsSeatAtOnce) {
    EnetTestClient master, other;
    Seat(master, other, "quit");
    master.DisconnectNow(DisconnectReason::Leaving);
    ExpectHandOver(other, 1, 2);
    // The leaving reason skips the hold, so the partner hears of the leave straight away with no
    // PlayerAway before it.
    EXPECT_FALSE(other.WaitFor(MessageType::PlayerAway, 50));
}

TEST_F(BadNetworkTest, ARoomIsJoinedAndEveryRelayArrivesOnceInOrderDespiteLossAndLag) {
    EnetTestClient first("127.0.0.1", ClientFaults(1)), second("127.0.0.1", ClientFaults(2));
    Join(first, "stormy");
    // The longer limits leave room for resends, since a lost datagram delays the handshake or the
    // answer but must not fail the join.
    ASSERT_TRUE(first.WaitFor(MessageType::Joined, 10000));
    Join(second, "stormy");
    auto joined = second.WaitFor(MessageType::Joined, 10000);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->actors, (std::vector<int>{1, 2}));
    ASSERT_TRUE(first.WaitFor(MessageType::PlayerJoined, 10000));

    constexpr int kCalls = 60;
    for (int i = 0; i < kCalls; ++i) {
        // Numbered names, Call0 to Call59, make each packet unique, so a gap, a swap or a repeat
        // shows in the comparison below.
        second.Send(protocol::WriteRelay(CallPacket("Call" + std::to_string(i))),
                    protocol::kReliableChannel);
        second.Service(5);
    }
    // Both keep serviced, as a game's frames do: ENet resends what was lost.
    std::vector<std::vector<uint8_t>> arrived;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (arrived.size() < kCalls && std::chrono::steady_clock::now() < until) {
        second.Service(2);
        // Drains what has arrived and gives up after 2 ms without a relay, so the sender is soon
        // serviced again and can resend.
        while (auto relayed = first.WaitFor(MessageType::Relayed, 2)) {
            EXPECT_EQ(relayed->actor, 2);
            arrived.emplace_back(relayed->payload.begin(), relayed->payload.end());
        }
    }
    // Fatal on purpose: the loop below indexes all 60 entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(arrived.size(), static_cast<size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i)
        EXPECT_EQ(arrived[i], CallPacket("Call" + std::to_string(i))) << "in order, at " << i;
    // A late second copy may still be on its way after the sixtieth call, so it is given time to
    // show up.
    first.Service(300);
    EXPECT_FALSE(first.WaitFor(MessageType::Relayed, 50)) << "a duplicate got through";
    // The faults were real: lag on both legs, datagrams lost and doubled on the way.
    EXPECT_GE(first.roundTripMs(), 80u);
    // The two clients' counters are added up, so the check doesn't depend on which of them the
    // faults happened to hit.
    EXPECT_GT(first.faults()->dropped() + second.faults()->dropped(), 0u);
    EXPECT_GT(first.faults()->duplicated() + second.faults()->duplicated(), 0u);
    // Lost and doubled datagrams are dealt with below the message level and must not be counted
    // against a player as breaches of a limit.
    EXPECT_TRUE(StopAndDropLimits().empty());
}
