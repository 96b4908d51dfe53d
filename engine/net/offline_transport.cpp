/*
 * Counts each packet and sends nothing, there being no peers.
 */
#include "engine/net/offline_transport.hpp"

namespace engine {

void OfflineTransport::SendToOthers(std::span<const uint8_t>) {
    ++packetsDropped_;
}

}  // namespace engine
