// Whole fights, headless: once a gem breaks, the HUD tells the player who won and what the fight
// did to their souls, in the language of the moment, and is gone when the next arena comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/soul.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/screens/fight_result_feedback.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::Character;
using Brawlmere::FightResultFeedback;
using Brawlmere::ManagerGameplay;
using Brawlmere::SaveDataBundle;
using Brawlmere::Soul;

// "+3", "−57": the counter's change with its sign.
std::string Signed(const char* sign, int souls) {
    // The sign is a string because the minus used here, U+2212, takes several bytes in UTF-8.
    // Callers pass the size of the change without its own sign: a loss of 57 goes in as 57, since
    // -57 would add a hyphen after the minus.
    std::string text = sign;
    text += std::to_string(souls);
    return text;
}

// Holds one session with a player's fight running and the HUD's result display found in it.
// StartFight has to come first in each test, because the feedback pointer is null until then and
// the other helpers read the running game.
class FightResultTest : public ::testing::Test {
protected:
    void StartFight(uint32_t seed, int souls, int difficulty, const char* language = "English") {
        test::PrefillReturningPlayer(session);
        ASSERT_TRUE(session.Start(seed));
        // Souls, difficulty and language are set on the running game through its host, so each
        // test picks its own starting count to measure the change against.
        ASSERT_TRUE(test::PlayFirstFight(session, [&] {
            Brawlmere::SaveRecord::Of(session.host()).souls = souls;
            Brawlmere::SaveRecord::Of(session.host()).difficulty = difficulty;
            Brawlmere::ManagerSettings::Of(session.host()).language(language);
        }));
        // Exactly one display may exist. The tests go on using this pointer after the next arena
        // has come, so they rely on the object outliving the change of arena.
        const auto found = session.host().FindObjectsOfType<FightResultFeedback>();
        ASSERT_EQ(found.size(), 1u);
        feedback = found.front();
    }

    // The player's fighter is the left one and the opponent the right one. Both are looked up anew
    // on each call, so no pointer to a fighter is kept from one arena to the next.
    Character& player() {
        return *session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter;
    }
    Character& opponent() {
        return *session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter;
    }
    static void BreakGem(Character& c) { c.VitalLimb()->Damage({1000.0f}); }
    int PlayersSouls() { return Brawlmere::SaveRecord::Of(session.host()).souls; }
    // Also true when no soul is found, so a wait on it can end after a fight that threw none.
    bool AllSoulsLanded() {
        for (Soul* soul : session.host().FindObjectsOfType<Soul>())
            if (!soul->hasArrived()) return false;
        return true;
    }
    std::string Line() const { return feedback->line->text; }
    // The change as the player sees it: "" while its panel is hidden.
    std::string Amount() const {
        // Reads the text only while its box is active, so words left in a hidden panel do not
        // count as shown.
        return feedback->amountBox->gameObject().activeInHierarchy() ? feedback->amount->text
                                                                     : std::string();
    }
    bool CardShown() const { return feedback->card->gameObject().activeInHierarchy(); }

    test::GameSession session;
    FightResultFeedback* feedback = nullptr;
};

TEST_F(FightResultTest, AWinSaysSoCountsEverySoulThatLandsAndFliesItIntoTheCounter) {
    StartFight(21, 10, 1);
    EXPECT_FALSE(feedback->isShowing());
    EXPECT_FALSE(CardShown());

    BreakGem(opponent());
    session.Frames(1);
    ASSERT_TRUE(feedback->isShowing());
    EXPECT_TRUE(feedback->won());
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(Line(), "You won!");

    int seen = 0;
    // The condition doubles as a check made each time it is polled. Starting from 10 souls, a
    // counter at 13 must go with "+3" on the display.
    ASSERT_TRUE(session.RunUntil([&] {
        // Whenever it shows a change, it is the one the counter went through.
        if (!Amount().empty()) {
            EXPECT_EQ(Amount(), Signed("+", PlayersSouls() - 10));
            ++seen;
        }
        return AllSoulsLanded();
    }));
    // One more frame lets the display catch up with the last soul before the final figures are
    // compared.
    session.Frames(1);
    const int gained = PlayersSouls() - 10;
    ASSERT_GE(gained, 1);
    EXPECT_EQ(feedback->soulsChange(), gained);
    EXPECT_EQ(Amount(), Signed("+", gained));
    // Shows that the comparison inside the wait ran at least once, as it is skipped while the
    // amount is hidden.
    EXPECT_GT(seen, 0);

    ASSERT_TRUE(session.RunUntil([&] { return feedback->hasFlown(); }, 2.0));
    EXPECT_EQ(Amount(), "") << "flown into the counter";
    EXPECT_TRUE(CardShown()) << "the line stays until the next arena";

    ASSERT_TRUE(test::WaitForNextFight(session));
    EXPECT_FALSE(feedback->isShowing());
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(Amount(), "");
}

struct LossCase {
    const char* name;
    uint32_t seed;
    int souls;
    int difficulty;
    const char* language;
    const char* line;
    const char* nothingLost;  // what a loss that cost nothing says
};

// Joins the fixture's helpers with GoogleTest's parameter interface, so each LossCase row runs as
// a test of its own in a new session.
class ALoss : public FightResultTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(ALoss, SaysSoAndShowsWhatTheCounterReallyLost) {
    const LossCase& c = GetParam();
    StartFight(c.seed, c.souls, c.difficulty, c.language);
    BreakGem(player());
    session.Frames(1);
    ASSERT_TRUE(feedback->isShowing());
    EXPECT_FALSE(feedback->won());
    EXPECT_EQ(Line(), c.line);
    ASSERT_TRUE(session.RunUntil([&] {
        // Nothing claimed before the souls land.
        if (!AllSoulsLanded() && PlayersSouls() == c.souls) {
            EXPECT_EQ(Amount(), "");
        }
        return AllSoulsLanded();
    }));
    session.Frames(1);
    // The expected figure comes from the counter, not from the row. Going from 57 to 0 gives lost
    // = 57, a change of -57 and the text "−57". Starting at 0 gives lost = 0, and the row's
    // nothingLost text is expected instead.
    const int lost = c.souls - PlayersSouls();
    EXPECT_EQ(feedback->soulsChange(), -lost);
    EXPECT_EQ(Amount(), lost == 0 ? std::string(c.nothingLost) : Signed("\u2212", lost));
    // A loss's change stays to be read.
    session.Seconds(1.0);
    // Unlike a win, whose amount flies into the counter and vanishes, a loss must read the same a
    // second later.
    EXPECT_EQ(feedback->soulsChange(), -lost);
    if (lost > 0) {
        EXPECT_EQ(Amount(), Signed("\u2212", lost));
    }

    ASSERT_TRUE(test::WaitForNextFight(session));
    EXPECT_FALSE(feedback->isShowing());
    EXPECT_FALSE(CardShown());
}

// Each row fills in nothingLost, even where souls should go, because the test learns only at run
// time whether any were lost. The names become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Losses, ALoss,
    ::testing::Values(
        LossCase{"EasyTakesOnePerSoul", 21, 10, 1, "English", "You lost", "no souls lost"},
        LossCase{"HardTakesEverything", 8, 57, 2, "English", "You lost", "no souls lost"},
        LossCase{"NoneTakesNothing", 8, 12, 0, "English", "You lost", "no souls lost"},
        LossCase{"NothingLeftToLose", 8, 0, 1, "English", "You lost", "no souls lost"},
        LossCase{"InRussian", 21, 10, 1, "Russian", "Вы проиграли", "души не потеряны"},
        LossCase{"NothingLostInRussian", 8, 5, 0, "Russian", "Вы проиграли", "души не потеряны"}),
    [](const auto& info) { return std::string(info.param.name); });

// Switches the language twice, once before the gem breaks and once after the result is up. Only
// the first switch may affect the line.
TEST_F(FightResultTest, TheLanguageIsTheOneOfTheMomentTheResultShows) {
    StartFight(21, 3, 1, "English");
    Brawlmere::ManagerSettings::Of(session.host()).language("Russian");
    BreakGem(opponent());
    session.Frames(1);
    EXPECT_EQ(Line(), "Вы победили!");
    Brawlmere::ManagerSettings::Of(session.host()).language("English");
    session.Frames(1);
    EXPECT_EQ(Line(), "Вы победили!") << "a shown text is not rewritten under the player's eyes";
}

TEST(FightResultInTheDemo, ShowsNothing) {
    test::GameSession session;
    test::PrefillReturningPlayer(session);
    ASSERT_TRUE(session.Start(5));
    // Waits until each fighter holds its one gem, so the damage below is not dealt to a fighter
    // that is still without it.
    ASSERT_TRUE(session.RunUntil([&] {
        auto* g = session.host().Locate<Brawlmere::ManagerGameplay>();
        return g && g->isDemo && g->leftCharacter && g->rightCharacter &&
               g->leftCharacter->gems.size() == 1 && g->rightCharacter->gems.size() == 1;
    }));
    session.Frames(2);
    session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter->VitalLimb()->Damage(
        {1000.0f});
    session.Frames(2);
    // Passes both when the demo has no such display and when it has one that is not showing.
    for (FightResultFeedback* f : session.host().FindObjectsOfType<FightResultFeedback>(true))
        EXPECT_FALSE(f->isShowing());
}

}  // namespace
