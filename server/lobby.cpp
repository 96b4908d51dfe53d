/*
 * Keeps rooms, seats, peer places and rejoin tickets in step and sends the notices that each
 * change calls for. New players come in through TakeSeat and returning ones through Rejoin, and
 * both ways finish in SendJoined, which issues the ticket. Permanent departures, from Leave or
 * ExpireHolds, meet in Vacate, while DropPeer only marks the seat as held. Peer number 0 stands
 * for a held seat, so no real peer may use it. Calls that take `now` must share one clock, and
 * held seats are freed only when ExpireHolds is called.
 */
#include "server/lobby.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace brawlmere_server {

void Lobby::AddPeer(uint32_t peer) {
    // emplace leaves an existing place alone, so adding a peer twice does not take it out of its
    // room.
    peers_.emplace(peer, PeerPlace{});
}

LeaveOutcome Lobby::RemovePeer(uint32_t peer) {
    LeaveOutcome outcome = Leave(peer);
    peers_.erase(peer);
    return outcome;
}

bool Lobby::ArePropertiesValid(const RoomProperties& properties) {
    auto it = properties.find(protocol::kArenaProperty);
    // A room may exist without an arena; IsRandomJoinable just keeps it from being offered until
    // one is set.
    if (it == properties.end()) return true;
    const int32_t* arena = it->second.Get<int32_t>();
    return arena && *arena >= protocol::kFirstArenaIndex && *arena < protocol::kArenaIndexEnd;
}

std::vector<int> Lobby::Actors(const Room& room) const {
    std::vector<int> actors;
    for (const auto& seat : room.seats) actors.push_back(seat.actor);
    return actors;
}

bool Lobby::IsJoinable(const Room& room) const {
    // Held seats are still in `seats`, so a dropped player's place cannot be given away during its
    // hold.
    return (room.flags & protocol::kFlagOpen) && room.seats.size() < room.maxPlayers;
}

bool Lobby::IsRandomJoinable(const Room& room) const {
    return (room.flags & protocol::kFlagVisible) && IsJoinable(room) &&
           room.properties.count(protocol::kArenaProperty);
}

bool Lobby::HasRandomRoom() const {
    return std::any_of(rooms_.begin(), rooms_.end(),
                       [&](const auto& entry) { return IsRandomJoinable(entry.second); });
}

std::optional<RoomSummary> Lobby::Summary(const std::string& name) const {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return std::nullopt;
    const Room& room = it->second;
    RoomSummary summary{room.name,       static_cast<int>(room.seats.size()),
                        room.maxPlayers, room.flags,
                        std::nullopt,    IsRandomJoinable(room)};
    if (auto arena = room.properties.find(protocol::kArenaProperty); arena != room.properties.end())
        if (const int32_t* l = arena->second.Get<int32_t>()) summary.arena = *l;
    return summary;
}

std::vector<std::string> Lobby::RoomNames() const {
    std::vector<std::string> names;
    names.reserve(rooms_.size());
    for (const auto& [name, room] : rooms_) names.push_back(name);
    return names;
}

std::string Lobby::RoomOf(uint32_t peer) const {
    auto place = peers_.find(peer);
    return place == peers_.end() ? std::string() : place->second.room;
}

void Lobby::Tell(const Room& room, const std::vector<uint8_t>& message, uint32_t except) {
    // The default `except` of 0 leaves nobody out, since seats with peer 0 are skipped anyway.
    for (const auto& seat : room.seats)
        if (seat.peer != 0 && seat.peer != except) send_(seat.peer, message);
}

// Actor 0 clears every ticket of the room, which works because actor numbers start at 1. Without
// that, an old token could let its holder into a later room of the same name.
void Lobby::ForgetTicket(const std::string& room, int actor) {
    std::erase_if(tickets_, [&](const auto& entry) {
        return entry.second.room == room && (actor == 0 || entry.second.actor == actor);
    });
}

void Lobby::SendJoined(uint32_t peer, const Room& room, int actor) {
    // A fresh token each time: an old one stops working once its player is back.
    ForgetTicket(room.name, actor);
    protocol::RejoinToken token{};
    // Each 32-bit draw fills four bytes, lowest first: 0x11223344 is stored as 44 33 22 11. The
    // token's size must be a multiple of four, or the last round would write past its end.
    for (size_t i = 0; i < token.size(); i += 4) {
        const uint32_t bits = tokenSource_();
        for (size_t b = 0; b < 4; ++b) token[i + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
    // Infinity keeps the ticket from expiring while its player is seated; DropPeer replaces it
    // with a real deadline.
    tickets_[token] = Ticket{room.name, actor, std::numeric_limits<double>::infinity()};
    send_(peer, protocol::WriteJoined(room.name, actor, room.master, room.flags, room.maxPlayers,
                                      Actors(room), room.properties, token));
}

JoinOutcome Lobby::TakeSeat(uint32_t peer, Room& room, bool created, int actor) {
    // Numbers are counted up and not handed to a second player, so the first three get 1, 2 and 3.
    // Rejoin passes the old number instead.
    if (actor == 0) actor = room.nextActor++;
    // Sent before the newcomer is seated, so only the others hear it; the newcomer gets the full
    // actor list from SendJoined, which therefore has to come last.
    Tell(room, protocol::WriteActorNotice(protocol::MessageType::PlayerJoined, actor));
    room.seats.push_back({peer, actor, 0.0});
    if (room.master == 0) room.master = actor;
    peers_[peer] = PeerPlace{room.name, actor};
    SendJoined(peer, room, actor);
    return {std::nullopt, room.name, actor, static_cast<int>(room.seats.size()), created};
}

JoinOutcome Lobby::JoinRandom(uint32_t peer) {
    auto fail = [&](protocol::JoinFailure why) {
        send_(peer, protocol::WriteJoinFailed(why));
        return JoinOutcome{why, {}, 0, 0, false};
    };
    if (!peers_[peer].room.empty()) return fail(protocol::JoinFailure::AlreadyInRoom);
    std::vector<Room*> open;
    for (auto& [name, room] : rooms_)
        if (IsRandomJoinable(room)) open.push_back(&room);
    if (open.empty()) return fail(protocol::JoinFailure::NoOpenRoom);
    // Both bounds are included: three open rooms draw 0, 1 or 2. The empty check above must come
    // first, as size() - 1 would wrap around at zero.
    std::uniform_int_distribution<size_t> pick(0, open.size() - 1);
    return TakeSeat(peer, *open[pick(random_)], false);
}

JoinOutcome Lobby::JoinOrCreate(uint32_t peer, const std::string& name, uint8_t maxPlayers,
                                uint8_t flags, const RoomProperties& properties) {
    auto fail = [&](protocol::JoinFailure why) {
        send_(peer, protocol::WriteJoinFailed(why));
        return JoinOutcome{why, name, 0, 0, false};
    };
    if (!protocol::IsRoomName(name)) return fail(protocol::JoinFailure::BadRoomName);
    if (!ArePropertiesValid(properties)) return fail(protocol::JoinFailure::BadProperties);
    if (!peers_[peer].room.empty()) return fail(protocol::JoinFailure::AlreadyInRoom);
    auto it = rooms_.find(name);
    if (it != rooms_.end()) {
        // The creator's options and arena hold; the joiner's are ignored.
        if (!(it->second.flags & protocol::kFlagOpen))
            return fail(protocol::JoinFailure::RoomClosed);
        // The open flag was checked just before, so only the seat count can fail here. A room both
        // closed and full is reported as closed.
        if (!IsJoinable(it->second)) return fail(protocol::JoinFailure::RoomFull);
        return TakeSeat(peer, it->second, false);
    }
    Room room;
    room.name = name;
    room.flags = flags;
    room.maxPlayers = static_cast<uint8_t>(
        maxPlayers == 0 ? protocol::kMaxPlayersPerRoom
                        : std::min<int>(maxPlayers, protocol::kMaxPlayersPerRoom));
    room.properties = properties;
    // The room goes into the map before anyone sits down, so TakeSeat works on the stored room and
    // not on the moved-from local.
    return TakeSeat(peer, rooms_.emplace(name, std::move(room)).first->second, true);
}

LeaveOutcome Lobby::Leave(uint32_t peer) {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return {};
    // The peer goes back to the lobby but stays known; the copy keeps the room and actor needed
    // for the rest.
    const PeerPlace was = std::exchange(place->second, PeerPlace{});
    auto it = rooms_.find(was.room);
    if (it == rooms_.end()) return {was.room, was.actor, 0, false};
    ForgetTicket(was.room, was.actor);
    std::erase_if(it->second.seats, [&](const auto& seat) { return seat.peer == peer; });
    return Vacate(it, was.actor);
}

// The caller must have erased the actor's seat already. When `roomClosed` comes back true, `it` is
// no longer valid. A room with only held seats is not empty and stays.
LeaveOutcome Lobby::Vacate(std::map<std::string, Room>::iterator it, int actor) {
    Room& room = it->second;
    LeaveOutcome outcome{room.name, actor, 0, false};
    if (room.seats.empty()) {
        ForgetTicket(room.name, 0);
        rooms_.erase(it);
        outcome.roomClosed = true;
        return outcome;
    }
    if (room.master == actor) {
        // One who is present before one whose seat is only held.
        auto present = std::find_if(room.seats.begin(), room.seats.end(),
                                    [](const Seat& seat) { return seat.peer != 0; });
        // Seats are in joining order, so the longest seated player present is chosen: with actors
        // 2 (held), 5 and 7 it is 5. If all are held, it is 2.
        room.master = (present != room.seats.end() ? *present : room.seats.front()).actor;
        outcome.newMaster = room.master;
    }
    Tell(room, protocol::WriteActorNotice(protocol::MessageType::PlayerLeft, actor));
    if (outcome.newMaster)
        Tell(room, protocol::WriteActorNotice(protocol::MessageType::MasterChanged, room.master));
    return outcome;
}

// Unlike Leave, this forgets the peer altogether, because a returning player arrives as a new peer
// with its token.
LeaveOutcome Lobby::DropPeer(uint32_t peer, double now) {
    auto place = peers_.find(peer);
    if (place == peers_.end()) return {};
    const PeerPlace was = place->second;
    peers_.erase(place);
    auto it = rooms_.find(was.room);
    if (was.room.empty() || it == rooms_.end()) return {};
    Room& room = it->second;
    for (auto& seat : room.seats)
        if (seat.peer == peer) {
            seat.peer = 0;
            // With the default times, a drop at 100 holds the seat until 115 and keeps the token
            // good until 130.
            seat.heldUntil = now + hold_.holdSeconds;
        }
    // Tickets are keyed by token, so finding the one for this actor takes a walk over all of them.
    for (auto& [token, ticket] : tickets_)
        if (ticket.room == was.room && ticket.actor == was.actor)
            ticket.until = now + hold_.rejoinSeconds;
    Tell(room, protocol::WriteActorNotice(protocol::MessageType::PlayerAway, was.actor));
    return {was.room, was.actor, 0, false};
}

JoinOutcome Lobby::Rejoin(uint32_t peer, const protocol::RejoinToken& token, double now) {
    auto fail = [&](protocol::JoinFailure why) {
        send_(peer, protocol::WriteJoinFailed(why));
        return JoinOutcome{why, {}, 0, 0, false};
    };
    if (!peers_[peer].room.empty()) return fail(protocol::JoinFailure::AlreadyInRoom);
    auto ticket = tickets_.find(token);
    if (ticket == tickets_.end() || ticket->second.until < now)
        return fail(protocol::JoinFailure::SeatGone);
    auto it = rooms_.find(ticket->second.room);
    if (it == rooms_.end()) return fail(protocol::JoinFailure::SeatGone);
    Room& room = it->second;
    const int actor = ticket->second.actor;
    auto seat = std::find_if(room.seats.begin(), room.seats.end(),
                             [&](const Seat& s) { return s.actor == actor; });
    // The others have already heard PlayerLeft, so TakeSeat announces the player as joining. This
    // way back needs an open room, while returning to a held seat does not.
    if (seat == room.seats.end()) {
        // The hold is over but the rejoin window is not: a free seat, the same actor.
        if (!IsJoinable(room)) return fail(protocol::JoinFailure::SeatGone);
        return TakeSeat(peer, room, false, actor);
    }
    if (seat->peer == 0) {
        // Told while the seat's peer is still 0, so the returning player does not get its own
        // notice.
        Tell(room, protocol::WriteActorNotice(protocol::MessageType::PlayerBack, actor));
    } else {
        // Back before the server noticed the old connection die: the new one takes over the
        // seat; the room never heard it was away.
        peers_[seat->peer] = PeerPlace{};
    }
    // A replaced connection has an empty place by now, so its later drop finds no room and leaves
    // this seat alone.
    seat->peer = peer;
    seat->heldUntil = 0.0;
    peers_[peer] = PeerPlace{room.name, actor};
    SendJoined(peer, room, actor);
    return {std::nullopt, room.name, actor, static_cast<int>(room.seats.size()), false};
}

std::vector<LeaveOutcome> Lobby::ExpireHolds(double now) {
    std::vector<LeaveOutcome> expired;
    std::erase_if(tickets_, [&](const auto& entry) { return entry.second.until < now; });
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        // Taken before Vacate may erase the room; erasing from a map leaves the other iterators
        // valid.
        auto next = std::next(it);
        auto& seats = it->second.seats;
        auto over = std::find_if(seats.begin(), seats.end(), [&](const Seat& seat) {
            return seat.peer == 0 && seat.heldUntil <= now;
        });
        if (over == seats.end()) {
            it = next;
            continue;
        }
        // Read before the erase, which invalidates `over`.
        const int actor = over->actor;
        seats.erase(over);
        expired.push_back(Vacate(it, actor));
        // A room still there may hold another seat whose hold is over.
        if (expired.back().roomClosed) it = next;
    }
    return expired;
}

Refusal Lobby::SetProperties(uint32_t peer, const RoomProperties& properties) {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return Refusal::NotInRoom;
    Room& room = rooms_.at(place->second.room);
    if (room.master != place->second.actor) return Refusal::NotMaster;
    // Merging into a copy leaves the room unchanged on refusal. The limit applies to old and new
    // keys together, but only the new ones are sent on.
    RoomProperties merged = room.properties;
    for (const auto& [key, value] : properties) merged[key] = value;
    if (!ArePropertiesValid(merged) || merged.size() > protocol::kMaxProperties)
        return Refusal::BadProperties;
    room.properties = std::move(merged);
    Tell(room, protocol::WriteProperties(properties), peer);
    return Refusal::None;
}

Refusal Lobby::SetFlags(uint32_t peer, uint8_t flags) {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return Refusal::NotInRoom;
    Room& room = rooms_.at(place->second.room);
    if (room.master != place->second.actor) return Refusal::NotMaster;
    // Nobody is told: the new flags decide later joins and reach players in their joined message.
    room.flags = flags;
    return Refusal::None;
}

std::optional<Lobby::Relay> Lobby::RelayFrom(uint32_t peer) const {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return std::nullopt;
    const Room& room = rooms_.at(place->second.room);
    // A player alone in its room gets an empty list, which is not the same as nullopt.
    Relay relay{place->second.actor, {}};
    for (const auto& seat : room.seats)
        if (seat.peer != 0 && seat.peer != peer) relay.to.push_back(seat.peer);
    return relay;
}

protocol::LobbyCounts Lobby::Counts() const {
    protocol::LobbyCounts counts;
    counts.playersOnline = static_cast<uint32_t>(peers_.size());
    counts.rooms = static_cast<uint32_t>(rooms_.size());
    for (const auto& [peer, place] : peers_)
        if (!place.room.empty()) ++counts.playersInRooms;
    // With ten peers of whom six sit in rooms, four are looking. Dropped players are not counted,
    // though their held seats may keep a room alive.
    counts.lookingForMatch = counts.playersOnline - counts.playersInRooms;
    return counts;
}

std::vector<uint32_t> Lobby::PeersInLobby() const {
    std::vector<uint32_t> out;
    for (const auto& [peer, place] : peers_)
        if (place.room.empty()) out.push_back(peer);
    return out;
}

}  // namespace brawlmere_server
