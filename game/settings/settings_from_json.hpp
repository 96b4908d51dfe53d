#pragma once
// The remote configuration document. Member names are the JSON member names of the document.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

struct SettingsFromJson {
    bool online_only = false;
    int32_t seconds_before_ad = 60;
    int32_t prices_multiplier = 2;
    int32_t prices_addition = 0;
    int32_t max_souls_reward = 5;

    bool operator==(const SettingsFromJson&) const = default;
};

namespace Brawlmere {

// The whole-number members and the values the game can use. The ranges keep every reader's
// arithmetic sound: prices are base × multiplier + addition on 32-bit ints, rewards are drawn
// from 1 to max_souls_reward. Each is stored under its own name.
struct SettingsFromJsonInteger {
    const char* name;
    int32_t SettingsFromJson::*field;
    int32_t lowest;
    int32_t highest;
};

inline constexpr SettingsFromJsonInteger kSettingsFromJsonIntegers[] = {
    {"seconds_before_ad", &SettingsFromJson::seconds_before_ad, 0, 86400},
    {"prices_multiplier", &SettingsFromJson::prices_multiplier, 0, 1000},
    {"prices_addition", &SettingsFromJson::prices_addition, -1000000, 1000000},
    {"max_souls_reward", &SettingsFromJson::max_souls_reward, 1, 1000},
};

// A document read from JSON text: one object whose known members fill a default document;
// absent members keep their defaults and unknown ones are ignored. Nothing (and *why) when the
// text is not a JSON object, or a member has the wrong type or a value the game cannot use
// (a negative interval or multiplier, a reward below one soul, numbers big enough to overflow a
// price).
std::optional<SettingsFromJson> ParseSettingsFromJson(std::string_view text,
                                                      std::string* why = nullptr);

// The preference keys the last fetched document is kept under until the next start.
namespace SettingsFromJsonKeys {
inline constexpr const char* kOnlineOnly = "is_online_only";
inline constexpr const char* kSecondsBeforeAd = "seconds_before_ad";
inline constexpr const char* kPricesMultiplier = "prices_multiplier";
inline constexpr const char* kPricesAddition = "prices_addition";
inline constexpr const char* kMaxSoulsReward = "max_souls_reward";
}  // namespace SettingsFromJsonKeys

// Writes the five values under their keys (online_only as 1 or 0); does not flush.
void StoreSettingsFromJson(const SettingsFromJson& document, engine::PreferenceStore& store);

}  // namespace Brawlmere
