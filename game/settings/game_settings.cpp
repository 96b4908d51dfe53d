/*
 * Reads the player's JSON settings over a set of defaults, and writes a document of nulls when no
 * file exists yet. One table ties each JSON name to a reader, which checks and stores a value, and
 * a writer, which turns the stored value back into JSON; applying a document and producing the
 * unset one both go through that table. Load copies the defaults, reads the file with a size limit
 * and applies it to the copy, so a failure at either step can still return the defaults unchanged.
 */
#include "game/settings/game_settings.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/durable_replace.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/shipped_data.hpp"
#include "engine/platform/url_opener.hpp"

namespace Brawlmere {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Returns false in every case, so a check can report its reason and fail in one statement. A null
// why is accepted and the message is dropped.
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
    // The finite test is needed besides the range: NaN compares false with everything and would
    // pass both comparisons. 600 is accepted; 0 and 600.5 are refused.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > GameSettings::kLongestTimeoutSeconds)
        return Fail(why, "not a number of seconds above 0 and at most 600");
    settings.remoteSettingsTimeoutSeconds = seconds;
    return true;
}

// A page the game opens in the browser: only what the URL opener would open.
template <std::string GameSettings::*Field>
bool ReadPageUrl(const Json& value, GameSettings& settings, std::string* why) {
    if (!value.is_string()) return Fail(why, "not a string");
    const auto url = value.get<std::string>();
    if (!engine::UrlOpener::IsAllowed(url, why)) return false;
    settings.*Field = url;
    return true;
}

// The field is a template argument, so each instance is a plain function that fits the table's
// function pointers without captured state.
template <std::string GameSettings::*Field>
Json WritePageUrl(const GameSettings& settings) {
    return Json(settings.*Field);
}

// A reader must leave the settings untouched when it returns false: Apply then logs what write
// returns as the value that stays. A new setting needs a field in GameSettings and a row in the
// table; reading, logging and the unset document follow from the row.
struct Member {
    const char* name;
    bool (*read)(const Json& value, GameSettings& settings, std::string* why);
    Json (*write)(const GameSettings& settings);
};

// The members in the order the file lists them.
const Member kMembers[] = {
    {"remote_settings_url", ReadRemoteUrl,
     [](const GameSettings& s) { return Json(s.remoteSettingsUrl); }},
    {"remote_settings_timeout_seconds", ReadTimeout,
     [](const GameSettings& s) { return Json(s.remoteSettingsTimeoutSeconds); }},
    {"ad_service_privacy_url", ReadPageUrl<&GameSettings::adServicePrivacyUrl>,
     WritePageUrl<&GameSettings::adServicePrivacyUrl>},
    {"terms_url_english", ReadPageUrl<&GameSettings::termsUrlEnglish>,
     WritePageUrl<&GameSettings::termsUrlEnglish>},
    {"terms_url_russian", ReadPageUrl<&GameSettings::termsUrlRussian>,
     WritePageUrl<&GameSettings::termsUrlRussian>},
    {"privacy_url_english", ReadPageUrl<&GameSettings::privacyUrlEnglish>,
     WritePageUrl<&GameSettings::privacyUrlEnglish>},
    {"privacy_url_russian", ReadPageUrl<&GameSettings::privacyUrlRussian>,
     WritePageUrl<&GameSettings::privacyUrlRussian>},
    {"twitter_url", ReadPageUrl<&GameSettings::twitterUrl>,
     WritePageUrl<&GameSettings::twitterUrl>},
    {"blog_url", ReadPageUrl<&GameSettings::blogUrl>, WritePageUrl<&GameSettings::blogUrl>},
    {"chat_url_english", ReadPageUrl<&GameSettings::chatUrlEnglish>,
     WritePageUrl<&GameSettings::chatUrlEnglish>},
    {"chat_url_russian", ReadPageUrl<&GameSettings::chatUrlRussian>,
     WritePageUrl<&GameSettings::chatUrlRussian>},
    {"tarn_store_url", ReadPageUrl<&GameSettings::tarnStoreUrl>,
     WritePageUrl<&GameSettings::tarnStoreUrl>},
    {"zuv_store_url", ReadPageUrl<&GameSettings::zuvStoreUrl>,
     WritePageUrl<&GameSettings::zuvStoreUrl>},
};

const Member* FindMember(std::string_view name) {
    // Compares the characters, not the pointers, and is case-sensitive. The result points into a
    // static table, so it stays valid.
    for (const Member& member : kMembers)
        if (name == member.name) return &member;
    return nullptr;
}

// Up to kMaxFileBytes of the file; nothing (and *why) when it cannot be read or is larger.
std::optional<std::string> ReadFile(const fs::path& file, std::string* why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        Fail(why, "not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(why, "cannot be opened");
        return std::nullopt;
    }
    // Asks for one byte more than the limit to tell a full-sized file from a larger one: 65,536
    // bytes pass, while a longer file yields 65,537 and is refused without reading the rest.
    std::string text(GameSettings::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the eof and fail bits set, which is the
    // normal case here, so only the bad bit counts as an error.
    if (in.bad()) {
        Fail(why, "cannot be read");
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > GameSettings::kMaxFileBytes) {
        Fail(why, "larger than 64 KiB");
        return std::nullopt;
    }
    return text;
}

}  // namespace

GameSettings GameSettings::Defaults(const engine::ShippedData& shipped) {
    GameSettings defaults;
    // When the shipped file is not found the URL stays empty, which means no fetch.
    if (const auto file = shipped.File(kShippedRemoteSettings))
        defaults.remoteSettingsUrl = engine::HttpClient::FileUrl(*file);
    return defaults;
}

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
        // Kept apart from why: an unusable member is logged and skipped, and the document as a
        // whole still succeeds.
        std::string problem;
        if (!member->read(value, *this, &problem))
            engine::log::Warning(kFileName, ": \"", name, "\" ignored (", problem, "); it stays ",
                                 member->write(*this).dump());
    }
    return true;
}

std::string GameSettings::UnsetJson() {
    Json document = Json::object();
    // The ordered JSON type keeps insertion order, so the file lists the members in table order
    // rather than alphabetically.
    for (const Member& member : kMembers) document[member.name] = nullptr;
    return document.dump(4) + "\n";
}

GameSettings GameSettings::Load(const fs::path& file, const GameSettings& defaults) {
    engine::RemoveStaleTemporaries(file);
    std::error_code ec;
    // Looks at the path itself without following a link. A link whose target is gone therefore
    // counts as present and is not replaced by a new file; ReadFile then refuses it and the
    // defaults apply.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        std::string why;
        if (engine::DurableReplace(file, UnsetJson(), &why))
            engine::log::Info("wrote ", file.string(), " with every member unset (the defaults)");
        else
            engine::log::Warning("could not write ", file.string(), " (", why, ")");
        return defaults;
    }
    std::string why;
    const auto text = ReadFile(file, &why);
    GameSettings settings = defaults;
    // Apply runs only if the file was read, and both steps put their reason in the same string for
    // the log line.
    if (!text || !settings.Apply(*text, &why)) {
        engine::log::Warning(file.string(), " is ", why, "; the default settings apply");
        return defaults;
    }
    return settings;
}

const GameSettings& GameSettings::Of(const engine::Host& host) {
    if (const auto* settings = host.GetService<GameSettings>()) return *settings;
    // Located on the first call that finds no service and kept for the rest of the run, so the
    // returned reference stays valid.
    static const GameSettings defaults = Defaults(engine::ShippedData::Locate());
    return defaults;
}

}  // namespace Brawlmere
