/*
 * Polls the settings, the network manager and the region selector each frame and writes the
 * results into the panel's texts. The fixed words and the network status come first and need no
 * selector; without one the region parts keep their last content. Each row finds its region by
 * index, then gets its mark, name and ping.
 */
#include "game/screens/online_panel.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/online/manager_network.hpp"
#include "game/online/online_texts.hpp"
#include "game/online/region_selector.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {
namespace {

// Writes only when the value differs, so calling it every frame leaves an unchanged text alone.
void Set(const engine::Handle<engine::Text>& text, std::string_view value) {
    if (text && text->text != value) text->text = std::string(value);
}

}  // namespace

void OnlinePanel::Update() {
    const std::string language = ManagerSettings::Of(host()).language();
    const bool ru = IsRussian(language);
    Set(title, ru ? "Онлайн" : "Online");
    Set(regionCaption, ru ? "Регион" : "Region");
    Set(roomPlaceholder, ru ? "Имя комнаты (пусто: любая)" : "Room name (empty: any open room)");
    Set(beginCaption, ru ? "Начать" : "Begin");
    Set(leaveCaption, ru ? "Выйти из сети" : "Go offline");
    Set(cancelCaption, ru ? "Отмена" : "Cancel");
    const auto* network = host().Locate<ManagerNetwork>();
    if (network) Set(waitingText, network->status());
    const auto* selector = host().FindObjectOfType<RegionSelector>();
    if (!selector) return;
    // True also guarantees a network manager, which the region lookups below rely on.
    const bool online = network && network->state() != OnlineState::Offline &&
                        network->state() != OnlineState::Connecting;
    std::string on = online && !network->region().empty()
                         ? selector->ConnectedRegionName(network->region())
                         : std::string();
    Set(connectedRegion, on.empty() ? std::string() : (ru ? "Сервер: " : "Server: ") + on);
    // The row marked is the one picked, else the one the lobby is on.
    const std::string marked = !selector->chosenRegion.empty() || !online
                                   ? selector->chosenRegion
                                   : network->region().substr(0, network->region().find('/'));
    for (const Row& row : rows) {
        if (!row.button || !row.caption) continue;
        const Region* region = nullptr;
        // Matched by the region's own index, not by its position in the table.
        for (const Region& r : selector->regions)
            if (r.index == row.index) region = &r;
        if (!region) continue;
        std::string text = region->token == marked ? "▶ " + region->name : region->name;
        // Four cases: no address, a measured ping, a ping without a result, and a region not
        // pinged yet, which shows its name alone. A ping of 0.4 reads "<1", where rounding would
        // give 0; 23.6 reads 24.
        if (region->address.empty()) {
            text += ru ? "  · нет сервера" : "  · no server";
        } else if (const auto ms = selector->PingOf(region->token)) {
            text += *ms < 1.0 ? (ru ? "  · <1 мс" : "  · <1 ms")
                              : "  · " + std::to_string(static_cast<int>(std::lround(*ms))) +
                                    (ru ? " мс" : " ms");
        } else if (selector->pinged(region->token)) {
            text += ru ? "  · нет ответа" : "  · no answer";
        }
        Set(row.caption, text);
        // A region without an address cannot be picked.
        row.button->interactable = !region->address.empty();
    }
}

}  // namespace Brawlmere
