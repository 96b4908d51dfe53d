/*
 * Builds the screen that asks for consent to the privacy policy: a main card with the question and
 * its answers, and two hidden cards that restate the answer given. A GDPR component receives the
 * panels and the main text, and each button merely calls one of its methods, so moving between the
 * cards is decided there and not here. The language is settled once at the start and passed to
 * each caption.
 */
#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/flow/gdpr.hpp"
#include "game/scenes/card_palette.hpp"
#include "game/scenes/scene_camera.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/ui_factory.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/localization_table.hpp"

namespace Brawlmere {

namespace {

// The record is not built yet on this screen: the stored choice, else the device's language.
std::string ConsentLanguage(const engine::Host& host) {
    // Both the service and the key may be missing; then the device decides. A stored value is
    // returned as it is, with no check that it is one of the two names used below.
    if (const auto* store = host.GetService<engine::PreferenceStore>();
        store && store->HasKey("Language"))
        return store->GetString("Language");
    // Anything but Russian ends as English: a device set to German gives "English".
    return engine::SystemLanguageName() == "Russian" ? "Russian" : "English";
}

constexpr engine::Color kBackground = engine::Color::Hex(0x1B2233);

// An answer panel: the statement the player chose, a way back to the question, and on to the game.
engine::GameObject& AnswerPanel(engine::Host& host, engine::Transform& parent, const char* name,
                                const std::string& statement, const std::string& language,
                                GDPR& gdpr) {
    // Anchors are fractions of the parent, so the card spans the middle half of the screen's
    // height.
    auto& card = ui::MakePanel(host, name, parent, {0.06f, 0.25f}, {0.94f, 0.75f}, palette::kCard);
    auto& t = card.transform();
    ui::MakeText(host, "Statement", t, statement, {0.08f, 0.45f}, {0.92f, 0.92f},
                 {.size = 34, .color = palette::kText, .bestFit = true});
    // The handlers keep a reference to gdpr, so that component must live as long as these buttons
    // do.
    ui::MakeButton(host, "Change", t, std::string(WordText(Word::Check_privacy, language)),
                   {0.08f, 0.08f}, {0.46f, 0.30f}, palette::kLink,
                   [&gdpr] { gdpr.onChangeClick(); }, {.size = 32, .color = palette::kText});
    ui::MakeButton(host, "Close", t, std::string(WordText(Word::Continue, language)),
                   {0.54f, 0.08f}, {0.92f, 0.30f}, palette::kConfirm,
                   [&gdpr] { gdpr.onCloseClick(); },
                   {.size = 36, .color = palette::kText, .bold = true});
    // Escape goes back to the question.
    card.gameObject().AddComponent<engine::UiScreen>().back = [&gdpr] { gdpr.onChangeClick(); };
    // Built hidden, so that the question is the first thing to show.
    card.gameObject().SetActive(false);
    return card.gameObject();
}

}  // namespace

void BuildConsentScene(engine::Host& host) {
    MakeMainCamera(host, kBackground);
    // Read once: captions already built do not follow a later change of language.
    const std::string language = ConsentLanguage(host);

    engine::GameObject& screen = host.CreateObject("Consent Screen");
    // The component comes before the widgets because their handlers capture it. The canvas is made
    // a child of this same object, which keeps the buttons and the component they call in one
    // tree.
    auto& gdpr = screen.AddComponent<GDPR>();
    gdpr.privacyPolicyUrl = GameSettings::Of(host).adServicePrivacyUrl;
    // Only Russian replaces the text; any other language keeps the string the component starts
    // with.
    if (language == "Russian") gdpr.mainString = GDPR::kDefaultMainStringRussian;

    // Portrait: laid out on a 720 x 1280 reference.
    auto& canvas =
        ui::MakeCanvas(host, "Consent Canvas", 0, {720.0f, 1280.0f}, 0.5f, &screen.transform());
    auto& root = canvas.transform();
    // The keyboard reaches the answers; there is nothing to back out to.
    canvas.gameObject().AddComponent<engine::UiScreen>();
    // Made before the cards, so it lies behind them.
    ui::MakeFill(host, "Background", root, kBackground);

    // On the 720 x 1280 reference this card measures about 662 x 1203 units. The rows inside are
    // fractions of the card, stacked from the title at the top (0.88 to 0.97) down to Quit (0.04
    // to 0.15); a taller row has to take its space from a neighbour.
    auto& main =
        ui::MakePanel(host, "Main Panel", root, {0.04f, 0.03f}, {0.96f, 0.97f}, palette::kCard);
    auto& m = main.transform();
    Localize(ui::MakeText(host, "Title", m, "", {0.05f, 0.88f}, {0.95f, 0.97f},
                          {.size = 64, .color = palette::kText, .bold = true}),
             Word::Brawlmere, language);
    // Left empty here and handed to the component, which holds the wording in mainString.
    gdpr.mainText = &ui::MakeText(host, "Main Text", m, "", {0.07f, 0.56f}, {0.93f, 0.87f},
                                  {.size = 30,
                                   .color = palette::kText,
                                   .alignment = engine::TextAnchor::UpperLeft,
                                   .bestFit = true});
    ui::MakeButton(host, "Policy", m, std::string(WordText(Word::Request_shared_data, language)),
                   {0.07f, 0.49f}, {0.93f, 0.55f}, palette::kLink, [&gdpr] { gdpr.onPLClick(); },
                   {.size = 26, .color = palette::kMuted});
    ui::MakeText(host, "Confirm Note", m,
                 std::string(WordText(Word::Agree_to_privacy_poilcy, language)), {0.07f, 0.41f},
                 {0.93f, 0.48f}, {.size = 24, .color = palette::kMuted, .bestFit = true});
    ui::MakeButton(
        host, "Yes", m, std::string(WordText(Word::Agree_to_privacy_poilcy_yes, language)),
        {0.07f, 0.29f}, {0.93f, 0.40f}, palette::kConfirm, [&gdpr] { gdpr.onYesClick(); },
        {.size = 28, .color = palette::kText, .bold = true});
    ui::MakeButton(host, "No", m, std::string(WordText(Word::Agree_to_privacy_poilcy_no, language)),
                   {0.07f, 0.17f}, {0.93f, 0.28f}, palette::kAction, [&gdpr] { gdpr.onNoClick(); },
                   {.size = 28, .color = palette::kText});
    // Quitting is a third way out besides Yes and No, with a handler and a caption word of its
    // own.
    ui::MakeButton(host, "Quit", m,
                   std::string(WordText(Word::Disagree_to_privacy_poilcy_yes, language)),
                   {0.07f, 0.04f}, {0.93f, 0.15f}, palette::kQuit, [&gdpr] { gdpr.onQuitClick(); },
                   {.size = 26, .color = palette::kText});

    // The component switches between these three objects, so all of them must be set before a
    // button can be pressed.
    gdpr.mainPanel = &main.gameObject();
    // Each answer card repeats the caption of the button that leads to it, so the same Word is
    // used in both places; change them together.
    gdpr.yesPanel = &AnswerPanel(host, root, "Yes Panel",
                                 std::string(WordText(Word::Agree_to_privacy_poilcy_yes, language)),
                                 language, gdpr);
    gdpr.noPanel = &AnswerPanel(host, root, "No Panel",
                                std::string(WordText(Word::Agree_to_privacy_poilcy_no, language)),
                                language, gdpr);
}

}  // namespace Brawlmere
