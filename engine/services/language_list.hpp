#pragma once
// The platform's localization package: the languages the game ships and the current one. It
// keeps the list, answers where a language stands in it and announces a switch; the texts
// themselves belong to the game. The current language lives in memory only: the game stores its
// own choice and sets it here at start and on every switch.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/service.hpp"

namespace engine {

class LanguageList : public Service {
public:
    // Empty and repeated names are dropped with a log line. The first language starts current.
    explicit LanguageList(std::vector<std::string> languages);

    const std::vector<std::string>& languages() const { return languages_; }
    int Count() const { return static_cast<int>(languages_.size()); }

    // Empty while the list is empty.
    const std::string& currentLanguage() const { return current_; }

    // Position of `language` in the list, or -1.
    int IndexOf(std::string_view language) const;

    // The position `steps` places away from `index`, wrapping at both ends. An index outside the
    // list (-1 for an unknown language) stands just before the first entry when stepping up and
    // just after the last when stepping down, so one step reaches the first or the last entry;
    // zero steps from outside gives the first. -1 for an empty list.
    int Step(int index, int steps) const;

    // The language at `index`, or empty outside the list.
    std::string_view At(int index) const;

    // Makes `language` current, raising OnLanguageChanged when that changed it. A language
    // outside the list is refused with a log line and the current one stays.
    bool SetCurrentLanguage(std::string_view language);

    // Raised with the new current language.
    Event<std::string> OnLanguageChanged;

private:
    std::vector<std::string> languages_;
    std::string current_;
};

}  // namespace engine
