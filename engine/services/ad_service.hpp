#pragma once
// The ad-mediation service as the game uses it: banners, interstitials and rewarded videos, each
// loaded, shown and destroyed by type, and a consent flag given at start. A service raises its
// events on a thread of its own: a listener must only hand them on (to the host's work queue)
// and never touch the game from there.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/service.hpp"

namespace engine {

// The type values as ad services take them; types combine by adding (135 = all three).
namespace ad_type {
inline constexpr int kInterstitial = 3;
inline constexpr int kBanner = 4;       // loading and destroying a banner
inline constexpr int kBannerView = 16;  // showing a banner and its loading options
inline constexpr int kRewardedVideo = 128;
inline constexpr int kAll = kInterstitial + kBanner + kRewardedVideo;
}  // namespace ad_type

enum class AdKind { Banner, Interstitial, RewardedVideo };

enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Shown,
    FailedToShow,
    Clicked,
    Closed,
    Expired,
    Finished
};

std::string_view AdKindName(AdKind kind);             // "banner", "interstitial", "rewarded_video"
std::string_view AdEventKindName(AdEventKind event);  // "loaded", "failed_to_load", ...
// The kind a type value stands for (4 and 16 are both the banner).
AdKind AdKindOfType(int type);

struct AdEvent {
    AdKind kind = AdKind::Banner;
    AdEventKind event = AdEventKind::Loaded;
    bool precache = false;        // loaded: the ad came from the service's own cache
    bool finished = false;        // closed: a rewarded video was watched to its end
    double amount = 0.0;          // finished: the reward the service grants
    std::string rewardName = {};  // finished: what the reward is called
    uint64_t show = 0;            // shown, clicked, closed, finished: which show (1, 2, ...)
};

class AdListener {
public:
    virtual ~AdListener() = default;
    // Called on the service's own thread.
    virtual void OnAdEvent(const AdEvent& event) = 0;
};

struct AdStart {
    std::string appKey;
    int types = ad_type::kAll;
    bool consent = false;  // personalized ads allowed
    bool testMode = false;
    bool verboseLog = false;
};

class AdService : public Service {
public:
    // The backend's name for logs and the trace ("house").
    virtual std::string_view backendName() const = 0;
    // Starts the service; false (and *why) when it cannot start (a malformed key). The listener
    // must outlive the service or be cleared with SetListener(nullptr) first.
    virtual bool Initialize(const AdStart& start, AdListener* listener, std::string* why) = 0;
    virtual void SetListener(AdListener* listener) = 0;
    virtual bool isInitialized() const = 0;
    // Asks for an ad of the type; the outcome arrives as an event (loaded or failed to load).
    virtual void Load(int type) = 0;
    virtual bool IsLoaded(int type) const = 0;
    // Shows a loaded ad; false when none is loaded (nothing happens then). A banner shows in the
    // placement named; the others take the whole screen.
    virtual bool Show(int type, std::string_view placement = "default") = 0;
    // Takes a banner off the screen; it stays loaded.
    virtual void Hide(int type) = 0;
    // Drops what is loaded or shown of the type.
    virtual void Destroy(int type) = 0;
    // Whether an ad of the type is on the screen now.
    virtual bool IsShowing(int type) const = 0;
};

// 48 lowercase hexadecimal characters.
bool IsAdAppKey(std::string_view key);

}  // namespace engine
