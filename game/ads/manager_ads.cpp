/*
 * Drives one ad service from start to payout. A coroutine waits, starts the service and asks for a
 * banner; from then on the service's events come back through OnAdEvent, which queues them for
 * Handle, and the handlers there update the flags that the public calls read. A rewarded video
 * passes through RequestRewardedVideo, showRewardedVideo, the Shown event and the Finished event,
 * and the show's id ties the payout to the request. Interstitials load and show only from
 * InterstitialCheck, while their Closed event restarts both the clock and the fight count.
 */
#include "game/ads/manager_ads.hpp"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/content/manager_data.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

using engine::AdEventKind;
using engine::AdKind;
namespace ad_type = engine::ad_type;

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// An app key set before Awake wins over the one in the settings. The stored round count is clamped
// on reading too, so a stored 0 becomes 1 and a stored 25 becomes 10.
void ManagerAds::Awake() {
    host().Register(*this);
    self_ = this;
    const GameSettings& settings = GameSettings::Of(host());
    if (appKey.empty()) appKey = settings.adsAppKey;
    mostRewardSouls = settings.adsMostRewardSouls;
    if (const auto* store = host().GetService<engine::PreferenceStore>())
        roundsBeforeAd = std::clamp(store->GetInt(kRoundsKey, 1), 1, kMostRounds);
}

void ManagerAds::SetRoundsBeforeAd(int rounds) {
    roundsBeforeAd = std::clamp(rounds, 1, kMostRounds);
    if (auto* store = host().GetService<engine::PreferenceStore>())
        store->SetInt(kRoundsKey, roundsBeforeAd);
}

// Detaching the listener stops new events; those already queued are dropped by the handle check in
// OnAdEvent.
void ManagerAds::OnDestroy() {
    if (auto* ads = service()) ads->SetListener(nullptr);
    host().Unregister(*this);
}

// Null when the game runs without ads, so each caller checks it before use.
engine::AdService* ManagerAds::service() const {
    return host().GetService<engine::AdService>();
}

void ManagerAds::Start() {
    StartCoroutine(StartService());
}

double ManagerAds::RealTime() const {
    return host().time.realtimeSinceStartup;
}

// Read afresh at each call, so a changed setting counts from the next wait, not for one already
// under way.
float ManagerAds::SecondsBeforeAd() const {
    return static_cast<float>(RemoteSettings::Of(host()).seconds_before_ad);
}

// Initialized stays false through the waits and after a failed start, which keeps
// RequestRewardedVideo and InterstitialCheck from touching a service that is not ready.
engine::Routine ManagerAds::StartService() {
    Initialized = false;
    IsCachingInterstitial = false;
    IsCachingRewardedVideo = false;
    // The menu scene has asked for landscape already; turning the window again here would undo
    // a shape the player gave it.
    co_await engine::NextFrame{};
    co_await engine::WaitForSecondsRealtime{kStartDelaySeconds};

    engine::AdService* ads = service();
    // No ad service (--ads none): the controls that need one say so; nothing else changes.
    if (!ads) co_return;
    // A desktop asks for no runtime permissions, and house ads check none: there are no answers
    // to log.
    const auto* store = host().GetService<engine::PreferenceStore>();
    // Only a stored 1 counts as consent; no store, no answer or another value is passed on as a
    // refusal.
    const bool consent = store && store->GetInt(kConsentKey, 0) == 1;
    engine::log::Dev("result_gdpr_sdk: ", TrueFalse(consent));
    std::string why;
    const engine::AdStart start{.appKey = appKey,
                                .types = ad_type::kAll,
                                .consent = consent,
                                .testMode = engine::log::kDevelopment,
                                .verboseLog = engine::log::kDevelopment};
    if (!ads->Initialize(start, this, &why)) {
        engine::log::Warning("the ad service did not start: ", why);
        co_return;
    }
    if (Trace* trace = Trace::Of(host())) trace->AdsStarted(consent, ads->backendName());
    ads->Load(ad_type::kBanner);
    Initialized = true;
    // The first interstitial waits as long as later ones: a start at 5 seconds with a setting of
    // 60 gives 65. InterstitialCheck also takes a time of 0 or less as not set.
    AdvertisementTime = static_cast<float>(RealTime()) + SecondsBeforeAd();
}

// ---- events ---------------------------------------------------------------------------------

void ManagerAds::OnAdEvent(const engine::AdEvent& event) {
    // The service's thread: only the hand-over happens here.
    host().mainThread.Post([self = self_, event] {
        // The manager may be destroyed between the post and this run, so it is reached through the
        // handle. The event is captured by value because the reference need not outlive the
        // service's call.
        if (ManagerAds* ads = self.get()) ads->Handle(event);
    });
}

void ManagerAds::Handle(const engine::AdEvent& event) {
    if (Trace* trace = Trace::Of(host()))
        trace->Ad(engine::AdKindName(event.kind), engine::AdEventKindName(event.event));
    switch (event.kind) {
        case AdKind::Banner:
            HandleBanner(event);
            break;
        case AdKind::Interstitial:
            HandleInterstitial(event);
            break;
        case AdKind::RewardedVideo:
            HandleRewardedVideo(event);
            break;
    }
}

// Relies on demoRunning_, which KeepBannerToTheDemo refreshes, to decide whether a banner may go
// up or stay up.
void ManagerAds::HandleBanner(const engine::AdEvent& event) {
    switch (event.event) {
        case AdEventKind::Loaded:
            // Only the demo fights carry a banner, and only one per run.
            if (!demoRunning_ || IsBannerLoaded) break;
            IsBannerLoaded = true;
            if (auto* ads = service()) ads->Show(ad_type::kBannerView, "default");
            engine::log::Dev("Banner loaded");
            break;
        case AdEventKind::Shown:
            // Taken down already if the demo ended in between.
            if (!demoRunning_) {
                // KeepBannerToTheDemo acts only once IsShowingBanner is set, so a banner that
                // appears after the demo ended has to be taken down here.
                if (auto* ads = service()) {
                    ads->Hide(ad_type::kBannerView);
                    ads->Destroy(ad_type::kBanner);
                }
                break;
            }
            IsShowingBanner = true;
            engine::log::Dev("Banner shown");
            break;
        default:
            engine::log::Dev("Banner ", engine::AdEventKindName(event.event));
            break;
    }
}

// Each way a load can end clears the caching flag, which lets a later InterstitialCheck load
// again. A loaded ad is not shown from here; it waits for the next fight that qualifies.
void ManagerAds::HandleInterstitial(const engine::AdEvent& event) {
    switch (event.event) {
        case AdEventKind::Loaded:
            IsCachingInterstitial = false;
            engine::log::Dev("onInterstitialLoaded, isPrecache: ",
                             event.precache ? "true" : "false");
            break;
        case AdEventKind::FailedToLoad:
            IsCachingInterstitial = false;
            engine::log::Dev("onInterstitialFailedToLoad");
            break;
        case AdEventKind::Expired:
            IsCachingInterstitial = false;
            engine::log::Dev("onInterstitialExpired");
            break;
        case AdEventKind::FailedToShow:
            IsCachingInterstitial = false;
            engine::log::Dev("onInterstitialShowFailed");
            break;
        case AdEventKind::Shown:
            engine::log::Dev("onInterstitialShown");
            break;
        case AdEventKind::Clicked:
            engine::log::Dev("onInterstitialClicked");
            break;
        case AdEventKind::Closed:
            // The wait runs from the closing, so time spent watching the ad does not shorten it.
            AdvertisementTime = static_cast<float>(RealTime()) + SecondsBeforeAd();
            roundsSinceAd_ = 0;
            engine::log::Dev("onInterstitialClosed");
            break;
        case AdEventKind::Finished:
            break;
    }
}

// Payment hangs on Finished alone. Closed leaves payableShow_ as it is, so the reward is paid
// whether Finished comes before or after it.
void ManagerAds::HandleRewardedVideo(const engine::AdEvent& event) {
    auto* ads = service();
    switch (event.event) {
        case AdEventKind::Loaded:
            IsCachingRewardedVideo = false;
            showFailed_ = false;
            SetRewardedVideoUsable(true);
            engine::log::Dev("Rewarded Video loaded");
            break;
        case AdEventKind::FailedToLoad:
            IsCachingRewardedVideo = false;
            engine::log::Dev("Rewarded Video failed to load");
            break;
        case AdEventKind::Expired:
            IsCachingRewardedVideo = false;
            SetRewardedVideoUsable(false);
            engine::log::Dev("Rewarded Video expired");
            break;
        case AdEventKind::FailedToShow:
            IsCachingRewardedVideo = false;
            // Takes back the request counted in showRewardedVideo; left standing, it would make a
            // later show payable that was not asked for here. The floor of 0 covers a failure with
            // no request behind it.
            rewardedShowsAsked_ = std::max(0, rewardedShowsAsked_ - 1);
            showFailed_ = true;
            // The player pressed for nothing: the button comes back while a video is there.
            if (ads && ads->IsLoaded(ad_type::kRewardedVideo)) SetRewardedVideoUsable(true);
            engine::log::Dev("Rewarded Video failed to show");
            break;
        case AdEventKind::Shown:
            // Trades one request for this show's id. A show without a request leaves payableShow_
            // alone, so its Finished event does not match and pays nothing.
            if (rewardedShowsAsked_ > 0) {
                --rewardedShowsAsked_;
                payableShow_ = event.show;
            }
            showingVideo_ = true;
            engine::log::Dev("Rewarded Video opened");
            break;
        case AdEventKind::Clicked:
            engine::log::Dev("Rewarded Video clicked");
            break;
        case AdEventKind::Closed:
            showingVideo_ = false;
            engine::log::Dev("Rewarded Video, finished:", TrueFalse(event.finished));
            break;
        case AdEventKind::Finished:
            engine::log::Dev("Rewarded Video finished, player received ", event.amount, " ",
                             event.rewardName);
            PayReward(event);
            break;
    }
}

// With a most of 50, an amount of 2.5 pays 2, 3.5 pays 4, 0.4 pays 0 and 80 pays 50. NaN,
// infinite, zero and negative amounts pay 0.
int32_t ManagerAds::RewardSouls(double amount, int most) {
    if (!std::isfinite(amount) || amount <= 0.0) return 0;
    // Capping comes before the conversion, so a huge amount cannot overflow the int32_t. A
    // negative limit counts as 0.
    const double capped = std::min(amount, static_cast<double>(std::max(0, most)));
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back for other arithmetic.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(capped);
    std::fesetround(mode);
    return static_cast<int32_t>(rounded);
}

// Paid once per show, and only for a show this manager started.
void ManagerAds::PayReward(const engine::AdEvent& event) {
    // Id 0 is refused outright because payableShow_ is also 0 when no show is waiting, and the two
    // would match. Clearing the id below, even when the amount rounds to 0, makes a repeated
    // Finished event pay nothing.
    const bool payable = event.show != 0 && event.show == payableShow_;
    const int32_t souls = payable ? RewardSouls(event.amount, mostRewardSouls) : 0;
    if (payable) payableShow_ = 0;
    Trace* trace = Trace::Of(host());
    if (trace) trace->AdReward(event.amount, souls);
    if (souls <= 0) return;
    lastPaid_ = souls;
    if (ManagerData* data = host().Locate<ManagerData>()) data->AddSouls(souls);
    if (trace) trace->Souls(ManagerData::Of(host()).souls());
}

// ---- the rules --------------------------------------------------------------------------------

void ManagerAds::SetRewardedVideoUsable(bool usable) {
    OnRewardedVideoUsable.Raise(usable);
}

void ManagerAds::showRewardedVideo() {
    auto* ads = service();
    if (!ads || !ads->IsLoaded(ad_type::kRewardedVideo)) return;
    // Counted before Show, so that the Shown event finds a request to trade in.
    ++rewardedShowsAsked_;
    showFailed_ = false;
    ads->Show(ad_type::kRewardedVideo);
}

// The caching flag blocks a second load until an event clears it. Resetting the last payment and
// the failure mark lets rewardedVideoState move on from the previous video.
void ManagerAds::RequestRewardedVideo() {
    auto* ads = service();
    if (!ads || !Initialized) return;
    if (IsCachingRewardedVideo || ads->IsLoaded(ad_type::kRewardedVideo)) return;
    IsCachingRewardedVideo = true;
    showFailed_ = false;
    lastPaid_ = 0;
    ads->Load(ad_type::kRewardedVideo);
}

bool ManagerAds::IsRewardedVideoLoaded() const {
    const auto* ads = service();
    return ads && ads->IsLoaded(ad_type::kRewardedVideo);
}

// The order of the tests is the priority: after a paid video, a newly loaded one reads Ready, not
// Watched, and a failed show is reported only when nothing is loaded or loading.
RewardedVideoState ManagerAds::rewardedVideoState() const {
    const auto* ads = service();
    if (!ads) return RewardedVideoState::NoService;
    if (!Initialized) return RewardedVideoState::Starting;
    if (showingVideo_ || ads->IsShowing(ad_type::kRewardedVideo))
        return RewardedVideoState::Showing;
    if (ads->IsLoaded(ad_type::kRewardedVideo)) return RewardedVideoState::Ready;
    if (IsCachingRewardedVideo) return RewardedVideoState::Loading;
    if (showFailed_) return RewardedVideoState::ShowFailed;
    return lastPaid_ > 0 ? RewardedVideoState::Watched : RewardedVideoState::NoVideo;
}

// Expects one call per fight made ready, since each call may add to the fight count. Loaded and
// caching are read once at the top, so the trace gives the state before this call started a load.
bool ManagerAds::InterstitialCheck(const FightReadyContext& fight) {
    auto* ads = service();
    if (!ads || !Initialized || AdvertisementTime <= 0.0f) return false;
    const double now = RealTime();
    const bool loaded = ads->IsLoaded(ad_type::kInterstitial);
    const bool caching = IsCachingInterstitial;
    engine::log::Dev("G E R ", now, " ", AdvertisementTime, " loaded ", loaded, " caching ",
                     caching, " online ", fight.online, " demo ", fight.demo, " tutorial ",
                     fight.tutorial, " scene ", fight.buildIndex);
    const char* decision = nullptr;
    bool shown = false;
    const bool here = !fight.online && !fight.demo && !fight.tutorial && fight.buildIndex > 3;
    // Counts even when no ad is loaded or the time has not come. With roundsBeforeAd at 3, the
    // third qualifying fight since the last closing is the first that may show one; at 1 the
    // current fight is enough.
    if (here) ++roundsSinceAd_;
    if (loaded) {
        engine::log::Dev("LOADED");
        const bool due = now > AdvertisementTime;
        if (due && here && roundsSinceAd_ >= roundsBeforeAd) {
            engine::log::Dev("SHOW");
            shown = ads->Show(ad_type::kInterstitial);
            decision = "show";
        } else {
            // Names the first rule that failed, in the order time, place, count.
            decision = !due ? "too_early" : !here ? "not_here" : "too_few_rounds";
        }
    } else if (!caching) {
        // With AdvertisementTime at 65, loading may start once the clock is past 55. The place is
        // not tested, so an online or demo fight can start the load for a later one.
        if (now > AdvertisementTime - kCachingLeadSeconds) {
            engine::log::Dev("CACHING");
            IsCachingInterstitial = true;
            ads->Load(ad_type::kInterstitial);
            decision = "load";
        } else {
            engine::log::Dev("NOT CACHED ", now, " ", AdvertisementTime - kCachingLeadSeconds);
            decision = "not_yet";
        }
    } else {
        decision = "loading";
    }
    if (Trace* trace = Trace::Of(host()))
        trace->InterstitialCheck(AdvertisementTime, loaded, caching, decision);
    return shown;
}

void ManagerAds::KeepBannerToTheDemo(bool demoRunning) {
    // Stored before the early return, because HandleBanner needs the current value even while no
    // banner is up.
    demoRunning_ = demoRunning;
    if (!IsShowingBanner || demoRunning) return;
    if (auto* ads = service()) {
        ads->Hide(ad_type::kBannerView);
        ads->Destroy(ad_type::kBanner);
    }
    IsShowingBanner = false;
}

}  // namespace Brawlmere
