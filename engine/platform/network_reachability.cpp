/*
 * Answers from local state alone: it walks the interface list for one that is up and running, and
 * only if it finds one reads the kernel's routing tables for a default route. Nothing is cached,
 * so each call sees the current state. A failed interface query counts as no interface, and a
 * table that cannot be opened as one without routes.
 */
#include "engine/platform/network_reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

bool InterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops at the first match. Entries without an address do not count, and ifa_addr can be null.
    for (const ifaddrs* it = list; it && !up; it = it->ifa_next)
        up = it->ifa_addr && (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) &&
             !(it->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

// /proc/net/route lists IPv4 routes; a destination of 00000000 is the default one. An IPv6
// default route (in /proc/net/ipv6_route, destination of all zeros, prefix 0) counts too.
bool DefaultRoute() {
    std::ifstream v4("/proc/net/route");
    std::string line;
    std::getline(v4, line);  // the heading
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string name, destination;
        if (fields >> name >> destination && destination == "00000000" && name != "lo") return true;
    }
    std::ifstream v6("/proc/net/ipv6_route");
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, ref, use, flags,
            name;
        if (fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> ref >>
                use >> flags >> name &&
            destination == std::string(32, '0') && prefix == "00" && name != "lo")
            return true;
    }
    return false;
}

}  // namespace

bool IsNetworkReachable() {
    return InterfaceUp() && DefaultRoute();
}

}  // namespace engine
