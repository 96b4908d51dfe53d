#include "game/screens/preferences_notice.hpp"

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/localization_table.hpp"

namespace Brawlmere {
namespace {

// Above the scene flow's veil, so a fade never hides it.
constexpr int kNoticeCanvasOrder = 40000;
constexpr engine::Color kCard = engine::Color::Hex(0x5A2730);
constexpr engine::Color kButton = engine::Color::Hex(0x8E3B46);
constexpr engine::Color kText = engine::Color::Hex(0xFFF4E0);
// Where the notice text names the file that was kept aside.
constexpr std::string_view kFileNameField = "{file}";

}  // namespace

std::string PreferencesNotice::Message(const std::filesystem::path& asideFile,
                                       std::string_view language) {
    std::string text(NoticeText(Notice::PreferencesSetAside, language));
    if (const auto at = text.find(kFileNameField); at != std::string::npos)
        text.replace(at, kFileNameField.size(), asideFile.filename().string());
    return text;
}

PreferencesNotice* PreferencesNotice::ShowIfSetAside(engine::Host& host,
                                                     const engine::PreferenceStore& store) {
    if (!store.setAsideFile()) return nullptr;
    // The store starts empty after a set-aside, so no language was chosen yet.
    const std::string_view language = FirstStartLanguage(engine::SystemLanguageName());

    auto& canvas = ui::MakeCanvas(host, "Preferences Notice", kNoticeCanvasOrder);
    engine::GameObject& root = canvas.gameObject();
    host.DontDestroyOnLoad(root);
    auto& notice = root.AddComponent<PreferencesNotice>();
    notice.message = Message(*store.setAsideFile(), language);

    auto& card =
        ui::MakePanel(host, "Card", canvas.transform(), {0.02f, 0.80f}, {0.98f, 0.98f}, kCard);
    auto& message = ui::MakeText(
        host, "Message", card.transform(), notice.message, {0.03f, 0.08f}, {0.80f, 0.92f},
        {.size = 30, .color = kText, .alignment = engine::TextAnchor::MiddleLeft, .bestFit = true});
    // The card stays over every screen, so it follows the language the player picks.
    Localize(message, [aside = *store.setAsideFile()](std::string_view current) {
        return Message(aside, current);
    });
    auto& dismiss = ui::MakeButton(
        host, "Dismiss", card.transform(), std::string(NoticeText(Notice::Dismiss, language)),
        {0.83f, 0.18f}, {0.97f, 0.82f}, kButton, [&notice] { notice.Dismiss(); },
        {.size = 30, .color = kText, .bold = true});
    Localize(
        *dismiss.gameObject().GetComponentInChildren<engine::Text>(true),
        [](std::string_view current) { return std::string(NoticeText(Notice::Dismiss, current)); });
    // Until it is dismissed the keyboard is on the card: Enter or Escape puts it away.
    auto& screen = root.AddComponent<engine::UiScreen>();
    screen.back = [&notice] { notice.Dismiss(); };
    screen.firstSelected = &dismiss;
    return &notice;
}

void PreferencesNotice::Dismiss() {
    host().Destroy(gameObject());
}

}  // namespace Brawlmere
