#pragma once
// The house ads on the screen: the banner strip over the menu's demo fight, the full-screen
// interstitial card whose close control comes after a short real-time wait, and the rewarded
// video, a card with a visible countdown that ends "finished" with its reward (closing it before
// pays nothing). The cards go round in turn: the sandbox, the player's next goal, the studio's
// other games (the settings file's links) and the feed's cards, in both languages.
// While a full-screen card is up the fight and its sound are paused; they come back as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/services/house_ad_service.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/ads/house_ad_feed.hpp"
#include "game/art/art_registry.hpp"

namespace Brawlmere {

// What tapping a card does besides telling the service.
enum class HouseAdAction { None, OpenLink, Sandbox };

// One card as shown: both languages, so a language switch shows at once.
struct HouseAdShown {
    HouseAdCard card;
    HouseAdAction action = HouseAdAction::None;
    PictureRef art;  // a built-in card's picture (a feed card brings its own)
};

class HouseAdScreen : public engine::Component, public engine::HouseAdPresenter {
public:
    static constexpr double kInterstitialCloseSeconds = 3.0;
    static constexpr double kRewardedVideoSeconds = 6.0;

    // The canvas parts, set by the builder.
    engine::Handle<engine::GameObject> banner, fullScreen, progressTrack;
    engine::Handle<engine::Text> bannerTitle, bannerText, bannerBadge;
    engine::Handle<engine::UiImage> bannerPicture;
    engine::Handle<engine::Text> cardTitle, cardText, cardBadge, countdown, note;
    engine::Handle<engine::UiImage> cardPicture, progressFill;
    engine::Handle<engine::Button> closeButton, actionButton;

    // The cards in the order they go round (built-in ones first, then the feed's).
    std::vector<HouseAdShown> Deck() const;

    bool Present(engine::AdKind kind, uint64_t show) override;
    void Withdraw(engine::AdKind kind) override;

    // The controls.
    void Close();
    void TapCard(bool fromBanner);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool showingFullScreen() const { return fullScreenKind_ != Kind::None; }

private:
    enum class Kind { None, Interstitial, RewardedVideo };

    engine::HouseAdService* service() const;
    HouseAdShown Pick(uint64_t show) const;
    void ShowCard(const HouseAdShown& shown, engine::Text* title, engine::Text* text,
                  engine::UiImage* picture, float textLeftBesidePicture, float textLeftAlone);
    void PauseTheGame();
    void ResumeTheGame();
    void Refresh();
    void ShowAction(const std::string& language, bool closable);

    Kind fullScreenKind_ = Kind::None;
    HouseAdShown bannerCard_, fullCard_;
    double shownAt_ = 0.0;
    bool paused_ = false;     // this screen paused the game
    bool wasPaused_ = false;  // it was paused already (the pause menu's video)
};

// The "House Ads UI" canvas under `parent`, over everything but the veil's fade.
HouseAdScreen& BuildHouseAdScreen(engine::Host& host, engine::Transform& parent);

}  // namespace Brawlmere
