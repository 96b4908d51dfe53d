/*
 * Checks how the arena selector steps through a ring made of Random, stored as -1, and the owned
 * arenas. Each test writes the saved choice first and then builds the selector, which takes its
 * starting point from that record. Steps are checked through the index, the shown name and the
 * stored value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/content/content_fixture.hpp"
#include "game/screens/arena_selector_ui.hpp"
#include "game/state/save_record.hpp"

namespace {

using Brawlmere::ArenaSelectorUI;

class ArenaSelectorTest : public test::ContentTest {
protected:
    ArenaSelectorUI& Selector() {
        Wake();
        engine::GameObject& o = host.CreateObject("Arena Selector");
        // The object stays inactive until the name label is attached, so the selector does not
        // wake without it.
        o.SetActive(false);
        auto& selector = o.AddComponent<ArenaSelectorUI>();
        auto& name = o.AddComponent<engine::Text>();
        selector.arenaName = &name;
        o.SetActive(true);
        return selector;
    }
    // The choices met stepping `steps` times with `step`.
    static std::vector<int> Walk(ArenaSelectorUI& s, void (ArenaSelectorUI::*step)(), int steps) {
        // The starting choice is not included, because the index is recorded after each step.
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            (s.*step)();
            seen.push_back(s.arenaIndex);
        }
        return seen;
    }
    int Stored() { return Brawlmere::SaveRecord::Of(host).selectedArena; }
};

TEST_F(ArenaSelectorTest, WithOnlyTheFirstArenaOwnedTheRingIsRandomAndIt) {
    Brawlmere::SaveRecord::Of(host).selectedArena = -1;
    ArenaSelectorUI& s = Selector();
    EXPECT_EQ(s.arenaName->text, "Random");
    EXPECT_EQ(Walk(s, &ArenaSelectorUI::NextArena, 2), (std::vector<int>{0, -1}));
    // In a ring of two, both directions meet the same choices: from -1 to 0 and back to -1.
    EXPECT_EQ(Walk(s, &ArenaSelectorUI::PreviousArena, 2), (std::vector<int>{0, -1}));
}

TEST_F(ArenaSelectorTest, OwnedArenasAreSteppedInOrderBothWaysAndTheChoiceIsStoredAtOnce) {
    store->SetInt("Unlocked Desert", 1);
    store->SetInt("Unlocked Space", 1);
    Brawlmere::SaveRecord::Of(host).selectedArena = 0;
    ArenaSelectorUI& s = Selector();
    EXPECT_EQ(s.arenaName->text, "Field");
    // Desert is index 2 and Space is 5, so the ring is -1, 0, 2, 5. Arenas not owned are passed
    // over, and stepping on from 5 wraps to -1.
    EXPECT_EQ(Walk(s, &ArenaSelectorUI::NextArena, 3), (std::vector<int>{2, 5, -1}));
    EXPECT_EQ(Walk(s, &ArenaSelectorUI::PreviousArena, 4), (std::vector<int>{5, 2, 0, -1}));
    // The walk back ended on -1, so two steps forward go through 0 to 2.
    s.NextArena();
    s.NextArena();
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(s.arenaName->text, "Desert");
    Brawlmere::SaveRecord::Of(host).chosenLanguage = "Russian";
    // The content is loaded again in the new language and one frame is run; the selector itself is
    // not called.
    host.Locate<Brawlmere::ManagerContent>()->Initialize();
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(s.arenaName->text, "Пустыня") << "the name follows the language";
}

TEST_F(ArenaSelectorTest, AStoredChoiceOutsideTheCatalogueShowsRandomAndIsLeftAsItIs) {
    Brawlmere::SaveRecord::Of(host).selectedArena = 42;
    ArenaSelectorUI& s = Selector();
    EXPECT_EQ(s.arenaName->text, "Random");
    EXPECT_EQ(Stored(), 42);
    // Only a step replaces the unknown value, and it leads to Random, not to the first arena.
    s.NextArena();
    EXPECT_EQ(Stored(), -1);
}

}  // namespace
