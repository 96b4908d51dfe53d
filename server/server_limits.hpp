#pragma once
// Every bound the server puts on what a client may do. The per-address ones can be raised from
// the command line (a load test runs thousands of clients from one address); the rest are fixed.
#include <cstddef>
#include <cstdint>

namespace brawlmere_server {

// Messages above this are refused and their sender disconnected.
constexpr size_t kMaxMessageBytes = 16 * 1024;
// ENet's own cap, above ours so that ours sees, counts and refuses oversize messages first.
constexpr size_t kEnetMaxPacketBytes = 2 * kMaxMessageBytes;
// An unreliable packet fits one datagram; larger ones are dropped.
constexpr size_t kMaxUnreliableBytes = 1200;
// ENet buffers up to this much per peer for packets not yet handed over (its default: 32 MiB).
constexpr size_t kMaxWaitingDataBytes = 256 * 1024;
// Per peer: sustained messages and bytes a second, and the burst allowed above them.
constexpr double kMessagesPerSecond = 240.0;
constexpr double kMessageBurst = 480.0;
constexpr double kBytesPerSecond = 128.0 * 1024.0;
constexpr double kByteBurst = 256.0 * 1024.0;
// The window over which connect attempts per address are counted.
constexpr double kConnectWindowSeconds = 20.0;
// Addresses remembered for connect counting; the oldest go first beyond this.
constexpr size_t kMaxTrackedAddresses = 65536;
// How long a refused or shutting-down peer has to take its notice before it is cut off.
constexpr double kGoodbyeSeconds = 1.0;
constexpr double kCountsIntervalSeconds = 1.0;
// Seat holds, goodbyes and the counts are looked at this often.
constexpr double kSweepSeconds = 0.05;
// A busy server's passes (read everything waiting, handle it, send) start at most this often;
// what it adds to a relay's latency at most.
constexpr double kPassSeconds = 0.0005;
// Free peer slots kept above the highest one in use; each connect let through adds one more
// until the next pass, so a burst of connects always finds a slot.
constexpr size_t kSparePeerSlots = 256;
// ENet reads at most this many datagrams a call; a pass reads at most this many times.
constexpr unsigned kEnetDatagramsPerRead = 256;
constexpr int kMaxReadsPerPass = 16;
constexpr double kStatusIntervalSeconds = 10.0;

// A player who drops (not a requested leave) keeps its seat this long, and may come back into
// its room with the token it was given for this long.
constexpr double kSeatHoldSeconds = 15.0;
constexpr double kRejoinWindowSeconds = 30.0;

// The socket's buffers each way.
constexpr int kSocketBufferBytes = 4 * 1024 * 1024;
struct ServerLimits {
    size_t maxPeers = 4000;           // ENet allows at most 4095
    size_t maxPeersPerAddress = 4;    // connected at once
    size_t maxConnectsPerWindow = 8;  // connect datagrams per address per window
    double seatHoldSeconds = kSeatHoldSeconds;
    double rejoinWindowSeconds = kRejoinWindowSeconds;
};

}  // namespace brawlmere_server
