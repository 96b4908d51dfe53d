#pragma once
// Counts connect attempts per address over a sliding window, before ENet gives them a slot, so
// one address flooding connects cannot take every slot.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace brawlmere_server {

class ConnectGuard {
public:
    ConnectGuard(size_t maxPerWindow, double windowSeconds, size_t maxAddresses)
        : maxPerWindow_(maxPerWindow), window_(windowSeconds), maxAddresses_(maxAddresses) {}

    // One connect attempt from `address` at `now`; false when it is over the limit.
    bool Allow(uint32_t address, double now);
    size_t trackedAddresses() const { return attempts_.size(); }

private:
    void Forget(double now);

    size_t maxPerWindow_;
    double window_;
    size_t maxAddresses_;
    std::unordered_map<uint32_t, std::deque<double>> attempts_;
    std::deque<std::pair<double, uint32_t>> order_;  // every attempt, oldest first
};

}  // namespace brawlmere_server
