#pragma once
// What the game's clients and brawlmere-server say to each other over ENet, besides the game's
// own packets that the server relays. Documented for server operators in docs/room_server.md.
//
// Connect: the connect data (u32) carries kProtocolVersion in its top byte and the game version
// (major, minor, patch: a byte each) below it. A mismatch, or any other refusal, is an ENet
// disconnect whose data is a DisconnectReason, so the client can say why at once.
//
// Channels: kControlChannel (reliable) for the messages below; kReliableChannel and
// kUnreliableChannel carry relayed game packets only.
//
// Every message: u8 MessageType, then its body, little-endian:
//   string8   u8 length + bytes            props  u8 count, count × (string8 key, value), keys
//   ascending value     u8 tag (1 int i32, 2 float f32, 3 bool u8, 4 string u16 length + bytes)
// Client to server:
//   Rejoin         16-byte rejoin token (the one Joined gave; back into a held seat)
//   JoinRandom     (nothing)                 JoinOrCreate  string8 room, u8 max players, u8 flags,
//   props Leave          (nothing)                 SetProperties props (master only) SetFlags u8
//   flags (master only)    Ping          u32 token Relay          the game packet (rest of the
//   message); the server adds the sender
// Server to client:
//   Welcome        u8 protocol, string8 region token
//   Joined         string8 room, u16 actor, u16 master, u8 flags, u8 max players,
//                  u8 count + count × u16 actors, props, 16-byte rejoin token
//   PlayerAway / PlayerBack  u16 actor (dropped, its seat held / back in it)
//   JoinFailed     u8 JoinFailure            PlayerJoined / PlayerLeft / MasterChanged  u16 actor
//   Properties     props (the changed ones)  Counts  u32 online, u32 in lobby, u32 rooms, u32 in
//   rooms Pong           u32 token                 Relayed u16 sender's actor, the game packet Left
//   (nothing)
//   Redirect       string8 server address "HOST:PORT", string8 room: the room asked for lives on
//                  that server of the cluster; the client sends the same join there
// Flags: bit 0 visible, bit 1 open.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/network_room.hpp"

namespace engine::protocol {

constexpr uint8_t kProtocolVersion = 1;
constexpr uint8_t kChannelCount = 3;
constexpr uint8_t kControlChannel = 0;
constexpr uint8_t kReliableChannel = 1;
constexpr uint8_t kUnreliableChannel = 2;

constexpr size_t kMaxRoomNameBytes = 64;
constexpr size_t kMaxRegionBytes = 32;
constexpr size_t kMaxServerAddressBytes = 255;
constexpr size_t kMaxPropertyKeyBytes = 32;
constexpr size_t kMaxPropertyStringBytes = 256;
constexpr size_t kMaxProperties = 16;
constexpr int kMaxPlayersPerRoom = 2;
// The room property holding the build index of the room's arena, and the indices it may hold.
constexpr std::string_view kArenaProperty = "l";
constexpr int kFirstArenaIndex = 4;
constexpr int kArenaIndexEnd = 10;  // one past the last arena

enum class MessageType : uint8_t {
    JoinRandom = 1,
    JoinOrCreate = 2,
    Leave = 3,
    SetProperties = 4,
    SetFlags = 5,
    Ping = 6,
    Relay = 7,
    Rejoin = 8,
    Welcome = 64,
    Joined = 65,
    JoinFailed = 66,
    PlayerJoined = 67,
    PlayerLeft = 68,
    MasterChanged = 69,
    Properties = 70,
    Counts = 71,
    Pong = 72,
    Relayed = 73,
    Left = 74,
    PlayerAway = 75,
    PlayerBack = 76,
    Redirect = 77,
};

// Never renumber: these travel as ENet disconnect data.
enum class DisconnectReason : uint32_t {
    Requested = 0,
    ServerShutdown = 1,
    ProtocolMismatch = 2,
    VersionMismatch = 3,
    TooManyFromAddress = 4,
    Flood = 5,
    Malformed = 6,
    TooLarge = 7,
    ServerFull = 8,
    // Client to server: leaving for good, so no seat is held (ENet's own time-out also says 0).
    Leaving = 9,
};
std::string_view DisconnectReasonName(DisconnectReason reason);

enum class JoinFailure : uint8_t {
    NoOpenRoom = 1,
    RoomFull = 2,
    RoomClosed = 3,
    BadRoomName = 4,
    BadProperties = 5,
    AlreadyInRoom = 6,
    SeatGone = 7,  // a rejoin whose token, seat or room is no longer there
    // The cluster's room directory cannot be reached, so a room on another server cannot be.
    DirectoryUnavailable = 8,
    // Client side only: the server a redirect named did not answer.
    RedirectFailed = 9,
};
std::string_view JoinFailureName(JoinFailure failure);

constexpr uint8_t kFlagVisible = 1;
constexpr uint8_t kFlagOpen = 2;

// Proves a returning player is the one who held the seat: random, handed out with Joined.
using RejoinToken = std::array<uint8_t, 16>;

struct LobbyCounts {
    uint32_t playersOnline = 0;
    uint32_t lookingForMatch = 0;
    uint32_t rooms = 0;
    uint32_t playersInRooms = 0;
    bool operator==(const LobbyCounts&) const = default;
};

// The game version as connect data carries it: a byte each of major, minor and patch.
uint32_t PackGameVersion(int major, int minor, int patch);
// "1.2.3" (missing parts are 0); nullopt when it is not that shape.
std::optional<uint32_t> ParseGameVersion(std::string_view text);
uint32_t ConnectData(uint32_t gameVersion);
inline uint8_t ProtocolOfConnectData(uint32_t data) {
    return static_cast<uint8_t>(data >> 24);
}
inline uint32_t GameVersionOfConnectData(uint32_t data) {
    return data & 0xFFFFFFu;
}

// Valid UTF-8 (no overlong forms or surrogates) holding no control characters.
bool IsUtf8WithoutControls(std::string_view text);
// A room name: 1..kMaxRoomNameBytes bytes of UTF-8 without control characters.
bool IsRoomName(std::string_view name);

// One decoded message; only the fields of its type are set.
struct Message {
    MessageType type = MessageType::Leave;
    std::string room;
    std::string region;
    uint8_t protocol = 0;
    uint8_t maxPlayers = 0;
    uint8_t flags = kFlagVisible | kFlagOpen;
    RoomProperties properties;
    int actor = 0;
    int master = 0;
    std::vector<int> actors;
    JoinFailure failure = JoinFailure::NoOpenRoom;
    LobbyCounts counts;
    uint32_t token = 0;
    RejoinToken rejoin{};
    std::string address;               // Redirect
    std::span<const uint8_t> payload;  // Relay and Relayed: points into the decoded bytes
};

struct ReadResult {
    std::optional<Message> message;
    std::string error;  // why the bytes were refused
};
// Strict: unknown types, out-of-range lengths, bad names or trailing bytes refuse the message.
ReadResult ReadMessage(std::span<const uint8_t> bytes);

// Writers; an empty result means the contents cannot be sent (a bad name or property).
std::vector<uint8_t> WriteJoinRandom();
std::vector<uint8_t> WriteJoinOrCreate(std::string_view room, uint8_t maxPlayers, uint8_t flags,
                                       const RoomProperties& properties);
std::vector<uint8_t> WriteLeave();
std::vector<uint8_t> WriteSetProperties(const RoomProperties& properties);
std::vector<uint8_t> WriteSetFlags(uint8_t flags);
std::vector<uint8_t> WritePing(uint32_t token);
std::vector<uint8_t> WriteRelay(std::span<const uint8_t> packet);
std::vector<uint8_t> WriteWelcome(std::string_view region);
std::vector<uint8_t> WriteJoined(std::string_view room, int actor, int master, uint8_t flags,
                                 uint8_t maxPlayers, const std::vector<int>& actors,
                                 const RoomProperties& properties, const RejoinToken& rejoin);
std::vector<uint8_t> WriteRejoin(const RejoinToken& rejoin);
std::vector<uint8_t> WriteJoinFailed(JoinFailure failure);
std::vector<uint8_t> WriteActorNotice(MessageType type, int actor);
std::vector<uint8_t> WriteProperties(const RoomProperties& properties);
std::vector<uint8_t> WriteCounts(const LobbyCounts& counts);
std::vector<uint8_t> WritePong(uint32_t token);
std::vector<uint8_t> WriteRelayed(int fromActor, std::span<const uint8_t> packet);
std::vector<uint8_t> WriteLeft();
std::vector<uint8_t> WriteRedirect(std::string_view address, std::string_view room);

}  // namespace engine::protocol
