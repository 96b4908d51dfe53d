#pragma once
// Measures the round trip to a few room servers over ENet, without waiting: each is connected
// to, asked for one Ping, and dropped once the Pong is back or the time is up. Serviced from Poll
// once a frame on the main thread; a host name is looked up on a thread of its own (HostResolver),
// and the round's time limit counts the lookup too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace engine {

class HostResolver;

class RegionPinger {
public:
    static constexpr double kTimeoutSeconds = 3.0;

    struct Result {
        std::string address;
        std::optional<double> ms;  // none: no answer in time
    };

    explicit RegionPinger(uint32_t gameVersion);
    ~RegionPinger();
    RegionPinger(const RegionPinger&) = delete;
    RegionPinger& operator=(const RegionPinger&) = delete;

    // Starts a round to these addresses; a round under way is dropped.
    void Start(const std::vector<std::string>& addresses);
    // Services the round; the results that came in since the last call.
    std::vector<Result> Poll();
    bool busy() const { return !pending_.empty(); }

private:
    struct Pending {
        std::string address;
        uint16_t port = 0;
        std::shared_ptr<HostResolver> resolving;  // until the host is known
        ENetPeer* peer = nullptr;
        double sentAt = 0.0;  // 0: the Ping is not sent yet
        uint32_t token = 0;
    };
    double Now() const;
    void Stop();
    void ConnectResolved();

    uint32_t gameVersion_;
    ENetHost* host_ = nullptr;
    double startedAt_ = 0.0;
    uint32_t nextToken_ = 1;
    std::vector<Pending> pending_;
};

}  // namespace engine
