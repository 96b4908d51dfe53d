/*
 * Keeps the region rows, has their servers pinged and points the lobby connection at one of them.
 * Awake copies the rows from the settings, Start begins a round of pings, and Update moves the
 * results into a map by token, which ChosenAddress reads when ConnectLobby runs. With an
 * OnlineLaunch service present, Start sends no pings and ConnectLobby leaves the network's address
 * as it is.
 */
#include "game/online/region_selector.hpp"

#include "engine/core/host.hpp"
#include "engine/net/protocol.hpp"
#include "game/online/manager_network.hpp"
#include "game/online/online_launch.hpp"
#include "game/settings/game_settings.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

void RegionSelector::Awake() {
    regions = GameSettings::Of(host()).regions;
}

void RegionSelector::Start() {
    if (host().GetService<OnlineLaunch>()) return;  // --online names the server itself
    MeasurePings();
}

ManagerNetwork* RegionSelector::Network() const {
    return host().Locate<ManagerNetwork>();
}

// A row with no entry and a row stored without a value both come back as nullopt; pinged() tells
// the two apart.
std::optional<double> RegionSelector::PingOf(const std::string& token) const {
    auto it = pings_.find(token);
    return it == pings_.end() ? std::nullopt : it->second;
}

void RegionSelector::MeasurePings() {
    std::vector<std::string> addresses;
    for (const Region& region : regions)
        if (!region.address.empty()) addresses.push_back(region.address);
    if (addresses.empty()) return;
    if (!pinger_)
        pinger_ = std::make_unique<engine::RegionPinger>(
            engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0));
    pinger_->Start(addresses);
}

void RegionSelector::Update() {
    if (!pinger_ || !pinger_->busy()) return;
    for (const auto& result : pinger_->Poll()) {
        // Rows may share an address, so the loop runs on after a match and one result fills in
        // each of them.
        for (const Region& region : regions) {
            if (region.address != result.address) continue;
            pings_[region.token] = result.ms;
            if (Trace* trace = Trace::Of(host()))
                trace->Write("region_ping", {{"token", region.token},
                                             {"ms", result.ms ? engine::TraceValue(*result.ms)
                                                              : engine::TraceValue(nullptr)}});
        }
    }
}

std::string RegionSelector::ChosenAddress() const {
    const Region* best = nullptr;
    for (const Region& region : regions) {
        if (region.address.empty()) continue;
        if (region.token == chosenRegion) return region.address;
        const auto ping = PingOf(region.token);
        const auto bestPing = best ? PingOf(best->token) : std::nullopt;
        // A measured row beats an unmeasured one, and a tie keeps the earlier row: with pings of
        // none, 80, 40 and 40, the third row wins.
        if (!best || (ping && (!bestPing || *ping < *bestPing))) best = &region;
    }
    // A pick that matches no row with an address gives an empty string, not the best row's
    // address.
    return chosenRegion.empty() && best ? best->address : std::string();
}

void RegionSelector::Choose(int index) {
    for (const Region& region : regions) {
        if (region.index != index || region.address.empty()) continue;
        // Picking the current row again must not restart a running connection.
        if (region.token == chosenRegion) return;
        chosenRegion = region.token;
        if (ManagerNetwork* network = Network();
            network && network->state() != OnlineState::Offline)
            network->SwitchServer(region.address);
        else if (network)
            network->serverAddress = region.address;
        return;
    }
}

void RegionSelector::ConnectLobby() {
    ManagerNetwork* network = Network();
    if (!network) return;
    if (!host().GetService<OnlineLaunch>()) network->serverAddress = ChosenAddress();
    network->Connect();
}

std::string RegionSelector::ConnectedRegionName(const std::string& token) const {
    if (const auto index = GetIndexByToken(regions, token))
        for (const Region& region : regions)
            if (region.index == *index) return region.name;
    return token;
}

}  // namespace Brawlmere
