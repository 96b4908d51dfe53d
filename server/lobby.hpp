#pragma once
// The rooms and who sits where. Knows nothing of ENet: it is told of peers by number and says
// what to send to whom through `Send`, so one server loop (or a test) drives it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/protocol.hpp"

namespace brawlmere_server {

using engine::RoomProperties;
namespace protocol = engine::protocol;

struct JoinOutcome {
    std::optional<protocol::JoinFailure> failure;
    std::string room;
    int actor = 0;
    int players = 0;
    bool created = false;
};

struct LeaveOutcome {
    std::string room;  // empty: the peer was in no room
    int actor = 0;
    int newMaster = 0;  // 0: the master stayed (or the room is gone)
    bool roomClosed = false;
};

// How long a dropped player's seat stays its own, and how long it may come back into its room.
struct SeatHold {
    double holdSeconds = 15.0;
    double rejoinSeconds = 30.0;
};

// What the region's room directory is told of a room.
struct RoomSummary {
    std::string name;
    int players = 0;
    int maxPlayers = 0;
    uint8_t flags = 0;
    std::optional<int32_t> arena;  // "l"
    bool randomJoinable = false;   // visible, open, a free seat and "l" set
};

enum class Refusal { None, NotInRoom, NotMaster, BadProperties };

class Lobby {
public:
    using Send = std::function<void(uint32_t peer, std::vector<uint8_t> message)>;

    Lobby(Send send, uint32_t seed, SeatHold hold = {})
        : send_(std::move(send)), random_(seed), hold_(hold) {}

    void AddPeer(uint32_t peer);
    LeaveOutcome RemovePeer(uint32_t peer);  // leaves its room first
    // The peer dropped (not a requested leave): its seat is held for it, the master stays, and
    // the room hears PlayerAway. Empty room: it was in no room.
    LeaveOutcome DropPeer(uint32_t peer, double now);
    // Back into the seat (or, once the hold is over, the room) the token was handed out for.
    JoinOutcome Rejoin(uint32_t peer, const protocol::RejoinToken& token, double now);
    // Ends the holds that are over: the room hears PlayerLeft (and MasterChanged) and goes on.
    std::vector<LeaveOutcome> ExpireHolds(double now);

    // A random visible, open room with a free seat and an arena ("l") set.
    JoinOutcome JoinRandom(uint32_t peer);
    // Joins the named room, or creates it with these flags and properties (the joiner is then
    // its master). One call, so two peers racing for a name end in one room.
    JoinOutcome JoinOrCreate(uint32_t peer, const std::string& name, uint8_t maxPlayers,
                             uint8_t flags, const RoomProperties& properties);
    LeaveOutcome Leave(uint32_t peer);
    Refusal SetProperties(uint32_t peer, const RoomProperties& properties);
    Refusal SetFlags(uint32_t peer, uint8_t flags);

    // The sender's actor and the other peers of its room; nullopt when it is in no room.
    struct Relay {
        int actor = 0;
        std::vector<uint32_t> to;
    };
    std::optional<Relay> RelayFrom(uint32_t peer) const;

    bool HasRoom(const std::string& name) const { return rooms_.count(name) != 0; }
    // Whether JoinRandom would find a room here.
    bool HasRandomRoom() const;
    // nullopt once the room is gone.
    std::optional<RoomSummary> Summary(const std::string& name) const;
    std::vector<std::string> RoomNames() const;
    // The peer's room; empty in the lobby.
    std::string RoomOf(uint32_t peer) const;

    protocol::LobbyCounts Counts() const;
    std::vector<uint32_t> PeersInLobby() const;
    size_t roomCount() const { return rooms_.size(); }

    // Whether the properties are ones a room may hold ("l" an arena's build index).
    static bool ArePropertiesValid(const RoomProperties& properties);

private:
    struct Seat {
        uint32_t peer = 0;  // 0: held for a dropped player until heldUntil
        int actor = 0;
        double heldUntil = 0.0;
    };
    // A rejoin token handed out, good until `until` for that actor of that room.
    struct Ticket {
        std::string room;
        int actor = 0;
        double until = 0.0;  // infinite while the player sits in the room
    };
    struct Room {
        std::string name;
        std::vector<Seat> seats;  // in joining order
        int master = 0;
        int nextActor = 1;
        uint8_t flags = protocol::kFlagVisible | protocol::kFlagOpen;
        uint8_t maxPlayers = protocol::kMaxPlayersPerRoom;
        RoomProperties properties;
    };
    struct PeerPlace {
        std::string room;  // empty: in the lobby
        int actor = 0;
    };

    JoinOutcome TakeSeat(uint32_t peer, Room& room, bool created, int actor = 0);
    void SendJoined(uint32_t peer, const Room& room, int actor);
    // To every player present in the room but `except`.
    void Tell(const Room& room, const std::vector<uint8_t>& message, uint32_t except = 0);
    void ForgetTicket(const std::string& room, int actor);
    // A seat went for good: a new master if it was the master's, the notices, an empty room closed.
    LeaveOutcome Vacate(std::map<std::string, Room>::iterator it, int actor);
    std::vector<int> Actors(const Room& room) const;
    bool IsJoinable(const Room& room) const;
    bool IsRandomJoinable(const Room& room) const;

    Send send_;
    std::mt19937 random_;
    std::random_device tokenSource_;  // tokens must not be guessable from the room's seed
    SeatHold hold_;
    std::map<protocol::RejoinToken, Ticket> tickets_;
    std::map<std::string, Room> rooms_;
    std::unordered_map<uint32_t, PeerPlace> peers_;
};

}  // namespace brawlmere_server
