#include "server/lobby.hpp"

#include <algorithm>

namespace brawlmere_server {

void Lobby::AddPeer(uint32_t peer) {
    peers_.emplace(peer, PeerPlace{});
}

LeaveOutcome Lobby::RemovePeer(uint32_t peer) {
    LeaveOutcome outcome = Leave(peer);
    peers_.erase(peer);
    return outcome;
}

bool Lobby::ArePropertiesValid(const RoomProperties& properties) {
    auto it = properties.find(protocol::kArenaProperty);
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
    return (room.flags & protocol::kFlagOpen) && room.seats.size() < room.maxPlayers;
}

JoinOutcome Lobby::TakeSeat(uint32_t peer, Room& room, bool created) {
    const int actor = room.nextActor++;
    for (const auto& seat : room.seats)
        send_(seat.peer, protocol::WriteActorNotice(protocol::MessageType::PlayerJoined, actor));
    room.seats.push_back({peer, actor});
    if (room.master == 0) room.master = actor;
    peers_[peer] = PeerPlace{room.name, actor};
    send_(peer, protocol::WriteJoined(room.name, actor, room.master, room.flags, room.maxPlayers,
                                      Actors(room), room.properties));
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
        if ((room.flags & protocol::kFlagVisible) && IsJoinable(room) &&
            room.properties.count(protocol::kArenaProperty))
            open.push_back(&room);
    if (open.empty()) return fail(protocol::JoinFailure::NoOpenRoom);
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
    return TakeSeat(peer, rooms_.emplace(name, std::move(room)).first->second, true);
}

LeaveOutcome Lobby::Leave(uint32_t peer) {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return {};
    LeaveOutcome outcome{place->second.room, place->second.actor, 0, false};
    place->second = PeerPlace{};
    auto it = rooms_.find(outcome.room);
    if (it == rooms_.end()) return outcome;
    Room& room = it->second;
    std::erase_if(room.seats, [&](const auto& seat) { return seat.peer == peer; });
    if (room.seats.empty()) {
        rooms_.erase(it);
        outcome.roomClosed = true;
        return outcome;
    }
    if (room.master == outcome.actor) {
        room.master = room.seats.front().actor;
        outcome.newMaster = room.master;
    }
    for (const auto& seat : room.seats) {
        send_(seat.peer,
              protocol::WriteActorNotice(protocol::MessageType::PlayerLeft, outcome.actor));
        if (outcome.newMaster)
            send_(seat.peer,
                  protocol::WriteActorNotice(protocol::MessageType::MasterChanged, room.master));
    }
    return outcome;
}

Refusal Lobby::SetProperties(uint32_t peer, const RoomProperties& properties) {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return Refusal::NotInRoom;
    Room& room = rooms_.at(place->second.room);
    if (room.master != place->second.actor) return Refusal::NotMaster;
    RoomProperties merged = room.properties;
    for (const auto& [key, value] : properties) merged[key] = value;
    if (!ArePropertiesValid(merged) || merged.size() > protocol::kMaxProperties)
        return Refusal::BadProperties;
    room.properties = std::move(merged);
    for (const auto& seat : room.seats)
        if (seat.peer != peer) send_(seat.peer, protocol::WriteProperties(properties));
    return Refusal::None;
}

Refusal Lobby::SetFlags(uint32_t peer, uint8_t flags) {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return Refusal::NotInRoom;
    Room& room = rooms_.at(place->second.room);
    if (room.master != place->second.actor) return Refusal::NotMaster;
    room.flags = flags;
    return Refusal::None;
}

std::optional<Lobby::Relay> Lobby::RelayFrom(uint32_t peer) const {
    auto place = peers_.find(peer);
    if (place == peers_.end() || place->second.room.empty()) return std::nullopt;
    const Room& room = rooms_.at(place->second.room);
    Relay relay{place->second.actor, {}};
    for (const auto& seat : room.seats)
        if (seat.peer != peer) relay.to.push_back(seat.peer);
    return relay;
}

protocol::LobbyCounts Lobby::Counts() const {
    protocol::LobbyCounts counts;
    counts.playersOnline = static_cast<uint32_t>(peers_.size());
    counts.rooms = static_cast<uint32_t>(rooms_.size());
    for (const auto& [peer, place] : peers_)
        if (!place.room.empty()) ++counts.playersInRooms;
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
