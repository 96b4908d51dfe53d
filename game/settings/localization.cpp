#include "game/settings/localization.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "game/settings/localization_table.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

void Localization::Awake() {
    if (!text) text = GetComponent<engine::Text>();
    Translate();
}

void Localization::Update() {
    Translate();
}

void Localization::Translate() {
    engine::Text* t = text.get();
    if (!t) return;
    const std::string language = ManagerSettings::language();
    if (screenText) {
        const std::string_view shown = ScreenTextOf(*screenText, language);
        if (t->text != shown) t->text = std::string(shown);
        return;
    }
    const auto shown = CaptionText(word, language, ManagerSettings::isShakingEnabled());
    if (shown && t->text != *shown) t->text = std::string(*shown);
}

namespace {
Localization& Attach(engine::Text& text) {
    auto& caption = text.gameObject().AddComponent<Localization>();
    caption.text = &text;
    return caption;
}
}  // namespace

Localization& Localize(engine::Text& text, Word word) {
    Localization& caption = Attach(text);
    caption.word = word;
    caption.Translate();
    return caption;
}

Localization& Localize(engine::Text& text, ScreenText screenText) {
    Localization& caption = Attach(text);
    caption.screenText = screenText;
    caption.Translate();
    return caption;
}

}  // namespace Brawlmere
