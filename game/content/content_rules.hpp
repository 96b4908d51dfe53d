#pragma once
// How a catalogue record's price and display name are worked out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/settings/languages.hpp"
#include "game/settings/settings_from_json.hpp"

namespace Brawlmere {

// prices_addition + prices_multiplier x base in 32-bit integers; a remote document with huge
// factors wraps around like the game's integers always have, rather than being clamped.
constexpr int32_t ScaledPrice(int32_t base, const SettingsFromJson& settings) {
    const uint32_t price =
        static_cast<uint32_t>(settings.prices_addition) +
        static_cast<uint32_t>(settings.prices_multiplier) * static_cast<uint32_t>(base);
    return static_cast<int32_t>(price);
}

// The English text for "English", the Russian text for "Russian", nothing for any other language
// (a language the catalogue has no names in shows none rather than the wrong ones).
inline std::string CatalogueName(std::string_view english, std::string_view russian,
                                 const std::optional<std::string>& language) {
    if (!language) return {};
    if (*language == kEnglish) return std::string(english);
    if (*language == kRussian) return std::string(russian);
    return {};
}

}  // namespace Brawlmere
