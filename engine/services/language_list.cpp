/*
 * Holds an ordered list of unique, non-empty language names and the current one. The constructor
 * filters the names and makes the first survivor current; after that only SetCurrentLanguage
 * changes it, and only to a name IndexOf finds.
 */
#include "engine/services/language_list.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.hpp"

namespace engine {

LanguageList::LanguageList(std::vector<std::string> languages) {
    for (auto& language : languages) {
        if (language.empty()) {
            log::Warning("Language list: an empty language name was dropped");
            continue;
        }
        // Searches the names accepted so far, so the first of two equal names keeps its place. The
        // comparison is exact, case included.
        if (IndexOf(language) >= 0) {
            log::Warning("Language list: \"", language,
                         "\" is listed twice; the repeat was dropped");
            continue;
        }
        languages_.push_back(std::move(language));
    }
    if (languages_.empty()) {
        log::Error("Language list: no languages");
        return;
    }
    current_ = languages_.front();
}

int LanguageList::IndexOf(std::string_view language) const {
    const auto it = std::find(languages_.begin(), languages_.end(), language);
    return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

int LanguageList::Step(int index, int steps) const {
    const int64_t count = Count();
    if (count == 0) return -1;
    int64_t from = index;
    if (index < 0 || index >= count) {
        if (steps == 0) return 0;
        // With 3 languages, one step down from outside starts at 3 and lands on 2; one step up
        // starts at -1 and lands on 0.
        from = steps > 0 ? -1 : count;
    }
    // 64-bit so that no step count can overflow; the double modulo wraps negative sums.
    return static_cast<int>(((from + steps) % count + count) % count);
}

std::string_view LanguageList::At(int index) const {
    if (index < 0 || index >= Count()) return {};
    return languages_[static_cast<size_t>(index)];
}

bool LanguageList::SetCurrentLanguage(std::string_view language) {
    if (IndexOf(language) < 0) {
        log::Warning("Language list: \"", language,
                     "\" is not an available language; staying with \"", current_, "\"");
        return false;
    }
    if (current_ == language) return true;
    // Stored before the event, so handlers that read currentLanguage() see the new one.
    current_ = std::string(language);
    OnLanguageChanged.Raise(current_);
    return true;
}

}  // namespace engine
