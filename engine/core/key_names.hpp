#pragma once
// Keys by name, as scripts and recordings spell them: "A" … "Z", "0" … "9", "Escape", "Space",
// "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down", "LeftShift", "RightShift",
// "LeftControl", "RightControl", "Delete", "F1" … "F12".
#include <optional>
#include <string_view>

#include "engine/core/input.hpp"

namespace engine {

std::string_view KeyName(Key key);  // "" for Key::None
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
