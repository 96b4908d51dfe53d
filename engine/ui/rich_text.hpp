#pragma once
// Rich text markup for UI text: <size=N>...</size> (N in reference pixels), <b>...</b> and
// <color=#RRGGBB>...</color> (also #RRGGBBAA and a few names). A tag without its closing tag,
// or with a value it cannot read, stays in the text as written, as Unity shows it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct TextStyle {
    float size = 14.0f;  // reference pixels
    bool bold = false;
    bool hasColor = false;  // false: the Text's own colour
    Color color{};

    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

// Sizes given in tags are kept within this range; larger ones would only exhaust memory.
constexpr float kMinTagSize = 1.0f;
constexpr float kMaxTagSize = 300.0f;

// Splits text into runs of one style. Without markup the whole text is one run in base style.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base,
                                   bool markup = true);

}  // namespace engine
