#pragma once
// The online panel's texts in the game's two languages.
#include <string>
#include <string_view>

#include "engine/net/network_event.hpp"

namespace Brawlmere {

// The four count lines, or the word for offline when `online` is false.
std::string CountsText(const engine::NetworkCounts& counts, bool online, std::string_view language);
// Why the game is offline again (a disconnect's cause and the server's reason), or a failed join.
std::string DisconnectText(engine::DisconnectCause cause, std::string_view reason,
                           std::string_view language);
std::string JoinFailedText(std::string_view reason, std::string_view language);
std::string NoServerText(std::string_view language);
std::string ConnectingText(std::string_view language);
std::string LobbyText(std::string_view language);
std::string WaitingText(std::string_view room, std::string_view language);
std::string ReconnectText(double seconds, std::string_view language);

}  // namespace Brawlmere
