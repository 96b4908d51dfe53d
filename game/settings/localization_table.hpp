#pragma once
// The game's fixed word table: an English and a Russian text for every Word, shown by the
// captions that sit fixed on screens.
#include <optional>
#include <span>
#include <string_view>

#include "game/settings/localization_word.hpp"

namespace Brawlmere {

struct WordEntry {
    Word word;
    std::string_view english;
    std::string_view russian;
};

// Every entry, in Word order. The texts live for the whole run.
std::span<const WordEntry, kWordCount> WordTable();

// The row of `word`, or nullptr for a value outside the table (scene data can hold any number).
const WordEntry* FindWordEntry(Word word);

// The table text of `word`: Russian when `language` is "Russian", English for any other
// language; empty for a word outside the table.
std::string_view WordText(Word word, std::string_view language);

// The caption of the shaking button, which names what a tap will do.
std::string_view ShakingCaption(bool isShakingEnabled, std::string_view language);

// What a fixed caption shows for `word`: the shaking caption for Turn_on_off_shaking, the table
// text otherwise. No value for a word outside the table: the caption then keeps its text.
std::optional<std::string_view> CaptionText(Word word, std::string_view language,
                                            bool isShakingEnabled);

// Texts of the game's own notices, which no scene data refers to and so stand outside the
// numbered table.
enum class Notice {
    PreferencesSetAside,  // "{file}" stands for the name the unreadable file was kept under
    Dismiss,
};

std::string_view NoticeText(Notice notice, std::string_view language);

}  // namespace Brawlmere
