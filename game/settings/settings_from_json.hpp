#pragma once
// The remote configuration document. Member names are the JSON member names of the document.
#include <cstdint>

struct SettingsFromJson {
    bool online_only = false;
    int32_t seconds_before_ad = 60;
    int32_t prices_multiplier = 2;
    int32_t prices_addition = 0;
    int32_t max_souls_reward = 5;

    bool operator==(const SettingsFromJson&) const = default;
};
