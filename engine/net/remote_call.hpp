#pragma once
// A remote call as it travels: which view, which method, which arguments. The receiving peer
// routes it by view id and method name.
#include <cstdint>
#include <string>

#include "engine/net/net_value.hpp"
#include "engine/net/view_id.hpp"

namespace engine {

// Who runs a call. Every call goes to all other peers of the room; All also runs it here at
// once, Others leaves this peer out (the usual case: the caller has done the work itself).
enum class RemoteTarget : uint8_t { All, Others };

struct RemoteCall {
    ViewId viewId = 0;
    std::string method;
    NetValueList arguments;

    bool operator==(const RemoteCall&) const = default;
};

}  // namespace engine
