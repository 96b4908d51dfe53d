/*
 * Keeps a text element showing its caption in the current language. Each Localize overload
 * attaches a component to the text's object, fills in one caption source and translates at once,
 * so the caption is there before the first Update. After that every frame runs Translate again,
 * which is how a changed language or shaking setting reaches the screen without any notification.
 */
#include "game/settings/localization.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "game/settings/localization_table.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

std::string Localization::CurrentLanguage(engine::Host& host) {
    return ManagerSettings::Of(host).language();
}

void Localization::Awake() {
    if (!text) text = GetComponent<engine::Text>();
    Translate();
}

void Localization::Update() {
    Translate();
}

// The first source that is set wins: compose, then screenText, then word. Without a text element
// it does nothing.
void Localization::Translate() {
    engine::Text* target = text.get();
    if (!target) return;
    const std::string language = fixedLanguage.empty() ? CurrentLanguage(host()) : fixedLanguage;
    if (compose) {
        // The flag is needed besides the language: composedFor_ starts empty, and the current
        // language is "" when the record holds none, so comparing languages alone would skip the
        // first composition.
        if (composed_ && composedFor_ == language) return;
        composed_ = true;
        composedFor_ = language;
        target->text = compose(language);
        return;
    }
    if (screenText) {
        const std::string_view shown = ScreenTextOf(*screenText, language);
        if (target->text != shown) target->text = std::string(shown);
        return;
    }
    const auto caption =
        CaptionText(word, language, ManagerSettings::Of(host()).isShakingEnabled());
    // No caption means a word outside the table, and the text stays as it is.
    if (caption && target->text != *caption) target->text = std::string(*caption);
}

namespace {
Localization& Attach(engine::Text& text) {
    auto& localization = text.gameObject().AddComponent<Localization>();
    localization.text = &text;
    return localization;
}
}  // namespace

Localization& Localize(engine::Text& text, Word word, std::string fixedLanguage) {
    auto& localization = Attach(text);
    localization.word = word;
    localization.fixedLanguage = std::move(fixedLanguage);
    localization.Translate();
    return localization;
}

Localization& Localize(engine::Text& text, ScreenText screenText) {
    auto& localization = Attach(text);
    localization.screenText = screenText;
    localization.Translate();
    return localization;
}

Localization& Localize(engine::Text& text,
                       std::function<std::string(std::string_view language)> compose,
                       std::string fixedLanguage) {
    auto& localization = Attach(text);
    localization.compose = std::move(compose);
    localization.fixedLanguage = std::move(fixedLanguage);
    localization.Translate();
    return localization;
}

}  // namespace Brawlmere
