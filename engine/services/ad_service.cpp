/*
 * Turns ad kinds and events into text and type values into kinds, and checks the form of an app
 * key, all without shared state.
 */
#include "engine/services/ad_service.hpp"

namespace engine {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded_video";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "banner";
}

std::string_view AdEventKindName(AdEventKind event) {
    switch (event) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::FailedToLoad:
            return "failed_to_load";
        case AdEventKind::Shown:
            return "shown";
        case AdEventKind::FailedToShow:
            return "failed_to_show";
        case AdEventKind::Clicked:
            return "clicked";
        case AdEventKind::Closed:
            return "closed";
        case AdEventKind::Expired:
            return "expired";
        case AdEventKind::Finished:
            return "finished";
    }
    return "loaded";
}

AdKind AdKindOfType(int type) {
    // Compares whole values, not bits: a sum such as 135 matches neither test and comes back as
    // Banner, as does an unknown type.
    if (type == ad_type::kInterstitial) return AdKind::Interstitial;
    if (type == ad_type::kRewardedVideo) return AdKind::RewardedVideo;
    return AdKind::Banner;
}

bool IsAdAppKey(std::string_view key) {
    // Checks form only; an empty key or one with uppercase digits fails.
    if (key.size() != 48) return false;
    for (const char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace engine
