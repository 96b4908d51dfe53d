// The game's transport against the real server: how a seat held after a lost connection is
// taken back, or given up when it is gone.
#include "engine/net/enet_transport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/net/protocol.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"
#include "support/transport_polling.hpp"

namespace {

using engine::EnetTransport;
using engine::NetworkEvent;

using test::DuelRoom;
using test::GameVersion;
using test::PollFor;

TEST(EnetTransportRejoin, ALostRoomIsTriedFirstAndTheJoinAskedForFollowsWhenItsSeatIsGone) {
    test::TempDirectory directory;
    std::optional<engine::RejoinTicket> ticket;
    {
        test::RoomServerProcess server(directory.path() / "first");
        ASSERT_GT(server.port(), 0);
        EnetTransport transport(GameVersion());
        transport.Connect("127.0.0.1:" + std::to_string(server.port()));
        ASSERT_TRUE(PollFor(transport, NetworkEvent::Kind::Connected));
        transport.JoinOrCreate("again", DuelRoom());
        ASSERT_TRUE(PollFor(transport, NetworkEvent::Kind::Joined));
        // The server going away is a lost connection: the seat may be worth coming back to.
        server.process().Signal(SIGTERM);
        auto gone = PollFor(transport, NetworkEvent::Kind::Disconnected);
        ASSERT_TRUE(gone);
        EXPECT_EQ(gone->cause, engine::DisconnectCause::Lost);
        ticket = transport.TakeRejoinTicket();
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->room, "again");
        EXPECT_FALSE(transport.TakeRejoinTicket()) << "handed on once";
    }

    // A new server knows nothing of the seat: the rejoin is refused and the join goes ahead.
    test::RoomServerProcess server(directory.path() / "second");
    ASSERT_GT(server.port(), 0);
    EnetTransport transport(GameVersion());
    transport.GiveRejoinTicket(*ticket);
    transport.Connect("127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(PollFor(transport, NetworkEvent::Kind::Connected));
    transport.JoinOrCreate("again", DuelRoom());
    auto joined = PollFor(transport, NetworkEvent::Kind::Joined);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->room.name, "again");
    EXPECT_EQ(joined->actor, 1);

    // Leaving on purpose keeps nothing to come back to, and tells the server so.
    transport.Disconnect(engine::DisconnectCause::Requested);
    ASSERT_TRUE(PollFor(transport, NetworkEvent::Kind::Disconnected));
    EXPECT_FALSE(transport.TakeRejoinTicket());
    server.process().Signal(SIGTERM);
    EXPECT_EQ(server.process().Wait(std::chrono::seconds(5)), 0);
    const auto failed = test::ReadTraceEvents(server.tracePath(), "join_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].at("reason"), "seat_gone");
    EXPECT_TRUE(test::ReadTraceEvents(server.tracePath(), "hold").empty());
    const auto left = test::ReadTraceEvents(server.tracePath(), "leave");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("why"), "disconnected");
}

}  // namespace
