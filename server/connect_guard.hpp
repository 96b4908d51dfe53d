#pragma once
// Counts connect attempts per address over a sliding window, before ENet gives them a slot, so
// one address flooding connects cannot take every slot. An attempt is its client's port and
// ENet's connect id: ENet resends a connect until it is answered, and a resend is the same
// attempt, counted once.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace brawlmere_server {

class ConnectGuard {
public:
    ConnectGuard(size_t maxPerWindow, double windowSeconds, size_t maxAddresses)
        : maxPerWindow_(maxPerWindow), window_(windowSeconds), maxAddresses_(maxAddresses) {}

    // A connect datagram of attempt `attempt` from `address` at `now`; false when it is over
    // the limit (a resend of an attempt already let through is let through again).
    bool Allow(uint32_t address, uint64_t attempt, double now);
    size_t trackedAddresses() const { return attempts_.size(); }

private:
    void Forget(double now);

    size_t maxPerWindow_;
    double window_;
    size_t maxAddresses_;
    struct Attempt {
        double at = 0.0;
        uint64_t id = 0;
    };
    std::unordered_map<uint32_t, std::deque<Attempt>> attempts_;
    std::deque<std::pair<double, uint32_t>> order_;  // every attempt, oldest first
};

}  // namespace brawlmere_server
