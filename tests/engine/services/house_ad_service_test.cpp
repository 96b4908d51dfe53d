/*
 * Drives HouseAdService through loading, showing, closing, expiry and failure, with the time
 * handed to Advance by the tests. Requests go in through Load and Show, a fake screen takes the
 * presentations, and a recorder collects the events, which arrive on the service's own thread. The
 * tests read the recorder right after stepping the time, so they depend on due events being
 * delivered by the time Advance returns.
 */
#include "engine/services/house_ad_service.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using engine::AdEvent;
using engine::AdEventKind;
using engine::AdKind;
using engine::HouseAdService;
using engine::HouseAdTiming;
namespace ad_type = engine::ad_type;

// Initialize accepts this form: 48 lower-case hex digits. The malformed keys below break it by
// upper case, by being one digit short, or by a last letter outside the hex range.
const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Records what the service raised and on which thread.
struct Recorder : engine::AdListener {
    void OnAdEvent(const AdEvent& event) override {
        // The service calls this from its own thread while the test thread may be reading, so both
        // sides take the mutex.
        std::lock_guard lock(mutex);
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy in the order of arrival, so the caller can compare it without holding the
    // lock.
    std::vector<AdEventKind> Of(AdKind kind) {
        std::lock_guard lock(mutex);
        std::vector<AdEventKind> out;
        for (const AdEvent& e : events)
            if (e.kind == kind) out.push_back(e.event);
        return out;
    }
    std::mutex mutex;
    std::vector<AdEvent> events;
    // Runs parallel to events: the same index gives the thread that raised that event.
    std::vector<std::thread::id> threads;
};

// Stands in for the screen that shows ads. It closes nothing by itself, so a test has to call
// Closed to end a show.
struct Screen : engine::HouseAdPresenter {
    bool Present(AdKind kind, uint64_t show) override {
        presented.push_back({kind, show});
        return accepts;
    }
    void Withdraw(AdKind kind) override { withdrawn.push_back(kind); }
    // When false, Present refuses the ad, which the service reports as FailedToShow.
    bool accepts = true;
    std::vector<std::pair<AdKind, uint64_t>> presented;
    std::vector<AdKind> withdrawn;
};

HouseAdTiming Reliable() {
    HouseAdTiming timing;
    // Equal limits leave no room for chance: a load takes one second whatever the seed.
    timing.loadSecondsMin = timing.loadSecondsMax = 1.0;
    timing.loadFailChance = 0.0;
    timing.showFailChance = 0.0;
    timing.rewardAmount = 2.5;
    return timing;
}

// An initialized service with its listener and presenter attached. Members are destroyed in
// reverse order, so the service goes first, while the recorder and screen it points to still
// exist.
struct Started {
    explicit Started(HouseAdTiming timing = Reliable(), uint32_t seed = 7) : service(seed, timing) {
        service.SetPresenter(&screen);
        EXPECT_TRUE(service.Initialize({.appKey = kKey}, &recorder, nullptr));
    }
    // Frames of a tenth of a second up to `until`.
    void RunTo(double until) {
        // The time carries over between calls: after RunTo(0.9) the next call starts at about 1.0.
        // The small tolerance keeps the last step from being lost to rounding in the repeated sums
        // of 0.1.
        for (; now <= until + 1e-9; now += 0.1) service.Advance(now);
    }
    Recorder recorder;
    Screen screen;
    HouseAdService service;
    double now = 0.0;
};

TEST(HouseAdService, LoadsAfterItsLoadTimeAndRaisesOnItsOwnThread) {
    Started s;
    s.service.Load(ad_type::kInterstitial);
    s.RunTo(0.9);
    EXPECT_FALSE(s.service.IsLoaded(ad_type::kInterstitial));
    EXPECT_TRUE(s.recorder.Of(AdKind::Interstitial).empty());
    s.RunTo(1.15);
    EXPECT_TRUE(s.service.IsLoaded(ad_type::kInterstitial));
    ASSERT_EQ(s.recorder.Of(AdKind::Interstitial), std::vector{AdEventKind::Loaded});
    EXPECT_NE(s.recorder.threads[0], std::this_thread::get_id());
    // A second request while one is loaded asks for nothing more.
    s.service.Load(ad_type::kInterstitial);
    // About 1.8 more seconds pass, enough for a second one-second load to show up if one had been
    // started.
    s.RunTo(3.0);
    EXPECT_EQ(s.recorder.Of(AdKind::Interstitial).size(), 1u);
}

TEST(HouseAdService, RefusesAMalformedKey) {
    HouseAdService service(1);
    Recorder recorder;
    std::string why;
    for (const char* key : {"", "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF",
                            "0123456789abcdef0123456789abcdef0123456789abcde",
                            "0123456789abcdef0123456789abcdef0123456789abcdeg"}) {
        EXPECT_FALSE(service.Initialize({.appKey = key}, &recorder, &why)) << key;
        EXPECT_FALSE(why.empty());
    }
    EXPECT_FALSE(service.isInitialized());
}

TEST(HouseAdService, AnUnshownAdExpiresAndAFailedLoadSaysSo) {
    HouseAdTiming timing = Reliable();
    // Index 2 is the rewarded video's entry. Loaded at about 1.0, the ad expires at about 6.0,
    // between the checks at 5.9 and 6.2.
    timing.expirySeconds[2] = 5.0;
    Started s(timing);
    s.service.Load(ad_type::kRewardedVideo);
    s.RunTo(5.9);
    EXPECT_TRUE(s.service.IsLoaded(ad_type::kRewardedVideo));
    s.RunTo(6.2);
    EXPECT_FALSE(s.service.IsLoaded(ad_type::kRewardedVideo));
    EXPECT_EQ(s.recorder.Of(AdKind::RewardedVideo),
              (std::vector{AdEventKind::Loaded, AdEventKind::Expired}));

    timing.loadFailChance = 1.0;
    Started failing(timing);
    failing.service.Load(ad_type::kInterstitial);
    failing.RunTo(2.0);
    EXPECT_FALSE(failing.service.IsLoaded(ad_type::kInterstitial));
    EXPECT_EQ(failing.recorder.Of(AdKind::Interstitial), std::vector{AdEventKind::FailedToLoad});
}

TEST(HouseAdService, AVideoWatchedToItsEndPaysAndOneClosedEarlyDoesNot) {
    for (const bool toTheEnd : {true, false}) {
        Started s;
        s.service.Load(ad_type::kRewardedVideo);
        s.RunTo(1.1);
        ASSERT_TRUE(s.service.Show(ad_type::kRewardedVideo));
        ASSERT_EQ(s.screen.presented.size(), 1u);
        EXPECT_FALSE(s.service.IsLoaded(ad_type::kRewardedVideo));  // spent by the show
        s.RunTo(1.3);
        // Plays the screen's part: the flag says whether the video was watched to its end, and
        // decides whether Finished comes before Closed.
        s.service.Closed(AdKind::RewardedVideo, toTheEnd);
        s.RunTo(1.5);
        const auto expected =
            toTheEnd ? std::vector{AdEventKind::Loaded, AdEventKind::Shown, AdEventKind::Finished,
                                   AdEventKind::Closed}
                     : std::vector{AdEventKind::Loaded, AdEventKind::Shown, AdEventKind::Closed};
        EXPECT_EQ(s.recorder.Of(AdKind::RewardedVideo), expected) << toTheEnd;
        // Taken only after the last call to Of in this round, because Of locks the same mutex and
        // std::mutex must not be locked twice by one thread.
        std::lock_guard lock(s.recorder.mutex);
        for (const AdEvent& e : s.recorder.events) {
            if (e.event == AdEventKind::Finished) {
                EXPECT_DOUBLE_EQ(e.amount, 2.5);
            }
            if (e.event == AdEventKind::Closed) {
                EXPECT_EQ(e.finished, toTheEnd);
            }
            // Loaded comes before any show, so only the later events are matched with the number
            // given to Present.
            if (e.event != AdEventKind::Loaded) {
                EXPECT_EQ(e.show, s.screen.presented[0].second);
            }
        }
    }
}

TEST(HouseAdService, AShowWithNothingLoadedOrNoScreenFails) {
    Started s;
    EXPECT_FALSE(s.service.Show(ad_type::kInterstitial));
    s.screen.accepts = false;
    s.service.Load(ad_type::kInterstitial);
    s.RunTo(1.1);
    // Show still returns true when the screen refuses, since an ad was loaded; the refusal arrives
    // as an event instead.
    EXPECT_TRUE(s.service.Show(ad_type::kInterstitial));
    s.RunTo(1.3);
    EXPECT_EQ(s.recorder.Of(AdKind::Interstitial),
              (std::vector{AdEventKind::Loaded, AdEventKind::FailedToShow}));
    EXPECT_FALSE(s.service.IsShowing(ad_type::kInterstitial));
}

TEST(HouseAdService, ABannerStaysLoadedWhileShownAndDestroyTakesItDown) {
    Started s;
    s.service.Load(ad_type::kBanner);
    s.RunTo(1.1);
    // Both banner types address the same ad: it is loaded through one and shown through the other.
    ASSERT_TRUE(s.service.Show(ad_type::kBannerView));
    EXPECT_TRUE(s.service.IsLoaded(ad_type::kBanner));
    EXPECT_TRUE(s.service.IsShowing(ad_type::kBannerView));
    s.service.Hide(ad_type::kBannerView);
    s.service.Destroy(ad_type::kBanner);
    EXPECT_FALSE(s.service.IsLoaded(ad_type::kBanner));
    EXPECT_FALSE(s.service.IsShowing(ad_type::kBannerView));
    // Hide followed by Destroy leads to a single withdrawal, not two.
    EXPECT_EQ(s.screen.withdrawn, std::vector{AdKind::Banner});
}

TEST(HouseAdService, TheSameSeedGivesTheSameNetwork) {
    // Load times and failures drawn from the seed: the same frames in every run.
    HouseAdTiming timing;  // the shipped behaviour, failures included
    const auto run = [&](uint32_t seed) {
        Started s(timing, seed);
        // Each event with the frame it was raised in.
        std::vector<std::pair<int, AdEventKind>> seen;
        int frame = 0;
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i, ++frame) {
                s.service.Advance(frame * 0.1);
                std::lock_guard lock(s.recorder.mutex);
                // Starts at the number already copied, so each pass adds just the events that came
                // since the last one, marked with the current frame.
                for (size_t k = seen.size(); k < s.recorder.events.size(); ++k)
                    seen.push_back({frame, s.recorder.events[k].event});
            }
        };
        for (int i = 0; i < 20; ++i) {
            s.service.Load(ad_type::kInterstitial);
            frames(30);
            if (s.service.IsLoaded(ad_type::kInterstitial)) {
                s.service.Show(ad_type::kInterstitial);
                // Show and Closed run between frames, so what they raise is picked up with the
                // number of the next frame.
                s.service.Closed(AdKind::Interstitial, false);
            }
        }
        // Without these extra frames the events of the last show would be left out of the result.
        frames(2);
        return seen;
    };
    EXPECT_EQ(run(11), run(11));
    // Guards against a seed that is ignored, which would pass the check above as well.
    EXPECT_NE(run(11), run(12));
}

}  // namespace
