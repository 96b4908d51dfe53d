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
// Getting back into a room a lost connection left: the next try's countdown and its number, a
// try under way, the join back in, and why it could not be done ("window_over": not within the
// time the server holds the seat; otherwise a failed join's or a disconnect's reason).
std::string RejoinCountdownText(double seconds, int attempt, std::string_view language);
std::string RejoinTryText(int attempt, std::string_view language);
std::string RejoiningText(std::string_view language);
std::string BackInMatchText(std::string_view language);
std::string RejoinFailedText(std::string_view reason, std::string_view language);
// The other player of the room: its connection dropped (its seat is held), it came back, it left.
std::string PartnerAwayText(std::string_view language);
std::string PartnerBackText(std::string_view language);
std::string PartnerLeftText(std::string_view language);

}  // namespace Brawlmere
