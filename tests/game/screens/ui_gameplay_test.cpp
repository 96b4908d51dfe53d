/*
 * Plays a real session up to a fight and checks that the HUD and its goal widgets agree with the
 * state behind them. Apart from the goal wording, the tests share a fixture that starts a
 * returning player, plays the first fight and writes a trace into a temporary folder. They change
 * the time, the fighters, the souls or the goal through the managers or the save record, then read
 * the HUD fields or the trace. Whether a frame runs between the change and the check matters:
 * without one, the update has to happen inside the call itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/goal_bar.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/templates/template_registry.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::ManagerTime;
using Brawlmere::SaveDataBundle;
using Brawlmere::UIGameplay;

// Needs no session, since the line is built from its arguments alone. The last one picks the
// Russian sentence; the name and category are passed in already translated.
TEST(GoalLine, NamesThePriceTheRecordAndItsCategoryInEitherLanguage) {
    EXPECT_EQ(UIGameplay::GoalLine(180, "Bazooker", "Weapon", false),
              "Next unlock for 180 souls: Bazooker (Weapon)");
    EXPECT_EQ(UIGameplay::GoalLine(180, "Базукер", "Оружие", true),
              "Следующее открытие за 180 душ: Базукер (Оружие)");
}

class HudTest : public ::testing::Test {
protected:
    // The stored player and the trace file are set up before Start, so the run begins with both. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        test::PrefillReturningPlayer(session);
        session.TraceTo(out / "run.jsonl");
        ASSERT_TRUE(session.Start(31));
        ASSERT_TRUE(test::PlayFirstFight(
            session, [this] { EXPECT_EQ(Hud(), nullptr) << "no HUD over the demo"; }));
    }
    bool NextFight() { return test::WaitForNextFight(session); }
    // Null while no HUD exists, which the check over the demo relies on.
    UIGameplay* Hud() { return session.host().Locate<UIGameplay>(); }
    // Looks the HUD up again on each call and dereferences it unchecked, so it is only for moments
    // when a fight has one.
    UIGameplay& hud() { return *Hud(); }
    ManagerTime& time() { return *session.host().Locate<Brawlmere::ManagerTime>(); }
    float scale() { return session.host().time.timeScale; }
    // Kills the player's fighter with far more damage than needed and returns once the next fight
    // is on. Tests that look at the moment between the two deal the damage themselves.
    void LoseTheFight() {
        session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter->VitalLimb()->Damage(
            {1000.0f});
        ASSERT_TRUE(NextFight());
    }

    // Declared before the session so that it is destroyed after it: the folder has to outlive the
    // run that writes its trace there.
    test::TempDirectory out;
    test::GameSession session;
};

// The punch and kick a charged gem adds read in the player's language, as every text does.
TEST_F(HudTest, TheGemsMeleeControlsSpeakThePlayersLanguage) {
    const struct {
        const char* language;
        const char* punch;
        const char* kick;
    } cases[] = {{"English", "Punch", "Kick"}, {"Russian", "Удар", "Пинок"}};
    for (const auto& c : cases) {
        // The language is set before the controls are made, and each language gets a new copy, so
        // this covers how captions start out, not a switch while they are shown.
        Brawlmere::ManagerSettings::Of(session.host()).language(c.language);
        engine::GameObject* controls = Brawlmere::TemplateRegistry::Game().Instantiate(
            session.host(), "UIMelee", &hud().transform());
        ASSERT_NE(controls, nullptr);
        session.Frames(1);
        // A missing button or caption gives "(none)", so the comparison fails with a readable
        // value instead of a null access.
        const auto caption = [&](const char* name) -> std::string {
            engine::Transform* button = controls->transform().Find(name);
            auto* b = button ? button->gameObject().GetComponent<engine::Button>() : nullptr;
            engine::Text* text = b ? Brawlmere::ui::CaptionOf(*b) : nullptr;
            return text ? text->text : "(none)";
        };
        EXPECT_EQ(caption("Punch"), c.punch) << c.language;
        EXPECT_EQ(caption("Kick"), c.kick) << c.language;
        session.host().Destroy(*controls);
    }
    Brawlmere::ManagerSettings::Of(session.host()).language("English");
}

// The trace follows the time scale: a pause and its end, a defeat's slow motion down to its
// floor and the way back, each with its reason.
TEST_F(HudTest, TheTraceFollowsTheTimeScale) {
    // Read before the pause, because the resume has to bring back this very speed, which need not
    // be 1.
    const float running = scale();
    time().Pause(true);
    session.Frames(1);
    time().Pause(false);
    session.Frames(1);
    LoseTheFight();
    // The run is ended before its trace is read, and has to exit cleanly.
    ASSERT_EQ(session.Quit(), 0);
    std::vector<std::pair<float, std::string>> changes;
    for (const auto& e : test::ReadTraceEvents(out / "run.jsonl", "time_scale"))
        changes.emplace_back(e.at("value").get<float>(), e.at("reason").get<std::string>());
    // The fewest that can satisfy the checks below: pause, resume, one defeat step and the reset.
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0], (std::pair<float, std::string>{0.0f, "pause"}));
    EXPECT_EQ(changes[1], (std::pair<float, std::string>{running, "resume"}));
    float lowest = 1.0f;
    // Zero stands for no defeat found, which is unambiguous because the loop starts at 2. For
    // steps such as 0 pause, 1 resume, 0.5 defeat, 0.01 defeat, 1 reset, the lowest is 0.01, the
    // last defeat is at index 3 and the reset is expected at 4.
    size_t lastDefeat = 0;
    for (size_t i = 2; i < changes.size(); ++i)
        if (changes[i].second == "defeat") {
            lowest = std::min(lowest, changes[i].first);
            lastDefeat = i;
        }
    EXPECT_FLOAT_EQ(lowest, 0.01f) << "the defeat's slow motion reaches its floor";
    ASSERT_GT(lastDefeat, 0u);
    // Guards the read of the entry after the last defeat.
    ASSERT_LT(lastDefeat + 1, changes.size());
    EXPECT_EQ(changes[lastDefeat + 1].second, "reset") << "and comes back";
}

TEST_F(HudTest, SlowMotionTappedOnCarriesOverALostFightAndTappedOffStaysOff) {
    ASSERT_NE(Hud(), nullptr);
    // The same call with true switches slow motion on here and off further down, so the argument
    // is not the wanted state.
    time().SwitchSlowMotion(true);
    EXPECT_TRUE(time().isSlowMoted);
    EXPECT_FLOAT_EQ(scale(), 0.1f);

    // Damaged directly rather than through LoseTheFight, to see the state before the next fight
    // begins: slow motion is off, but the player's choice is remembered.
    session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter->VitalLimb()->Damage(
        {1000.0f});
    EXPECT_FALSE(time().isSlowMoted) << "a defeat switches it off";
    EXPECT_TRUE(time().manuallyPressed);
    ASSERT_TRUE(NextFight());
    EXPECT_TRUE(time().isSlowMoted) << "the next fight starts slowed again";
    EXPECT_FLOAT_EQ(scale(), 0.1f);

    time().SwitchSlowMotion(true);
    EXPECT_FALSE(time().manuallyPressed);
    LoseTheFight();
    EXPECT_FALSE(time().isSlowMoted);
    // With the choice withdrawn, the next fight runs at the speed kept in the save record.
    EXPECT_FLOAT_EQ(scale(), Brawlmere::SaveRecord::Of(session.host()).gameplaySpeed);

    std::vector<bool> switches;
    for (const auto& line : test::ReadTraceLines(out / "run.jsonl"))
        if (line.at("event") == "slow_motion") switches.push_back(line.at("on"));
    // In order: the tap, the defeat, the next fight, the second tap. The second defeat adds no
    // entry, as slow motion was already off.
    EXPECT_EQ(switches, (std::vector<bool>{true, false, true, false}));
}

TEST_F(HudTest, SlowMotionStaysOnWhenTheNextArenaComesWithoutADefeat) {
    time().SwitchSlowMotion(true);
    // Changes the arena with both fighters unharmed, so nothing switches slow motion off on the
    // way.
    session.host().Locate<Brawlmere::ManagerGameplay>()->LoadNextRandomUnlockedArena();
    ASSERT_TRUE(NextFight());
    EXPECT_TRUE(time().isSlowMoted);
    EXPECT_FLOAT_EQ(scale(), 0.1f);
}

TEST_F(HudTest, TheHourglassFollowsTheTimeManagersSlowMotion) {
    ASSERT_TRUE(hud().manualSlowMotionIcon);
    // A reference, so each check below reads the present colour. No frame runs after the switch or
    // the damage, so the icon has to change within those calls.
    const engine::Color& icon = hud().manualSlowMotionIcon->color;
    const float dim = hud().disabledManualSlowmotionColor.a;
    EXPECT_FLOAT_EQ(icon.a, dim);
    time().SwitchSlowMotion(true);
    EXPECT_FLOAT_EQ(icon.a, 1.0f) << "lit while on";
    session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter->VitalLimb()->Damage(
        {1000.0f});
    EXPECT_FLOAT_EQ(icon.a, dim) << "a defeat switched it off";
    ASSERT_TRUE(NextFight());
    EXPECT_FLOAT_EQ(icon.a, 1.0f) << "back on with the next fight";
}

TEST_F(HudTest, ThePauseControlGoesOnceAFighterIsDefeated) {
    session.Frames(1);
    ASSERT_TRUE(hud().pause);
    EXPECT_TRUE(hud().pause->activeSelf());
    // The opponent is the one defeated here, so winning hides the control as well; the frame lets
    // the HUD notice.
    session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter->VitalLimb()->Damage(
        {1000.0f});
    session.Frames(1);
    EXPECT_FALSE(hud().pause->activeSelf());
}

TEST_F(HudTest, NegativeSoulsShowAndStoreAsZero) {
    // Written past the managers, straight into the record; one frame has to correct both the
    // stored number and the one shown.
    Brawlmere::SaveRecord::Of(session.host()).souls = -4;
    session.Frames(1);
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).souls, 0);
    EXPECT_EQ(hud().souls->text, "0");
}

TEST_F(HudTest, GoalLineNamesTheCurrentGoalAndHidesWithoutOne) {
    using Brawlmere::ManagerContent;
    session.Frames(1);
    ASSERT_GE(Brawlmere::ManagerData::Of(session.host()).goalItemID(), 0);
    // The expected text comes from GoalLine itself, so this checks which values the HUD passes in;
    // the wording has its own test.
    EXPECT_EQ(
        hud().goalDescription->text,
        UIGameplay::GoalLine(session.host().Locate<ManagerContent>()->goalSoulsRequired,
                             session.host().Locate<ManagerContent>()->goalNameToShow,
                             session.host().Locate<ManagerContent>()->goalGroupToShow, false));
    EXPECT_TRUE(hud().goalMessage->activeSelf());

    // An id of -1 means no goal, while 0 is a valid one, hence the check for at least 0 above.
    Brawlmere::ManagerData::Of(session.host()).goalItemID(-1);
    session.Frames(1);
    EXPECT_EQ(hud().goalDescription->text, "");
    EXPECT_FALSE(hud().goalMessage->activeSelf());
}

// The bar hears of every change to the souls or the goal: at once from the calls that pay, within
// the frame for a write straight into the record.
TEST_F(HudTest, TheGoalBarFollowsTheSoulsAndTheGoal) {
    using Brawlmere::ManagerContent;
    using Brawlmere::ManagerData;
    session.Frames(1);
    const auto bars = session.host().FindObjectsOfType<Brawlmere::GoalBar>();
    ASSERT_EQ(bars.size(), 1u);
    Brawlmere::GoalBar& bar = *bars.front();
    ASSERT_TRUE(bar.label);
    ASSERT_GE(ManagerData::Of(session.host()).goalItemID(), 0);
    // Checks label, range and fill together. With 12 souls and a goal of 180 it expects "12 /
    // 180", a maximum of 180 and a value of 12. The price is read anew each time, so it also holds
    // after the goal changes.
    const auto shows = [&](int souls) {
        EXPECT_EQ(bar.label->text,
                  std::to_string(souls) + " / " +
                      std::to_string(session.host().Locate<ManagerContent>()->goalSoulsRequired));
        EXPECT_FLOAT_EQ(
            bar.maxValue(),
            static_cast<float>(session.host().Locate<ManagerContent>()->goalSoulsRequired));
        EXPECT_FLOAT_EQ(bar.value(), static_cast<float>(souls));
    };
    const int start = ManagerData::Of(session.host()).souls();
    shows(start);

    ManagerData& data = *session.host().Locate<ManagerData>();
    data.AddSouls(3);  // a gift
    shows(start + 3);
    // Adds a single soul, taking the total from start + 3 to start + 4. No frame runs after either
    // call, so the bar has to be told at once.
    data.ChangeSouls(false);  // a won soul
    shows(start + 4);
    Brawlmere::SaveRecord::Of(session.host()).souls = start + 9;
    session.Frames(1);
    shows(start + 9);

    session.host().Locate<ManagerContent>()->GetNewGoal();
    shows(start + 9);
    ManagerData::Of(session.host()).goalItemID(-1);
    // Raised by hand because no frame runs after the id is set. Without a goal the bar is expected
    // to be full, with its value at the maximum.
    session.host().Locate<ManagerContent>()->OnGoalChanged.Raise();
    EXPECT_EQ(bar.label->text, "") << "no goal: no count";
    EXPECT_FLOAT_EQ(bar.value(), bar.maxValue());
}

// The goal goes only once the player confirms the question that names it.
TEST_F(HudTest, GoalResetAsksNamingTheGoalAndOnlyItsConfirmDrawsAnother) {
    using Brawlmere::ManagerContent;
    using Brawlmere::ManagerData;
    session.Frames(1);
    ASSERT_TRUE(hud().goalResetButton->activeSelf());
    const int before = ManagerData::Of(session.host()).goalItemID();
    // Takes whatever a lookup returned; a null fails here before it is used. The frame lets the
    // click take effect.
    const auto press = [&](engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->GetComponent<engine::Button>()->onClick.Raise();
        session.Frames(1);
    };
    // Searched for on each call, so null after a press means the question has really gone.
    const auto question = [&]() -> engine::GameObject* {
        return session.host().Find("Goal Reset Confirm");
    };
    const auto asked = [&] {
        engine::Transform* card = question() ? question()->transform().Find("Card") : nullptr;
        engine::Transform* line = card ? card->Find("Question") : nullptr;
        return line ? line->gameObject().GetComponent<engine::Text>()->text : std::string();
    };
    // The key is pressed and released in separate frames, so it does not stay held for the later
    // steps.
    const auto escape = [&] {
        session.host().input.QueueKey(engine::Key::Escape, true);
        session.Frames(1);
        session.host().input.QueueKey(engine::Key::Escape, false);
        session.Frames(1);
    };

    press(hud().goalResetButton.get());
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(asked(), "Drop the goal " + session.host().Locate<ManagerContent>()->goalNameToShow +
                           " (" + session.host().Locate<ManagerContent>()->goalGroupToShow +
                           ") and draw another one?");
    // Asking alone must not touch the goal.
    EXPECT_EQ(ManagerData::Of(session.host()).goalItemID(), before);
    press(session.host().Find("CancelGoalReset"));
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(ManagerData::Of(session.host()).goalItemID(), before) << "Cancel keeps it";

    press(hud().goalResetButton.get());
    escape();
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(ManagerData::Of(session.host()).goalItemID(), before) << "so does Escape";
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerUserInterface>()->uiPause->activeSelf())
        << "Escape only closes the question";

    // The language changes between two questions, so the next one has to be worded in it when it
    // opens.
    Brawlmere::SaveRecord::Of(session.host()).chosenLanguage = "Russian";
    press(hud().goalResetButton.get());
    session.Frames(1);
    ASSERT_NE(question(), nullptr);
    // Compares only the start of the sentence, which is enough to show the language without
    // depending on the goal's translated name.
    EXPECT_EQ(asked().rfind("Сбросить цель ", 0), 0u) << asked();
    press(session.host().Find("ConfirmGoalReset"));
    EXPECT_EQ(question(), nullptr);
    EXPECT_NE(ManagerData::Of(session.host()).goalItemID(), before);
    // The inequality alone would also accept -1, so this makes sure another goal was drawn and not
    // just the old one dropped.
    EXPECT_GE(ManagerData::Of(session.host()).goalItemID(), 0);
}

}  // namespace
