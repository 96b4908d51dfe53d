// Pinging room servers against the real server: numeric addresses and host names alike answer,
// and a name that does not resolve or a server that is not there gives no answer.
#include "engine/net/region_pinger.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/net/protocol.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"

namespace {

TEST(RegionPinger, NumericAddressesAndHostNamesAnswerAndTheUnreachableDoNot) {
    test::TempDirectory directory;
    test::RoomServerProcess server(directory / "server");
    ASSERT_GT(server.port(), 0);
    const std::string port = std::to_string(server.port());
    engine::RegionPinger pinger(engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0));
    // "invalid." is a name reserved never to resolve; 127.0.0.1:1 has nobody listening.
    pinger.Start(
        {"127.0.0.1:" + port, "localhost:" + port, "no-such-host.invalid:7777", "127.0.0.1:1"});
    std::map<std::string, std::optional<double>> results;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (pinger.busy() && std::chrono::steady_clock::now() < until) {
        for (const auto& result : pinger.Poll()) results[result.address] = result.ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(pinger.busy());
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results.at("127.0.0.1:" + port).has_value());
    EXPECT_TRUE(results.at("localhost:" + port).has_value());
    EXPECT_FALSE(results.at("no-such-host.invalid:7777").has_value());
    EXPECT_FALSE(results.at("127.0.0.1:1").has_value());
}

}  // namespace
