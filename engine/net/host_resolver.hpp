#pragma once
// Looks a host name up without making the caller wait: the lookup runs on a thread of its own
// and the caller asks, once a frame, whether it is done. Dropping a lookup never waits for it
// either (a resolver may hang for many seconds); its thread finishes on its own and is forgotten.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class HostResolver {
public:
    // A numeric IPv4 address is known at once, without a thread.
    explicit HostResolver(const std::string& host);
    ~HostResolver();
    HostResolver(const HostResolver&) = delete;
    HostResolver& operator=(const HostResolver&) = delete;

    bool done() const;
    // The address in ENet's byte order once done; nullopt while looking, or when the name is
    // unknown.
    std::optional<uint32_t> address() const;

private:
    struct Lookup;
    std::shared_ptr<Lookup> lookup_;
};

}  // namespace engine
