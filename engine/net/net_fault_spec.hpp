#pragma once
// What a bad network does to arriving datagrams, as --net-faults gives it to the game and to
// brawlmere-server (the filter itself is in net_fault_filter.hpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/service.hpp"

namespace engine {

struct NetFaultSpec {
    double loss = 0.0;       // share of datagrams dropped
    double duplicate = 0.0;  // share of datagrams that arrive twice
    int latencyMs = 0;       // added to every datagram
    int jitterMs = 0;        // and up to this much more, so some overtake others
    uint32_t seed = 1;
    bool operator==(const NetFaultSpec&) const = default;
};
// "loss=0.1,latency=50,jitter=10,dup=0.05,seed=7" (any subset, any order); nullopt with the
// reason in `error` for anything else.
std::optional<NetFaultSpec> ParseNetFaults(std::string_view text, std::string& error);

// The game's --net-faults, for the transport it makes when going online.
struct NetFaultsService : Service {
    explicit NetFaultsService(NetFaultSpec spec_) : spec(spec_) {}
    NetFaultSpec spec;
};

}  // namespace engine
