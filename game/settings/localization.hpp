#pragma once
// A fixed caption: names an entry of the word table (or one of the screens' own captions) and
// rewrites the text element on its object every frame, so a language switch shows at once
// everywhere.
#include <optional>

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

    void Awake() override;
    void Update() override;
    void Translate();
};

// Puts a caption on a text element's object, showing `word` from now on.
Localization& Localize(engine::Text& text, Word word);
Localization& Localize(engine::Text& text, ScreenText screenText);

}  // namespace Brawlmere
