/*
 * Turns the player's JSON settings file into a GameSettings. Load starts from a copy of the
 * defaults, which Defaults fills from the shipped documents, and Apply overwrites the members that
 * have acceptable values. The table kMembers ties each JSON name to a checking reader and a
 * writer; it also drives the file of unset members and the list of local pages the opener may
 * open. A refused member costs only itself, while a file that cannot be read or parsed leaves the
 * defaults in force.
 */
#include "game/settings/game_settings.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/durable_replace.hpp"
#include "engine/platform/file_url.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/shipped_data.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/platform/webdav_cloud.hpp"
#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Returns false so that a reader can refuse a value and give the reason in one return statement.
// The reason is dropped when why is null.
bool Fail(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

bool ReadRemoteUrl(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto url = value.get<std::string>();
    // Empty turns the fetch off.
    if (!url.empty() && !engine::HttpClient::IsAllowedUrl(url, why)) return false;
    settings.remoteSettingsUrl = url;
    return true;
}

bool ReadTimeout(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_number()) return Fail(why, "not a number");
    const double seconds = value.get<double>();
    // Zero is refused and the longest timeout itself is accepted. The message spells that bound
    // out, so a change of kLongestTimeoutSeconds needs the text changed here and in
    // ReadCloudTimeout.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > GameSettings::kLongestTimeoutSeconds)
        return Fail(why, "not a number of seconds above 0 and at most 600");
    settings.remoteSettingsTimeoutSeconds = seconds;
    return true;
}

// Tells local documents from web links for both ReadPageUrl and AllowLocalPages, so the two agree
// on which URLs are files.
bool IsFileUrl(std::string_view url) {
    return url.size() >= 5 && (url.substr(0, 5) == "file:" || url.substr(0, 5) == "FILE:");
}

// A page the game opens in the browser: a web link, or a file URL of a document on this disk,
// which the player's own settings may name ("" hides the link).
template <std::string GameSettings::*Field>
bool ReadPageUrl(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto url = value.get<std::string>();
    // A file URL must name an existing document of an accepted type, and anything else that is not
    // empty must pass the opener's check for links.
    if (IsFileUrl(url)) {
        const auto path = engine::FileUrlPath(url, why);
        if (!path) return false;
        // With an error code the file check does not throw; a path that cannot be examined counts
        // as no regular file and is refused.
        std::error_code ec;
        if (!fs::is_regular_file(*path, ec) || !engine::UrlOpener::IsDocument(*path))
            return Fail(why, "not a document (.html, .htm, .txt or .pdf) on this disk");
    } else if (!url.empty() && !engine::UrlOpener::IsAllowed(url, why)) {
        return false;
    }
    settings.*Field = url;
    return true;
}

bool ReadAdsBackend(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto name = value.get<std::string>();
    if (name != "house" && name != "none") return Fail(why, "neither \"house\" nor \"none\"");
    settings.adsBackend = name;
    return true;
}

bool ReadAdsAppKey(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto key = value.get<std::string>();
    if (!engine::IsAdAppKey(key)) return Fail(why, "not 48 lowercase hexadecimal characters");
    settings.adsAppKey = key;
    return true;
}

bool ReadAdsReward(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_number()) return Fail(why, "not a number");
    const double souls = value.get<double>();
    // Fractions are accepted here, such as 12.5, unlike in ReadAdsMostReward.
    if (!std::isfinite(souls) || souls <= 0.0 || souls > 10000.0)
        return Fail(why, "not a number of souls above 0 and at most 10000");
    settings.adsRewardSouls = souls;
    return true;
}

bool ReadAdsMostReward(const Json& value, GameSettings& settings, std::string* why) {
    // A number written as 50.0 is a float in JSON and is refused, though its value is whole.
    if (!value.is_number_integer()) return Fail(why, "not a whole number");
    // Read as 64 bits and narrowed only after the range check: 4294967297 is refused here, where a
    // 32-bit read could have turned it into 1.
    const auto souls = value.get<int64_t>();
    if (souls < 1 || souls > 10000) return Fail(why, "not a whole number from 1 to 10000");
    settings.adsMostRewardSouls = static_cast<int>(souls);
    return true;
}

bool ReadHouseAdsUrl(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto url = value.get<std::string>();
    // Empty: the built-in cards only.
    if (!url.empty() && !engine::HttpClient::IsAllowedUrl(url, why)) return false;
    settings.houseAdsUrl = url;
    return true;
}

// Takes any string, the empty one included, for members that have no form to check.
template <std::string GameSettings::*Field>
bool ReadText(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    settings.*Field = value.get<std::string>();
    return true;
}

bool ReadCloudService(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto service = value.get<std::string>();
    // ResolveCloudAccount compares this name with "webdav" and treats everything else as a folder,
    // so a new service has to be added there too.
    if (service != "folder" && service != "webdav")
        return Fail(why, "not \"folder\" or \"webdav\"");
    settings.cloudService = service;
    return true;
}

bool ReadWebDavUrl(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto url = value.get<std::string>();
    // An empty address is accepted as unset; any other has to pass the WebDAV backend's own check.
    if (!url.empty() && !engine::WebDavCloud::IsAllowedUrl(url, why)) return false;
    settings.webdavUrl = url;
    return true;
}

bool ReadCloudTimeout(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_number()) return Fail(why, "not a number");
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > GameSettings::kLongestTimeoutSeconds)
        return Fail(why, "not a number of seconds above 0 and at most 600");
    settings.cloudTimeoutSeconds = seconds;
    return true;
}

template <std::string GameSettings::*Field>
Json WritePageUrl(const GameSettings& settings) {
    return Json(settings.*Field);
}

// One row of the settings table. Load, Apply, UnsetJson and AllowLocalPages need no change when a
// member is added, only a row here.
struct Member {
    const char* name;
    // Must leave the settings untouched when it returns false, because Apply then reports the
    // current value as the one that stays.
    bool (*read)(const Json& value, GameSettings& settings, std::string* why);
    // Gives the value for Apply's log line about a refused member, so a secret must not be
    // returned as it is.
    Json (*write)(const GameSettings& settings);
    std::string GameSettings::*page = nullptr;  // set for the pages the game links to
};

// Makes the reader, the writer and the page pointer from one field, so a row cannot read one page
// and write another.
template <std::string GameSettings::*Field>
constexpr Member Page(const char* name) {
    return {name, ReadPageUrl<Field>, WritePageUrl<Field>, Field};
}

// The members in the order the file lists them.
const Member kMembers[] = {
    {"remote_settings_url", ReadRemoteUrl,
     [](const GameSettings& s) { return Json(s.remoteSettingsUrl); }},
    {"remote_settings_timeout_seconds", ReadTimeout,
     [](const GameSettings& s) { return Json(s.remoteSettingsTimeoutSeconds); }},
    Page<&GameSettings::adServicePrivacyUrl>("ad_service_privacy_url"),
    Page<&GameSettings::termsUrlEnglish>("terms_url_english"),
    Page<&GameSettings::termsUrlRussian>("terms_url_russian"),
    Page<&GameSettings::privacyUrlEnglish>("privacy_url_english"),
    Page<&GameSettings::privacyUrlRussian>("privacy_url_russian"),
    Page<&GameSettings::twitterUrl>("twitter_url"),
    Page<&GameSettings::blogUrl>("blog_url"),
    Page<&GameSettings::chatUrlEnglish>("chat_url_english"),
    Page<&GameSettings::chatUrlRussian>("chat_url_russian"),
    Page<&GameSettings::tarnStoreUrl>("tarn_store_url"),
    Page<&GameSettings::zuvStoreUrl>("zuv_store_url"),
    Page<&GameSettings::dunespokeStoreUrl>("dunespoke_store_url"),
    {"ads", ReadAdsBackend, [](const GameSettings& s) { return Json(s.adsBackend); }},
    {"ads_app_key", ReadAdsAppKey, [](const GameSettings& s) { return Json(s.adsAppKey); }},
    {"ads_reward_souls", ReadAdsReward,
     [](const GameSettings& s) { return Json(s.adsRewardSouls); }},
    {"ads_most_reward_souls", ReadAdsMostReward,
     [](const GameSettings& s) { return Json(s.adsMostRewardSouls); }},
    {"house_ads_url", ReadHouseAdsUrl, [](const GameSettings& s) { return Json(s.houseAdsUrl); }},
    {"cloud_service", ReadCloudService, [](const GameSettings& s) { return Json(s.cloudService); }},
    {"cloud_folder", ReadText<&GameSettings::cloudFolder>,
     [](const GameSettings& s) { return Json(s.cloudFolder); }},
    {"webdav_url", ReadWebDavUrl, [](const GameSettings& s) { return Json(s.webdavUrl); }},
    {"webdav_user", ReadText<&GameSettings::webdavUser>,
     [](const GameSettings& s) { return Json(s.webdavUser); }},
    // Never written out: the log line of a refused value says only whether one is set.
    {"webdav_password", ReadText<&GameSettings::webdavPassword>,
     [](const GameSettings& s) { return Json(s.webdavPassword.empty() ? "(unset)" : "(set)"); }},
    {"cloud_timeout_seconds", ReadCloudTimeout,
     [](const GameSettings& s) { return Json(s.cloudTimeoutSeconds); }},
    {"regions",
     [](const Json& value, GameSettings& s, std::string* why) {
         return ReadRegions(value, s.regions, why);
     },
     [](const GameSettings& s) { return WriteRegions(s.regions); }},
};

const Member* FindMember(std::string_view name) {
    for (const Member& member : kMembers)
        if (name == member.name) return &member;
    return nullptr;
}

// Up to kMaxFileBytes of the file; nothing (and *why) when it cannot be read or is larger.
std::optional<std::string> ReadFile(const fs::path& file, std::string* why) {
    std::error_code ec;
    // Checked before opening, since a directory is no settings file and opening a named pipe could
    // block the start.
    if (!fs::is_regular_file(file, ec)) {
        Fail(why, "not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(why, "cannot be opened");
        return std::nullopt;
    }
    // One byte more than the limit is asked for, so that a file of just the allowed size can be
    // told from a larger one: with a limit of 65536, reading 65537 bytes means too large. The rest
    // of a huge file is never read.
    std::string text(GameSettings::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case here;
    // only bad means a real read error.
    if (in.bad()) {
        Fail(why, "cannot be read");
        return std::nullopt;
    }
    // Cuts off the zero bytes that the read did not fill, which the JSON parser would otherwise
    // see behind the document.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > GameSettings::kMaxFileBytes) {
        Fail(why, "larger than 64 KiB");
        return std::nullopt;
    }
    return text;
}

// A file holding the WebDAV password is the player's alone to read.
void KeepPrivate(const fs::path& file, const GameSettings& settings) {
    if (settings.webdavPassword.empty()) return;
    std::error_code ec;
    const auto others = fs::perms::group_all | fs::perms::others_all;
    const auto perms = fs::status(file, ec).permissions();
    // Nothing to do when the group and others have no rights already. When the rights cannot be
    // read, the file is left as it is, without a log line.
    if (ec || (perms & others) == fs::perms::none) return;
    // Removes only the bits in others and keeps the owner's: 0644 becomes 0600.
    fs::permissions(file, others, fs::perm_options::remove, ec);
    if (ec)
        engine::log::Warning(file.string(), " holds a password and others may read it (",
                             ec.message(), ")");
    else
        engine::log::Info(file.string(), " holds a password: it is now readable by you only");
}

}  // namespace

GameSettings GameSettings::Defaults(const engine::ShippedData& shipped) {
    GameSettings defaults;
    // Without a shipped file the address keeps its initial value.
    if (const auto file = shipped.File(kShippedRemoteSettings))
        defaults.remoteSettingsUrl = engine::HttpClient::FileUrl(*file);
    const std::pair<std::string GameSettings::*, const char*> documents[] = {
        {&GameSettings::termsUrlEnglish, kShippedTermsEnglish},
        {&GameSettings::termsUrlRussian, kShippedTermsRussian},
        {&GameSettings::privacyUrlEnglish, kShippedPrivacyEnglish},
        {&GameSettings::privacyUrlRussian, kShippedPrivacyRussian},
    };
    // Each document that exists becomes a file URL. The warning is given only if the shipped data
    // was found at all, so a run without it does not log one line per document.
    for (const auto& [field, name] : documents) {
        std::error_code ec;
        if (const auto file = shipped.File(name); file && fs::is_regular_file(*file, ec))
            defaults.*field = engine::FileUrl(*file);
        else if (shipped.found())
            engine::log::Warning("the shipped document ", name, " is missing; its link is hidden");
    }
    return defaults;
}

const std::string& GameSettings::TermsUrl(std::string_view language) const {
    return IsRussian(language) ? termsUrlRussian : termsUrlEnglish;
}

const std::string& GameSettings::PrivacyUrl(std::string_view language) const {
    return IsRussian(language) ? privacyUrlRussian : privacyUrlEnglish;
}

// Falls back to the other language's chat, as a chat in the other language is better than no link.
// The result is empty only when both are.
const std::string& GameSettings::ChatUrl(std::string_view language) const {
    const std::string& own = IsRussian(language) ? chatUrlRussian : chatUrlEnglish;
    const std::string& other = IsRussian(language) ? chatUrlEnglish : chatUrlRussian;
    return own.empty() ? other : own;
}

// Without an address of its own, the ad service's link leads to the game's privacy page in the
// given language.
const std::string& GameSettings::AdServicePrivacyUrl(std::string_view language) const {
    return adServicePrivacyUrl.empty() ? PrivacyUrl(language) : adServicePrivacyUrl;
}

void GameSettings::AllowLocalPages(engine::UrlOpener& opener,
                                   const engine::ShippedData& shipped) const {
    // The shipped documents are allowed as a whole directory, while the player's own pages below
    // are allowed file by file.
    if (shipped.found()) opener.AllowFilesUnder(shipped.directory());
    for (const Member& member : kMembers) {
        if (!member.page) continue;
        const std::string& url = this->*member.page;
        if (!IsFileUrl(url)) continue;
        // A file URL that cannot be turned into a path is passed over without a message.
        if (const auto path = engine::FileUrlPath(url)) opener.AllowFile(*path);
    }
}

// Returns false only when the document as a whole is unusable, and then before any member has been
// changed. Unknown or refused members are logged and still give true.
bool GameSettings::Apply(std::string_view json, std::string* why) {
    Json document;
    try {
        document = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        return Fail(why, std::string("not JSON: ") + e.what());
    }
    if (!document.is_object()) return Fail(why, "not a JSON object");
    for (const auto& [name, value] : document.items()) {
        const Member* member = FindMember(name);
        if (!member) {
            engine::log::Warning(kFileName, ": unknown member \"", name, "\" ignored");
            continue;
        }
        // Not set by the player: the default of this start stays.
        if (value.is_null()) continue;
        // Made anew for each member, so one member's reason cannot show up in the next one's
        // warning.
        std::string problem;
        if (!member->read(value, *this, &problem))
            engine::log::Warning(kFileName, ": \"", name, "\" ignored (", problem, "); it stays ",
                                 member->write(*this).dump());
    }
    return true;
}

std::string GameSettings::UnsetJson() {
    Json document = Json::object();
    // Apply skips null, so a file written this way shows the player every name and still follows
    // the defaults of each later start. The ordered JSON type keeps the table's order; the plain
    // one would sort the names.
    for (const Member& member : kMembers) document[member.name] = nullptr;
    return document.dump(4) + "\n";
}

GameSettings GameSettings::Load(const fs::path& file, const GameSettings& defaults) {
    engine::RemoveStaleTemporaries(file);
    std::error_code ec;
    // Looks at the link itself, not its target: a link that leads nowhere counts as existing, so
    // it is not replaced by a new file and ReadFile refuses it instead.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        std::string why;
        if (engine::DurableReplace(file, UnsetJson(), &why))
            engine::log::Info("wrote ", file.string(), " with every member unset (the defaults)");
        else
            engine::log::Warning("could not write ", file.string(), " (", why, ")");
        // A failed write does not matter for this run, since the new file would only have said the
        // same as the defaults.
        return defaults;
    }
    std::string why;
    const auto text = ReadFile(file, &why);
    // Starting from the defaults gives every member that the file omits, leaves null or gets wrong
    // its default value.
    GameSettings settings = defaults;
    // Whichever step fails has filled why, and Apply is not called without a text.
    if (!text || !settings.Apply(*text, &why)) {
        engine::log::Warning(file.string(), " is ", why, "; the default settings apply");
        return defaults;
    }
    // Comes after Apply, because only then is it known whether a password is set.
    KeepPrivate(file, settings);
    return settings;
}

const GameSettings& GameSettings::Of(const engine::Host& host) {
    // The host's own settings come first. The fallback is built once, on the first call that needs
    // it, and lives until the program ends, so the reference handed out stays valid.
    if (const auto* settings = host.GetService<GameSettings>()) return *settings;
    static const GameSettings defaults = Defaults(engine::ShippedData::Locate());
    return defaults;
}

}  // namespace Brawlmere
