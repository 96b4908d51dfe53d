#pragma once
// Spoils the datagrams an ENet host receives (drops, delays, duplicates them), for trying the
// game and the server on a bad network. ENet has no such thing; it lets a hook see every
// datagram first. A delayed or duplicated one is handed back later through a loopback socket of
// the filter's own, wrapped with the address it first came from, and the hook unwraps it.
// The decisions come from a seeded generator, one set per datagram, so a run repeats.
#include <enet/enet.h>

#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "engine/net/net_fault_spec.hpp"

namespace engine {

class NetFaultFilter {
public:
    explicit NetFaultFilter(const NetFaultSpec& spec);
    ~NetFaultFilter();
    NetFaultFilter(const NetFaultFilter&) = delete;
    NetFaultFilter& operator=(const NetFaultFilter&) = delete;

    // Takes the host's intercept hook; `next` (may be null) sees what gets through. False when
    // the filter's socket cannot be opened.
    bool Attach(ENetHost* host, ENetInterceptCallback next);
    // Hands back the datagrams whose time has come; call before each enet_host_service.
    void Pump();

    uint64_t dropped() const { return dropped_; }
    uint64_t delayed() const { return delayed_; }
    uint64_t duplicated() const { return duplicated_; }

private:
    struct Held {
        double due = 0.0;
        uint64_t order = 0;  // equal times keep their arrival order
        ENetAddress from{};
        std::vector<uint8_t> bytes;
        bool operator>(const Held& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };

    static int Intercept(ENetHost* host, ENetEvent* event);
    int OnDatagram(ENetHost* host, ENetEvent* event);
    void Hold(const ENetHost& host, double delaySeconds);
    double Now() const;

    NetFaultSpec spec_;
    std::mt19937 random_;
    ENetHost* host_ = nullptr;
    ENetInterceptCallback next_ = nullptr;
    ENetSocket socket_ = ENET_SOCKET_NULL;
    ENetAddress self_{};    // the filter's socket: what arrives from here is handed back
    ENetAddress target_{};  // the host's socket
    std::priority_queue<Held, std::vector<Held>, std::greater<Held>> held_;
    uint64_t order_ = 0;
    uint64_t dropped_ = 0, delayed_ = 0, duplicated_ = 0;
};

}  // namespace engine
