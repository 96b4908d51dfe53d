/*
 * Turns the text of the remote configuration into a checked SettingsFromJson and writes such a
 * document to the preferences. Parsing starts from the defaults, and the first bad member rejects
 * the whole document with a reason. The whole-number members are driven by
 * kSettingsFromJsonIntegers, so their names and ranges live in that table.
 */
#include "game/settings/settings_from_json.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/preference_store.hpp"

namespace Brawlmere {
namespace {

using Json = nlohmann::json;

// Returns false so that a reader can report and give up in one statement. The reason is dropped
// when the caller passed no string.
bool Fail(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

const char* TypeName(const Json& value) {
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    return "an object";
}

// A whole number in JSON, written either way ("30" or "30.0").
std::optional<int64_t> WholeNumber(const Json& value) {
    // The unsigned case comes first because the library also counts unsigned values as integers,
    // and one above the int64 maximum would turn negative if read as signed.
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 30.0 passes as 30 and 30.5 is refused. The 1e15 limit keeps the cast within int64.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e15) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

bool ReadInteger(const Json& object, const SettingsFromJsonInteger& member, SettingsFromJson& out,
                 std::string* why) {
    const auto it = object.find(member.name);
    // An absent member is not an error: the default already in `out` stays.
    if (it == object.end()) return true;
    const auto n = WholeNumber(*it);
    if (!n) {
        const std::string what = it->is_number() ? it->dump() : TypeName(*it);
        return Fail(why,
                    std::string("\"") + member.name + "\" is " + what + ", not a whole number");
    }
    // Checked while still 64 bits wide, so the narrowing below cannot lose anything. A
    // prices_multiplier of 1001 is refused as outside 0 to 1000.
    if (*n < member.lowest || *n > member.highest) {
        return Fail(why, std::string("\"") + member.name + "\" is " + std::to_string(*n) +
                             ", outside " + std::to_string(member.lowest) + " to " +
                             std::to_string(member.highest));
    }
    out.*member.field = static_cast<int32_t>(*n);
    return true;
}

}  // namespace

std::optional<SettingsFromJson> ParseSettingsFromJson(std::string_view text, std::string* why) {
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        Fail(why, std::string("not JSON: ") + e.what());
        return std::nullopt;
    }
    if (!document.is_object()) {
        Fail(why, std::string("the document is ") + TypeName(document) + ", not an object");
        return std::nullopt;
    }
    // Filled locally, so a failure halfway never hands out a partly read document.
    SettingsFromJson parsed;
    if (const auto it = document.find("online_only"); it != document.end()) {
        if (!it->is_boolean()) {
            Fail(why, std::string("\"online_only\" is ") + TypeName(*it) + ", not a boolean");
            return std::nullopt;
        }
        parsed.online_only = it->get<bool>();
    }
    for (const SettingsFromJsonInteger& member : kSettingsFromJsonIntegers)
        if (!ReadInteger(document, member, parsed, why)) return std::nullopt;
    return parsed;
}

void StoreSettingsFromJson(const SettingsFromJson& document, engine::PreferenceStore& store) {
    using namespace SettingsFromJsonKeys;
    // This key, "is_online_only", differs from the JSON member name "online_only"; the four below
    // match theirs.
    store.SetInt(kOnlineOnly, document.online_only ? 1 : 0);
    store.SetInt(kSecondsBeforeAd, document.seconds_before_ad);
    store.SetInt(kPricesMultiplier, document.prices_multiplier);
    store.SetInt(kPricesAddition, document.prices_addition);
    store.SetInt(kMaxSoulsReward, document.max_souls_reward);
}

}  // namespace Brawlmere
