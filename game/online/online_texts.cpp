/*
 * Builds the lobby's and the match's messages in Russian or English from the values passed in. The
 * functions keep no state, so they can be called in any order. Reason codes are compared as exact
 * strings, and a code without its own sentence falls through to a general one. RejoinCountdownText
 * is built on ReconnectText, and RejoinFailedText falls back on JoinFailedText, so a change of
 * wording in the inner text shows in the outer one too.
 */
#include "game/online/online_texts.hpp"

#include <cmath>

#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

bool English(std::string_view language) {
    return language == kEnglish;
}

}  // namespace

std::string CountsText(const engine::NetworkCounts& counts, bool online,
                       std::string_view language) {
    // Offline returns before the counts are read, so old numbers are not shown.
    if (!online) return English(language) ? "Offline" : "Оффлайн";
    const bool en = English(language);
    return std::string(en ? "Players online: " : "Игроков онлайн: ") +
           std::to_string(counts.playersOnline) + (en ? "\nLooking for match: " : "\nИщут матч: ") +
           std::to_string(counts.lookingForMatch) +
           (en ? "\nMatches created: " : "\nСоздано матчей: ") + std::to_string(counts.rooms) +
           (en ? "\nPlaying or waiting for others: " : "\nИграют или ждут других: ") +
           std::to_string(counts.playersInRooms);
}

// The order of the tests decides the words, because cause and reason can both apply. The player's
// own exit and a region switch come first, whatever the reason says; then come known reasons, and
// the broad sentences last.
std::string DisconnectText(engine::DisconnectCause cause, std::string_view reason,
                           std::string_view language) {
    const bool ru = IsRussian(language);
    using engine::DisconnectCause;
    if (cause == DisconnectCause::Requested) return ru ? "Вы вышли из сети" : "You went offline";
    if (cause == DisconnectCause::RegionSwitch) return ru ? "Смена региона…" : "Switching region…";
    if (reason == "version_mismatch" || reason == "protocol_mismatch")
        return ru ? "Сервер ждёт другую версию игры. Обновите игру."
                  : "The server runs another version of the game. Please update.";
    if (reason == "server_shutdown") return ru ? "Сервер закрылся" : "The server shut down";
    if (reason == "too_many_from_address" || reason == "server_full")
        return ru ? "Сервер переполнен" : "The server is full";
    // Tested after the version, shutdown and full-server reasons, so a refusal with "server_full"
    // reads as a full server and only a refusal without such a reason gets this general line.
    if (cause == DisconnectCause::Refused)
        return ru ? "Сервер разорвал соединение" : "The server closed the connection";
    if (reason == "unknown_host" || reason == "bad_address")
        return ru ? "Сервер не найден" : "The server was not found";
    // What remains, an empty or unlisted reason included, reads as a lost connection.
    return ru ? "Связь с сервером потеряна" : "The connection to the server was lost";
}

// Also supplies the ending of RejoinFailedText, so each sentence has to read well after another
// one.
std::string JoinFailedText(std::string_view reason, std::string_view language) {
    const bool ru = IsRussian(language);
    if (reason == "no_open_room")
        return ru ? "Свободных матчей нет: введите имя комнаты" : "No open match: type a room name";
    if (reason == "room_full") return ru ? "Комната занята" : "That room is full";
    if (reason == "room_closed") return ru ? "Комната закрыта" : "That room is closed";
    if (reason == "bad_room_name")
        return ru ? "Недопустимое имя комнаты" : "That room name cannot be used";
    if (reason == "directory_unavailable" || reason == "redirect_failed")
        return ru ? "Серверы региона недоступны: попробуйте позже"
                  : "The region's servers cannot be reached: try again soon";
    // An unlisted reason still gives the player a sentence, and the raw code is not shown.
    return ru ? "Не удалось войти в комнату" : "Could not join the room";
}

std::string NoServerText(std::string_view language) {
    return IsRussian(language) ? "Для этого региона нет сервера" : "No server for this region";
}

std::string ConnectingText(std::string_view language) {
    return IsRussian(language) ? "Подключение…" : "Connecting…";
}

std::string LobbyText(std::string_view language) {
    return IsRussian(language) ? "В сети" : "Online";
}

// The room name is copied into a std::string because a string_view cannot be joined to a string
// with +. The quotation marks follow the language, so opening and closing marks must be changed as
// a pair.
std::string WaitingText(std::string_view room, std::string_view language) {
    return std::string(IsRussian(language) ? "Ждём соперника в комнате «"
                                           : "Waiting for an opponent in \"") +
           std::string(room) + (IsRussian(language) ? "»…" : "\"…");
}

std::string ReconnectText(double seconds, std::string_view language) {
    // Rounded up, so the countdown does not show 0 while time is left: 2.1 gives 3 and 0.2 gives
    // 1.
    const int whole = static_cast<int>(std::ceil(seconds));
    return std::string(IsRussian(language) ? "Новая попытка через " : "Trying again in ") +
           std::to_string(whole) + (IsRussian(language) ? " с" : " s");
}

// Gives two lines: with 2.1 seconds and attempt 3, the second reads "Trying again in 3 s (attempt
// 3)".
std::string RejoinCountdownText(double seconds, int attempt, std::string_view language) {
    const bool ru = IsRussian(language);
    // The explicit std::string is required, since the next piece is a literal and two character
    // pointers cannot be added.
    return std::string(ru ? "Связь с сервером потеряна" : "The connection to the server was lost") +
           "\n" + ReconnectText(seconds, language) + (ru ? " (попытка " : " (attempt ") +
           std::to_string(attempt) + ")";
}

// The number is shown as passed, so the caller has to count from 1 if the first try is to read as
// attempt 1.
std::string RejoinTryText(int attempt, std::string_view language) {
    return std::string(IsRussian(language) ? "Подключаемся снова… (попытка "
                                           : "Reconnecting… (attempt ") +
           std::to_string(attempt) + ")";
}

std::string RejoiningText(std::string_view language) {
    return IsRussian(language) ? "Возвращаемся в комнату…" : "Getting back into the room…";
}

std::string BackInMatchText(std::string_view language) {
    return IsRussian(language) ? "Вы снова в матче" : "You are back in the match";
}

// Reasons that mean something else to a player who already had a seat get their own words here, so
// "room_full" speaks of a taken seat instead of a full room. The others borrow the sentence from
// JoinFailedText.
std::string RejoinFailedText(std::string_view reason, std::string_view language) {
    const bool ru = IsRussian(language);
    std::string why;
    if (reason == "window_over")
        why = ru ? "Сервер не ответил вовремя" : "The server did not answer in time";
    else if (reason == "room_full")
        why = ru ? "Место в комнате занято" : "Someone else took the seat";
    else if (reason == "room_closed" || reason == "seat_gone")
        why = ru ? "Комнаты больше нет" : "The room is gone";
    else
        why = JoinFailedText(reason, language);
    // The opening ends with a space because the reason follows directly, as in "Could not get back
    // into the match. The room is gone".
    return std::string(ru ? "Не удалось вернуться в матч. "
                          : "Could not get back into the match. ") +
           why;
}

// Promises a wait, so it suits only an opponent who may still return; PartnerLeftText is the final
// word.
std::string PartnerAwayText(std::string_view language) {
    return IsRussian(language)
               ? "Соединение соперника прервалось.\nЖдём его возвращения…"
               : "Your opponent lost the connection.\nWaiting for them to come back…";
}

std::string PartnerBackText(std::string_view language) {
    return IsRussian(language) ? "Соперник вернулся" : "Your opponent is back";
}

std::string PartnerLeftText(std::string_view language) {
    return IsRussian(language) ? "Соперник покинул матч" : "Your opponent left the match";
}

}  // namespace Brawlmere
