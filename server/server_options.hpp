#pragma once
// The server's command line.
#include <optional>
#include <string>
#include <vector>

#include "engine/net/net_fault_spec.hpp"
#include "engine/net/protocol.hpp"
#include "server/server_limits.hpp"

namespace brawlmere_server {

struct ServerOptions {
    std::string bind = "127.0.0.1";
    int port = 7777;  // 0: any free port
    std::string portFile;
    std::string region;
    std::string trace;
    // --redis and --public-address: one of a region's servers sharing their rooms through Redis.
    std::string redis;
    std::string publicAddress;
    ServerLimits limits;
    std::optional<engine::NetFaultSpec> netFaults;  // --net-faults: a bad network, for tests
    bool help = false;
};

// nullopt, with the reason in `error`, for an unknown flag or a bad value.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);
extern const char* const kServerUsage;

}  // namespace brawlmere_server
