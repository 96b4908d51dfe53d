// Gift gems in whole games, headless: they come now and then in the player's own fights and one
// at a time; breaking one pays its souls once and opens a card over the paused fight, and leaving
// the card gives back the fight as it was (time scale and music).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_mixer_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/props/fly.hpp"
#include "game/props/gift_gem_timer.hpp"
#include "game/screens/gift_gem_reward.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/sound/game_mixer.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::Fly;
using Brawlmere::GiftGemReward;
using Brawlmere::GiftGemTimer;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::ManagerTime;
using Brawlmere::SaveDataBundle;

// A press and release where the control is drawn, as a player would tap it.
void Tap(test::GameSession& session, engine::GameObject& control) {
    // Press and release go into separate frames, so the control sees the button held for one frame
    // before it is let go.
    const engine::Vec2 at = engine::GetOrAddRectTransform(control).screenRect().Center();
    session.host().input.QueuePointerButton(at, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(at, false);
    session.Frames(1);
}

// The value is in decibels: 0 is full volume, and the tests take -79 or less as silence.
float MusicVolume(test::GameSession& session) {
    float volume = 0.0f;
    session.host().Locate<Brawlmere::ManagerAudio>()->mixerGroupSounds->audioMixer().GetFloat(
        Brawlmere::GameMixer::kVolumeOfMusic, &volume);
    return volume;
}

// Each test gets its own session and has to call StartFight first, because the other helpers
// dereference objects that exist only in a running game. The helpers that assert return void, as
// the ASSERT macros require.
class GiftGemTest : public ::testing::Test {
protected:
    // beforePlay is handed on to PlayFirstFight, which lets a test change the save record, such as
    // the weapons or the souls, ahead of the fight.
    void StartFight(
        uint32_t seed, const std::function<void()>& beforePlay = [] {}) {
        test::PrefillReturningPlayer(session);
        ASSERT_TRUE(session.Start(seed));
        ASSERT_TRUE(test::PlayFirstFight(session, beforePlay));
        session.Seconds(1.0);  // the veil has cleared
    }

    // Searches the scene afresh at each call. Don't keep the pointers across frames, since a gem
    // can break or fly off in between.
    std::vector<Fly*> Gems() { return session.host().FindObjectsOfType<Fly>(); }
    GiftGemReward& reward() { return *session.host().Locate<GiftGemReward>(); }
    float scale() { return session.host().time.timeScale; }
    // The menu may be absent altogether or present but inactive; both count as not shown.
    bool PauseMenuShown() {
        return session.host().Locate<Brawlmere::UIPause>() &&
               session.host().Locate<Brawlmere::UIPause>()->gameObject().activeSelf();
    }

    void PressKey(engine::Key key) {
        session.host().input.QueueKey(key, true);
        session.Frames(1);
        session.host().input.QueueKey(key, false);
        session.Frames(1);
    }
    // Releases a gift gem and breaks it the way a shot does.
    void BreakAGiftGem(int messages = 1) {
        // Puts a gem up directly, without the timer, so a test need not wait out the countdown or
        // meet its conditions.
        session.host().Locate<Brawlmere::ManagerGameplay>()->SpawnGiftGem();
        session.Frames(10);
        const auto gems = Gems();
        ASSERT_EQ(gems.size(), 1u);
        // No frame runs between the messages, so with more than one they reach the same gem as if
        // they had struck together.
        for (int i = 0; i < messages; ++i) gems.front()->gameObject().SendMessage("Break");
        session.Frames(1);
    }
    test::GameSession session;
};

TEST_F(GiftGemTest, OneComesOnceTheFightingTimeIsUpAndNeverTwoAtOnce) {
    StartFight(11);
    GiftGemTimer& timer = *session.host().Locate<GiftGemTimer>();
    EXPECT_TRUE(timer.IsGiftTime());
    // The countdown has already been running since the fight began, hence the 5 seconds of slack.
    EXPECT_GT(timer.secondsToNextGift, timer.firstGiftSeconds - 5.0f) << "the first is a while off";
    EXPECT_TRUE(Gems().empty());

    // Shortens the wait instead of playing through it; the countdown still has to run out by
    // itself within the 3 seconds allowed.
    timer.secondsToNextGift = 0.5f;
    ASSERT_TRUE(session.RunUntil([&] { return !Gems().empty(); }, 3.0));
    const engine::Vec2 at = Gems().front()->transform().position();
    EXPECT_NEAR(std::abs(at.x), 10.0f, 0.2f) << "from one edge";
    EXPECT_NEAR(at.y, 2.3f, 0.3f);
    // The countdown is drawn anew when a gem comes. It may have lost a frame or so by now, so the
    // lower bound has slack while the upper needs none.
    EXPECT_GE(timer.secondsToNextGift, timer.minSecondsBetweenGifts - 0.1f);
    EXPECT_LE(timer.secondsToNextGift, timer.maxSecondsBetweenGifts);

    timer.secondsToNextGift = 0.0f;  // due again while the first still crosses
    session.Seconds(2.0);
    EXPECT_EQ(Gems().size(), 1u);
    // A gem nobody shoots is gone within kLifetime, which makes that the limit for the wait.
    ASSERT_TRUE(session.RunUntil([&] { return Gems().empty(); }, Fly::kLifetime));
    ASSERT_TRUE(session.RunUntil([&] { return !Gems().empty(); }, 1.0))
        << "the one that was due comes once the sky is clear";
}

// Only the player's shots break a gem: a player with only a melee item in a normal game gets
// none, and the one due waits for a fight in which they hold a gun.
TEST_F(GiftGemTest, AGemDueWaitsWhileThePlayerHoldsNoRangedWeapon) {
    constexpr int kNothing = 0, kPulalker = 1, kKatana = 20;
    StartFight(11, [&] {
        auto& record = Brawlmere::SaveRecord::Of(session.host());
        // Both of these slots are emptied, which leaves the katana as the only weapon.
        record.selectedBackItem = kNothing;
        record.selectedFrontItem = kNothing;
        record.selectedMeleeItem = kKatana;
    });
    GiftGemTimer& timer = *session.host().Locate<GiftGemTimer>();
    ASSERT_NE(session.host().Locate<Brawlmere::ManagerGameplay>()->gameMode, 1)
        << "a normal game, not melee only";
    ASSERT_TRUE(timer.IsGiftTime());
    // With the countdown and the settling time both at zero, and IsGiftTime true, the missing gun
    // is what holds the gem back.
    timer.secondsToNextGift = 0.0f;
    timer.settleSeconds = 0.0f;
    session.Seconds(2.0);
    EXPECT_TRUE(Gems().empty());
    // Still at or below zero means the countdown was not drawn again while the gem was held back,
    // so the same gem stays due for the next fight.
    EXPECT_LE(timer.secondsToNextGift, 0.0f) << "still due";

    // The record is changed first and the next arena loaded after it, so the new fight starts with
    // the gun in hand.
    Brawlmere::SaveRecord::Of(session.host()).selectedBackItem = kPulalker;
    session.host().Locate<Brawlmere::ManagerGameplay>()->LoadNextRandomUnlockedArena();
    ASSERT_TRUE(test::WaitForNextFight(session));
    ASSERT_TRUE(session.RunUntil([&] { return !Gems().empty(); }, 2.0))
        << "the gem that waited comes once there is something to shoot it with";
}

// Nobody in these gets a gem: no player fights (demo, tutorial, sandbox), nobody who could shoot
// it (a melee-only game), the computer playing for the player, a fight already decided.
TEST(GiftGemTimes, NoGiftGemComesOutsideThePlayersOwnLiveFights) {
    // start brings a new session into the state to be tested and returns false if it can't get
    // there, which ends the test instead of checking the wrong state.
    struct Case {
        const char* name;
        std::function<bool(test::GameSession&)> start;
    };
    const auto demo = [](test::GameSession& s) {
        test::PrefillReturningPlayer(s);
        if (!s.Start(3)) return false;
        // Nobody presses Play here, so the session stays in the demo. Waiting for the right
        // fighter and the end of loading makes sure a fight is really on.
        return s.RunUntil([&] {
            auto* g = s.host().Locate<Brawlmere::ManagerGameplay>();
            return g && g->isDemo && g->rightCharacter &&
                   !s.host().Locate<Brawlmere::ManagerScene>()->isLoading;
        });
    };
    const auto fight = [](test::GameSession& s) {
        test::PrefillReturningPlayer(s);
        return s.Start(3) && test::PlayFirstFight(s);
    };
    const Case cases[] = {
        {"demo", demo},
        {"tutorial",
         [](test::GameSession& s) {
             // Only the consent is stored, unlike for a returning player, so the first fight
             // played is the tutorial.
             s.Prefill([](engine::PreferenceStore& p) { p.SetInt("result_gdpr", 1); });
             return s.Start(3) && test::PlayFirstFight(s) &&
                    s.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial;
         }},
        {"sandbox",
         [demo](test::GameSession& s) {
             if (!demo(s)) return false;
             s.host().Locate<Brawlmere::ManagerGameplay>()->StartSandbox();
             return s.RunUntil([&] {
                 return s.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter &&
                        !s.host().Locate<Brawlmere::ManagerScene>()->isLoading &&
                        s.host().Locate<Brawlmere::ManagerGameplay>()->IsSandbox;
             });
         }},
        {"melee only",
         [fight](test::GameSession& s) {
             if (!fight(s)) return false;
             // The mode changes in the middle of a fight, so the timer has to look at the current
             // mode and not at the one the fight began with.
             s.host().Locate<Brawlmere::ManagerGameplay>()->gameMode = 1;
             return true;
         }},
        {"autoplay",
         [fight](test::GameSession& s) {
             // Has to be set before fight(), which starts the session.
             s.Autoplay(true);
             return fight(s);
         }},
        {"decided",
         [fight](test::GameSession& s) {
             if (!fight(s)) return false;
             // A blow this large to the vital limb decides the fight while its scene stays loaded.
             s.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter->VitalLimb()->Damage(
                 {1000.0f});
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameSession session;
        ASSERT_TRUE(c.start(session));
        GiftGemTimer& timer = *session.host().Locate<GiftGemTimer>();
        EXPECT_FALSE(timer.IsGiftTime());
        // IsGiftTime is only the rule. Making the gem due as well checks that the timer obeys it
        // and releases nothing in the second that follows.
        timer.secondsToNextGift = 0.0f;
        timer.settleSeconds = 0.0f;
        session.Seconds(1.0);
        EXPECT_TRUE(session.host().FindObjectsOfType<Fly>().empty());
    }
}

TEST(GiftGemBreak, PaysItsSoulsOnceAndTheCardLeadsBackToTheFightAsItWas) {
    struct Case {
        const char* name;
        bool music;
    };
    for (const Case c : {Case{"music on", true}, Case{"music off", false}}) {
        SCOPED_TRACE(c.name);
        // Declared before the session and so destroyed after it: the trace file lies in this
        // directory and must have a place for as long as the session runs.
        test::TempDirectory dir;
        test::GameSession s;
        test::PrefillReturningPlayer(s);
        s.TraceTo(dir / "run.jsonl");
        ASSERT_TRUE(s.Start(12));
        ASSERT_TRUE(test::PlayFirstFight(s, [&] {
            Brawlmere::SaveRecord::Of(s.host()).souls = 10;
            Brawlmere::SaveRecord::Of(s.host()).music = c.music;
            // A speed other than 1 shows whether the card restores the earlier scale or merely
            // sets the ordinary one.
            Brawlmere::SaveRecord::Of(s.host()).gameplaySpeed = 0.6f;
        }));
        s.Seconds(1.0);
        if (!c.music)
            s.host().Locate<Brawlmere::ManagerAudio>()->MuteMusic();  // as the toggle left it
        s.host().Locate<Brawlmere::ManagerTime>()->ResetTimeScale();
        ASSERT_FLOAT_EQ(s.host().time.timeScale, 0.6f);

        s.host().Locate<Brawlmere::ManagerGameplay>()->SpawnGiftGem();
        s.Frames(10);
        auto gems = s.host().FindObjectsOfType<Fly>();
        ASSERT_EQ(gems.size(), 1u);
        // Two pellets of one shot arrive together.
        gems.front()->gameObject().SendMessage("Break");
        // Sent before any frame runs, so the gem is still there to receive it. Paying for both
        // would make 20 souls out of 10 instead of 15.
        gems.front()->gameObject().SendMessage("Break");
        s.Frames(1);

        GiftGemReward& gift = *s.host().Locate<GiftGemReward>();
        const int souls = GiftGemReward::SoulsInAGift(s.host());
        EXPECT_EQ(souls, 5) << "max_souls_reward";
        EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).souls, 10 + souls);
        ASSERT_TRUE(gift.IsShowing());
        EXPECT_EQ(gift.soulsText->text, "Souls +5");
        EXPECT_TRUE(s.host().Locate<Brawlmere::ManagerTime>()->isPaused);
        EXPECT_EQ(s.host().time.timeScale, 0.0f);
        EXPECT_LE(MusicVolume(s), -79.0f);

        // The fight's own pause control is under the card and takes no tap.
        const double gameTime = s.host().time.time;
        Tap(s, *s.host().Locate<Brawlmere::UIGameplay>()->pause);
        s.Seconds(1.0);
        EXPECT_FALSE(s.host().Locate<Brawlmere::UIPause>() &&
                     s.host().Locate<Brawlmere::UIPause>()->gameObject().activeSelf());
        EXPECT_TRUE(gift.IsShowing());
        EXPECT_EQ(s.host().time.time, gameTime) << "nothing moves behind the card";

        // Continue is looked up under the card and not in the whole scene, because the pause menu
        // has a control of the same name.
        engine::Transform* card = gift.card->transform().Find("Gift Card");
        ASSERT_NE(card, nullptr);
        engine::Transform* resume = card->Find("Continue");
        ASSERT_NE(resume, nullptr);
        Tap(s, resume->gameObject());
        EXPECT_FALSE(gift.IsShowing());
        EXPECT_FALSE(s.host().Locate<Brawlmere::ManagerTime>()->isPaused);
        EXPECT_FLOAT_EQ(s.host().time.timeScale, 0.6f) << "the scale from before the gift";
        // Closing the card must not simply turn the music on: it returns to 0 dB only if it was
        // playing before the gem broke.
        if (c.music)
            EXPECT_EQ(MusicVolume(s), 0.0f);
        else
            EXPECT_LE(MusicVolume(s), -79.0f) << "the player's own switch stays off";
        s.Seconds(1.0);
        EXPECT_GT(s.host().time.time, gameTime);
        EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).souls, 10 + souls) << "paid once";
        ASSERT_EQ(s.Quit(), 0);
        const auto paid = test::ReadTraceEvents(dir / "run.jsonl", "souls");
        // The soul total alone could hide a payment that was made and taken back; a single trace
        // event, with the value 15, rules that out.
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0]["value"], 10 + souls);
    }
}

// One key press must not act twice. If the Escape that closes the card also reached the fight, the
// pause menu would open at once.
TEST_F(GiftGemTest, EscapeOnTheCardGoesBackToTheFightWithoutOpeningThePauseMenu) {
    StartFight(13);
    const float before = scale();
    BreakAGiftGem();
    ASSERT_TRUE(reward().IsShowing());
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(reward().IsShowing());
    EXPECT_FALSE(PauseMenuShown());
    EXPECT_EQ(scale(), before);
    // The next Escape is the fight's own: the pause menu.
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(PauseMenuShown());
}

TEST_F(GiftGemTest, QuittingFromTheCardKeepsTheGiftsSouls) {
    // Starting from 2 souls shows that the gift is added to the player's own and doesn't replace
    // them.
    StartFight(14, [&] { Brawlmere::SaveRecord::Of(session.host()).souls = 2; });
    BreakAGiftGem();
    ASSERT_TRUE(reward().IsShowing());
    const int gift = GiftGemReward::SoulsInAGift(session.host());
    ASSERT_EQ(session.Quit(), 0);
    // Opens the file anew after quitting, so the sum is what reached the disk. The card was never
    // closed, so the souls must be paid on breaking the gem, not on Continue.
    EXPECT_EQ(engine::PreferenceStore(session.prefsFile()).GetInt("Souls"), 2 + gift);
}

TEST_F(GiftGemTest, ASceneLoadUnderTheCardClosesItAndTheMusicComesBack) {
    StartFight(15);
    // The next arena was asked for a moment before the gem broke; its fade runs in real time.
    session.host().Locate<Brawlmere::ManagerGameplay>()->LoadNextRandomUnlockedArena();
    BreakAGiftGem();
    ASSERT_TRUE(reward().IsShowing());
    // Continue is never pressed here; the arena load that was already under way has to go on while
    // the game is paused under the card.
    ASSERT_TRUE(test::WaitForNextFight(session));
    EXPECT_FALSE(reward().IsShowing());
    // The new fight must not inherit the card's state: a pause, a scale of 0 or silenced music
    // left behind would have no card to end it.
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerTime>()->isPaused);
    EXPECT_GT(scale(), 0.0f);
    EXPECT_EQ(MusicVolume(session), 0.0f);
}

}  // namespace
