/*
 * Combines the network probe and a server's ping answer into one connection status, and switches a
 * window when that status changes. Update runs it all: it leaves early unless online-only play is
 * on outside the demo, then polls the server, probes the network on a timer and compares the
 * result with the previous status. Both findings start out as good, so nothing shows until a check
 * fails.
 */
#include "game/online/internet_connection_checker.hpp"

#include "engine/core/host.hpp"
#include "engine/net/protocol.hpp"
#include "engine/platform/network_reachability.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/online/manager_network.hpp"
#include "game/settings/settings_from_json.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

// Without a preference store the answer is no, which keeps all the checks off.
bool InternetConnectionChecker::OnlineOnly() const {
    const auto* store = host().GetService<engine::PreferenceStore>();
    return store && store->GetInt(SettingsFromJsonKeys::kOnlineOnly, 0) != 0;
}

// A missing gameplay manager counts as the demo, so no check runs before there is one.
bool InternetConnectionChecker::InDemo() const {
    const auto* gameplay = host().Locate<ManagerGameplay>();
    return !gameplay || gameplay->isDemo;
}

bool InternetConnectionChecker::isPotentiallyConnectedToInternet() const {
    return reachable_ && serverAnswers_;
}

// One ping to the configured server now and then; until it says otherwise, it answers.
void InternetConnectionChecker::CheckServer(double now) {
    const auto* network = host().Locate<ManagerNetwork>();
    if (!network || network->serverAddress.empty()) {
        serverAnswers_ = true;
        return;
    }
    if (!pinger_)
        pinger_ = std::make_unique<engine::RegionPinger>(
            engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0));
    // A result without a time means no answer. A frame without results keeps the last finding.
    for (const auto& result : pinger_->Poll()) serverAnswers_ = result.ms.has_value();
    if (!pinger_->busy() && now >= nextServerCheck_) {
        nextServerCheck_ = now + kServerCheckIntervalSeconds;
        pinger_->Start({network->serverAddress});
    }
}

void InternetConnectionChecker::Update() {
    const double now = host().time.unscaledTime;
    if (!OnlineOnly() || InDemo()) return;
    CheckServer(now);
    if (now >= nextCheck_) {
        nextCheck_ = now + kCheckIntervalSeconds;
        reachable_ = networkProbe ? networkProbe() : engine::IsNetworkReachable();
    }
    const bool status = isPotentiallyConnectedToInternet();
    if (status == previousConnectionStatus) return;
    previousConnectionStatus = status;
    if (Trace* trace = Trace::Of(host())) trace->Write("connectivity", {{"reachable", status}});
    if (MissingInternetConnectionObject) MissingInternetConnectionObject->SetActive(!status);
}

}  // namespace Brawlmere
