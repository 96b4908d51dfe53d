#pragma once
// The online panel over the menu (region list, counts, room name, Begin, going offline) and the
// waiting panel with Cancel, wired to the lobby.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

class InternetConnectionChecker;
class ManagerNetwork;
class RegionSelector;

void BuildOnlineScreen(engine::Host& host, engine::Transform& parent, ManagerNetwork& network,
                       RegionSelector& selector);
// The no-network window, shown and hidden by the checker.
void BuildConnectionWindow(engine::Host& host, engine::Transform& parent,
                           InternetConnectionChecker& checker);
// Opens the online panel and connects the lobby (the menu's online control).
void OpenOnlinePanel(engine::Host& host);

}  // namespace Brawlmere
