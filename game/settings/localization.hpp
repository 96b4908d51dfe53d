#pragma once
// A fixed caption in the current language: on the text element of its own object, it shows the
// word table's entry (or one of the screens' own captions) every frame, so a switch of language
// (or of the shaking setting, for the shaking caption) shows on the next frame everywhere, with no
// reload. A caption put together by code (a notice naming a file) gives `compose` instead, run
// again whenever the language changes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"
#include "game/settings/localization_word.hpp"
#include "game/settings/screen_texts.hpp"

namespace Brawlmere {

class Localization : public engine::Component {
public:
    using Word = Brawlmere::Word;

    engine::Handle<engine::Text> text;
    Word word = Word::Credits;
    // When set, the caption shows this screen text instead of `word`.
    std::optional<ScreenText> screenText;
    std::function<std::string(std::string_view language)> compose;
    // Screens shown before the save record exists (the consent question) name their language.
    std::string fixedLanguage;

    // The language captions are shown in: the settings' choice.
    static std::string CurrentLanguage(engine::Host& host);

    void Awake() override;
    void Update() override;
    void Translate();

private:
    std::string composedFor_;
    bool composed_ = false;
};

// Gives a text element its caption from the word table, now and on every language switch.
Localization& Localize(engine::Text& text, Word word, std::string fixedLanguage = {});
Localization& Localize(engine::Text& text, ScreenText screenText);
Localization& Localize(engine::Text& text,
                       std::function<std::string(std::string_view language)> compose,
                       std::string fixedLanguage = {});

}  // namespace Brawlmere
