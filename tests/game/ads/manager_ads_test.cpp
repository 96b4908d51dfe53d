/*
 * Starts game sessions with the house ad service and checks when banners, interstitials and
 * rewarded videos load, show, close and pay. Begin stores the player's preferences and settings,
 * starts the session and hands the service its timing; BeginInAFight goes on until a fight scene
 * has loaded. A test then steps session time and acts through the ad manager, the pause menu or
 * the ad screen. Checks on the trace file come last, because Events quits the session before it
 * reads the file. The rounding of rewards is tested on its own, without a session.
 */
#include "game/ads/manager_ads.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/house_ad_service.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/house_ad_screen.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/settings/game_settings.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/trace_lines.hpp"
#include "support/ui_press.hpp"

namespace {

using Brawlmere::FightReadyContext;
using Brawlmere::ManagerAds;
using engine::ad_type::kBanner;
using engine::ad_type::kBannerView;
using engine::ad_type::kInterstitial;
using engine::ad_type::kRewardedVideo;

// Equal minimum and maximum make every load take exactly one second, and zero chances rule out
// random failures, so the tests can wait for fixed times. Fields not set here keep the struct's
// defaults.
engine::HouseAdTiming Reliable() {
    engine::HouseAdTiming timing;
    timing.loadSecondsMin = timing.loadSecondsMax = 1.0;
    timing.loadFailChance = 0.0;
    timing.showFailChance = 0.0;
    return timing;
}

// Fixture that owns one game session and its trace file. The lookups below ask the host afresh on
// each call, so they follow objects that appear or go during a run.
class Ads : public ::testing::Test {
protected:
    // A returning player's game, the house ads reliable unless `timing` says otherwise.
    void Begin(engine::HouseAdTiming timing = Reliable(), nlohmann::json settings = {},
               bool play = false) {
        // Everything stored or configured from here on has to precede Start, so that the run
        // begins with it.
        test::PrefillReturningPlayer(session);
        session.Prefill([](engine::PreferenceStore& s) { s.SetString("Language", "English"); });
        // The default empty braces give a null JSON value, so a settings file is written only for
        // a test that passes settings.
        if (!settings.is_null()) std::ofstream(session.settingsFile()) << settings.dump();
        session.TraceTo(trace);
        if (play) session.Configure([](Brawlmere::CommandLine& c) { c.play = true; });
        ASSERT_TRUE(session.Start());
        ASSERT_NE(service(), nullptr);
        // The reward the settings name, as the application gives it.
        timing.rewardAmount = Brawlmere::GameSettings::Of(session.host()).adsRewardSouls;
        // SetTiming takes the whole struct, so the configured reward is copied into it first;
        // otherwise the struct's own default amount would go along with the test's delays and
        // chances.
        service()->SetTiming(timing);
    }
    // Returns void, as Begin does, because the ASSERT macros inside can only leave a function that
    // returns nothing.
    void BeginInAFight(engine::HouseAdTiming timing = Reliable(), nlohmann::json settings = {}) {
        Begin(timing, settings, true);
        ASSERT_TRUE(session.RunUntil(
            [&] {
                auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
                // The pointers are tested before use because the wait may begin before either
                // object exists. Scene indices below 4 do not count as a fight here.
                return ads() && ads()->Initialized && scene && !scene->isLoading &&
                       session.scene().buildIndex >= 4;
            },
            10.0));
        session.Seconds(1.0);
    }
    engine::HouseAdService* service() {
        // Null both when no ad service is registered and when the registered one is of another
        // kind; Begin asserts that neither is the case.
        return dynamic_cast<engine::HouseAdService*>(
            session.host().GetService<engine::AdService>());
    }
    ManagerAds* ads() { return session.host().Locate<ManagerAds>(); }
    Brawlmere::HouseAdScreen* screen() { return session.host().Locate<Brawlmere::HouseAdScreen>(); }
    Brawlmere::UIPause* pause() { return session.host().Locate<Brawlmere::UIPause>(); }
    // The menu gets two frames after it is enabled before anything looks for it.
    void OpenPauseMenu() {
        session.host().Locate<Brawlmere::ManagerUserInterface>()->EnablePauseMenu();
        session.Frames(2);
        ASSERT_NE(pause(), nullptr);
    }
    // A missing control is recorded as a failure under its name, and the root is returned so that
    // the caller still holds a valid reference.
    engine::GameObject& Control(engine::GameObject& root, std::string_view name) {
        engine::GameObject* found = test::FindUnder(root, name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : root;
    }
    engine::Button& PauseButton(std::string_view name) {
        return *Control(pause()->gameObject(), name).GetComponent<engine::Button>();
    }
    engine::Button& AdButton(std::string_view name) {
        return *Control(screen()->gameObject(), name).GetComponent<engine::Button>();
    }
    std::string NoteUnderTheButton() {
        auto* note =
            Control(pause()->gameObject(), "WatchAdGetSouls Note").GetComponent<engine::Text>();
        // Without a text component the result is empty, so a search for expected words fails as an
        // ordinary check instead of following a null pointer.
        return note ? note->text : std::string();
    }
    // Opens the pause menu, waits for the video and starts it from the watch-ad button.
    void WatchTheVideoFromThePauseMenu() {
        OpenPauseMenu();
        // The button becomes interactable once the video has loaded, which takes one second with
        // the reliable timing; five seconds is only the limit of the wait.
        ASSERT_TRUE(
            session.RunUntil([&] { return PauseButton("WatchAdGetSouls").interactable; }, 5.0));
        EXPECT_NE(NoteUnderTheButton().find("souls"), std::string::npos) << NoteUnderTheButton();
        PauseButton("WatchAdGetSouls").OnSubmit();
        // Read before another frame runs: the press itself has to switch the button off, so that
        // it cannot be pressed again for the same video.
        EXPECT_FALSE(PauseButton("WatchAdGetSouls").interactable);
        session.Frames(2);
        ASSERT_TRUE(screen()->showingFullScreen());
    }
    // Quitting first ends the run that writes the trace, so checks on live objects belong above
    // the call.
    std::vector<nlohmann::json> Events(std::string_view name) {
        session.Quit();
        return test::ReadTraceEvents(trace, name);
    }

    // The trace path is built from dir, so dir must be declared before it. Members are destroyed
    // in reverse order, which ends the session before the folder it writes into goes.
    test::TempDirectory dir;
    std::filesystem::path trace = dir / "trace.jsonl";
    test::GameSession session;
};

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Negative amounts, NaN and infinity
// give 0, so infinity is not treated as a very large amount, while the finite 1e9 is cut to the
// limit of 50.
TEST(AdsReward, RoundsToTheNearestWholeSoulHalvesToEvenAndStaysInBounds) {
    const struct {
        double amount;
        int most;
        int32_t souls;
    } cases[] = {{2.5, 50, 2},
                 {3.5, 50, 4},
                 {0.5, 50, 0},
                 {1.5, 50, 2},
                 {4.49, 50, 4},
                 {7.0, 50, 7},
                 {-3.0, 50, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 50, 0},
                 {std::numeric_limits<double>::infinity(), 50, 0},
                 {1e9, 50, 50},
                 {60.5, 60, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(ManagerAds::RewardSouls(c.amount, c.most), c.souls) << c.amount;
}

TEST_F(Ads, TheServiceStartsWithTheConsentAnswerAfterThreeSecondsAndLoadsABanner) {
    // A stored consent answer of 1 has to come back as a true consent flag in the start event.
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr_sdk", 1); });
    Begin();
    ASSERT_TRUE(session.RunUntil([&] { return ads() && ads()->Initialized; }, 10.0));
    const double started = session.host().time.realtimeSinceStartup;
    // The first interstitial is due sixty seconds after the service starts. The clock is read just
    // after the wait ends, so the tolerance covers the short gap between the start and this
    // reading.
    EXPECT_NEAR(ads()->AdvertisementTime, started + 60.0, 0.05);
    EXPECT_EQ(ads()->appKey, Brawlmere::GameSettings::kDefaultAdsAppKey);
    const auto lines = Events("ads_started");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("consent"), true);
    EXPECT_EQ(lines[0].at("backend"), "house");
}

TEST_F(Ads, TheBannerShowsInTheDemoAndGoesForGoodWhenItEnds) {
    Begin();
    ASSERT_TRUE(session.RunUntil([&] { return ads() && ads()->IsShowingBanner; }, 10.0));
    engine::GameObject& strip = Control(screen()->gameObject(), "Ad Banner");
    EXPECT_TRUE(strip.activeInHierarchy());
    // Leaving the demo has to hide the strip and also drop the loaded banner, which is why the
    // service is asked as well as the manager.
    session.host().Locate<Brawlmere::ManagerGameplay>()->StartPlaying();
    session.Frames(2);
    EXPECT_FALSE(ads()->IsShowingBanner);
    EXPECT_FALSE(strip.activeInHierarchy());
    EXPECT_FALSE(service()->IsLoaded(kBanner));
    // Back in the demo: once a run.
    ASSERT_TRUE(test::WaitForNextFight(session));
    session.host().Locate<Brawlmere::ManagerGameplay>()->ReturnToMenu();
    // Six seconds is ample for a one-second load, so a banner that was going to come back would
    // have done so by now.
    session.Seconds(6.0);
    EXPECT_FALSE(ads()->IsShowingBanner);
    EXPECT_FALSE(strip.activeInHierarchy());
}

TEST_F(Ads, ABannerLoadedOutsideTheDemoIsNeverShown) {
    Begin(Reliable(), {}, true);
    // Waits on the service and not on the manager: the banner does get loaded, but the manager
    // must not take it up, because the game started straight in play.
    ASSERT_TRUE(session.RunUntil([&] { return service()->IsLoaded(kBanner); }, 10.0));
    session.Frames(3);
    EXPECT_FALSE(ads()->IsBannerLoaded);
    EXPECT_FALSE(ads()->IsShowingBanner);
    EXPECT_FALSE(service()->IsShowing(kBannerView));
    session.host().Locate<Brawlmere::ManagerGameplay>()->ReturnToMenu();
    session.Seconds(6.0);
    EXPECT_FALSE(service()->IsShowing(kBannerView));
    EXPECT_FALSE(Control(screen()->gameObject(), "Ad Banner").activeInHierarchy());
}

TEST_F(Ads, AnInterstitialShowsOnlyAtAnOfflineArenaFightOutsideTheDemoAndTheTutorial) {
    BeginInAFight();
    // Due at once; the first check asks for one.
    ads()->AdvertisementTime = 1.0f;
    const FightReadyContext arena{.buildIndex = 5};
    // With nothing loaded the check can only start a load, so it returns false even though the
    // fight qualifies.
    EXPECT_FALSE(ads()->InterstitialCheck(arena));
    EXPECT_TRUE(ads()->IsCachingInterstitial);
    ASSERT_TRUE(session.RunUntil([&] { return service()->IsLoaded(kInterstitial); }, 5.0));
    session.Frames(2);
    EXPECT_FALSE(ads()->IsCachingInterstitial);
    // An interstitial is loaded and due by now, so each refusal has to come from the fight itself.
    // The first two entries use the arena's own index and differ from it only in the online or
    // demo flag.
    const FightReadyContext never[] = {{.online = true, .buildIndex = 5},
                                       {.demo = true, .buildIndex = 5},
                                       {.tutorial = true, .buildIndex = 4},
                                       {.buildIndex = 3},
                                       {.buildIndex = 2}};
    for (const FightReadyContext& fight : never) {
        EXPECT_FALSE(ads()->InterstitialCheck(fight)) << fight.buildIndex;
        EXPECT_FALSE(service()->IsShowing(kInterstitial));
    }
    // Kept so that closing the ad can be checked to bring back this very scale, and required to be
    // above zero so that the later stop is a real change.
    const float scale = session.host().time.timeScale;
    ASSERT_GT(scale, 0.0f);
    EXPECT_TRUE(ads()->InterstitialCheck(arena));
    session.Frames(2);
    EXPECT_TRUE(screen()->showingFullScreen());
    // The fight waits under the card; the close control comes after its wait.
    EXPECT_EQ(session.host().time.timeScale, 0.0f);
    EXPECT_FALSE(Control(screen()->gameObject(), "Ad Close").activeInHierarchy());
    // Game time stands still under the ad, so the close control's wait has to run on unscaled
    // time. It is still hidden after two frames and has to be there after 3.2 seconds.
    session.Seconds(3.2);
    engine::GameObject& close = Control(screen()->gameObject(), "Ad Close");
    ASSERT_TRUE(close.activeInHierarchy());
    test::TapWhereDrawn(session, close);
    session.Frames(2);
    EXPECT_FALSE(screen()->showingFullScreen());
    EXPECT_EQ(session.host().time.timeScale, scale);
    // The next interval runs from the close.
    EXPECT_NEAR(ads()->AdvertisementTime, session.host().time.realtimeSinceStartup + 60.0, 0.2);
    const auto checks = Events("interstitial_check");
    std::vector<std::string> decisions;
    for (const auto& c : checks) decisions.push_back(c.at("decision"));
    ASSERT_GE(decisions.size(), 7u);
    // Only the last seven decisions are compared, which leaves room for any the game logged
    // itself: one load, a refusal for each of the five contexts, then the show.
    EXPECT_EQ(std::vector(decisions.end() - 7, decisions.end()),
              (std::vector<std::string>{"load", "not_here", "not_here", "not_here", "not_here",
                                        "not_here", "show"}));
}

TEST_F(Ads, TheAdsSliderWaitsThatManyFightsAfterTheLastInterstitial) {
    BeginInAFight();
    OpenPauseMenu();
    engine::Slider* slider =
        Control(pause()->gameObject(), "sliderAds").GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->interactable);
    // Moving the slider has to reach both the manager's live count and the stored preference;
    // otherwise the choice would apply now and be lost later, or the other way round.
    slider->SetValue(3.0f);
    EXPECT_EQ(ads()->roundsBeforeAd, 3);
    EXPECT_EQ(session.store().GetInt(ManagerAds::kRoundsKey), 3);
    pause()->Continue();
    session.Frames(2);
    ads()->AdvertisementTime = 1.0f;
    const FightReadyContext arena{.buildIndex = 6};
    ads()->InterstitialCheck(arena);  // the first fight: asks for one
    // The load is finished before the second check, so that check can be refused only for the
    // number of fights. With the slider at 3, the checks give a load, too_few_rounds and then
    // show.
    ASSERT_TRUE(session.RunUntil([&] { return service()->IsLoaded(kInterstitial); }, 5.0));
    EXPECT_FALSE(ads()->InterstitialCheck(arena));  // the second
    EXPECT_TRUE(ads()->InterstitialCheck(arena));   // the third shows
    const auto checks = Events("interstitial_check");
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1].at("decision"), "too_few_rounds");
    EXPECT_EQ(checks[2].at("decision"), "show");
}

TEST_F(Ads, NoInterstitialInTheFirstMinuteAndItsLoadStartsTenSecondsBefore) {
    // Autoplay carries the fights on without input, so the game makes its own interstitial checks
    // throughout the run.
    session.Autoplay(true);
    Begin(Reliable(), {}, true);
    ASSERT_TRUE(session.RunUntil([&] { return ads() && ads()->Initialized; }, 10.0));
    const double due = ads()->AdvertisementTime;
    // Fights follow one another until an interstitial shows; it is closed as soon as it can be.
    double shownAt = -1.0;
    ASSERT_TRUE(session.RunUntil(
        [&] {
            // Only the first frame with the ad up sets the time; the negative start value means
            // that none has been shown yet.
            if (screen()->showingFullScreen() && shownAt < 0)
                shownAt = session.host().time.realtimeSinceStartup;
            // The ad is closed 3.1 seconds after it appeared, and the run ends in the same step,
            // so no later interval adds checks to the trace.
            if (shownAt >= 0 && session.host().time.realtimeSinceStartup > shownAt + 3.1) {
                screen()->Close();
                return true;
            }
            return false;
        },
        150.0));
    EXPECT_GT(shownAt, due);
    const double frame = test::GameSession::kFrame;
    bool loading = false;
    for (const auto& check : Events("interstitial_check")) {
        // The trace counts frames, so multiplying by the length of a frame gives seconds to
        // compare with the due time.
        const double at = check.at("frame").get<double>() * frame;
        const std::string decision = check.at("decision");
        // Closing an ad moves the due time, but the run stops at the first close, so each check
        // still has to carry the first one.
        EXPECT_NEAR(check.at("due_at").get<double>(), due, 1e-3);
        if (at <= due - 10.0) {
            EXPECT_EQ(decision, "not_yet") << at;
        }
        // If the ad is due at 63 seconds, checks up to 53 say not_yet, the first one after 53 says
        // load, and a show has to come after 63. Once the load is seen, other decisions are left
        // open.
        if (at > due - 10.0 && !loading) {
            EXPECT_EQ(decision, "load") << "the first check past " << due - 10.0;
            loading = true;
        }
        if (decision == "show") {
            EXPECT_GT(at, due);
        }
    }
    EXPECT_TRUE(loading);
}

// The pair holds the reward amount written to the settings and the whole souls it should pay.
class RewardedVideo : public Ads, public ::testing::WithParamInterface<std::pair<double, int>> {};

TEST_P(RewardedVideo, WatchedToItsEndPaysTheRoundedRewardOnce) {
    BeginInAFight(Reliable(), {{"ads_reward_souls", GetParam().first}});
    const int32_t before = Brawlmere::ManagerData::Of(session.host()).souls();
    WatchTheVideoFromThePauseMenu();
    auto* countdown = Control(screen()->gameObject(), "Ad Countdown").GetComponent<engine::Text>();
    EXPECT_NE(countdown->text.find("reward in"), std::string::npos) << countdown->text;
    // Longer than the video runs, so the countdown has reached its finished text before the ad is
    // closed.
    session.Seconds(6.2);
    EXPECT_EQ(countdown->text, "Finished!");
    test::TapWhereDrawn(session, Control(screen()->gameObject(), "Ad Close"));
    session.Frames(3);
    EXPECT_EQ(Brawlmere::ManagerData::Of(session.host()).souls(), before + GetParam().second);
    EXPECT_NE(NoteUnderTheButton().find("thank you"), std::string::npos) << NoteUnderTheButton();
    // The pause menu is still over a paused fight.
    EXPECT_TRUE(pause()->gameObject().activeInHierarchy());
    EXPECT_EQ(session.host().time.timeScale, 0.0f);
    session.Quit();
    // All events are read here, not just the rewards, because their order matters: the change in
    // souls has to be the very next line. With 100 souls before and a reward of 2.5, paid is 2 and
    // the next value is 102.
    const auto lines = test::ReadTraceLines(trace);
    int rewards = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].at("event") != "ad_reward") continue;
        ++rewards;
        EXPECT_EQ(lines[i].at("amount"), GetParam().first);
        EXPECT_EQ(lines[i].at("paid"), GetParam().second);
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].at("event"), "souls");
        EXPECT_EQ(lines[i + 1].at("value"), before + GetParam().second);
    }
    EXPECT_EQ(rewards, 1);
}

// These two amounts tell the rounding rules apart: rounding halves up would pay 3 for 2.5, and
// cutting off the fraction would pay 3 for 3.5.
INSTANTIATE_TEST_SUITE_P(Ads, RewardedVideo, testing::Values(std::pair{2.5, 2}, std::pair{3.5, 4}));

TEST_F(Ads, AVideoClosedEarlyPaysNothing) {
    BeginInAFight();
    const int32_t before = Brawlmere::ManagerData::Of(session.host()).souls();
    WatchTheVideoFromThePauseMenu();
    // Two seconds is well short of the end, and the close control can already be tapped, unlike
    // the one on an interstitial.
    session.Seconds(2.0);
    test::TapWhereDrawn(session, Control(screen()->gameObject(), "Ad Close"));
    session.Seconds(1.0);
    EXPECT_FALSE(screen()->showingFullScreen());
    EXPECT_EQ(Brawlmere::ManagerData::Of(session.host()).souls(), before);
    // Closing early yields no reward event at all, whereas a finished video that the manager did
    // not start yields one that pays 0.
    EXPECT_TRUE(Events("ad_reward").empty());
}

TEST_F(Ads, AVideoThisManagerDidNotStartPaysNothing) {
    BeginInAFight();
    const int32_t before = Brawlmere::ManagerData::Of(session.host()).souls();
    OpenPauseMenu();
    ASSERT_TRUE(session.RunUntil([&] { return service()->IsLoaded(kRewardedVideo); }, 5.0));
    // Shown past the manager, then watched to its end.
    ASSERT_TRUE(service()->Show(kRewardedVideo));
    session.Seconds(6.5);
    screen()->Close();
    session.Seconds(0.5);
    EXPECT_EQ(Brawlmere::ManagerData::Of(session.host()).souls(), before);
    const auto rewards = Events("ad_reward");
    ASSERT_EQ(rewards.size(), 1u);
    // The service does report the reward, so the event is logged; the manager pays 0 because it
    // did not ask for this video.
    EXPECT_EQ(rewards[0].at("paid"), 0);
}

TEST_F(Ads, ClosingThePauseMenuBeforeTheVideoLoadedStillEnablesTheButton) {
    engine::HouseAdTiming slow = Reliable();
    // A two-second load leaves time to close the menu while the video is still on its way.
    slow.loadSecondsMin = slow.loadSecondsMax = 2.0;
    BeginInAFight(slow);
    OpenPauseMenu();
    EXPECT_TRUE(ads()->IsCachingRewardedVideo);
    EXPECT_FALSE(PauseButton("WatchAdGetSouls").interactable);
    pause()->Continue();
    session.Seconds(3.0);
    EXPECT_FALSE(ads()->IsCachingRewardedVideo);
    // The menu's object outlives its closing, so the button can be read here, and it must have
    // been enabled while the menu was out of sight.
    EXPECT_TRUE(PauseButton("WatchAdGetSouls").interactable);
    OpenPauseMenu();
    EXPECT_TRUE(PauseButton("WatchAdGetSouls").interactable);
    EXPECT_FALSE(ads()->IsCachingRewardedVideo);  // no second load
}

TEST_F(Ads, AnExpiredVideoTakesTheButtonAwayAndAFailedShowSaysSo) {
    engine::HouseAdTiming timing = Reliable();
    // Entry 2 governs the rewarded video: it lapses two seconds after loading, and the 2.5-second
    // wait below outlasts that.
    timing.expirySeconds[2] = 2.0;
    BeginInAFight(timing);
    OpenPauseMenu();
    ASSERT_TRUE(session.RunUntil([&] { return PauseButton("WatchAdGetSouls").interactable; }, 5.0));
    session.Seconds(2.5);
    EXPECT_FALSE(PauseButton("WatchAdGetSouls").interactable);
    EXPECT_NE(NoteUnderTheButton().find("no video"), std::string::npos) << NoteUnderTheButton();

    // Every show now fails, while the long expiry keeps the next video from lapsing before the
    // button is pressed.
    timing.showFailChance = 1.0;
    timing.expirySeconds[2] = 1800.0;
    service()->SetTiming(timing);
    // The menu is closed and opened again so that it asks for a new video in place of the expired
    // one.
    pause()->Continue();
    session.Frames(2);
    OpenPauseMenu();
    ASSERT_TRUE(session.RunUntil([&] { return PauseButton("WatchAdGetSouls").interactable; }, 5.0));
    const int32_t before = Brawlmere::ManagerData::Of(session.host()).souls();
    PauseButton("WatchAdGetSouls").OnSubmit();
    session.Frames(3);
    EXPECT_FALSE(screen()->showingFullScreen());
    EXPECT_NE(NoteUnderTheButton().find("could not be shown"), std::string::npos)
        << NoteUnderTheButton();
    EXPECT_EQ(Brawlmere::ManagerData::Of(session.host()).souls(), before);
}

TEST_F(Ads, WithAdsSwitchedOffTheControlsSayTheServiceIsMissing) {
    // Sets the session up by hand, because Begin asserts that an ad service exists.
    test::PrefillReturningPlayer(session);
    session.TraceTo(trace);
    session.Configure([](Brawlmere::CommandLine& c) {
        c.play = true;
        c.ads = "none";
    });
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.host().GetService<engine::AdService>(), nullptr);
    ASSERT_TRUE(test::WaitForNextFight(session));
    session.Seconds(4.0);
    OpenPauseMenu();
    EXPECT_FALSE(PauseButton("WatchAdGetSouls").interactable);
    EXPECT_NE(NoteUnderTheButton().find("ad service"), std::string::npos);
    // Pressing the disabled button anyway must not start anything when there is no service behind
    // it.
    PauseButton("WatchAdGetSouls").OnSubmit();
    session.Frames(2);
    EXPECT_FALSE(ads()->Initialized);
    EXPECT_TRUE(Events("ads_started").empty());
}

}  // namespace
