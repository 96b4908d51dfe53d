/*
 * Builds the pause menu as one inactive canvas: a main card, two settings panels, a credits panel
 * and a quit confirmation. BuildPauseMenu adds the UIPause component first, because the widgets
 * made after it call its methods and leave handles in its fields. Builder makes the captioned
 * buttons, toggles and sliders, and Column hands out the rectangles they fill. Control then runs
 * from a press or a moved slider into a UIPause method, which can reach the widgets through the
 * stored handles. The main card is built before the panels it opens; its buttons look the panels
 * up only when pressed.
 */
#include "game/screens/pause_menu.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/screens/card_palette.hpp"
#include "game/screens/cloud_panel.hpp"
#include "game/screens/confirm_dialog.hpp"
#include "game/screens/settings_controls.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/localization_table.hpp"
#include "game/settings/menu_text.hpp"
#include "game/settings/navigation_text.hpp"
#include "game/state/save_data_fields.hpp"

namespace Brawlmere {
namespace {

// Just below the scene flow's veil, so a load started from the menu fades it out. The demo menu
// is raised to the same order once its veil clears; the pause menu, shown later, draws over it.
constexpr int kPauseCanvasOrder = 32766;

// Black at 60% opacity, so the paused game stays visible behind the card.
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kTitle = engine::Color::Hex(0xFFF4E0);
// Face and text colours of the promotional buttons: the ad reward and the two other games. The
// face is light, so it needs its own dark text instead of the palette's usual one.
constexpr engine::Color kPromo = engine::Color::Hex(0xE8A33D);
constexpr engine::Color kPromoText = engine::Color::Hex(0x2B1A08);

using Compose = std::function<std::string(std::string_view)>;

// Wraps a text id as a function of the language, so the caption can be composed again for another
// language. The id is captured by value, and the result is an owned string that does not depend on
// the lookup's storage.
Compose Menu(MenuText text) {
    return [text](std::string_view language) { return std::string(MenuTextOf(text, language)); };
}

// Same as Menu, for the separate table of navigation texts. Its return type lets the result go
// straight to the Button overload that takes a Compose.
Compose Nav(NavigationText text) {
    return
        [text](std::string_view language) { return std::string(NavigationTextOf(text, language)); };
}

// Regions of a panel: a column between two x fractions, cut into equal rows from the top.
struct Column {
    // Fractions of the parent's rectangle, with y growing upwards, so top must be the larger of
    // the two.
    float x0, x1, top, bottom;
    int rows;
    // Space between neighbouring rows. Half is taken from the top and half from the bottom of a
    // row, so the column's outer edges are inset by 0.006 as well.
    float gap = 0.012f;
    // Returns the lower-left and upper-right corners of a row, or of several rows merged by span.
    // With top 0.84, bottom 0.04 and 8 rows, a row is 0.1 high; Row(0, 2) covers 0.64 to 0.84 and,
    // after the gap, gives 0.646 to 0.834. The index is not checked: an index plus span beyond
    // rows yields a rectangle below bottom.
    std::pair<engine::Vec2, engine::Vec2> Row(int index, int span = 1) const {
        const float h = (top - bottom) / static_cast<float>(rows);
        const float y1 = top - h * static_cast<float>(index);
        const float y0 = y1 - h * static_cast<float>(span);
        return {{x0, y0 + gap * 0.5f}, {x1, y1 - gap * 0.5f}};
    }
};

// Makes widgets under a given parent and connects them to one UIPause. It is a local of
// BuildPauseMenu and gone before the player can press anything, so callbacks must capture the
// UIPause pointer and not the Builder.
class Builder {
public:
    Builder(engine::Host& host, UIPause& pause) : host_(host), pause_(pause) {}

    // Created with empty text: the caller either localizes the result or stores it in a UIPause
    // handle to be filled later. Text shrinks or grows to its rectangle through bestFit, since
    // translations differ in length.
    engine::Text& Label(engine::Transform& parent, const std::string& name,
                        std::pair<engine::Vec2, engine::Vec2> at, int size,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                        engine::Color color = palette::kText) {
        return ui::MakeText(
            host_, name, parent, "", at.first, at.second,
            {.size = size, .color = color, .alignment = alignment, .bestFit = true});
    }

    // Base of the other overloads, which add the caption. The button starts with an empty one,
    // because localization is attached to the text object and that has to exist first.
    engine::Button& Button(engine::Transform& parent, const std::string& name,
                           std::pair<engine::Vec2, engine::Vec2> at, engine::Color face,
                           std::function<void()> onClick, int size = 30,
                           engine::Color text = palette::kText) {
        return ui::MakeButton(host_, name, parent, "", at.first, at.second, face,
                              std::move(onClick), {.size = size, .color = text});
    }
    engine::Button& Button(engine::Transform& parent, const std::string& name, Word word,
                           std::pair<engine::Vec2, engine::Vec2> at, engine::Color face,
                           std::function<void()> onClick, int size = 30,
                           engine::Color text = palette::kText) {
        engine::Button& b = Button(parent, name, at, face, std::move(onClick), size, text);
        Localize(*CaptionOf(b), word);
        return b;
    }
    // For captions that a single Word cannot give, such as those from the menu and navigation
    // tables. The MenuText overload below ends up here too.
    engine::Button& Button(engine::Transform& parent, const std::string& name, Compose caption,
                           std::pair<engine::Vec2, engine::Vec2> at, engine::Color face,
                           std::function<void()> onClick, int size = 30,
                           engine::Color text = palette::kText) {
        engine::Button& b = Button(parent, name, at, face, std::move(onClick), size, text);
        Localize(*CaptionOf(b), std::move(caption));
        return b;
    }
    engine::Button& Button(engine::Transform& parent, const std::string& name, MenuText caption,
                           std::pair<engine::Vec2, engine::Vec2> at, engine::Color face,
                           std::function<void()> onClick, int size = 30,
                           engine::Color text = palette::kText) {
        return Button(parent, name, Menu(caption), at, face, std::move(onClick), size, text);
    }

    // A button out of reach, with the reason under it.
    engine::Button& Unavailable(engine::Transform& parent, const std::string& name,
                                engine::Button& button, MenuText why,
                                std::pair<engine::Vec2, engine::Vec2> noteAt) {
        // The button stays visible but takes no presses, and the note says why. Its click callback
        // remains attached, so making it interactable again is enough to bring it back.
        button.interactable = false;
        Localize(Label(parent, name + " Note", noteAt, 20, engine::TextAnchor::MiddleCenter,
                       palette::kMuted),
                 Menu(why));
        return button;
    }

    // Creates a toggle without a caption; callers add it through ToggleCaption. Pass passesValue
    // as true when the handler needs the new state. With false it gets true for both flips, so it
    // cannot learn the state from its argument.
    engine::Toggle& Toggle(engine::Transform& parent, const std::string& name,
                           std::pair<engine::Vec2, engine::Vec2> at, void (UIPause::*handler)(bool),
                           bool passesValue, engine::Handle<engine::Toggle>& field, int size = 26) {
        engine::Toggle& t = ui::MakeToggle(host_, name, parent, at.first, at.second,
                                           {.size = size, .color = palette::kText});
        // A local copy of the pointer, so that the lambda captures the component and not this
        // Builder, which does not live as long as the toggle.
        UIPause* pause = &pause_;
        // The handler is attached after MakeToggle has returned, so nothing done while creating
        // the toggle can reach UIPause.
        t.onValueChanged.Subscribe(pause_, [pause, handler, passesValue](bool value) {
            // Handlers that take the player's action hear true: a toggle set by code is silent.
            (pause->*handler)(passesValue ? value : true);
        });
        field = &t;
        return t;
    }
    // The result is dereferenced unchecked, so this relies on MakeToggle giving the toggle a text
    // child.
    engine::Text& ToggleCaption(engine::Toggle& toggle) {
        return *toggle.gameObject().GetComponentInChildren<engine::Text>(true);
    }

    // A labelled slider: the caption over it, the value at its right.
    engine::Slider& Slider(engine::Transform& parent, const std::string& name,
                           std::pair<engine::Vec2, engine::Vec2> at, float min, float max,
                           bool whole, void (UIPause::*handler)(float),
                           engine::Handle<engine::Slider>& field,
                           engine::Handle<engine::Text>* valueText, Word caption) {
        // SliderBlock leaves the new caption in captionOfLast_, which has to be used before the
        // next slider is made. The two overloads differ only in where the caption text comes from.
        engine::Slider& s =
            SliderBlock(parent, name, at, min, max, whole, handler, field, valueText);
        Localize(*captionOfLast_, caption);
        return s;
    }
    engine::Slider& Slider(engine::Transform& parent, const std::string& name,
                           std::pair<engine::Vec2, engine::Vec2> at, float min, float max,
                           bool whole, void (UIPause::*handler)(float),
                           engine::Handle<engine::Slider>& field,
                           engine::Handle<engine::Text>* valueText, MenuText caption) {
        engine::Slider& s =
            SliderBlock(parent, name, at, min, max, whole, handler, field, valueText);
        Localize(*captionOfLast_, Menu(caption));
        return s;
    }

    // A pair of arrows around a catalogue name, with its caption at the left.
    void OpponentRow(engine::Transform& parent, const std::string& name,
                     std::pair<engine::Vec2, engine::Vec2> at, Word caption,
                     void (UIPause::*change)(int), engine::Handle<engine::Text>& label,
                     engine::Handle<engine::GameObject>& buttons) {
        const auto [lo, hi] = at;
        // The caption gets the left 34% of the row. In the opponent column, from 0.52 to 0.96, the
        // split falls at 0.52 + 0.44 * 0.34 = 0.6696, and the arrows start 0.01 further right.
        const float split = lo.x + (hi.x - lo.x) * 0.34f;
        Localize(Label(parent, name + " Caption", {lo, {split, hi.y}}, 24), caption);
        UIPause* pause = &pause_;
        // Both arrows share one handler and differ only in the step, -1 for previous and 1 for
        // next. What happens at the ends of the catalogue is left to the handler.
        const ui::ArrowRow row = ui::MakeArrowRow(
            host_, name, parent, {split + 0.01f, lo.y}, hi, palette::kLink,
            [pause, change] { (pause->*change)(-1); }, [pause, change] { (pause->*change)(1); },
            {.size = 24, .color = palette::kText});
        // Lets UIPause write the current name, which starts out without a value from here.
        label = row.value;
        // Only the arrows hide with the custom opponent; the name stays readable.
        engine::GameObject& arrows =
            engine::CreateUiObject(host_, name + " Arrows", &row.root->transform());
        // The container is stretched over the whole row before the arrows move into it. Their
        // anchors are relative to the parent, and the new parent covers the same rectangle as the
        // old one, so they keep their place.
        engine::GetOrAddRectTransform(arrows).StretchToParent();
        row.previous->transform().SetParent(&arrows.transform(), false);
        row.next->transform().SetParent(&arrows.transform(), false);
        // UIPause gets the container and not the two arrows, so one object switches both.
        buttons = &arrows;
    }

    // Builds a card that starts hidden, with an optional title and a close button along the top.
    // Both sit at 0.88 or higher, so a caller's content has to stay below that. The close action
    // serves the button as well as the screen's back action, so the two ways out cannot differ.
    engine::GameObject& Panel(engine::Transform& parent, const std::string& name,
                              std::optional<Word> title, std::function<void()> close,
                              Word closeWord) {
        auto& card =
            ui::MakePanel(host_, name, parent, {0.03f, 0.04f}, {0.97f, 0.96f}, palette::kCard);
        auto& t = card.transform();
        if (title)
            Localize(Label(t, "Title", {{0.04f, 0.88f}, {0.70f, 0.97f}}, 46,
                           engine::TextAnchor::MiddleLeft, kTitle),
                     *title);
        // The close callback is copied here and moved into screen.back below. Moving it at this
        // point would leave the back action without a callback.
        auto& closeButton = Button(t, "Close" + Compact(name), closeWord,
                                   {{0.80f, 0.88f}, {0.96f, 0.97f}}, palette::kAction, close, 30);
        auto& screen = card.gameObject().AddComponent<engine::UiScreen>();
        screen.back = std::move(close);
        // Focus starts on the close button, the one control that this method itself guarantees in
        // a panel.
        screen.firstSelected = &closeButton;
        card.gameObject().SetActive(false);
        return card.gameObject();
    }

    // Drops spaces so a panel's name can be part of an object name: "Gameplay Settings" gives
    // "CloseGameplaySettings". Other characters are kept.
    static std::string Compact(const std::string& name) {
        std::string out;
        for (char c : name)
            if (c != ' ') out += c;
        return out;
    }

private:
    // Finds the text that MakeButton put under the button. Callers dereference the result at once,
    // so a button without a text child must not be passed.
    static engine::Text* CaptionOf(engine::Button& button) {
        return button.gameObject().GetComponentInChildren<engine::Text>(true);
    }

    // Common part of both Slider overloads: lays out the block, connects the handler and stores
    // the handles. It does not localize the caption but leaves it in captionOfLast_. A null
    // valueText means that no value label is made, though the caption still stops at 80% of the
    // width.
    engine::Slider& SliderBlock(engine::Transform& parent, const std::string& name,
                                std::pair<engine::Vec2, engine::Vec2> at, float min, float max,
                                bool whole, void (UIPause::*handler)(float),
                                engine::Handle<engine::Slider>& field,
                                engine::Handle<engine::Text>* valueText) {
        const auto [lo, hi] = at;
        // The slider takes the lower 40% of the height, the caption and value the rest. For a
        // block from x 0.04 to 0.48 and y 0.742 to 0.854, the value starts at x 0.392 and the
        // slider ends at y 0.7868.
        const float mid = lo.y + (hi.y - lo.y) * 0.40f;
        const float valueX = lo.x + (hi.x - lo.x) * 0.80f;
        captionOfLast_ = &Label(parent, name + " Caption", {{lo.x, mid}, {valueX, hi.y}}, 24);
        if (valueText)
            *valueText = &Label(parent, name + " Value", {{valueX, mid}, {hi.x, hi.y}}, 30,
                                engine::TextAnchor::MiddleRight, kTitle);
        engine::Slider& s = ui::MakeSlider(host_, name, parent, {lo.x + 0.01f, lo.y},
                                           {hi.x - 0.01f, mid}, min, max, whole);
        UIPause* pause = &pause_;
        // Subscribed after MakeSlider has set the range, so the handler is not run by that setup,
        // when the field below is still unassigned. Unlike toggles, sliders pass their value on in
        // each case.
        s.onValueChanged.Subscribe(pause_,
                                   [pause, handler](float value) { (pause->*handler)(value); });
        field = &s;
        return s;
    }

    engine::Host& host_;
    UIPause& pause_;
    // Caption of the latest slider, overwritten by each SliderBlock call and null before the
    // first. It does not own the text.
    engine::Text* captionOfLast_ = nullptr;
};

// Fills the card in three columns of eight rows: ways on and out, language and music with
// agreements, and outside pages. It also makes the root a screen whose back action resumes the
// game.
void BuildMainCard(engine::Host& host, Builder& b, UIPause& pause, engine::Transform& root) {
    auto& card =
        ui::MakePanel(host, "Main Panel", root, {0.03f, 0.04f}, {0.97f, 0.96f}, palette::kCard);
    auto& t = card.transform();
    UIPause* p = &pause;

    Localize(b.Label(t, "Title", {{0.03f, 0.86f}, {0.40f, 0.98f}}, 64,
                     engine::TextAnchor::MiddleLeft, kTitle),
             Word::Brawlmere);
    pause.versionText = &b.Label(t, "Version", {{0.70f, 0.90f}, {0.97f, 0.97f}}, 20,
                                 engine::TextAnchor::MiddleRight, palette::kMuted);
    Localize(*pause.versionText, [](std::string_view language) {
        std::string text(MenuTextOf(MenuText::Version, language));
        // The version is put in after translation, so a language may place it anywhere in its
        // phrase. Only the first placeholder is replaced, and a text without one is shown
        // unchanged.
        const std::string field = "{version}";
        if (const auto at = text.find(field); at != std::string::npos)
            text.replace(at, field.size(), BRAWLMERE_VERSION);
        return text;
    });

    // Left: the ways on.
    const Column left{0.03f, 0.33f, 0.84f, 0.04f, 8};
    // Takes two rows as the main action. The reference is kept because this button also receives
    // the first focus at the end of the function.
    auto& resume = b.Button(
        t, "Continue", Word::Continue, left.Row(0, 2), palette::kConfirm, [p] { p->Continue(); },
        44);
    b.Button(t, "EditCharacter", Word::Edit_character, left.Row(2), palette::kAction,
             [p] { p->EditCharacter(); });
    // The panel does not exist yet. The lambda reads the handle at the time of the press, when
    // BuildGameplayPanel has long assigned it; reading it here would capture an empty one.
    b.Button(t, "OpenGameplaySettings", Word::GameplaySettings, left.Row(3), palette::kAction,
             [p] { UIPause::Open(p->gameplaySettings.get()); });
    b.Button(t, "OpenGameSettings", Word::GameSettings, left.Row(4), palette::kAction,
             [p] { UIPause::Open(p->gameSettings.get()); });
    b.Button(t, "ResetTutorial", Word::Show_tutorial, left.Row(5), palette::kLink,
             [p] { p->ResetTutorial(); });
    {
        // The ways out, side by side at the bottom: back to the menu, and out of the game.
        const auto [lo, hi] = left.Row(7);
        // Splits the row with a gap of 0.01 in the middle: the column runs from 0.03 to 0.33, so
        // half is 0.18, the left button ends at 0.175 and the right one starts at 0.185.
        const float half = (lo.x + hi.x) * 0.5f;
        b.Button(
            t, "MainMenu", Nav(NavigationText::MainMenu), {lo, {half - 0.005f, hi.y}},
            palette::kAction, [p] { p->MainMenu(); }, 26);
        auto& quit = b.Button(
            t, "Quit", Word::Quit, {{half + 0.005f, lo.y}, hi}, palette::kQuit,
            [p] { p->AskToQuit(); }, 26);
        pause.quitButton = &quit.gameObject();
    }
    {
        const auto [lo, hi] = left.Row(6);
        // The lower 45% of the row is for the note, the rest for the button. Both branches below
        // put their note in that strip.
        const float mid = lo.y + (hi.y - lo.y) * 0.45f;
        auto& watch = b.Button(
            t, "WatchAdGetSouls", Word::WatchAd, {{lo.x, mid}, hi}, kPromo,
            [p] { p->WatchAdGetSouls(); }, 26, kPromoText);
        if (host.GetService<engine::AdService>()) {
            // Usable once a video has loaded; the line under it says how that goes.
            watch.interactable = false;
            // Assigned only when there is an ad service. Otherwise the fixed note from Unavailable
            // takes this place and watchAdNote stays unset, so code using it has to allow for
            // that. The button's own handle is set in both cases.
            pause.watchAdNote = &b.Label(t, "WatchAdGetSouls Note", {lo, {hi.x, mid}}, 20,
                                         engine::TextAnchor::MiddleCenter, palette::kMuted);
        } else {
            b.Unavailable(t, "WatchAdGetSouls", watch, MenuText::NeedsAdService, {lo, {hi.x, mid}});
        }
        pause.watchAdButton = &watch;
    }

    // Middle: language, music, the player's agreements.
    const Column mid{0.36f, 0.64f, 0.84f, 0.04f, 8};
    Localize(b.Label(t, "Language Caption", mid.Row(0), 24, engine::TextAnchor::MiddleCenter,
                     palette::kMuted),
             Word::Change_language);
    const ui::ArrowRow language = ui::MakeArrowRow(
        host, "Language", t, mid.Row(1).first, mid.Row(1).second, palette::kLink,
        [p] { p->PrevLanguage(); }, [p] { p->NextLanguage(); },
        {.size = 30, .color = palette::kText, .bold = true});
    pause.languageName = language.value;
    Localize(b.Label(t, "Music Caption", mid.Row(2), 24, engine::TextAnchor::MiddleCenter,
                     palette::kMuted),
             Menu(MenuText::MusicTrack));
    const ui::ArrowRow music = ui::MakeArrowRow(
        host, "Music Track", t, mid.Row(3).first, mid.Row(3).second, palette::kLink,
        [p] { p->PrevTrack(); }, [p] { p->NextTrack(); }, {.size = 26, .color = palette::kText});
    // Like languageName above, this is the text between the arrows, and UIPause must fill it in;
    // only the caption over the row is localized here.
    pause.musicTrackName = music.value;
    b.Button(t, "OpenCredits", Word::Credits, mid.Row(4), palette::kLink,
             [p] { UIPause::Open(p->credits.get()); });
    {
        // The advertising-consent button takes the place of the general one for the players
        // it is shown to.
        const auto at = mid.Row(5);
        // Shares its rectangle and action with the button made next. Only that second one is
        // stored in UIPause, so hiding it uncovers this one, and this one needs no switching.
        b.Button(t, "ChangeConsent", Word::Check_privacy, at, palette::kLink,
                 [p] { p->ChangeConsent(); });
        auto& adConsent = b.Button(t, "adConsentButton", Word::Check_privacy, at, palette::kLink,
                                   [p] { p->ChangeConsent(); });
        pause.adConsentButton = &adConsent.gameObject();
    }
    b.Button(
        t, "ResetAllAgreements", MenuText::ResetAgreements, mid.Row(6), palette::kQuit,
        [p] { p->ResetAllAgreements(); }, 26);
    {
        const auto [lo, hi] = mid.Row(7);
        // This callback holds a reference to the host instead of the UIPause pointer, because the
        // cloud panel is opened without going through UIPause. The host must therefore outlive the
        // menu.
        auto& save = b.Button(
            t, "saveButton", MenuText::CloudSave, {lo, hi}, palette::kLink,
            [&host] { OpenCloudPanel(host); }, 26);
        pause.saveButton = &save.gameObject();
    }

    // Right: the documents, the studio's pages and its other games, stacked from the top; a
    // page whose address is unset in the settings has no button.
    const GameSettings& pages = GameSettings::Of(host);
    // One address of a pair is enough for the button to appear, even if the current language is
    // the one without an address.
    const auto anyOf = [](const std::string& a, const std::string& b) {
        return !a.empty() || !b.empty();
    };
    const Column right{0.67f, 0.97f, 0.84f, 0.04f, 8};
    // Next free row, advanced only when a button is made, so an unset page leaves no hole. With
    // all pages set, four single rows and two double ones use up exactly the eight rows. The
    // addresses are read once, here: setting one later adds no button.
    int row = 0;
    if (anyOf(pages.termsUrlEnglish, pages.termsUrlRussian))
        b.Button(
            t, "Terms", MenuText::TermsOfUse, right.Row(row++), palette::kLink, [p] { p->Terms(); },
            26);
    if (anyOf(pages.privacyUrlEnglish, pages.privacyUrlRussian))
        b.Button(
            t, "Policy", MenuText::PrivacyPolicy, right.Row(row++), palette::kLink,
            [p] { p->Policy(); }, 26);
    if (anyOf(pages.twitterUrl, pages.blogUrl)) {
        // Side by side when both are set, else the one takes the row.
        auto [lo, hi] = right.Row(row++);
        const bool both = !pages.twitterUrl.empty() && !pages.blogUrl.empty();
        const float half = (lo.x + hi.x) * 0.5f;
        if (!pages.twitterUrl.empty())
            b.Button(
                t, "Twitter", MenuText::Twitter, {lo, {both ? half - 0.005f : hi.x, hi.y}},
                palette::kLink, [p] { p->Twitter(); }, 26);
        if (!pages.blogUrl.empty()) {
            auto& blog = b.Button(
                t, "Blog", MenuText::Blog, {{both ? half + 0.005f : lo.x, lo.y}, hi},
                palette::kLink, [p] { p->Blog(); }, 26);
            pause.blogButton = &blog.gameObject();
        }
    }
    // The address may come from the settings or from UIPause's own fields. Either source is enough
    // to show the button.
    if (anyOf(pages.chatUrlEnglish, pages.chatUrlRussian) ||
        anyOf(pause.DiscordEnglishChatURL, pause.DiscordRussianChatURL))
        b.Button(
            t, "JoinDiscord", MenuText::CommunityChat, right.Row(row++), palette::kLink,
            [p] { p->JoinDiscord(); }, 26);
    if (!pages.tarnStoreUrl.empty()) {
        // The row counter is not advanced in this call, since the ribbon below still needs the
        // same row; the two rows are added at the end of the block.
        auto& tarn = b.Button(
            t, "VisitTARN", Word::Visit_TARN, right.Row(row, 2), kPromo, [p] { p->VisitTARN(); },
            26, kPromoText);
        pause.TARNButton = &tarn.gameObject();
        // A ribbon over the promoted game's button; it goes with it.
        const float tarnTop = right.Row(row).second.y;
        // Straddles the button's upper edge: if the button starts at row 4, its top is 0.434 and
        // the ribbon runs from 0.422 to 0.469. It is a sibling of the button, not a child, so
        // hiding the button alone would leave it behind; hence its own handle.
        auto& cover =
            ui::MakePanel(host, "TARNButtonCover", t, {right.x1 - 0.08f, tarnTop - 0.012f},
                          {right.x1 - 0.01f, tarnTop + 0.035f}, palette::kQuit);
        // The ribbon overlaps the button, and without this it would swallow presses on that part.
        cover.raycastTarget = false;
        ui::MakeText(host, "New", cover.transform(), "TARN", {0, 0}, {1, 1},
                     {.size = 20, .color = palette::kText, .bold = true, .bestFit = true});
        pause.TARNButtonCover = &cover.gameObject();
        row += 2;
    }
    if (!pages.zuvStoreUrl.empty()) {
        // Last in the column, so row is not advanced. A button added after it would first have to
        // add the two rows taken here.
        auto& zuv = b.Button(
            t, "VisitZUV", MenuText::VisitZuv, right.Row(row, 2), kPromo, [p] { p->VisitZUV(); },
            26, kPromoText);
        pause.zuvButton = &zuv.gameObject();
    }

    // Added to the root and not to the card, so back resumes the game from the main card, while
    // the panels carry screens of their own that only close themselves.
    auto& screen = root.gameObject().AddComponent<engine::UiScreen>();
    screen.back = [p] { p->Continue(); };
    screen.firstSelected = &resume;
}

// Left side: match sliders with four toggles under them. Right side: the opponent. The toggles
// here pass false for passesValue, so their handlers are told of a press and not of the new state.
void BuildGameplayPanel(Builder& b, UIPause& pause, engine::Transform& root) {
    UIPause* p = &pause;
    engine::GameObject& panel = b.Panel(
        root, "Gameplay Settings", Word::GameplaySettings,
        [p] { UIPause::Close(p->gameplaySettings.get()); }, Word::GameplaySettingsClose);
    pause.gameplaySettings = &panel;
    auto& t = panel.transform();

    const Column left{0.04f, 0.48f, 0.86f, 0.24f, 5};
    b.Slider(t, "sliderDifficulty", left.Row(0), 0, 2, true, &UIPause::SliderDifficultyChange,
             pause.sliderDifficulty, &pause.difficulty, Word::Difficulty);
    b.Slider(t, "sliderTime", left.Row(1), kMinimumGameplaySpeed, 2, false,
             &UIPause::SliderTimeChange, pause.sliderTime, &pause.timeText, Word::GameplaySpeed);
    // The handle was filled by the Slider call just above, so this must follow it. The slider is
    // continuous and needs a step for keys: 0.05 makes 20 steps from 1 to 2.
    pause.sliderTime->keyboardStep = 0.05f;
    b.Slider(t, "sliderMode", left.Row(2), 1, 3, true, &UIPause::SliderModeChange, pause.sliderMode,
             &pause.modeText, Word::GameMode);
    b.Slider(t, "sliderBounce", left.Row(3), 1, 3, true, &UIPause::SliderBounceChange,
             pause.sliderBounce, &pause.sliderBounceText, Word::Slider_bounce);
    b.Slider(t, "sliderHealth", left.Row(4), 1, 10, true, &UIPause::SliderHealthChange,
             pause.sliderHealth, &pause.sliderHealthText, Word::Slider_health);

    // Two narrow columns that start at 0.23, just under the sliders' lower limit of 0.24.
    const Column toggles{0.04f, 0.26f, 0.23f, 0.04f, 2};
    const Column toggles2{0.27f, 0.48f, 0.23f, 0.04f, 2};
    Localize(b.ToggleCaption(b.Toggle(t, "ammoToggle", toggles.Row(0), &UIPause::SwitchAmmo, false,
                                      pause.ammoToggle)),
             Word::Ammo);
    Localize(b.ToggleCaption(b.Toggle(t, "destructibles", toggles.Row(1),
                                      &UIPause::SwitchDestructibles, false, pause.destructibles)),
             Word::Destructibles);
    Localize(b.ToggleCaption(
                 b.Toggle(t, "juice", toggles2.Row(0), &UIPause::SwitchJuice, false, pause.juice)),
             Word::Juice);
    Localize(b.ToggleCaption(
                 b.Toggle(t, "talking", toggles2.Row(1), &UIPause::Talking, false, pause.talking)),
             Word::Talking);

    // The opponent.
    const Column right{0.52f, 0.96f, 0.86f, 0.04f, 11};
    Localize(b.Label(t, "Setup Opponent", right.Row(0), 32, engine::TextAnchor::MiddleLeft, kTitle),
             Word::Setup_Opponent);
    // Takes two of the eleven rows, because a slider block stacks its caption over the track and a
    // single row is only about 0.075 high.
    b.Slider(t, "opponentSetting", right.Row(1, 2), 1, 3, true, &UIPause::SwitchOpponentMode,
             pause.opponentSetting, &pause.opponentSettingValueText,
             Word::Opponent_Mode_Slider_Description);
    Localize(b.ToggleCaption(b.Toggle(t, "randomAIClothes", right.Row(3),
                                      &UIPause::SwitchRandomAIClothes, false, pause.randomAIClothes,
                                      22)),
             Word::Use_Random_AI_Clothes_Instead_Of_Costumes);
    Localize(b.ToggleCaption(b.Toggle(t, "hasSoul", right.Row(4), &UIPause::SwitchOpponentSoul,
                                      false, pause.hasSoul)),
             Menu(MenuText::OpponentHasSoul));
    // The six rows from here on have the same form. Each needs a change handler of its own, a
    // handle for the name and another for the arrows, so that UIPause can treat the parts
    // separately.
    b.OpponentRow(t, "Opponent Back Arm", right.Row(5), Word::Back_arm,
                  &UIPause::ChangeOpponentBackArm, pause.opponentBackArm,
                  pause.opponentBackArmButton);
    b.OpponentRow(t, "Opponent Front Arm", right.Row(6), Word::Front_arm,
                  &UIPause::ChangeOpponentFrontArm, pause.opponentFrontArm,
                  pause.opponentFrontArmButton);
    b.OpponentRow(t, "Opponent Spine", right.Row(7), Word::Spine, &UIPause::ChangeOpponentSpine,
                  pause.opponentSpine, pause.opponentSpineButton);
    b.OpponentRow(t, "Opponent Pose", right.Row(8), Word::Pose, &UIPause::ChangeOpponentPose,
                  pause.opponentPose, pause.opponentPoseButton);
    b.OpponentRow(t, "Opponent Skin", right.Row(9), Word::Clothes, &UIPause::ChangeOpponentSkin,
                  pause.opponentSkin, pause.opponentSkinButton);
    b.OpponentRow(t, "Opponent Material", right.Row(10), Word::Materials,
                  &UIPause::ChangeOpponentMaterial, pause.opponentMaterial,
                  pause.opponentMaterialButton);
}

// Left side: sound, control and effect toggles, mostly from a table. Right side: the physics step
// and the ad frequency sliders.
void BuildGamePanel(engine::Host& host, Builder& b, UIPause& pause, engine::Transform& root) {
    UIPause* p = &pause;
    engine::GameObject& panel = b.Panel(
        root, "Game Settings", Word::GameSettings, [p] { UIPause::Close(p->gameSettings.get()); },
        Word::GameplaySettingsClose);
    pause.gameSettings = &panel;
    auto& t = panel.transform();

    const Column left{0.04f, 0.48f, 0.86f, 0.04f, 11};
    // One toggle of the table. The field is a pointer to a UIPause member, so the loop can store
    // each toggle in its own handle through pause.*row.field.
    struct Row {
        const char* name;
        void (UIPause::*handler)(bool);
        bool passesValue;
        engine::Handle<engine::Toggle> UIPause::*field;
        Word word;
    };
    const Row rows[] = {
        {"soundsToggle", &UIPause::SwitchSounds, true, &UIPause::soundsToggle, Word::Sounds_option},
        {"musicToggle", &UIPause::SwitchMusic, true, &UIPause::musicToggle, Word::Music_option},
        {"joystickToggle", &UIPause::SwitchJoystick, true, &UIPause::joystickToggle,
         Word::Use_joystick},
        {"muzzleFlashesToggle", &UIPause::SwitchFlashes, true, &UIPause::muzzleFlashesToggle,
         Word::EffectMuzzleFlashes},
        {"containersToggle", &UIPause::SwitchContainers, true, &UIPause::containersToggle,
         Word::EffectContainers},
        {"chipsToggle", &UIPause::SwitchChips, true, &UIPause::chipsToggle, Word::EffectChips},
        {"garbageToggle", &UIPause::SwitchGarbage, true, &UIPause::garbageToggle,
         Word::GarbageToggle},
        {"shakingToggle", &UIPause::SwitchShaking, false, &UIPause::shakingToggle,
         Word::Turn_on_off_shaking},
    };
    // Runs on after the loop: the table uses rows 0 to 7 and the two toggles after it rows 8 and
    // 9. A new table entry moves those two down, and the column has one row to spare.
    int index = 0;
    for (const Row& row : rows) {
        auto& toggle = b.Toggle(t, row.name, left.Row(index++), row.handler, row.passesValue,
                                pause.*row.field);
        Localize(b.ToggleCaption(toggle), row.word);
    }
    // The joystick's base: right under the joystick it belongs to.
    Localize(b.ToggleCaption(b.Toggle(t, "fixedJoystick", left.Row(index++),
                                      &UIPause::SetFixedJoystick, true, pause.fixedJoystick)),
             Menu(MenuText::FixedJoystick));
    auto& pieces = b.Toggle(t, "limbsPiecesToggle", left.Row(index++), &UIPause::SwitchLimbsPieces,
                            true, pause.limbsPiecesToggle);
    // Shown for information only: the player cannot flip it, and the caption adds in smaller type
    // that the effect is always on.
    pieces.interactable = false;
    Localize(b.ToggleCaption(pieces), [](std::string_view language) {
        return std::string(WordText(Word::EffectLimbsPieces, language)) + "  <size=18>(" +
               std::string(MenuTextOf(MenuText::LimbsPiecesAlwaysOn, language)) + ")</size>";
    });

    const Column right{0.52f, 0.96f, 0.86f, 0.30f, 3};
    b.Slider(t, "physicsQualitySlider", right.Row(0), 0.005f, 0.02f, false,
             &UIPause::ChangePhysicsQuality, pause.physicsQualitySlider, &pause.physicsQualityText,
             MenuText::PhysicsStep);
    // The whole range is only 0.015 wide, so the keys move in steps of 0.001, 15 from one end to
    // the other.
    pause.physicsQualitySlider->keyboardStep = 0.001f;
    auto& ads = b.Slider(t, "sliderAds", right.Row(1), 1, 10, true, &UIPause::AdsSliderValueChange,
                         pause.sliderAds, &pause.sliderAdsText, Word::Ads_slider);
    // Without an ad service the slider has nothing to control, so it is locked and the row under
    // it gives the reason. The note is aligned to the top of its row to stay close to the slider.
    if (!host.GetService<engine::AdService>()) {
        ads.interactable = false;
        Localize(b.Label(t, "sliderAds Note", right.Row(2), 20, engine::TextAnchor::UpperCenter,
                         palette::kMuted),
                 Menu(MenuText::NeedsAdService));
    }
}

// Two localized texts, one above the other, which end at 0.86 and so keep clear of the close
// button. No title is passed, so the panel adds none.
void BuildCredits(engine::Host& host, Builder& b, UIPause& pause, engine::Transform& root) {
    UIPause* p = &pause;
    // The credits carry their own heading.
    engine::GameObject& panel = b.Panel(
        root, "Credits", std::nullopt, [p] { UIPause::Close(p->credits.get()); },
        Word::Credits_close);
    pause.credits = &panel;
    auto& t = panel.transform();
    Localize(ui::MakeText(host, "Credits Text", t, "", {0.05f, 0.22f}, {0.95f, 0.86f},
                          {.size = 35, .color = palette::kText, .bestFit = true}),
             Word::Credits_text);
    Localize(ui::MakeText(host, "Support", t, "", {0.05f, 0.06f}, {0.95f, 0.20f},
                          {.size = 30, .color = palette::kMuted, .bestFit = true}),
             Word::Support);
}

}  // namespace

// Assembles the menu under the given parent and returns its root, still inactive; the caller
// decides when to show it. The panels are hidden separately, so activating the root brings up the
// main card alone.
engine::GameObject& BuildPauseMenu(engine::Host& host, engine::Transform& parent) {
    auto& canvas =
        ui::MakeCanvas(host, "Pause UI", kPauseCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    engine::GameObject& root = canvas.gameObject();
    root.SetActive(false);
    // Must come before the Builder and the build functions, which take a reference to it, and
    // before the main card reads its chat addresses.
    auto& pause = root.AddComponent<UIPause>();
    Builder b(host, pause);
    // The game below takes no touches while the menu is up.
    ui::MakeFill(host, "Backdrop", canvas.transform(), kDim);
    // The panels are added after the main card and cover the same rectangle, so an open one lies
    // over the card. Changing the order would put the card on top.
    BuildMainCard(host, b, pause, canvas.transform());
    BuildGameplayPanel(b, pause, canvas.transform());
    BuildGamePanel(host, b, pause, canvas.transform());
    BuildCredits(host, b, pause, canvas.transform());
    // Over every panel; the pause menu's Quit asks it first.
    pause.quitConfirm = &BuildConfirmDialog(
        host, canvas.transform(),
        {.id = "Quit",
         .confirmCaption =
             [](std::string_view language) { return std::string(WordText(Word::Quit, language)); },
         .confirmFace = palette::kQuit});
    // Out of reach while the menu waits for the scene it asked for.
    root.AddComponent<engine::CanvasGroup>();
    return root;
}

}  // namespace Brawlmere
