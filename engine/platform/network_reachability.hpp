#pragma once
// Whether this machine could reach the internet: a network interface other than loopback is up
// and the routing table has a default route. Quick (no packet is sent), so it may run each frame.
namespace engine {

bool IsNetworkReachable();

}  // namespace engine
