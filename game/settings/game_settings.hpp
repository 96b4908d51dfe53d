#pragma once
// The game's own settings file, settings.json in the player's data directory: where the remote
// settings document comes from and how long to wait for it, and the pages the game links to.
// A member that is absent or null is not set by the player and means the default, worked out
// anew at every start (the shipped document's place moves with the game). The first start writes
// the file with every member null, so the player sees what can be set. An empty page address
// hides its link. A missing or broken file
// never stops the game: the defaults apply and a line is logged; a broken file is left as it is
// for the player to fix. A member of the wrong type, or with a value that cannot be used, is
// ignored with a line.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/service.hpp"
#include "game/settings/region_table.hpp"

namespace engine {
class Host;
class ShippedData;
class UrlOpener;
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
    // The ad service's privacy policy, linked from the consent screen. Unset (empty): the
    // game's own privacy policy, which covers advertising, stands in for it.
    std::string adServicePrivacyUrl;
    // The pages the game links to (http, https, or a file URL of a local document). An empty
    // address hides the link: the legal documents per language (by default the shipped ones),
    // the studio's pages, the community chats per language and the store pages of the studio's
    // other games (by default none of these).
    std::string termsUrlEnglish;
    std::string termsUrlRussian;
    std::string privacyUrlEnglish;
    std::string privacyUrlRussian;
    std::string twitterUrl;
    std::string blogUrl;
    std::string chatUrlEnglish;
    std::string chatUrlRussian;
    std::string tarnStoreUrl;
    std::string zuvStoreUrl;
    std::string dunespokeStoreUrl;  // the customization screen's promoted game
    // The ad service: "house" (the studio's own promotions, drawn by the game) or "none" (no
    // ads at all; the controls that need them say so). --ads overrides it.
    std::string adsBackend = "house";
    // The ad service's application key: 48 lowercase hexadecimal characters.
    std::string adsAppKey = kDefaultAdsAppKey;
    // What a rewarded video watched to its end grants, in souls (the service reports it), and
    // the most one video ever pays, whatever a service reports.
    double adsRewardSouls = 5.0;
    int adsMostRewardSouls = 50;
    // An optional document of house-ad cards (http, https or file); empty: the built-in cards.
    std::string houseAdsUrl;
    static constexpr const char* kDefaultAdsAppKey =
        "5f0c3a9e7d21b64c8e93a1f07b5d2c6e4a8f19d3b07e62c5";

    // The online panel's regions and the room server of each (none by default: a host runs its
    // own and writes its address here).
    std::vector<Region> regions = DefaultRegions();
    // The cloud save: "folder" (a folder the player names here, in the cloud panel or with
    // --cloud-dir) or "webdav" (a folder on a WebDAV account: its https URL, the user name and
    // the password or app token, which are never logged or shown), and how long one request to
    // the cloud may take.
    std::string cloudService = "folder";
    std::string cloudFolder;
    std::string webdavUrl;
    std::string webdavUser;
    std::string webdavPassword;
    double cloudTimeoutSeconds = 20.0;

    // The shipped legal documents, in the data folder.
    static constexpr const char* kShippedTermsEnglish = "legal/terms_en.html";
    static constexpr const char* kShippedTermsRussian = "legal/terms_ru.html";
    static constexpr const char* kShippedPrivacyEnglish = "legal/privacy_en.html";
    static constexpr const char* kShippedPrivacyRussian = "legal/privacy_ru.html";

    // The address for the game's language ("Russian" or anything else); empty when unset.
    const std::string& TermsUrl(std::string_view language) const;
    const std::string& PrivacyUrl(std::string_view language) const;
    // The chat of the language, else the other language's one.
    const std::string& ChatUrl(std::string_view language) const;
    // The ad service's own page, else the game's privacy policy in that language.
    const std::string& AdServicePrivacyUrl(std::string_view language) const;

    // Lets the opener open the local documents these settings link to: the files of the shipped
    // data folder and the file URLs the player set, nothing else on the disk.
    void AllowLocalPages(engine::UrlOpener& opener, const engine::ShippedData& shipped) const;

    // The defaults: the remote document and the legal documents are the shipped ones, when the
    // game's data folder is known.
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
