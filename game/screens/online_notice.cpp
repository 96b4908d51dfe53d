/*
 * Polls the network manager's notice each frame: the card shows while the notice is not empty, so
 * clearing it there hides the card.
 */
#include "game/screens/online_notice.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/text.hpp"
#include "game/online/manager_network.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

void OnlineNotice::Update() {
    const auto* network = host().Locate<ManagerNetwork>();
    const bool shown = network && !network->notice().empty();
    if (card && card->activeSelf() != shown) card->SetActive(shown);
    if (!shown) return;
    // Texts are written only while the card shows, and only when they differ, which also picks up
    // a language change.
    if (message && message->text != network->notice()) message->text = network->notice();
    const char* ok = IsRussian(ManagerSettings::Of(host()).language()) ? "Понятно" : "OK";
    if (dismissCaption && dismissCaption->text != ok) dismissCaption->text = ok;
}

}  // namespace Brawlmere
