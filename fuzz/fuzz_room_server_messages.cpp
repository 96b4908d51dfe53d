// Feeds arbitrary bytes to the room server's control message reader and, as messages from four
// peers in turn, to its lobby, as hostile clients would send them; peers also drop, come back
// with the tokens they were given (or made-up ones), and time passes over held seats. A message
// the reader accepts must read back the same once written; the lobby must survive anything with
// its counts whole and no room above two players.
//
// Input: frames of u8 op, u8 length, that many bytes. The op's low two bits pick one of the four
// seats a client sits on; its next two bits what happens: 0 the bytes are a message from it, 1 it
// drops (its seat is held) and connects again as a new peer, 2 time passes (length / 10 s) and
// the holds that are over end, 3 it leaves for good and connects again. A Rejoin's token is made
// one the lobby gave out when its first byte is below 0x80 (its second byte picks which).
// Given a corpus folder, the first run seeds it with a join of every kind, a property change, a
// leave, a relay, and a drop with its rejoin.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "corpus_seeding.hpp"
#include "engine/net/net_packet.hpp"
#include "engine/net/protocol.hpp"
#include "server/lobby.hpp"

namespace {

namespace protocol = engine::protocol;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void Frame(std::vector<uint8_t>& out, uint8_t peer, const std::vector<uint8_t>& message) {
    out.push_back(peer);
    out.push_back(static_cast<uint8_t>(message.size()));
    out.insert(out.end(), message.begin(), message.end());
}

void SeedCorpus(const std::filesystem::path& folder) {
    const engine::RoomProperties arena{{"l", engine::NetValue(int32_t{5})}};
    std::vector<uint8_t> seed;
    Frame(seed, 0, protocol::WriteJoinOrCreate("duel", 2, 3, arena));
    Frame(seed, 1, protocol::WriteJoinOrCreate("duel", 2, 3, arena));
    Frame(seed, 2, protocol::WriteJoinRandom());
    Frame(seed, 0, protocol::WriteSetProperties({{"l", engine::NetValue(int32_t{7})}}));
    Frame(seed, 1, protocol::WriteSetFlags(1));
    Frame(
        seed, 1,
        protocol::WriteRelay(
            engine::WritePacket(engine::RemoteCall{engine::MakeViewId(1, 1), "Defeat", {}}).bytes));
    Frame(seed, 0, protocol::WriteLeave());
    Frame(seed, 3, protocol::WritePing(7));
    std::ofstream(folder / "seed-match", std::ios::binary)
        .write(reinterpret_cast<const char*>(seed.data()),
               static_cast<std::streamsize>(seed.size()));

    std::vector<uint8_t> rejoin;
    Frame(rejoin, 0, protocol::WriteJoinOrCreate("duel", 2, 3, arena));
    Frame(rejoin, 1, protocol::WriteJoinOrCreate("duel", 2, 3, arena));
    Frame(rejoin, 1 | 1 << 2, {});                       // seat 1 drops
    Frame(rejoin, 1, protocol::WriteRejoin({0x00, 1}));  // and comes back with its token
    Frame(rejoin, 0 | 1 << 2, {});                       // the master drops
    rejoin.push_back(2 << 2);                            // 20 s pass: the hold is over
    rejoin.push_back(200);
    rejoin.insert(rejoin.end(), 200, 0);
    Frame(rejoin, 0, protocol::WriteRejoin({0x00, 0}));  // back within the window
    std::ofstream(folder / "seed-rejoin", std::ios::binary)
        .write(reinterpret_cast<const char*>(rejoin.data()),
               static_cast<std::streamsize>(rejoin.size()));
}

// Writes a decoded client message back, for the round trip.
std::vector<uint8_t> Rewrite(const protocol::Message& m) {
    using protocol::MessageType;
    switch (m.type) {
        case MessageType::JoinRandom:
            return protocol::WriteJoinRandom();
        case MessageType::JoinOrCreate:
            return protocol::WriteJoinOrCreate(m.room, m.maxPlayers, m.flags, m.properties);
        case MessageType::Leave:
            return protocol::WriteLeave();
        case MessageType::SetProperties:
            return protocol::WriteSetProperties(m.properties);
        case MessageType::SetFlags:
            return protocol::WriteSetFlags(m.flags);
        case MessageType::Ping:
            return protocol::WritePing(m.token);
        case MessageType::Relay:
            return protocol::WriteRelay(m.payload);
        case MessageType::Rejoin:
            return protocol::WriteRejoin(m.rejoin);
        default:
            return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return fuzz::InitializeWithSeeds(argc, argv, SeedCorpus);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<protocol::RejoinToken> tokens;  // every token the lobby gave out
    brawlmere_server::Lobby lobby(
        [&tokens](uint32_t, std::vector<uint8_t> message) {
            Check(!message.empty(), "the lobby sent a message it could not write");
            const protocol::ReadResult read = protocol::ReadMessage(message);
            Check(read.message.has_value(), "the lobby sent a message its clients cannot read");
            if (read.message->type == protocol::MessageType::Joined) {
                Check(read.message->actors.size() <= 2, "a room above two players");
                tokens.push_back(read.message->rejoin);
            }
        },
        1, brawlmere_server::SeatHold{15.0, 30.0});
    // The peer on each seat a client sits on; numbered from 1 as the server does (0 marks a held
    // seat in the lobby).
    uint32_t seats[4] = {1, 2, 3, 4};
    uint32_t nextPeer = 5;
    for (uint32_t peer : seats) lobby.AddPeer(peer);
    double now = 0.0;
    bool anyDrop = false;  // until one, no seat is held and every room has a player present
    size_t at = 0;
    while (at + 2 <= size) {
        const uint32_t seat = data[at] % 4;
        const uint32_t peer = seats[seat];
        const int op = (data[at] >> 2) & 3;
        const size_t length = data[at + 1];
        at += 2;
        const std::span<const uint8_t> bytes(data + at, std::min(length, size - at));
        at += bytes.size();
        if (op == 1 || op == 3) {
            anyDrop = anyDrop || op == 1;
            if (op == 1)
                lobby.DropPeer(peer, now);
            else
                lobby.RemovePeer(peer);
            seats[seat] = nextPeer++;
            lobby.AddPeer(seats[seat]);
            continue;
        }
        if (op == 2) {
            now += static_cast<double>(length) / 10.0;
            lobby.ExpireHolds(now);
            continue;
        }
        const protocol::ReadResult read = protocol::ReadMessage(bytes);
        Check(read.message.has_value() != !read.error.empty(), "a refusal without a reason");
        if (!read.message) continue;
        const protocol::Message& m = *read.message;
        using protocol::MessageType;
        if (m.type != MessageType::JoinOrCreate || protocol::IsRoomName(m.room)) {
            const std::vector<uint8_t> again = Rewrite(m);
            if (!again.empty())
                Check(std::vector<uint8_t>(bytes.begin(), bytes.end()) == again,
                      "an accepted message does not write back the same");
        }
        switch (m.type) {
            case MessageType::JoinRandom:
                lobby.JoinRandom(peer);
                break;
            case MessageType::JoinOrCreate:
                lobby.JoinOrCreate(peer, m.room, m.maxPlayers, m.flags, m.properties);
                break;
            case MessageType::Leave:
                lobby.Leave(peer);
                break;
            case MessageType::SetProperties:
                lobby.SetProperties(peer, m.properties);
                break;
            case MessageType::SetFlags:
                lobby.SetFlags(peer, m.flags);
                break;
            case MessageType::Relay:
                if (auto relay = lobby.RelayFrom(peer))
                    Check(relay->to.size() <= 1, "relay beyond the room");
                break;
            case MessageType::Rejoin: {
                protocol::RejoinToken token = m.rejoin;
                if (token[0] < 0x80 && !tokens.empty()) token = tokens[token[1] % tokens.size()];
                lobby.Rejoin(peer, token, now);
                break;
            }
            default:
                break;
        }
        const protocol::LobbyCounts counts = lobby.Counts();
        Check(counts.playersOnline == 4, "a peer went missing");
        Check(counts.playersInRooms + counts.lookingForMatch == 4, "counts do not add up");
        Check(anyDrop || counts.rooms <= counts.playersInRooms, "a room without players");
        Check(lobby.RoomOf(peer).empty() == !lobby.RelayFrom(peer).has_value(),
              "a peer's room and its relay disagree");
    }
    for (uint32_t peer : seats) lobby.RemovePeer(peer);
    // Held seats end with their hold; then no room is left.
    lobby.ExpireHolds(now + 3600.0);
    Check(lobby.roomCount() == 0, "rooms outlive their players");
    return 0;
}
