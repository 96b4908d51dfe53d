#pragma once
// Watches the network while the remote settings ask for online-only play: outside the menu's
// demo fight, a change of the network state shows the no-network window (unreachable) or hides
// it (reachable). Reachable means an interface besides loopback is up with a default route and,
// when a room server is configured, that server answers.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/net/region_pinger.hpp"

namespace engine {
class GameObject;
}

namespace Brawlmere {

class InternetConnectionChecker : public engine::Component {
public:
    static constexpr double kCheckIntervalSeconds = 1.0;
    static constexpr double kServerCheckIntervalSeconds = 5.0;

    engine::Handle<engine::GameObject> MissingInternetConnectionObject;
    bool previousConnectionStatus = true;
    // The machine's network state; tests put their own here.
    std::function<bool()> networkProbe;

    bool isPotentiallyConnectedToInternet() const;
    void Update() override;

private:
    bool OnlineOnly() const;
    bool InDemo() const;
    void CheckServer(double now);

    double nextCheck_ = 0.0;
    bool reachable_ = true;
    double nextServerCheck_ = 0.0;
    bool serverAnswers_ = true;
    std::unique_ptr<engine::RegionPinger> pinger_;
};

}  // namespace Brawlmere
