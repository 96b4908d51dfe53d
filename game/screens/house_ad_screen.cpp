/*
 * Shows the ad service's banner, interstitial and rewarded video as cards. Awake makes the screen
 * the service's presenter; the service then calls Present with a running show number, which picks
 * a card from a freshly built deck and keeps a copy. From there Update repaints by language and
 * elapsed real time until Close or Withdraw. fullScreenKind_ says whether a full-screen card is up
 * and gates its methods, so it has to change together with the object's visibility and the pause.
 * Close and TapCard report back to the service. BuildHouseAdScreen creates the widgets and wires
 * the buttons to these methods.
 */
#include "game/screens/house_ad_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/host.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/ads/manager_ads.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/sandbox_art.hpp"
#include "game/content/content_names.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/card_palette.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/settings/ad_texts.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/localization_table.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/menu_text.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {
namespace {

using engine::AdKind;

// Over everything, the veil too: an ad stands above the game it interrupts.
constexpr int kAdsCanvasOrder = 32767;
// The banner belongs to the menu's demo: just over the menu, under every panel opened from it.
constexpr int kBannerCanvasOrder = 101;
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.78f};
constexpr engine::Color kCard = engine::Color::Hex(0x1D2233);
constexpr engine::Color kBannerFace = engine::Color{0.10f, 0.11f, 0.17f, 0.92f};
constexpr engine::Color kBadge = engine::Color::Hex(0xE8A33D);
constexpr engine::Color kTrack = engine::Color{1.0f, 1.0f, 1.0f, 0.15f};

const std::string kEnglish = "English";
const std::string kRussian = "Russian";

// Fills both languages at once because a card stores both and the choice falls when it is drawn.
// The same values go into both texts, so a name passed in is not translated here.
void Both(AdText text, std::string& english, std::string& russian,
          const std::vector<std::pair<std::string_view, std::string>>& values = {}) {
    english = FillAdText(text, kEnglish, values);
    russian = FillAdText(text, kRussian, values);
}

// Rounds up, so the count never reads lower than the wait left: 2.1 seconds give "3", and "1"
// stays until the time is up. A negative rest counts as 0.
std::string Seconds(double remaining) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining))));
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Writes on a difference only, because Refresh runs each frame and mostly finds the text already
// right.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

}  // namespace

// If the host's ad service is of another type, service() gives null and this screen is never made
// a presenter.
void HouseAdScreen::Awake() {
    host().Register(*this);
    if (auto* ads = service()) ads->SetPresenter(this);
}

// The service lets go of its pointer first, so it cannot call a screen that is going away.
// Resuming comes next, since a screen destroyed under an open card would otherwise leave the game
// paused and muted; with no card up it does nothing.
void HouseAdScreen::OnDestroy() {
    if (auto* ads = service()) ads->SetPresenter(nullptr);
    ResumeTheGame();
    host().Unregister(*this);
}

// The cast gives null when there is no ad service or it is not the house one, so callers must
// check the result.
engine::HouseAdService* HouseAdScreen::service() const {
    return dynamic_cast<engine::HouseAdService*>(host().GetService<engine::AdService>());
}

// Built anew from the current state on each call, so the goal, its price and the souls are those
// of the moment. The sandbox card is added without a condition, which keeps the deck from ever
// being empty; Pick divides by its size and relies on that.
std::vector<HouseAdShown> HouseAdScreen::Deck() const {
    std::vector<HouseAdShown> deck;
    {
        HouseAdShown sandbox;
        Both(AdText::SandboxTitle, sandbox.card.titleEnglish, sandbox.card.titleRussian);
        Both(AdText::SandboxText, sandbox.card.textEnglish, sandbox.card.textRussian);
        sandbox.action = HouseAdAction::Sandbox;
        sandbox.art = ArtRegistry::Game().Get(kBrainPicture);
        deck.push_back(std::move(sandbox));
    }
    if (const auto goal = UIGameplay::CurrentGoal(host().Locate<ManagerContent>())) {
        // The action stays None: this card informs, and a tap on it is reported but leads nowhere.
        HouseAdShown next;
        Both(AdText::GoalTitle, next.card.titleEnglish, next.card.titleRussian,
             {{"name", goal->name}});
        Both(AdText::GoalText, next.card.textEnglish, next.card.textRussian,
             {{"group", goal->group},
              {"price", std::to_string(goal->price)},
              {"souls", std::to_string(ManagerData::Of(host()).souls())}});
        next.art = ArtRegistry::Game().Get(ContentNames::DestructiblePicture("Gift Gem"));
        deck.push_back(std::move(next));
    }
    const GameSettings& links = GameSettings::Of(host());
    // The card exists for its link, so an empty setting drops it and the cards behind it move up
    // one place.
    if (!links.tarnStoreUrl.empty()) {
        HouseAdShown tarn;
        tarn.card.titleEnglish = tarn.card.titleRussian = "TARN";
        tarn.card.textEnglish = std::string(WordText(Word::Visit_TARN, kEnglish));
        tarn.card.textRussian = std::string(WordText(Word::Visit_TARN, kRussian));
        tarn.card.link = links.tarnStoreUrl;
        tarn.action = HouseAdAction::OpenLink;
        deck.push_back(std::move(tarn));
    }
    if (!links.zuvStoreUrl.empty()) {
        HouseAdShown zuv;
        zuv.card.titleEnglish = zuv.card.titleRussian = "ZUV";
        Both(AdText::ZuvText, zuv.card.textEnglish, zuv.card.textRussian);
        zuv.card.link = links.zuvStoreUrl;
        zuv.action = HouseAdAction::OpenLink;
        deck.push_back(std::move(zuv));
    }
    if (const auto* feed = host().Locate<HouseAdFeed>())
        for (const HouseAdCard& card : feed->cards())
            deck.push_back(
                {card, card.link.empty() ? HouseAdAction::None : HouseAdAction::OpenLink, nullptr});
    return deck;
}

// Shows count from 1: with four cards, show 1 gives index 0, show 4 index 3 and show 5 index 0
// again. A show of 0 is taken as the first, as subtracting 1 from an unsigned 0 would wrap to a
// huge number. The card is returned by value because the deck ends with this call. The deck's
// length can change between shows, so the turn may then jump.
HouseAdShown HouseAdScreen::Pick(uint64_t show) const {
    const std::vector<HouseAdShown> deck = Deck();
    // The cards go round in turn, one a show.
    return deck[static_cast<size_t>((show == 0 ? 0 : show - 1) % deck.size())];
}

// Returns whether the show was taken. A banner is accepted even over an earlier one, whose card it
// replaces, and does not pause the game. A full-screen show is refused while another is up or
// before the builder has set the canvas part.
bool HouseAdScreen::Present(AdKind kind, uint64_t show) {
    if (kind == AdKind::Banner) {
        bannerCard_ = Pick(show);
        // The strip must be active before Refresh, which passes over a hidden banner and would
        // leave the former card's words until the next Update.
        SetActive(banner, true);
        Refresh();
        return true;
    }
    if (showingFullScreen() || !fullScreen) return false;
    fullCard_ = Pick(show);
    fullScreenKind_ = kind == AdKind::Interstitial ? Kind::Interstitial : Kind::RewardedVideo;
    // Real time, because the pause that follows stops the game's own clock and the waits would
    // never run out on it.
    shownAt_ = host().time.realtimeSinceStartup;
    PauseTheGame();
    SetActive(fullScreen, true);
    Refresh();
    return true;
}

// The service's way to take an ad down, so nothing is reported back through Closed. For a
// full-screen kind it removes whichever full-screen card is up, and it does nothing when there is
// none.
void HouseAdScreen::Withdraw(AdKind kind) {
    if (kind == AdKind::Banner) {
        SetActive(banner, false);
        return;
    }
    if (!showingFullScreen()) return;
    fullScreenKind_ = Kind::None;
    SetActive(fullScreen, false);
    ResumeTheGame();
}

// The player's way out, by the close button or the back key. A video may be closed at any moment;
// the second argument of Closed tells whether it ran its time, so 4 seconds report false and 6
// report true.
void HouseAdScreen::Close() {
    if (!showingFullScreen()) return;
    const double elapsed = host().time.realtimeSinceStartup - shownAt_;
    const bool rewarded = fullScreenKind_ == Kind::RewardedVideo;
    // The interstitial's close control is not there before its wait.
    if (!rewarded && elapsed < kInterstitialCloseSeconds) return;
    // The kind is read above and cleared here, before the service hears of the closing: if it
    // answers with a new show at once, Present finds the screen free and the game already resumed.
    fullScreenKind_ = Kind::None;
    SetActive(fullScreen, false);
    ResumeTheGame();
    if (auto* ads = service())
        ads->Closed(rewarded ? AdKind::RewardedVideo : AdKind::Interstitial,
                    elapsed >= kRewardedVideoSeconds);
}

void HouseAdScreen::TapCard(bool fromBanner) {
    // A banner tap works with None even while a full-screen card is up, so neither the wait nor
    // Close applies to it.
    const Kind kind = fromBanner ? Kind::None : fullScreenKind_;
    if (!fromBanner && kind == Kind::None) return;
    const HouseAdShown& shown = fromBanner ? bannerCard_ : fullCard_;
    const AdKind adKind = fromBanner                   ? AdKind::Banner
                          : kind == Kind::Interstitial ? AdKind::Interstitial
                                                       : AdKind::RewardedVideo;
    // Reported ahead of the action, so the click reaches the service before the Closed call that a
    // sandbox tap may cause. Taps that then do nothing are reported too.
    if (auto* ads = service()) ads->Clicked(adKind);
    switch (shown.action) {
        case HouseAdAction::OpenLink:
            if (auto* opener = host().GetService<engine::UrlOpener>())
                opener->Open(shown.card.link);
            break;
        case HouseAdAction::Sandbox:
            // A video plays on; a banner or a closable interstitial leads there.
            if (kind == Kind::RewardedVideo) break;
            if (kind == Kind::Interstitial) {
                // The wait is checked here as well because Close returns silently when it is too
                // early, and the sandbox would then start beneath a card still up.
                if (host().time.realtimeSinceStartup - shownAt_ < kInterstitialCloseSeconds) break;
                // Closing comes first so that this screen's pause and mute are lifted before the
                // sandbox starts, not during it.
                Close();
            }
            if (auto* gameplay = host().Locate<ManagerGameplay>()) {
                if (auto* ui = host().Locate<ManagerUserInterface>()) ui->HideDemoMenu();
                gameplay->StartSandbox();
            }
            break;
        case HouseAdAction::None:
            break;
    }
}

// Remembers who paused. A second call must change nothing: it would find the pause made here, take
// it for someone else's, and the game would not be resumed. The sound is muted even if the game
// was paused already.
void HouseAdScreen::PauseTheGame() {
    if (paused_) return;
    auto* time = host().Locate<ManagerTime>();
    wasPaused_ = time && time->isPaused;
    if (time && !wasPaused_) time->Pause(true);
    if (auto* audio = host().Locate<ManagerAudio>()) {
        audio->MuteMusic();
        audio->MuteSounds();
    }
    paused_ = true;
}

// Undoes the pause only if this screen made it and it still holds; one that was there before stays
// for its owner to end. Clearing paused_ first makes a repeated call harmless and stops Update
// from pausing again.
void HouseAdScreen::ResumeTheGame() {
    if (!paused_) return;
    paused_ = false;
    auto* time = host().Locate<ManagerTime>();
    if (time && !wasPaused_ && time->isPaused) time->Pause(false);
    ManagerAudio* audio = host().Locate<ManagerAudio>();
    if (!audio) return;
    // The player's own switches say what comes back.
    const SaveData& record = SaveRecord::Of(host());
    if (record.music)
        audio->UnmuteMusic();
    else
        audio->MuteMusic();
    if (record.sounds)
        audio->UnmuteSounds();
    else
        audio->MuteSounds();
}

// Draws a stored card into either set of widgets, skipping those that are null. It runs each
// frame, so a language switch needs no event: the next call finds other words and writes them.
void HouseAdScreen::ShowCard(const HouseAdShown& shown, engine::Text* title, engine::Text* text,
                             engine::UiImage* picture, float textLeftBesidePicture,
                             float textLeftAlone) {
    const std::string language = ManagerSettings::Of(host()).language();
    if (title && title->text != shown.card.Title(language))
        title->text = shown.card.Title(language);
    if (text && text->text != shown.card.Text(language)) text->text = shown.card.Text(language);
    if (!picture) return;
    const bool hasPicture = shown.card.picture || shown.art;
    if (shown.card.picture) {
        // The texture is compared so that a new sprite is not built from the same image each
        // frame.
        if (picture->sprite.texture != shown.card.picture)
            picture->sprite = engine::Sprite::FromImage(shown.card.picture);
    } else if (shown.art) {
        picture->sprite = shown.art->sprite;
    }
    // Without a picture the sprite of an earlier card may still be set; the clear colour hides it.
    picture->color = hasPicture ? engine::Color::White() : engine::Color::Clear();
    // Without a picture the words take its place too.
    const float left = hasPicture ? textLeftBesidePicture : textLeftAlone;
    // Moves the left edge alone and leaves the right one as laid out, so the words grow into the
    // picture's space: on the full-screen card the edge goes from 0.44 to 0.06.
    for (engine::Text* words : {title, text})
        if (words) engine::GetOrAddRectTransform(words->gameObject()).anchorMin.x = left;
}

void HouseAdScreen::Update() {
    // A scene's start may have set the time scale again under the card.
    if (paused_ && !wasPaused_)
        if (auto* time = host().Locate<ManagerTime>(); time && !time->isPaused) time->Pause(true);
    Refresh();
}

// Repaints whatever is visible from the stored cards, the language and the time since shownAt_. It
// keeps no progress of its own, so it can be called at any time and as often as needed.
void HouseAdScreen::Refresh() {
    const std::string language = ManagerSettings::Of(host()).language();
    if (banner && banner->activeSelf()) {
        // 0.13 here and 0.44 below repeat the left anchors given to the titles and texts in
        // BuildHouseAdScreen. These values win on each repaint, so a layout change has to be made
        // in both places.
        ShowCard(bannerCard_, bannerTitle.get(), bannerText.get(), bannerPicture.get(), 0.13f,
                 0.03f);
        SetText(bannerBadge, std::string(AdTextOf(AdText::Badge, language)));
    }
    if (!showingFullScreen()) return;
    ShowCard(fullCard_, cardTitle.get(), cardText.get(), cardPicture.get(), 0.44f, 0.06f);
    SetText(cardBadge, std::string(AdTextOf(AdText::Badge, language)));
    const double elapsed = host().time.realtimeSinceStartup - shownAt_;
    if (fullScreenKind_ == Kind::Interstitial) {
        // At 1.2 seconds the card is not closable and 1.8 remain, shown as 2. From 3 seconds on
        // the countdown empties and the close button appears.
        const bool closable = elapsed >= kInterstitialCloseSeconds;
        if (closeButton) closeButton->gameObject().SetActive(closable);
        SetText(countdown, closable
                               ? std::string()
                               : FillAdText(AdText::CloseIn, language,
                                            {{"n", Seconds(kInterstitialCloseSeconds - elapsed)}}));
        // The note and the progress bar are shared with the video, so what an earlier one left
        // there is cleared.
        SetText(note, "");
        SetActive(progressTrack, false);
        ShowAction(language, closable);
        return;
    }
    // An interstitial may have left the button hidden, and a video can be closed from the start.
    if (closeButton) closeButton->gameObject().SetActive(true);
    ShowAction(language, true);
    const bool finished = elapsed >= kRewardedVideoSeconds;
    const GameSettings& settings = GameSettings::Of(host());
    const int32_t souls =
        ManagerAds::RewardSouls(settings.adsRewardSouls, settings.adsMostRewardSouls);
    SetText(countdown, finished ? std::string(AdTextOf(AdText::Finished, language))
                                : FillAdText(AdText::RewardIn, language,
                                             {{"n", Seconds(kRewardedVideoSeconds - elapsed)}}));
    SetText(note, finished
                      ? FillAdText(AdText::SoulsReward, language, {{"n", std::to_string(souls)}})
                      : std::string(AdTextOf(AdText::ClosingPaysNothing, language)));
    SetActive(progressTrack, true);
    if (progressFill) {
        // The bar grows by its right anchor: 1.5 of 6 seconds put it at 0.25 of the track. The
        // limit of 1 keeps it inside once the video is over and the card stays up.
        auto& rect = engine::GetOrAddRectTransform(progressFill->gameObject());
        rect.anchorMax = {static_cast<float>(std::min(1.0, elapsed / kRewardedVideoSeconds)), 1.0f};
    }
}

// A video plays on whatever is tapped: only a link opens from it (in the browser).
void HouseAdScreen::ShowAction(const std::string& language, bool closable) {
    if (!actionButton) return;
    const bool rewarded = fullScreenKind_ == Kind::RewardedVideo;
    const HouseAdAction action = fullCard_.action;
    // A link can be opened at any time, even during an interstitial's wait. The sandbox button
    // appears where TapCard would act on it, so not on a video and not before the wait is over. A
    // card with no action has no button.
    const bool shown = action == HouseAdAction::OpenLink ||
                       (action == HouseAdAction::Sandbox && !rewarded && closable);
    actionButton->gameObject().SetActive(shown);
    if (engine::Text* caption = ui::CaptionOf(*actionButton)) {
        const std::string text(AdTextOf(
            action == HouseAdAction::Sandbox ? AdText::TrySandbox : AdText::Open, language));
        if (caption->text != text) caption->text = text;
    }
}

// ---- the layout -------------------------------------------------------------------------------

HouseAdScreen& BuildHouseAdScreen(engine::Host& host, engine::Transform& parent) {
    auto& canvas =
        ui::MakeCanvas(host, "House Ads UI", kAdsCanvasOrder, {1280.0f, 720.0f}, 0.5f, &parent);
    auto& screen = canvas.gameObject().AddComponent<HouseAdScreen>();
    // The button callbacks hold this plain pointer; they sit on objects under the screen's own
    // canvas.
    HouseAdScreen* s = &screen;
    auto& t = canvas.transform();

    // The banner: a strip at the top, between the menu's corner buttons and over its title.
    auto& bannerCanvas =
        ui::MakeCanvas(host, "Ad Banner Canvas", kBannerCanvasOrder, {1280.0f, 720.0f}, 0.5f, &t);
    // The banner's canvas is nested in the topmost one and needs its own sorting to stand at 101
    // instead of above the panels.
    bannerCanvas.overrideSorting = true;
    engine::GetOrAddRectTransform(bannerCanvas.gameObject()).StretchToParent();
    auto& strip = ui::MakeButton(host, "Ad Banner", bannerCanvas.transform(), "", {0.165f, 0.885f},
                                 {0.815f, 0.985f}, kBannerFace, [s] { s->TapCard(true); });
    auto& st = strip.transform();
    screen.bannerPicture =
        &ui::MakePicture(host, "Ad Banner Picture", st, {0.01f, 0.08f}, {0.11f, 0.92f}, nullptr);
    screen.bannerTitle =
        &ui::MakeText(host, "Ad Banner Title", st, "", {0.13f, 0.52f}, {0.90f, 0.96f},
                      {.size = 26,
                       .color = ui::kLightText,
                       .bold = true,
                       .alignment = engine::TextAnchor::MiddleLeft,
                       .bestFit = true});
    screen.bannerText =
        &ui::MakeText(host, "Ad Banner Text", st, "", {0.13f, 0.06f}, {0.97f, 0.52f},
                      {.size = 18,
                       .color = palette::kMuted,
                       .alignment = engine::TextAnchor::MiddleLeft,
                       .bestFit = true});
    auto& badge =
        ui::MakePanel(host, "Ad Banner Badge", st, {0.905f, 0.60f}, {0.985f, 0.94f}, kBadge);
    // Lets a tap on the badge through to the strip, which as a whole is the button.
    badge.raycastTarget = false;
    screen.bannerBadge =
        &ui::MakeText(host, "Ad Banner Badge Text", badge.transform(), "", {0, 0}, {1, 1},
                      {.size = 16, .color = ui::kAccentText, .bold = true, .bestFit = true});
    // The strip's title and text stand in for the button's own caption.
    if (auto* caption = ui::CaptionOf(strip)) caption->gameObject().SetActive(false);
    screen.banner = &strip.gameObject();
    strip.gameObject().SetActive(false);

    // The full-screen card of the interstitial and the rewarded video.
    // The dim takes every touch: nothing of the game under the card reacts.
    auto& full = ui::MakePanel(host, "Ad Full Screen", t, {0, 0}, {1, 1}, kDim).gameObject();
    auto& ft = full.transform();
    auto& card = ui::MakePanel(host, "Ad Card", ft, {0.14f, 0.10f}, {0.86f, 0.90f}, kCard);
    auto& ct = card.transform();
    auto& cardBadge = ui::MakePanel(host, "Ad Badge", ct, {0.03f, 0.89f}, {0.13f, 0.97f}, kBadge);
    cardBadge.raycastTarget = false;
    screen.cardBadge =
        &ui::MakeText(host, "Ad Badge Text", cardBadge.transform(), "", {0, 0}, {1, 1},
                      {.size = 20, .color = ui::kAccentText, .bold = true, .bestFit = true});
    screen.cardPicture =
        &ui::MakePicture(host, "Ad Picture", ct, {0.06f, 0.30f}, {0.40f, 0.84f}, nullptr);
    screen.cardTitle = &ui::MakeText(host, "Ad Title", ct, "", {0.44f, 0.66f}, {0.95f, 0.86f},
                                     {.size = 46,
                                      .color = ui::kLightText,
                                      .bold = true,
                                      .alignment = engine::TextAnchor::MiddleLeft,
                                      .bestFit = true});
    screen.cardText = &ui::MakeText(host, "Ad Text", ct, "", {0.44f, 0.32f}, {0.95f, 0.65f},
                                    {.size = 28,
                                     .color = palette::kText,
                                     .alignment = engine::TextAnchor::UpperLeft,
                                     .bestFit = true});
    auto& track = ui::MakePanel(host, "Ad Progress", ct, {0.06f, 0.235f}, {0.94f, 0.255f}, kTrack);
    track.raycastTarget = false;
    screen.progressTrack = &track.gameObject();
    // Starts with both anchors at the left edge, so it has no width until Refresh moves the right
    // one.
    screen.progressFill =
        &ui::MakePanel(host, "Ad Progress Fill", track.transform(), {0, 0}, {0, 1}, kBadge);
    screen.progressFill->raycastTarget = false;
    screen.countdown = &ui::MakeText(host, "Ad Countdown", ct, "", {0.06f, 0.06f}, {0.40f, 0.21f},
                                     {.size = 32,
                                      .color = ui::kAccent,
                                      .bold = true,
                                      .alignment = engine::TextAnchor::MiddleLeft,
                                      .bestFit = true});
    screen.note = &ui::MakeText(host, "Ad Note", ct, "", {0.06f, 0.00f}, {0.60f, 0.08f},
                                {.size = 20,
                                 .color = palette::kMuted,
                                 .alignment = engine::TextAnchor::MiddleLeft,
                                 .bestFit = true});
    screen.actionButton = &ui::MakeButton(host, "Ad Action", ct, "", {0.44f, 0.07f}, {0.68f, 0.21f},
                                          palette::kConfirm, [s] { s->TapCard(false); },
                                          {.size = 28, .color = palette::kText});
    screen.closeButton =
        &ui::MakeButton(host, "Ad Close", ct, "", {0.71f, 0.07f}, {0.94f, 0.21f}, palette::kAction,
                        [s] { s->Close(); }, {.size = 28, .color = palette::kText});
    // The action's caption names what the card leads to (Refresh writes it).
    Localize(*ui::CaptionOf(*screen.closeButton), [](std::string_view language) {
        return std::string(AdTextOf(AdText::Close, language));
    });
    auto& keys = full.AddComponent<engine::UiScreen>();
    // The back key goes through the same Close and so keeps to the interstitial's wait even while
    // the button is hidden.
    keys.back = [s] { s->Close(); };
    keys.firstSelected = screen.closeButton.get();
    // Present refuses full-screen shows until this is set. The card then starts hidden, in step
    // with the initial kind None.
    screen.fullScreen = &full;
    full.SetActive(false);
    return screen;
}

}  // namespace Brawlmere
