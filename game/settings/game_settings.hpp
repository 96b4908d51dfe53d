#pragma once
// The game's own settings file, settings.json in the player's data directory: where the remote
// settings document comes from and how long to wait for it, and the pages the game links to.
// A member that is absent or null is not set by the player and means the default, worked out
// anew at every start (the shipped document's place moves with the game). The first start writes
// the file with every member null, so the player sees what can be set. A missing or broken file
// never stops the game: the defaults apply and a line is logged; a broken file is left as it is
// for the player to fix. A member of the wrong type, or with a value that cannot be used, is
// ignored with a line.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/service.hpp"

namespace engine {
class Host;
class ShippedData;
}  // namespace engine

namespace Brawlmere {

class GameSettings : public engine::Service {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u;
    // The shipped remote settings document, the default source of the remote settings.
    static constexpr const char* kShippedRemoteSettings = "remote_settings.json";
    static constexpr double kLongestTimeoutSeconds = 600.0;

    // Where the remote settings document is fetched from (http, https or file); empty: nowhere.
    std::string remoteSettingsUrl;
    // How long the fetch may take in all before it is given up.
    double remoteSettingsTimeoutSeconds = 10.0;
    // The ad service's privacy policy, linked from the consent screen.
    std::string adServicePrivacyUrl = "https://brawlmere.example/privacy/ads";
    // The pause menu's pages (http or https): legal documents per language, the studio's pages,
    // the community chats per language and the store pages of the studio's other games.
    std::string termsUrlEnglish = "https://brawlmere.example/legal/terms";
    std::string termsUrlRussian = "https://brawlmere.example/legal/ru/terms";
    std::string privacyUrlEnglish = "https://brawlmere.example/legal/privacy";
    std::string privacyUrlRussian = "https://brawlmere.example/legal/ru/privacy";
    std::string twitterUrl = "https://brawlmere.example/social/twitter";
    std::string blogUrl = "https://brawlmere.example/blog";
    std::string chatUrlEnglish = "https://brawlmere.example/chat/en";
    std::string chatUrlRussian = "https://brawlmere.example/chat/ru";
    std::string tarnStoreUrl = "https://brawlmere.example/store/tarn";
    std::string zuvStoreUrl = "https://brawlmere.example/store/zuv";

    // The defaults: the remote document is the shipped one, when the game's data folder is known.
    static GameSettings Defaults(const engine::ShippedData& shipped);

    // The file read over the defaults; written with every member unset when it does not exist.
    static GameSettings Load(const std::filesystem::path& file, const GameSettings& defaults);

    // Applies the members of a settings document; false (with *why, settings untouched) when the
    // text is not a JSON object. Null members are skipped; unusable ones are skipped and logged.
    bool Apply(std::string_view json, std::string* why = nullptr);
    // The document of a player who set nothing: every member, each null.
    static std::string UnsetJson();

    // The running game's settings, or the defaults when the host has none (tools, tests).
    static const GameSettings& Of(const engine::Host& host);
};

}  // namespace Brawlmere
