#pragma once
// Starts the ad service with the player's consent answer, keeps track of what is loaded or being
// loaded, and handles the service's events. The service raises them on its own thread; every one
// is handed to the host's work queue and handled on the main thread, where all the flags live.
// When an interstitial may show is decided here, asked by the gameplay manager at every fight it
// makes ready; the banner belongs to the demo fights; the rewarded video is the pause menu's.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/services/ad_service.hpp"

namespace Brawlmere {

// Where a fight was made ready, for the interstitial rule.
struct FightReadyContext {
    bool online = false;
    bool demo = false;
    bool tutorial = false;
    int buildIndex = 0;
};

// What the pause menu's watch-ad control can say.
enum class RewardedVideoState {
    NoService,
    Starting,
    Loading,
    Ready,
    NoVideo,
    ShowFailed,
    Showing,
    Watched  // the last video paid (lastPaidSouls)
};

class ManagerAds : public engine::Component, private engine::AdListener {
public:
    static constexpr const char* kConsentKey = "result_gdpr_sdk";
    // How long before an interstitial is due its load starts.
    static constexpr float kCachingLeadSeconds = 10.0f;
    static constexpr float kStartDelaySeconds = 3.0f;

    bool IsBannerLoaded = false;
    bool IsShowingBanner = false;
    bool Initialized = false;
    bool IsCachingInterstitial = false;
    bool IsCachingRewardedVideo = false;
    // Real seconds since start before which no interstitial shows.
    float AdvertisementTime = 0.0f;
    std::string appKey;
    // The most souls one video pays, whatever the service reports.
    int mostRewardSouls = 50;
    // Fights made ready where an interstitial may show, counted from the last one closed, before
    // the next may show: the pause menu's ads slider (1, the least, adds no wait of its own).
    static constexpr const char* kRoundsKey = "Ads Rounds";
    static constexpr int kMostRounds = 10;
    int roundsBeforeAd = 1;
    void SetRoundsBeforeAd(int rounds);

    // The watch-ad button may be used (a video loaded) or not (expired, pressed).
    engine::Event<bool> OnRewardedVideoUsable;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows a loaded rewarded video; nothing otherwise.
    void showRewardedVideo();
    // The pause menu opened: a video is asked for unless one is loaded or loading.
    void RequestRewardedVideo();
    bool IsRewardedVideoLoaded() const;
    RewardedVideoState rewardedVideoState() const;
    int32_t lastPaidSouls() const { return lastPaid_; }

    // The interstitial rule at a fight made ready; true when one was shown.
    bool InterstitialCheck(const FightReadyContext& fight);
    // Every frame: a banner on screen outside the demo is taken down for good.
    void KeepBannerToTheDemo(bool demoRunning);

    // The whole souls a reward of `amount` pays: rounded to the nearest, halves to even, never
    // below 0 nor above `most`.
    static int32_t RewardSouls(double amount, int most);

    engine::AdService* service() const;

private:
    engine::Routine StartService();
    void OnAdEvent(const engine::AdEvent& event) override;  // the service's thread
    void Handle(const engine::AdEvent& event);              // the main thread
    void HandleBanner(const engine::AdEvent& event);
    void HandleInterstitial(const engine::AdEvent& event);
    void HandleRewardedVideo(const engine::AdEvent& event);
    void PayReward(const engine::AdEvent& event);
    double RealTime() const;
    float SecondsBeforeAd() const;
    void SetRewardedVideoUsable(bool usable);

    engine::Handle<ManagerAds> self_;
    bool demoRunning_ = false;
    // Rewarded shows asked for here and not yet begun; the show that may pay, once.
    int rewardedShowsAsked_ = 0;
    uint64_t payableShow_ = 0;
    bool showFailed_ = false;
    bool showingVideo_ = false;
    int roundsSinceAd_ = 0;
    int32_t lastPaid_ = 0;
};

}  // namespace Brawlmere
