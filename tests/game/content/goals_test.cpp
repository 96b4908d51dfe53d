/*
 * Checks the unlock goal from the catalogue up to the screen that shows it. ManagerData holds the
 * souls and the goal's id, the preference store holds the unlock flags, and ManagerContent carries
 * the price, name and category of the current goal. The catalogue tests call it directly and read
 * all three back. The screen tests build the goal screen on a bare host, click its buttons by
 * raising their events, and run a frame where a text has to follow a change. An id of -1 means
 * there is no goal.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_grid.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/content/manager_data.hpp"
#include "game/screens/goal_selection_ui.hpp"
#include "game/screens/main_menu.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/state/save_record.hpp"
#include "support/contrast.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::ManagerContent;
using Brawlmere::ManagerData;

class GoalsTest : public test::ContentTest {
protected:
    // The id is cleared before the catalogue wakes, so LoadSavedGoal finds nothing to restore and
    // draws a locked record. A test that wants a particular goal sets its id afterwards and loads
    // again.
    ManagerContent& Begin() {
        ManagerData::Of(host).goalItemID(-1);
        ManagerContent& content = Wake();
        content.LoadSavedGoal();
        return content;
    }
    // A flag that was never written reads as 0, the same as locked.
    int Unlocked(const std::string& name) { return store->GetInt("Unlocked " + name, 0); }
};

// Which record has this id, by its unlock name and whether it is locked now.
struct Found {
    std::string unlockName;
    bool locked = false;
    int price = 0;
};
// Searches all six lists, since an id alone does not tell the category. An id that matches
// nothing, -1 included, gives an empty result with locked false, so a check that a goal is locked
// also proves that its record exists.
Found FindRecord(const ManagerContent& content, int id) {
    Found found;
    const auto look = [&](const auto& list) {
        for (const auto& r : list)
            if (r->id == id) found = {r->unlockName, !r->isUnlocked, r->souls};
    };
    look(content.items);
    look(content.poses);
    look(content.skins);
    look(content.arenas);
    look(content.gems);
    look(content.materials);
    return found;
}

TEST_F(GoalsTest, AnUnlockPaysExactlyThePriceRecordsItAtOnceAndDrawsAnotherGoal) {
    ManagerContent& content = Begin();
    const int goal = ManagerData::Of(host).goalItemID();
    ASSERT_GE(goal, 0);
    const Found before = FindRecord(content, goal);
    ASSERT_TRUE(before.locked);
    EXPECT_EQ(Content().goalSoulsRequired, before.price);
    // The 7 extra souls must be left over, which tells paying the price apart from emptying the
    // balance.
    ManagerData::Of(host).souls(before.price + 7);

    content.Unlock();

    EXPECT_EQ(ManagerData::Of(host).souls(), 7);
    EXPECT_EQ(Unlocked(before.unlockName), 1);
    EXPECT_FALSE(FindRecord(content, goal).locked) << "the rebuild sees the unlock";
    EXPECT_NE(ManagerData::Of(host).goalItemID(), goal);
    EXPECT_TRUE(FindRecord(content, ManagerData::Of(host).goalItemID()).locked);
}

TEST_F(GoalsTest, UnlockingTheSirDonCostumeWithTooFewSoulsLeavesNoneAndNeverNegative) {
    ManagerContent& content = Begin();
    ManagerData::Of(host).goalItemID(12);  // "Sir Don Digidon Costume", 160 souls
    // Setting the id alone does not touch the catalogue; this call brings over the record's price,
    // name and category.
    content.LoadSavedGoal();
    ASSERT_TRUE(content.willUnlockSkin);
    EXPECT_EQ(Content().goalSoulsRequired, 160);
    EXPECT_EQ(Content().goalNameToShow, "Sir Don Digidon");
    EXPECT_EQ(Content().goalGroupToShow, "Clothes");
    EXPECT_EQ(Content().GoalLine(), "Next unlock for 160 souls: Sir Don Digidon (Clothes)");
    // 100 - 160 would be -60, but the balance stops at 0. Unlock does not refuse for lack of
    // souls, so the flag is still written.
    ManagerData::Of(host).souls(100);
    content.Unlock();
    EXPECT_EQ(ManagerData::Of(host).souls(), 0);
    // The flag is stored under the full unlock name, while the name shown to the player leaves out
    // "Costume".
    EXPECT_EQ(Unlocked("Sir Don Digidon Costume"), 1);
}

TEST_F(GoalsTest, ADoubleTapOnTheUnlockControlUnlocksOnceAndPaysOnce) {
    ManagerContent& content = Begin();
    // Enough for many unlocks, so a second purchase could not fail for lack of souls; only the
    // guard against repeated taps can stop it.
    ManagerData::Of(host).souls(100000);
    const int goal = ManagerData::Of(host).goalItemID();
    const int price = Content().goalSoulsRequired;
    content.TapUnlock();
    const int next = ManagerData::Of(host).goalItemID();
    const int souls = ManagerData::Of(host).souls();
    content.TapUnlock();  // same moment: the tap bouncing
    EXPECT_EQ(souls, 100000 - price);
    EXPECT_EQ(ManagerData::Of(host).souls(), souls);
    EXPECT_EQ(ManagerData::Of(host).goalItemID(), next);
    EXPECT_TRUE(FindRecord(content, next).locked);
    EXPECT_FALSE(FindRecord(content, goal).locked);
}

TEST_F(GoalsTest, WithTwoLockedTheOtherIsDrawnAndTheLastLockedIsDrawnAgain) {
    // The store is filled before the catalogue wakes, so just two records start out locked:
    // Tesler, id 104, and the cave, id 31.
    UnlockAllBut({"Tesler", "Cave"});
    ManagerContent& content = Begin();
    content.lastGoalItemID = 104;  // Tesler was the goal just replaced
    for (int draw = 0; draw < 10; ++draw) {
        // Set again before each draw, so that all ten exclude Tesler whatever the previous draw
        // left here. Were the exclusion ignored and both equally likely, ten caves in a row would
        // come up once in 1024 runs.
        content.lastGoalItemID = 104;
        content.GetGoal();
        EXPECT_EQ(ManagerData::Of(host).goalItemID(), 31) << "the cave";
        EXPECT_TRUE(content.willUnlockArena);
    }
    // Tesler is now the only locked record and also the last goal. Excluding it would leave
    // nothing to draw, so it has to be allowed again.
    store->SetInt("Unlocked Cave", 1);
    content.lastGoalItemID = 104;
    content.GetGoal();
    EXPECT_TRUE(Content().isLastToUnlock);
    EXPECT_EQ(ManagerData::Of(host).goalItemID(), 104) << "the last locked record is picked again";
    // Exactly the price, so the final unlock ends with no souls as well as no goal.
    ManagerData::Of(host).souls(Content().goalSoulsRequired);
    content.Unlock();
    EXPECT_EQ(ManagerData::Of(host).goalItemID(), -1) << "nothing is left";
    EXPECT_EQ(ManagerData::Of(host).souls(), 0);
}

// A restored goal takes its record's category, price and name and leaves the other category flags
// as they were; the goal screen is what sets them one at a time.
TEST_F(GoalsTest, ARestoredGoalSetsItsCategoryAndLeavesTheOtherFlags) {
    ManagerContent& content = Begin();
    int weapon = -1, price = 0;
    for (const auto& r : content.items)
        if (!r->isUnlocked && weapon < 0) {
            weapon = r->id;
            price = r->souls;
        }
    ASSERT_GE(weapon, 0);
    // Both flags start opposite to what a weapon goal calls for. The item flag must be turned on
    // by the restore, and the stale pose flag shows that the restore does not clear the others.
    content.willUnlockItem = false;
    content.willUnlockPose = true;
    ManagerData::Of(host).goalItemID(weapon);
    content.LoadSavedGoal();
    EXPECT_TRUE(content.willUnlockItem);
    EXPECT_TRUE(content.willUnlockPose) << "left as it was";
    EXPECT_EQ(content.goalSoulsRequired, price);
    EXPECT_EQ(content.lastGoalItemID, weapon);
}

TEST_F(GoalsTest, ASavedGoalNamingNoLockedRecordDrawsANewGoalWithALogLine) {
    for (const int saved : {0, 9999, 21 /* the first arena, always owned */}) {
        SCOPED_TRACE(saved);
        // Stored before the catalogue wakes, and without Begin, which would overwrite it with -1.
        ManagerData::Of(host).goalItemID(saved);
        test::LogCapture log;
        ManagerContent& content = Wake();
        content.LoadSavedGoal();
        EXPECT_NE(ManagerData::Of(host).goalItemID(), saved);
        EXPECT_TRUE(FindRecord(content, ManagerData::Of(host).goalItemID()).locked);
        EXPECT_EQ(content.lastGoalItemID, ManagerData::Of(host).goalItemID());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        // Each pass wakes its own catalogue on the same host, so the old one is destroyed and a
        // frame is run before the next pass.
        host.Destroy(content.gameObject());
        host.Frame(1.0 / 60.0);
    }
}

TEST_F(GoalsTest, UnlockEverythingOwnsAllAndKeepsTheSouls) {
    ManagerContent& content = Begin();
    // A small balance that must stay at 3: unlocking everything is not paid for.
    ManagerData::Of(host).souls(3);
    content.UnlockAllTheThings();
    EXPECT_EQ(ManagerData::Of(host).goalItemID(), -1);
    EXPECT_EQ(ManagerData::Of(host).souls(), 3);
    for (const auto& r : content.items) EXPECT_TRUE(r->isUnlocked) << r->unlockName;
    for (const auto& r : content.skins) EXPECT_TRUE(r->isUnlocked) << r->unlockName;
    for (const auto& r : content.materials) EXPECT_TRUE(r->isUnlocked) << r->unlockName;
}

TEST_F(GoalsTest, ThirtyTapsOfTheHiddenGestureUnlockEverythingOnce) {
    ManagerContent& content = Begin();
    // Counting starts from a known value. After 29 taps a goal still stands; the thirtieth removes
    // it and leaves the counter below zero.
    Content().cheat = 0;
    for (int tap = 0; tap < 29; ++tap) content.Cheat();
    EXPECT_GE(ManagerData::Of(host).goalItemID(), 0);
    content.Cheat();
    EXPECT_EQ(ManagerData::Of(host).goalItemID(), -1);
    EXPECT_LT(Content().cheat, 0);
}

// The goal selection screen on the bare host: its buttons are found by name.
class GoalScreenTest : public GoalsTest {
protected:
    // The catalogue has to be awake with a goal before the screen is built, because the buttons
    // are made from its records. The check is an EXPECT since a fatal assertion cannot be used in
    // a function that returns a value.
    Brawlmere::GoalSelectionUI& Open() {
        Begin();
        engine::GameObject& parent = host.CreateObject("Screens");
        Brawlmere::BuildGoalSelectionScreen(host, parent.transform());
        Brawlmere::ShowGoalSelection(host, true);
        auto* screen = host.FindObjectOfType<Brawlmere::GoalSelectionUI>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // A button's name is its record's id in decimal. Building the buttons again replaces them, so
    // a pointer from here must be looked up anew after an unlock or a language switch.
    static engine::GameObject* ButtonOf(Brawlmere::GoalSelectionUI& screen, int id) {
        for (auto& b : screen.createdButtons)
            if (b && b->name() == std::to_string(id)) return b.get();
        return nullptr;
    }
    // Looks at direct children only, not at deeper descendants.
    static engine::GameObject* Child(engine::GameObject& o, std::string_view name) {
        for (auto* c : o.transform().children())
            if (c->gameObject().name() == name) return &c->gameObject();
        return nullptr;
    }
    // Where the record's button stands in the list.
    static int IndexOf(Brawlmere::GoalSelectionUI& screen, int id) {
        int i = 0;
        for (auto& b : screen.createdButtons) {
            if (b && b->name() == std::to_string(id)) return i;
            // Empty entries are counted too, so the result is the true position in createdButtons.
            ++i;
        }
        return -1;
    }
};

TEST_F(GoalScreenTest, UnlockingFromTheScreenRebuildsItWithTheRecordAmongTheOwned) {
    Brawlmere::GoalSelectionUI& screen = Open();
    const size_t count = screen.createdButtons.size();
    ManagerData::Of(host).souls(10000);
    screen.BuildButtons();  // the unlock-now controls follow the souls
    engine::GameObject* cave = ButtonOf(screen, 31);
    ASSERT_NE(cave, nullptr);
    engine::GameObject* now = Child(*cave, "Unlock Now");
    ASSERT_NE(now, nullptr);
    auto* nowButton = now->GetComponent<engine::Button>();
    ASSERT_TRUE(nowButton->interactable);
    const int lockedBefore = IndexOf(screen, 31);
    // The handler runs inside this call, so the unlock, the payment of 340 and the rebuild are
    // checked without running a frame.
    nowButton->onClick.Raise();

    EXPECT_EQ(ManagerData::Of(host).souls(), 10000 - 340);
    EXPECT_EQ(Unlocked("Cave"), 1);
    EXPECT_EQ(screen.createdButtons.size(), count) << "one button per record, built again";
    engine::GameObject* rebuilt = ButtonOf(screen, 31);
    ASSERT_NE(rebuilt, nullptr);
    // The old pointer is only compared here, not read through, because its button has been
    // replaced.
    EXPECT_NE(rebuilt, cave);
    EXPECT_EQ(Child(*rebuilt, "Unlock Now"), nullptr) << "owned: nothing to buy";
    EXPECT_GT(IndexOf(screen, 31), lockedBefore) << "moved to the owned part";
}

TEST_F(GoalScreenTest, ChoosingARecordMakesItTheGoalAndAnExpensiveOneCannotBeBoughtNow) {
    Brawlmere::GoalSelectionUI& screen = Open();
    // Far below the 360 the Bazooker costs: its unlock-now control must be disabled, yet the
    // record can still be chosen as the goal.
    ManagerData::Of(host).souls(10);
    screen.BuildButtons();
    engine::GameObject* bazooka = ButtonOf(screen, 42);
    ASSERT_NE(bazooka, nullptr);
    EXPECT_FALSE(Child(*bazooka, "Unlock Now")->GetComponent<engine::Button>()->interactable);
    bazooka->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(ManagerData::Of(host).goalItemID(), 42);
    EXPECT_TRUE(Content().willUnlockItem);
    EXPECT_EQ(Content().GoalLine(), "Next unlock for 360 souls: Bazooker (Weapon)");
    // The tile found before the click is read again: choosing a goal shows the border on the
    // existing button, unlike an unlock, which replaces it.
    EXPECT_TRUE(Child(*bazooka, "Goal Border")->activeSelf());
}

TEST_F(GoalScreenTest, SwitchingTheLanguageChangesTheOpenScreensTexts) {
    Brawlmere::GoalSelectionUI& screen = Open();
    host.Frame(1.0 / 60.0);
    engine::GameObject* bazooka = ButtonOf(screen, 42);
    ASSERT_NE(bazooka, nullptr);
    EXPECT_EQ(Child(*bazooka, "Name")->GetComponent<engine::Text>()->text, "Bazooker");
    // Only the save record changes; the open screen notices it during the next frame. The tile is
    // then looked up again because the switch rebuilds the buttons.
    Brawlmere::SaveRecord::Of(host).chosenLanguage = "Russian";
    host.Frame(1.0 / 60.0);
    bazooka = ButtonOf(screen, 42);
    ASSERT_NE(bazooka, nullptr);
    EXPECT_EQ(Child(*bazooka, "Name")->GetComponent<engine::Text>()->text, "Базукер");
    auto* heading = host.Find("Goals Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetComponent<engine::Text>()->text, "Выберите следующую цель");
}

TEST(GoalSoulsMessage, SaysHowManySoulsTheGoalStillNeedsInBothLanguages) {
    struct Case {
        int price, souls;
        const char* name;
        const char* language;
        const char* expected;
    };
    // The cases cover the edges of the message. A shortfall is price minus souls, 360 - 240 = 120,
    // and a negative balance counts as none, so -5 gives 360 rather than 365. Souls equal to the
    // price are already enough, an empty name drops the "for" part, and a price of 0 gives an
    // empty text.
    const Case cases[] = {
        {360, 240, "Bazooker", "English", "Not enough souls for Bazooker: 120 more needed"},
        {360, 240, "Базукер", "Russian", "Не хватает душ на «Базукер»: нужно ещё 120"},
        {360, -5, "Bazooker", "English", "Not enough souls for Bazooker: 360 more needed"},
        {120, 0, "", "English", "Not enough souls: 120 more needed"},
        {360, 360, "Bazooker", "English", "Enough souls for Bazooker: unlock it now"},
        {360, 1000, "Базукер", "Russian", "Душ хватает на «Базукер»: откройте сейчас"},
        {0, 50, "Bazooker", "English", ""},  // no goal left: nothing to say
    };
    for (const Case& c : cases)
        EXPECT_EQ(Brawlmere::GoalSelectionUI::SoulsMessage(c.price, c.souls, c.name, c.language),
                  c.expected)
            << c.price << " " << c.souls << " " << c.language;
}

TEST_F(GoalScreenTest, TheLineUnderTheListFollowsTheSoulsAndTheLanguage) {
    Brawlmere::GoalSelectionUI& screen = Open();
    // 240 of 360 leaves 120 missing, and the later 400 covers the price. After the click the test
    // only changes the data and runs frames, so the line has to update itself.
    ManagerData::Of(host).souls(240);
    screen.BuildButtons();
    ButtonOf(screen, 42)->GetComponent<engine::Button>()->onClick.Raise();  // Bazooker, 360
    host.Frame(1.0 / 60.0);
    ASSERT_TRUE(screen.soulsMessage);
    EXPECT_EQ(screen.soulsMessage->text, "Not enough souls for Bazooker: 120 more needed");
    Brawlmere::SaveRecord::Of(host).chosenLanguage = "Russian";
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(screen.soulsMessage->text, "Не хватает душ на «Базукер»: нужно ещё 120");
    ManagerData::Of(host).souls(400);
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(screen.soulsMessage->text, "Душ хватает на «Базукер»: откройте сейчас");
}

TEST_F(GoalScreenTest, ThePageLabelCountsThePageTurns) {
    Brawlmere::GoalSelectionUI& screen = Open();
    host.Frame(1.0 / 60.0);
    ASSERT_TRUE(screen.pageLabel && screen.scroll);
    const int pages = screen.scroll->pageCount();
    // With at least three pages, the second page is not the last and the last but one is not the
    // first. For three pages the label goes 1, 2, 3 and back to 2.
    ASSERT_GT(pages, 2) << "the whole catalogue takes several pages";
    const std::string of = " / " + std::to_string(pages);
    EXPECT_EQ(screen.pageLabel->text, "1" + of);
    host.Find("Goals Down")->GetComponent<engine::Button>()->onClick.Raise();
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(screen.pageLabel->text, "2" + of);
    // Starting from page 2, this is more steps than there are pages, so the scroll must stop at
    // the end instead of running past it.
    for (int i = 0; i < pages + 2; ++i) screen.scroll->ScrollBy(1.0f);
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(screen.pageLabel->text, std::to_string(pages) + of) << "the end is the last page";
    host.Find("Goals Up")->GetComponent<engine::Button>()->onClick.Raise();
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(screen.pageLabel->text, std::to_string(pages - 1) + of);
}

TEST_F(GoalScreenTest, TheUnlockWordReadsWhetherTheSoulsReachThePriceOrNot) {
    // The service supplies the fonts that the word is fitted with further down; the catalogue
    // fixture does not add one itself.
    auto& ui = host.AddService(std::make_unique<engine::UiService>(host));
    ASSERT_TRUE(ui.fonts().available());
    Brawlmere::GoalSelectionUI& screen = Open();
    // The headknocker (54) costs less than the katana (55): with souls between their prices one
    // can be bought now, the other not yet.
    const int cheap = FindRecord(Content(), 54).price;
    const int dear = FindRecord(Content(), 55).price;
    ASSERT_LT(cheap, dear);
    // Halfway, rounded down, still buys the cheaper one and not the dearer: prices of 10 and 11
    // would give 10.
    ManagerData::Of(host).souls((cheap + dear) / 2);
    screen.BuildButtons();
    int seen = 0;
    // In the longer Russian word too; a language switch builds the buttons anew.
    for (const char* language : {"English", "Russian"}) {
        Brawlmere::SaveRecord::Of(host).chosenLanguage = language;
        host.Frame(1.0 / 60.0);
        for (const int id : {54, 55}) {
            engine::GameObject* tile = ButtonOf(screen, id);
            ASSERT_NE(tile, nullptr) << id;
            engine::GameObject* now = Child(*tile, "Unlock Now");
            ASSERT_NE(now, nullptr);
            const auto& face = *now->GetComponent<engine::UiImage>();
            engine::Text& word = *now->GetComponentInChildren<engine::Text>(true);
            // The ratio is taken on the colours that DrawColor returns for the word and its face,
            // not on their plain colour fields, and is checked for the enabled and the disabled
            // control alike.
            const float ratio =
                test::ContrastRatio(word.DrawColor(word.color, 1.0f),
                                    face.DrawColor(face.color, 1.0f), Brawlmere::ui::kTileColor);
            EXPECT_GE(ratio, 4.5f) << word.text << " interactable "
                                   << now->GetComponent<engine::Button>()->interactable;
            // The fitted size belongs to the last rebuild, so the word is rebuilt for its current
            // text and rectangle before the size is read.
            word.Rebuild(ui.fonts(), word.GetComponent<engine::RectTransform>()->Layout());
            EXPECT_GE(word.fittedPixelSize(), 18) << word.text << ": large enough on a phone";
            ++seen;
        }
    }
    // Two languages times two records: this proves that the checks in the loops really ran.
    EXPECT_EQ(seen, 4);
}

}  // namespace
