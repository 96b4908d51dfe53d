#pragma once
// A bare ENet client for talking to brawlmere-server byte by byte: the tests' stand-in for a
// peer that may be well-behaved or hostile. Binding to another loopback address (127.0.0.N)
// makes it a different address to the server.
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/net_fault_filter.hpp"
#include "engine/net/protocol.hpp"

namespace test {

class EnetTestClient {
public:
    struct Received {
        uint8_t channel = 0;
        std::vector<uint8_t> bytes;
        engine::protocol::Message message() const {
            return engine::protocol::ReadMessage(bytes).message.value_or(
                engine::protocol::Message{});
        }
    };

    explicit EnetTestClient(const char* bindAddress = "127.0.0.1",
                            std::optional<engine::NetFaultSpec> faults = std::nullopt) {
        enet_initialize();  // nothing to set up on this platform, but ENet asks for it
        ENetAddress local{};
        enet_address_set_host_ip(&local, bindAddress);
        local.port = 0;
        host_ = enet_host_create(&local, 1, engine::protocol::kChannelCount, 0, 0);
        if (host_ && faults) {
            faults_ = std::make_unique<engine::NetFaultFilter>(*faults);
            if (!faults_->Attach(host_, nullptr)) faults_.reset();
        }
    }
    ~EnetTestClient() {
        if (peer_) enet_peer_reset(peer_);
        faults_.reset();
        if (host_) enet_host_destroy(host_);
    }
    EnetTestClient(const EnetTestClient&) = delete;
    EnetTestClient& operator=(const EnetTestClient&) = delete;

    static uint32_t GameConnectData() {
        return engine::protocol::ConnectData(
            engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0));
    }

    // Starts connecting; Service reports the outcome.
    bool Connect(int port, uint32_t data = GameConnectData()) {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        peer_ = host_ ? enet_host_connect(host_, &address, engine::protocol::kChannelCount, data)
                      : nullptr;
        return peer_ != nullptr;
    }
    // Connects and waits for the server's welcome.
    bool ConnectAndWelcome(int port) {
        return Connect(port) && WaitFor(engine::protocol::MessageType::Welcome).has_value();
    }

    void Send(std::span<const uint8_t> bytes, uint8_t channel = engine::protocol::kControlChannel,
              bool reliable = true) {
        if (!peer_) return;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
        enet_host_flush(host_);
    }

    // Goes without a word, as a crashed game or a pulled cable does: the server times it out.
    void Vanish() {
        if (peer_) enet_peer_reset(peer_);
        peer_ = nullptr;
    }
    // Ends the connection at once with this reason.
    void DisconnectNow(engine::protocol::DisconnectReason reason) {
        if (peer_) enet_peer_disconnect_now(peer_, static_cast<uint32_t>(reason));
        peer_ = nullptr;
    }

    // Services the host for up to `ms`, keeping what arrives.
    void Service(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            if (faults_) faults_->Pump();
            ENetEvent event;
            while (host_ && enet_host_service(host_, &event, 2) > 0) Handle(event);
        } while (std::chrono::steady_clock::now() < until);
    }

    // The first kept message (its payload valid until the next WaitFor) of this type (taken from
    // the queue), waiting up to `ms` for it.
    std::optional<engine::protocol::Message> WaitFor(engine::protocol::MessageType type,
                                                     int ms = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            for (auto it = received_.begin(); it != received_.end(); ++it) {
                if (it->bytes.empty() || it->bytes[0] != static_cast<uint8_t>(type)) continue;
                taken_ = std::move(*it);
                received_.erase(it);
                auto read = engine::protocol::ReadMessage(taken_.bytes);
                return read.message;
            }
            if (std::chrono::steady_clock::now() >= until || disconnected_) return std::nullopt;
            Service(5);
        }
    }
    // Waits up to `ms` for the server to end the connection; its reason, or nullopt.
    std::optional<uint32_t> WaitForDisconnect(int ms = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!disconnected_ && std::chrono::steady_clock::now() < until) Service(5);
        return disconnected_ ? std::optional<uint32_t>(disconnectData_) : std::nullopt;
    }

    // The round trip ENet measures, in milliseconds.
    uint32_t roundTripMs() const { return peer_ ? peer_->roundTripTime : 0; }
    const engine::NetFaultFilter* faults() const { return faults_.get(); }
    bool connected() const { return connected_ && !disconnected_; }
    bool disconnected() const { return disconnected_; }
    std::deque<Received>& received() { return received_; }

private:
    void Handle(const ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                connected_ = true;
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                disconnected_ = true;
                disconnectData_ = event.data;
                peer_ = nullptr;
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                received_.push_back(
                    {event.channelID,
                     std::vector<uint8_t>(event.packet->data,
                                          event.packet->data + event.packet->dataLength)});
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }

    ENetHost* host_ = nullptr;
    std::unique_ptr<engine::NetFaultFilter> faults_;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    bool disconnected_ = false;
    uint32_t disconnectData_ = 0;
    std::deque<Received> received_;
    Received taken_;  // keeps the bytes a returned message's payload points into
};

}  // namespace test
