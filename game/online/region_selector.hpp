#pragma once
// The online panel's region list: the rows of the settings file's region table, the ping of each
// row that has a server, the row the player picked. Picking a row (re)connects the lobby there;
// with no pick, Connect takes the row with the lowest ping. The pick lives for the run.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/net/region_pinger.hpp"
#include "game/settings/region_table.hpp"

namespace Brawlmere {

class ManagerNetwork;

class RegionSelector : public engine::Component {
public:
    std::vector<Region> regions;
    std::string chosenRegion;  // the token picked; empty until a pick

    // The ping of a row, in ms; none while unmeasured or unanswered.
    std::optional<double> PingOf(const std::string& token) const;
    bool pinged(const std::string& token) const { return pings_.count(token) != 0; }
    // Pings every row that has a server.
    void MeasurePings();
    // The player picked a row: remembered, and the lobby moves there if it is online.
    void Choose(int index);
    // The address Connect goes to: the pick, else the lowest ping, else the first row with one.
    std::string ChosenAddress() const;
    // Connects the lobby to ChosenAddress (the panel's online control).
    void ConnectLobby();
    // The text for the region the server reported: its row's name, or the token itself.
    std::string ConnectedRegionName(const std::string& token) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    ManagerNetwork* Network() const;

    std::unique_ptr<engine::RegionPinger> pinger_;
    std::map<std::string, std::optional<double>> pings_;  // by token
};

}  // namespace Brawlmere
