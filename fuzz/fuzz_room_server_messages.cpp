// Feeds arbitrary bytes to the room server's control message reader and, as messages from four
// peers in turn, to its lobby, as hostile clients would send them. A message the reader accepts
// must read back the same once written; the lobby must survive anything with its counts whole and
// no room above two players.
//
// Input: frames of u8 peer, u8 length, that many bytes. Given a corpus folder, the first run seeds
// it with a join of every kind, a property change, a leave and a relay.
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
        default:
            return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return fuzz::InitializeWithSeeds(argc, argv, SeedCorpus);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t sent = 0;
    brawlmere_server::Lobby lobby(
        [&sent](uint32_t, std::vector<uint8_t> message) {
            Check(!message.empty(), "the lobby sent a message it could not write");
            Check(protocol::ReadMessage(message).message.has_value(),
                  "the lobby sent a message its clients cannot read");
            ++sent;
        },
        1);
    for (uint32_t peer = 0; peer < 4; ++peer) lobby.AddPeer(peer);
    size_t at = 0;
    while (at + 2 <= size) {
        const uint32_t peer = data[at] % 4;
        const size_t length = data[at + 1];
        at += 2;
        const std::span<const uint8_t> bytes(data + at, std::min(length, size - at));
        at += bytes.size();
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
            default:
                break;
        }
        const protocol::LobbyCounts counts = lobby.Counts();
        Check(counts.playersOnline == 4, "a peer went missing");
        Check(counts.playersInRooms + counts.lookingForMatch == 4, "counts do not add up");
        Check(counts.rooms <= counts.playersInRooms, "a room without players");
    }
    for (uint32_t peer = 0; peer < 4; ++peer) lobby.RemovePeer(peer);
    Check(lobby.roomCount() == 0, "rooms outlive their players");
    return 0;
}
