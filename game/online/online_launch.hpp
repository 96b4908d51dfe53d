#pragma once
// What the command line asked of online play: a server to connect to at start (--online) in
// place of the region table, and the room to join there (--room; empty: a random one).
#include <string>

#include "engine/core/service.hpp"

namespace Brawlmere {

struct OnlineLaunch : engine::Service {
    OnlineLaunch(std::string address_, std::string room_)
        : address(std::move(address_)), room(std::move(room_)) {}
    std::string address;  // HOST:PORT
    std::string room;
};

}  // namespace Brawlmere
