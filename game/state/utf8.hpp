#pragma once
// Well-formed UTF-8 (Unicode table 3-7: no overlong forms, no surrogates, nothing past U+10FFFF).
#include <cstddef>
#include <string>
#include <string_view>

namespace Brawlmere {

// Length of the well-formed sequence that starts text, or 0 when it does not start with one.
size_t Utf8SequenceLength(std::string_view text);
bool IsValidUtf8(std::string_view text);
// The text with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

}  // namespace Brawlmere
