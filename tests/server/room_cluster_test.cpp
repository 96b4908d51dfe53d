// Several brawlmere-servers sharing one room directory in a real redis-server: a name finds its
// room on whichever server holds it, random joins see the region's open rooms, a dead server
// leaves the directory, and Redis going away leaves running rooms alone.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/enet_transport.hpp"
#include "engine/net/net_packet.hpp"
#include "engine/net/protocol.hpp"
#include "support/enet_test_client.hpp"
#include "support/file_contents.hpp"
#include "support/redis_server_process.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"
#include "support/transport_polling.hpp"
#include "support/wait_until.hpp"

namespace {

namespace protocol = engine::protocol;
using engine::EnetTransport;
using engine::NetworkEvent;
using protocol::MessageType;
using test::DuelRoom;
using test::GameVersion;
using test::PollFor;
using test::WaitUntil;

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class RoomClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::RedisServerProcess::Program().empty())
            GTEST_SKIP() << "redis-server is not installed (scripts/setup.sh installs it)";
        redis_ = std::make_unique<test::RedisServerProcess>(directory_.path() / "redis");
        ASSERT_TRUE(redis_->Answers()) << "redis-server did not start";
        for (int i = 0; i < 2; ++i) StartServer(i);
    }

    void StartServer(int i) {
        servers_.resize(2);
        servers_[i] = std::make_unique<test::RoomServerProcess>(
            directory_.path() / ("server" + std::to_string(i)),
            // Every client here comes from 127.0.0.1.
            std::vector<std::string>{"--redis", redis_->address(), "--public-address",
                                     "127.0.0.1:0", "--region", "eu", "--max-connects-per-address",
                                     "1000", "--max-peers-per-address", "100"});
        ASSERT_GT(servers_[i]->port(), 0) << "server " << i << " did not start";
        ASSERT_TRUE(WaitUntil([&] { return Alive(i); }, std::chrono::seconds(5)))
            << "server " << i << " never beat";
    }

    std::string Address(int i) const { return "127.0.0.1:" + std::to_string(servers_[i]->port()); }
    int Port(int i) const { return servers_[i]->port(); }
    bool Alive(int i) const {
        return redis_->Query({"EXISTS", "brawlmere:eu:server:" + Address(i)}) == "1";
    }
    // The server a room's entry names; nullopt when there is none.
    std::optional<std::string> Holder(const std::string& room) const {
        return redis_->Query({"HGET", "brawlmere:eu:room:" + room, "server"});
    }

    // A bare client on server `i`, welcomed.
    std::unique_ptr<test::EnetTestClient> BareClient(int i) {
        auto client = std::make_unique<test::EnetTestClient>();
        EXPECT_TRUE(client->ConnectAndWelcome(Port(i)));
        return client;
    }
    static std::vector<uint8_t> JoinMessage(const std::string& room) {
        return protocol::WriteJoinOrCreate(room, 2, protocol::kFlagVisible | protocol::kFlagOpen,
                                           {{"l", engine::NetValue(int32_t{5})}});
    }
    // The first answer to a join: Joined, JoinFailed or Redirect.
    static std::optional<protocol::Message> Answer(test::EnetTestClient& client, int ms = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until)
            for (MessageType type :
                 {MessageType::Joined, MessageType::JoinFailed, MessageType::Redirect})
                if (auto message = client.WaitFor(type, 2)) return message;
        return std::nullopt;
    }

    std::unique_ptr<EnetTransport> Transport(int i) {
        auto transport = std::make_unique<EnetTransport>(GameVersion());
        transport->Connect(Address(i));
        EXPECT_TRUE(PollFor(*transport, NetworkEvent::Kind::Connected));
        return transport;
    }

    test::TempDirectory directory_;
    std::unique_ptr<test::RedisServerProcess> redis_;  // outlives the servers
    std::vector<std::unique_ptr<test::RoomServerProcess>> servers_;
};

TEST_F(RoomClusterTest, PlayersOnTwoServersMeetInOneRoomByNameAndPlayThere) {
    auto first = Transport(0);
    auto second = Transport(1);
    first->JoinOrCreate("duel", DuelRoom());
    ASSERT_TRUE(PollFor(*first, NetworkEvent::Kind::Joined));
    EXPECT_EQ(Holder("duel"), Address(0));

    // The second asks its own server, is sent on, and sits down within the same join: the
    // game hears of no connection ending or starting on the way.
    std::vector<NetworkEvent> seen;
    second->JoinOrCreate("duel", DuelRoom());
    auto joined = PollFor(*second, NetworkEvent::Kind::Joined, 6000, &seen);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room.name, "duel");
    EXPECT_EQ(joined->actors.size(), 2u);
    EXPECT_EQ(second->address(), Address(0));
    for (const NetworkEvent& event : seen)
        EXPECT_TRUE(event.kind == NetworkEvent::Kind::Joined ||
                    event.kind == NetworkEvent::Kind::Counts)
            << "event " << static_cast<int>(event.kind) << " during the redirect";
    auto arrived = PollFor(*first, NetworkEvent::Kind::PlayerJoined);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->actor, joined->actor);

    // They play: the second's packets reach the first, stamped with the second's actor.
    const std::vector<uint8_t> call =
        engine::WritePacket(engine::RemoteCall{engine::MakeViewId(1, 1), "Jump", {}}).bytes;
    int from = 0;
    for (int i = 0; i < 400 && from == 0; ++i) {
        if (i % 50 == 0) second->SendToOthers(call);
        second->Poll([](int, std::span<const uint8_t>) {});
        first->Poll([&](int actor, std::span<const uint8_t>) { from = actor; });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(from, joined->actor);

    servers_[1]->process().Signal(SIGTERM);
    ASSERT_EQ(servers_[1]->process().Wait(std::chrono::seconds(5)), 0);
    const auto redirects = test::ReadTraceEvents(servers_[1]->tracePath(), "redirect");
    ASSERT_EQ(redirects.size(), 1u);
    EXPECT_EQ(redirects[0].at("room"), "duel");
    EXPECT_EQ(redirects[0].at("server"), Address(0));
    // A server that stops takes itself out of the directory at once.
    EXPECT_FALSE(Alive(1));
}

TEST_F(RoomClusterTest, TwoClientsRacingForOneNameOnTwoServersEndInOneRoom) {
    for (const char* room : {"race-a", "race-b", "race-c", "race-d"}) {
        SCOPED_TRACE(room);
        auto a = BareClient(0);
        auto b = BareClient(1);
        a->Send(JoinMessage(room));
        b->Send(JoinMessage(room));
        auto answerA = Answer(*a);
        auto answerB = Answer(*b);
        ASSERT_TRUE(answerA) << "no answer on server 0";
        ASSERT_TRUE(answerB) << "no answer on server 1";
        // One created the room; the other was sent to the creator's server.
        const bool aCreated = answerA->type == MessageType::Joined;
        auto& created = aCreated ? answerA : answerB;
        auto& sent = aCreated ? answerB : answerA;
        ASSERT_EQ(created->type, MessageType::Joined);
        ASSERT_EQ(sent->type, MessageType::Redirect);
        EXPECT_EQ(created->actors.size(), 1u);
        EXPECT_EQ(sent->address, Address(aCreated ? 0 : 1));
        EXPECT_EQ(sent->room, room);
        // Following the redirect seats it beside the creator.
        test::EnetTestClient follower;
        ASSERT_TRUE(follower.ConnectAndWelcome(aCreated ? Port(0) : Port(1)));
        follower.Send(JoinMessage(room));
        auto seated = Answer(follower);
        ASSERT_TRUE(seated);
        ASSERT_EQ(seated->type, MessageType::Joined);
        EXPECT_EQ(seated->actors.size(), 2u);
    }
}

TEST_F(RoomClusterTest, ARandomJoinFindsTheOpenRoomOnTheOtherServerAndCountsAreTheRegions) {
    auto seeker = Transport(1);
    seeker->JoinRandom();
    auto none = PollFor(*seeker, NetworkEvent::Kind::JoinFailed);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text, "no_open_room");

    auto host = Transport(0);
    host->JoinOrCreate("open", DuelRoom());
    ASSERT_TRUE(PollFor(*host, NetworkEvent::Kind::Joined));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return redis_->Query({"SISMEMBER", "brawlmere:eu:open", "open"}) == "1";
        },
        std::chrono::seconds(3)));
    seeker->JoinRandom();
    auto joined = PollFor(*seeker, NetworkEvent::Kind::Joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room.name, "open");
    EXPECT_EQ(seeker->address(), Address(0));
    // Full now: no longer offered.
    EXPECT_TRUE(WaitUntil(
        [&] {
            return redis_->Query({"SISMEMBER", "brawlmere:eu:open", "open"}) == "0";
        },
        std::chrono::seconds(3)));

    // A lobby on server 1 counts the region: itself there, two players in a room on server 0.
    auto lobby = Transport(1);
    std::optional<NetworkEvent> counts;
    ASSERT_TRUE(WaitUntil(
        [&] {
            counts = PollFor(*lobby, NetworkEvent::Kind::Counts, 1500);
            return counts && counts->counts.playersOnline == 3 && counts->counts.rooms == 1;
        },
        std::chrono::seconds(8)));
    EXPECT_EQ(counts->counts.playersInRooms, 2);
    EXPECT_EQ(counts->counts.lookingForMatch, 1);
}

TEST_F(RoomClusterTest, AKilledServerLeavesTheDirectoryWithinItsExpiryAndItsRoomsWithIt) {
    auto a = BareClient(0);
    a->Send(JoinMessage("left-behind"));
    ASSERT_TRUE(a->WaitFor(MessageType::Joined));
    ASSERT_TRUE(
        WaitUntil([&] { return Holder("left-behind") == Address(0); }, std::chrono::seconds(3)));
    servers_[0]->process().Signal(SIGKILL);
    servers_[0]->process().Wait(std::chrono::seconds(5));
    const auto killed = std::chrono::steady_clock::now();
    // The heartbeat lives 3 s; the room's entry 6 s after its last refresh.
    ASSERT_TRUE(WaitUntil([&] { return !Alive(0); }, std::chrono::seconds(5)));
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::milliseconds(4000));

    // Once its heartbeat is gone, its rooms are never followed: the name is taken afresh here.
    auto b = BareClient(1);
    b->Send(JoinMessage("left-behind"));
    auto answer = Answer(*b);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->type, MessageType::Joined);
    EXPECT_EQ(answer->actors.size(), 1u);
    EXPECT_EQ(Holder("left-behind"), Address(1));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return redis_->Query({"SMEMBERS", "brawlmere:eu:servers"}) == Address(1) + "\n";
        },
        std::chrono::seconds(3)));
}

TEST_F(RoomClusterTest, RedisHangingOrGoneLeavesRunningRoomsAloneAndRefusesOnlyWhatNeedsIt) {
    auto first = BareClient(0);
    auto second = BareClient(0);
    first->Send(JoinMessage("fight"));
    ASSERT_TRUE(first->WaitFor(MessageType::Joined));
    second->Send(JoinMessage("fight"));
    ASSERT_TRUE(second->WaitFor(MessageType::Joined));
    const std::vector<uint8_t> relay = protocol::WriteRelay(
        engine::WritePacket(engine::RemoteCall{engine::MakeViewId(1, 1), "Hit", {}}).bytes);
    // Relays keep flowing without a pause for `ms`: one each 50 ms, each arriving within 100 ms.
    auto relaysFlow = [&](int ms) {
        for (int sent = 0; sent < ms / 50; ++sent) {
            first->Send(relay, protocol::kReliableChannel);
            if (!second->WaitFor(MessageType::Relayed, 100)) return false;
            first->Service(40);
        }
        return true;
    };

    // A Redis that hangs: the room plays on, a join that needs the directory is refused soon.
    kill(redis_->pid(), SIGSTOP);
    auto stranger = BareClient(1);
    stranger->Send(JoinMessage("elsewhere"));
    EXPECT_TRUE(relaysFlow(1000));
    auto refused = Answer(*stranger);
    ASSERT_TRUE(refused) << test::ReadFile(servers_[1]->logPath());
    ASSERT_EQ(refused->type, MessageType::JoinFailed);
    EXPECT_EQ(refused->failure, protocol::JoinFailure::DirectoryUnavailable);
    EXPECT_TRUE(relaysFlow(1000));
    kill(redis_->pid(), SIGCONT);
    // Answering again: the join goes through once the server has reconnected.
    ASSERT_TRUE(WaitUntil(
        [&] {
            stranger->Send(JoinMessage("elsewhere"));
            auto answer = Answer(*stranger);
            return answer && answer->type == MessageType::Joined;
        },
        std::chrono::seconds(15)));

    // Gone for good: the same, said once in the log however long it lasts.
    const size_t logBefore = test::ReadFile(servers_[0]->logPath()).size();
    redis_->Stop();
    EXPECT_TRUE(relaysFlow(3000));
    auto late = BareClient(1);
    late->Send(JoinMessage("elsewhere-too"));
    refused = Answer(*late);
    ASSERT_TRUE(refused);
    ASSERT_EQ(refused->type, MessageType::JoinFailed);
    EXPECT_EQ(refused->failure, protocol::JoinFailure::DirectoryUnavailable);
    // The server's own room still answers as it always has: it is full.
    auto third = BareClient(0);
    third->Send(JoinMessage("fight"));
    auto full = Answer(*third);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->failure, protocol::JoinFailure::RoomFull);
    const std::string log = test::ReadFile(servers_[0]->logPath()).substr(logBefore);
    EXPECT_EQ(Count(log, "lost Redis"), 1u) << log;
    EXPECT_EQ(Count(log, "Redis at"), 1u) << log;

    // Back (empty): both servers register again and their rooms are listed again.
    redis_->Start();
    ASSERT_TRUE(redis_->Answers());
    EXPECT_TRUE(WaitUntil([&] { return Alive(0) && Alive(1); }, std::chrono::seconds(10)));
    EXPECT_TRUE(WaitUntil([&] { return Holder("fight") == Address(0); }, std::chrono::seconds(5)));
    late->Send(JoinMessage("fight"));
    auto sent = Answer(*late);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->type, MessageType::Redirect);
    EXPECT_EQ(sent->address, Address(0));
    EXPECT_TRUE(relaysFlow(500));
}

}  // namespace
