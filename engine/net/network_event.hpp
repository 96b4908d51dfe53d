#pragma once
// What a networked transport reports besides packets: the connection and the room changing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/network_room.hpp"

namespace engine {

// Why the connection to the server ended. Requested and RegionSwitch were asked for by this
// client; Lost is the network or the server going away; Refused is the server saying no.
enum class DisconnectCause : uint8_t { Requested, RegionSwitch, Lost, Refused };
const char* DisconnectCauseName(DisconnectCause cause);  // "requested", "region_switch", ...

struct NetworkCounts {
    int playersOnline = 0;
    int lookingForMatch = 0;
    int rooms = 0;
    int playersInRooms = 0;
};

struct NetworkEvent {
    enum class Kind : uint8_t {
        Connected,          // on the server, in its lobby: text = address, region
        Joined,             // in a room: room, actor, master, actors
        JoinFailed,         // text = why ("no_open_room", "room_full", ...)
        PlayerJoined,       // actor
        PlayerLeft,         // actor
        MasterChanged,      // actor
        PropertiesChanged,  // the room's properties (already applied to room)
        Counts,             // counts
        Left,               // out of the room, back in the lobby
        Disconnected,       // cause; text = the server's reason when refused
        PlayerAway,         // actor: its connection dropped and the server holds its seat
        PlayerBack,         // actor: back in its held seat
    };
    Kind kind = Kind::Connected;
    int actor = 0;
    std::string text;
    std::string region;
    DisconnectCause cause = DisconnectCause::Lost;
    NetworkCounts counts;
    NetworkRoom room;
    int master = 0;
    std::vector<int> actors;
};

}  // namespace engine
