/*
 * Holds the ad texts in English and Russian, picks one by language and fills in its placeholders.
 * FillAdText builds on AdTextOf, which uses the enum's value as the index into the table, so the
 * two lists must stay in step.
 */
#include "game/settings/ad_texts.hpp"

#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

struct AdTextEntry {
    std::string_view english;
    std::string_view russian;
};

// In AdText order.
constexpr AdTextEntry kAdTexts[] = {
    {"Ad", "Реклама"},
    {"Close", "Закрыть"},
    {"close in {n}", "закрыть через {n}"},
    {"reward in {n}", "награда через {n}"},
    {"closing now pays nothing", "если закрыть сейчас, награды не будет"},
    {"Finished!", "Готово!"},
    {"Souls +{n}", "Души +{n}"},
    {"Sandbox", "Песочница"},
    {"Spawn brains and zombies, hand out weapons and play with the physics. Open it from the "
     "menu!",
     "Создавайте мозги и зомби, раздавайте оружие и играйте с физикой. Откройте её из меню!"},
    {"Try the sandbox", "В песочницу"},
    {"Next goal: {name}", "Следующая цель: {name}"},
    {"{group} for {price} souls. You have {souls}: win fights to get there!",
     "{group} за {price} душ. У Вас {souls}: побеждайте, чтобы получить!"},
    {"Open", "Открыть"},
    {"ZUV, our third game: try it!", "ZUV, наша третья игра: попробуйте!"},
    {"the ad service is starting", "рекламный сервис запускается"},
    {"loading a video...", "загрузка видео..."},
    {"a short video pays {n} souls", "короткое видео: +{n} душ"},
    {"no video just now: open the menu again later", "сейчас видео нет: откройте меню позже"},
    {"the video could not be shown", "видео не удалось показать"},
    {"thank you for watching: +{n} souls", "спасибо за просмотр: +{n} душ"},
};
// Catches a text added to only one of the two lists. It compares the counts alone, so two swapped
// rows would still compile.
static_assert(std::size(kAdTexts) == static_cast<size_t>(AdText::Count));

}  // namespace

std::string_view AdTextOf(AdText text, std::string_view language) {
    const auto index = static_cast<size_t>(text);
    // Count, or a number cast from beyond it, gives an empty text.
    if (index >= std::size(kAdTexts)) return {};
    return PickByLanguage(kAdTexts[index].english, kAdTexts[index].russian, language);
}

std::string FillAdText(AdText text, std::string_view language,
                       const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::string out(AdTextOf(text, language));
    for (const auto& [key, value] : values) {
        // The key "n" becomes the marker "{n}", so callers pass keys without braces.
        std::string marker(1, '{');
        marker.append(key).push_back('}');
        // The search goes on behind the inserted value, so a value that contains its own marker is
        // not filled again and cannot loop forever. Each occurrence is replaced, and a key the
        // text lacks changes nothing.
        for (size_t at = out.find(marker); at != std::string::npos;
             at = out.find(marker, at + value.size()))
            out.replace(at, marker.size(), value);
    }
    return out;
}

}  // namespace Brawlmere
