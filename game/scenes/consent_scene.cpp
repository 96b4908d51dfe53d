/*
 * Builds the consent screen: a question panel with links to the documents, two answers and a way
 * to quit, plus two answer panels that start hidden. The GDPR component is made first and given
 * its addresses, because the links are chosen from them and each button calls back into it. It
 * sits on the object that holds the canvas, so the buttons and the component they refer to belong
 * to one tree. The language is picked once at the start and used for the texts built here.
 */
#include <string_view>
#include <vector>

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/scenes/scene_camera.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/screens/card_palette.hpp"
#include "game/screens/gdpr.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/localization_table.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/menu_text.hpp"
#include "game/state/save_data_bundle.hpp"

namespace Brawlmere {

namespace {

// At first start the record is not built yet: the stored choice, else the device's language.
// Asked again from a running game, the record's language (perhaps changed since the last save).
std::string ConsentLanguage(engine::Host& host) {
    // A SaveDataBundle marks a running game, and ManagerSettings is asked only then. Otherwise the
    // stored key's presence decides, before the device's language gets its turn.
    if (host.FindObjectOfType<SaveDataBundle>()) return ManagerSettings::Of(host).language();
    if (const auto* store = host.GetService<engine::PreferenceStore>();
        store && store->HasKey("Language"))
        return store->GetString("Language");
    return std::string(FirstStartLanguage(engine::SystemLanguageName()));
}

// What the links under the explanation open, named so the player knows before pressing.
constexpr std::string_view kAdPrivacyCaption = "Ad service's privacy policy";
constexpr std::string_view kAdPrivacyCaptionRussian =
    "Политика конфиденциальности рекламного сервиса";

// Used for the camera as well as the canvas fill, so both show one colour.
constexpr engine::Color kBackground = engine::Color::Hex(0x1B2233);

// An answer panel: the statement the player chose, a way back to the question, and on to the game.
engine::GameObject& AnswerPanel(engine::Host& host, engine::Transform& parent, const char* name,
                                const std::string& statement, const std::string& language,
                                GDPR& gdpr) {
    // The buttons and the back action hold gdpr by reference, so it must outlive the panel.
    auto& card = ui::MakePanel(host, name, parent, {0.06f, 0.25f}, {0.94f, 0.75f}, palette::kCard);
    auto& t = card.transform();
    ui::MakeText(host, "Statement", t, statement, {0.08f, 0.45f}, {0.92f, 0.92f},
                 {.size = 34, .color = palette::kText, .bestFit = true});
    ui::MakeButton(host, "Change", t, std::string(WordText(Word::Check_privacy, language)),
                   {0.08f, 0.08f}, {0.46f, 0.30f}, palette::kLink,
                   [&gdpr] { gdpr.onChangeClick(); }, {.size = 32, .color = palette::kText});
    ui::MakeButton(host, "Close", t, std::string(WordText(Word::Continue, language)),
                   {0.54f, 0.08f}, {0.92f, 0.30f}, palette::kConfirm,
                   [&gdpr] { gdpr.onCloseClick(); },
                   {.size = 36, .color = palette::kText, .bold = true});
    // Escape goes back to the question.
    card.gameObject().AddComponent<engine::UiScreen>().back = [&gdpr] { gdpr.onChangeClick(); };
    // Both answer panels start hidden; otherwise they would cover the question before any answer
    // is given.
    card.gameObject().SetActive(false);
    return card.gameObject();
}

}  // namespace

void BuildConsentScene(engine::Host& host) {
    MakeMainCamera(host, kBackground);
    const std::string language = ConsentLanguage(host);

    engine::GameObject& screen = host.CreateObject("Consent Screen");
    auto& gdpr = screen.AddComponent<GDPR>();
    const GameSettings& urls = GameSettings::Of(host);
    // The addresses must be set before the links below are built: an empty termsUrl or
    // gamePrivacyUrl leaves out its button.
    gdpr.privacyPolicyUrl = urls.AdServicePrivacyUrl(language);
    gdpr.termsUrl = urls.TermsUrl(language);
    gdpr.gamePrivacyUrl = urls.PrivacyUrl(language);
    // Every other language keeps the component's default wording.
    if (language == "Russian") gdpr.mainString = GDPR::kDefaultMainStringRussian;

    // Portrait: laid out on a 720 x 1280 reference.
    auto& canvas =
        ui::MakeCanvas(host, "Consent Canvas", 0, {720.0f, 1280.0f}, 0.5f, &screen.transform());
    auto& root = canvas.transform();
    // The keyboard reaches the answers; there is nothing to back out to.
    canvas.gameObject().AddComponent<engine::UiScreen>();
    ui::MakeFill(host, "Background", root, kBackground);

    auto& main =
        ui::MakePanel(host, "Main Panel", root, {0.04f, 0.03f}, {0.96f, 0.97f}, palette::kCard);
    auto& m = main.transform();
    Localize(ui::MakeText(host, "Title", m, "", {0.05f, 0.88f}, {0.95f, 0.97f},
                          {.size = 64, .color = palette::kText, .bold = true}),
             Word::Brawlmere, language);
    // Left empty here: the wording is in gdpr.mainString, and the component gets the label through
    // mainText.
    gdpr.mainText = &ui::MakeText(host, "Main Text", m, "", {0.07f, 0.56f}, {0.93f, 0.87f},
                                  {.size = 30,
                                   .color = palette::kText,
                                   .alignment = engine::TextAnchor::UpperLeft,
                                   .bestFit = true});
    // The documents the answers refer to, side by side; a link without an address is left out.
    struct Link {
        const char* name;
        std::string caption;
        // A member function pointer, so that one loop can build buttons that call different GDPR
        // methods.
        void (GDPR::*open)();
    };
    std::vector<Link> links;
    if (!gdpr.termsUrl.empty())
        links.push_back({"Terms", std::string(MenuTextOf(MenuText::TermsOfUse, language)),
                         &GDPR::onTermsClick});
    if (!gdpr.gamePrivacyUrl.empty())
        links.push_back({"Privacy", std::string(MenuTextOf(MenuText::PrivacyPolicy, language)),
                         &GDPR::onPrivacyClick});
    // Only an ad service of its own has a policy apart from the game's.
    if (!urls.adServicePrivacyUrl.empty())
        links.push_back(
            {"Policy",
             std::string(PickByLanguage(kAdPrivacyCaption, kAdPrivacyCaptionRussian, language)),
             &GDPR::onPLClick});
    const float linkLeft = 0.07f, linkRight = 0.93f, linkGap = 0.02f;
    // The links share the width from 0.07 to 0.93. Three get (0.86 - 0.04) / 3, about 0.273 each;
    // two get 0.42, which lines them up with the two answers below; one fills the row. The empty
    // case comes first because size() - 1 is unsigned and would wrap, and the division would be by
    // zero.
    const float linkWidth =
        links.empty() ? 0.0f
                      : (linkRight - linkLeft - linkGap * static_cast<float>(links.size() - 1)) /
                            static_cast<float>(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Each step is a width plus a gap: with two links the second starts at 0.07 + 0.42 + 0.02
        // = 0.51 and ends at 0.93.
        const float x0 = linkLeft + static_cast<float>(i) * (linkWidth + linkGap);
        // The button outlives the links vector, so its callback copies the method pointer instead
        // of referring to links[i].
        GDPR* g = &gdpr;
        ui::MakeButton(host, links[i].name, m, links[i].caption, {x0, 0.49f},
                       {x0 + linkWidth, 0.55f}, palette::kLink,
                       [g, open = links[i].open] { (g->*open)(); },
                       {.size = 24, .color = palette::kText});
    }
    ui::MakeText(host, "Confirm Note", m,
                 std::string(WordText(Word::Agree_to_privacy_poilcy, language)), {0.07f, 0.42f},
                 {0.93f, 0.48f}, {.size = 24, .color = palette::kMuted, .bestFit = true});
    // The two answers weigh the same: one size, one face, one style, neither chosen beforehand.
    const ui::TextStyle answer{.size = 24, .color = palette::kText};
    // Both answers are 0.42 wide and 0.24 high with a gap of 0.02 between them; a change to one
    // needs the same change to the other.
    ui::MakeButton(
        host, "Yes", m, std::string(WordText(Word::Agree_to_privacy_poilcy_yes, language)),
        {0.07f, 0.17f}, {0.49f, 0.41f}, palette::kAction, [&gdpr] { gdpr.onYesClick(); }, answer);
    ui::MakeButton(
        host, "No", m, std::string(WordText(Word::Agree_to_privacy_poilcy_no, language)),
        {0.51f, 0.17f}, {0.93f, 0.41f}, palette::kAction, [&gdpr] { gdpr.onNoClick(); }, answer);
    ui::MakeButton(host, "Quit", m,
                   std::string(WordText(Word::Disagree_to_privacy_poilcy_yes, language)),
                   {0.07f, 0.04f}, {0.93f, 0.15f}, palette::kQuit, [&gdpr] { gdpr.onQuitClick(); },
                   {.size = 26, .color = palette::kText});

    gdpr.mainPanel = &main.gameObject();
    // Each answer panel repeats the caption of the button that was pressed, taken from the same
    // Word, so a change to that text shows in both places.
    gdpr.yesPanel = &AnswerPanel(host, root, "Yes Panel",
                                 std::string(WordText(Word::Agree_to_privacy_poilcy_yes, language)),
                                 language, gdpr);
    gdpr.noPanel = &AnswerPanel(host, root, "No Panel",
                                std::string(WordText(Word::Agree_to_privacy_poilcy_no, language)),
                                language, gdpr);
}

}  // namespace Brawlmere
