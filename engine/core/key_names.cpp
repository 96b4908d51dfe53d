/*
 * Translates between Key values and their spellings through one table indexed by the enum value,
 * so both directions agree.
 */
#include "engine/core/key_names.hpp"

#include <array>

namespace engine {

namespace {

// Entries must follow the order of Key exactly: Key::A is 1 and finds "A", Key::Num0 is 27 and
// finds "0". A key added to the enum needs its name at the same position.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "",          "A",         "B",          "C",           "D",
    "E",         "F",         "G",          "H",           "I",
    "J",         "K",         "L",          "M",           "N",
    "O",         "P",         "Q",          "R",           "S",
    "T",         "U",         "V",          "W",           "X",
    "Y",         "Z",         "0",          "1",           "2",
    "3",         "4",         "5",          "6",           "7",
    "8",         "9",         "Escape",     "Space",       "Return",
    "Backspace", "Tab",       "Left",       "Right",       "Up",
    "Down",      "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Delete",    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",        "F7",         "F8",          "F9",
    "F10",       "F11",       "F12"};

}  // namespace

std::string_view KeyName(Key key) {
    // A negative value becomes a huge index here and fails the bound check, giving an empty name.
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts past None; the match is exact and case-sensitive.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
