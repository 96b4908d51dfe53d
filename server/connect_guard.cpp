/*
 * Drops what has aged out, then lets an address through until its own queue is full. A counted
 * attempt sits both in its address's queue and in the shared order, so the two fronts can be
 * popped together.
 */
#include "server/connect_guard.hpp"

namespace brawlmere_server {

void ConnectGuard::Forget(double now) {
    // Attempts leave in the order they came; an address with none left is forgotten.
    while (!order_.empty() &&
           (now - order_.front().first > window_ || attempts_.size() > maxAddresses_)) {
        auto it = attempts_.find(order_.front().second);
        if (it != attempts_.end()) {
            if (!it->second.empty()) it->second.pop_front();
            if (it->second.empty()) attempts_.erase(it);
        }
        order_.pop_front();
    }
}

bool ConnectGuard::Allow(uint32_t address, uint64_t attempt, double now) {
    Forget(now);
    std::deque<Attempt>& times = attempts_[address];
    for (const Attempt& seen : times)
        if (seen.id == attempt) return true;
    // Refused attempts are not recorded, so retrying does not lengthen the wait.
    if (times.size() >= maxPerWindow_) return false;
    times.push_back({now, attempt});
    order_.emplace_back(now, address);
    return true;
}

}  // namespace brawlmere_server
