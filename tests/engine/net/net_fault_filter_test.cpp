// The network fault filter on a real ENet host, fed by a plain UDP socket.
#include "engine/net/net_fault_filter.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::NetFaultSpec;

TEST(NetFaults, TheCommandLineFormReadsEveryFaultAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<NetFaultSpec> expected;
    };
    // The expected values list loss, dup, latency, jitter and seed in that order, whatever order
    // the text uses. A key that is left out keeps its default: the second row names no seed and
    // expects 1.
    const Case cases[] = {
        {"", NetFaultSpec{}},
        {"loss=0.1,latency=50,dup=0.05", NetFaultSpec{0.1, 0.05, 50, 0, 1}},
        {"seed=7,jitter=10,loss=1", NetFaultSpec{1.0, 0.0, 0, 10, 7}},
        {"loss=1.5", std::nullopt},
        {"latency=-1", std::nullopt},
        {"latency=50ms", std::nullopt},
        {"lag=50", std::nullopt},
        {"loss", std::nullopt},
        {"loss=0.1,", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto parsed = engine::ParseNetFaults(c.text, error);
        EXPECT_EQ(parsed, c.expected);
        // The error text is filled exactly when parsing refuses, so a caller may test either one.
        EXPECT_EQ(error.empty(), parsed.has_value());
    }
}

// Sends `count` datagrams to an ENet host wearing a filter; the filter's tallies and what ENet
// was handed (here every datagram is garbage to ENet, so the hook counts what passes).
struct Tally {
    uint64_t dropped = 0, delayed = 0, duplicated = 0;
    bool operator==(const Tally&) const = default;
};
Tally Feed(const NetFaultSpec& spec, int count) {
    enet_initialize();
    ENetAddress local{};
    enet_address_set_host_ip(&local, "127.0.0.1");
    ENetHost* host = enet_host_create(&local, 1, 1, 0, 0);
    EXPECT_NE(host, nullptr);
    ENetAddress target{};
    // The local address leaves its port at zero, so the system picks a free one, which is read
    // back here for the sender to aim at.
    enet_socket_get_address(host->socket, &target);
    enet_address_set_host_ip(&target, "127.0.0.1");
    Tally tally;
    {
        // The inner block ends the filter's life before the host it is attached to is destroyed,
        // so the tallies are copied out while the filter still exists.
        engine::NetFaultFilter filter(spec);
        EXPECT_TRUE(filter.Attach(host, nullptr));
        ENetSocket sender = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        uint8_t bytes[8] = {0xFF, 0xFF, 1, 2, 3, 4, 5, 6};
        ENetBuffer buffer{bytes, sizeof bytes};
        ENetEvent event;
        for (int i = 0; i < count; ++i) {
            bytes[2] = static_cast<uint8_t>(i);
            enet_socket_send(sender, &target, &buffer, 1);
            filter.Pump();
            enet_host_service(host, &event, 1);
        }
        // Datagrams held back by latency are released by later pumps. 200 ms is far longer than
        // the 5 ms latency and 5 ms jitter used below.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
            filter.Pump();
            enet_host_service(host, &event, 1);
        }
        enet_socket_destroy(sender);
        tally = {filter.dropped(), filter.delayed(), filter.duplicated()};
    }
    enet_host_destroy(host);
    return tally;
}

TEST(NetFaults, TheSameSeedSpoilsTheSameDatagrams) {
    const NetFaultSpec spec{0.3, 0.2, 5, 5, 11};
    const Tally once = Feed(spec, 200);
    EXPECT_EQ(Feed(spec, 200), once);
    // About the shares asked for.
    EXPECT_GT(once.dropped, 30u);
    // Loss 0.3 of 200 datagrams is about 60, in the middle of the accepted 31 to 89.
    EXPECT_LT(once.dropped, 90u);
    EXPECT_GT(once.duplicated, 15u);
    // With a latency set, each datagram that is not dropped counts as delayed once, and duplicates
    // add nothing to that tally.
    EXPECT_EQ(once.delayed, 200u - once.dropped);
    NetFaultSpec other = spec;
    other.seed = 12;
    EXPECT_NE(Feed(other, 200), once);
}

}  // namespace
