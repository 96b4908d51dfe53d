/*
 * Resolves a host name into a Lookup record shared with the caller's object: the constructor fills
 * it at once for a numeric address, otherwise a detached thread does, and done() and address()
 * only poll it.
 */
#include "engine/net/host_resolver.hpp"

#include <enet/enet.h>

#include <atomic>
#include <thread>

namespace engine {

struct HostResolver::Lookup {
    std::atomic<bool> done{false};
    std::atomic<bool> found{false};
    std::atomic<uint32_t> address{0};
};

HostResolver::HostResolver(const std::string& host) : lookup_(std::make_shared<Lookup>()) {
    ENetAddress numeric{};
    if (enet_address_set_host_ip(&numeric, host.c_str()) == 0) {
        lookup_->address = numeric.host;
        lookup_->found = true;
        lookup_->done = true;
        return;
    }
    // The thread holds its own share of the result, so it may outlive this object.
    std::thread([lookup = lookup_, host] {
        ENetAddress resolved{};
        if (enet_address_set_host(&resolved, host.c_str()) == 0) {
            lookup->address = resolved.host;
            lookup->found = true;
        }
        // Stored last, after address and found, so a poller that sees done also sees the finished
        // result. Set earlier, a good name could be reported as unknown.
        lookup->done = true;
    }).detach();
}

HostResolver::~HostResolver() = default;

bool HostResolver::done() const {
    return lookup_->done;
}

std::optional<uint32_t> HostResolver::address() const {
    if (!lookup_->done || !lookup_->found) return std::nullopt;
    return lookup_->address.load();
}

}  // namespace engine
