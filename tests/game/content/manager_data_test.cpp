/*
 * Checks the player data that ManagerData exposes over the save record: souls, settings and
 * selections. Reads and writes go through the view from ManagerData::Of and land in the host's
 * current save record, so most tests write on one side and read on the other. ChangeSouls and the
 * development key need the component itself, added to the managers' object. ChangeSouls also works
 * with the gameplay manager, whose demo flag it obeys and whose readiness for the next arena it
 * sets.
 */
#include "game/content/manager_data.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"

namespace {

using Brawlmere::ManagerData;
using Brawlmere::ManagerGameplay;
using Brawlmere::SaveDataBundle;

class ManagerDataTest : public testing::Test {
protected:
    // The preference store is registered before the save data component is added, so the component
    // can find it when it comes up.
    ManagerDataTest() {
        host.AddService(std::make_unique<engine::PreferenceStore>());
        auto& managers = host.CreateObject("Managers");
        managers.AddComponent<SaveDataBundle>();
        gameplay = &managers.AddComponent<ManagerGameplay>();
    }
    ~ManagerDataTest() override { host.Shutdown(); }

    engine::Host host;
    // Points at a component owned by the host, so it is valid only until Shutdown.
    ManagerGameplay* gameplay = nullptr;
};

// One change of souls: the state before it, who lost the fight, and the souls and the decision
// expected after it.
struct SoulsCase {
    const char* name;
    bool demo;
    int difficulty;
    int soulsBefore;
    bool soulTakenFromPlayer;
    int soulsAfter;
    bool decided;
};

std::ostream& operator<<(std::ostream& out, const SoulsCase& c) {
    return out << c.name;
}

class ChangeSouls : public ManagerDataTest, public testing::WithParamInterface<SoulsCase> {};

// A win adds one at any difficulty. A loss takes nothing at 0, one at 1 and everything at 2; an
// unknown value such as 7 takes nothing. In a demo neither the souls nor the decision changes.
TEST_P(ChangeSouls, PaysOrTakesByDifficultyAndDecidesTheFight) {
    const SoulsCase& c = GetParam();
    gameplay->isDemo = c.demo;
    // Starts undecided, so a true afterwards can only come from the call below.
    gameplay->isReadyForNextArena = false;
    Brawlmere::SaveRecord::Of(host).difficulty = c.difficulty;
    ManagerData::Of(host).souls(c.soulsBefore);
    host.Find("Managers")->AddComponent<ManagerData>().ChangeSouls(c.soulTakenFromPlayer);
    EXPECT_EQ(ManagerData::Of(host).souls(), c.soulsAfter);
    EXPECT_EQ(gameplay->isReadyForNextArena, c.decided);
}

// The largest number of souls the record can hold. A win at this point has to leave it there,
// because adding one would overflow.
constexpr int kMost = std::numeric_limits<int32_t>::max();

// The edges matter most: a loss at difficulty 1 takes a soul only from a positive amount, so 0
// stays 0 and -4 stays -4, while a win lifts -3 to -2.
INSTANTIATE_TEST_SUITE_P(
    ManagerData, ChangeSouls,
    testing::Values(SoulsCase{"WinAddsOne", false, 0, 10, false, 11, true},
                    SoulsCase{"WinOnHardAddsOne", false, 2, 0, false, 1, true},
                    SoulsCase{"WinFromDebtAddsOne", false, 1, -3, false, -2, true},
                    SoulsCase{"WinAtTheTopStays", false, 0, kMost, false, kMost, true},
                    SoulsCase{"LossOnNoneKeepsAll", false, 0, 57, true, 57, true},
                    SoulsCase{"LossOnSomeTakesOne", false, 1, 57, true, 56, true},
                    SoulsCase{"LossOnSomeWithoutSoulsStaysAtZero", false, 1, 0, true, 0, true},
                    SoulsCase{"LossOnSomeInDebtStays", false, 1, -4, true, -4, true},
                    SoulsCase{"LossOnAllTakesAll", false, 2, 57, true, 0, true},
                    SoulsCase{"LossOnAnUnknownDifficultyKeepsAll", false, 7, 57, true, 57, true},
                    SoulsCase{"DemoWinChangesNothing", true, 0, 10, false, 10, false},
                    SoulsCase{"DemoLossChangesNothing", true, 2, 10, true, 10, false}),
    [](const testing::TestParamInfo<SoulsCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerDataTest, FlagsSeenAsIntsReadOneForAnyNonZeroWrite) {
    using View = ManagerData::View;
    // Getter and setter share one name, so the member pointer types choose the right overload for
    // each.
    struct Flag {
        int32_t (View::*read)() const;
        void (View::*write)(int32_t) const;
        bool Brawlmere::SaveData::*field;
    };
    const Flag flags[] = {
        {&View::muzzleFlashes, &View::muzzleFlashes, &Brawlmere::SaveData::muzzleFlashes},
        {&View::weaponsContainers, &View::weaponsContainers, &Brawlmere::SaveData::containers},
        {&View::charactersChips, &View::charactersChips, &Brawlmere::SaveData::chips}};
    const View data = ManagerData::Of(host);
    for (const Flag& flag : flags) {
        // The written values switch the flag on, off and on again, so a setter that ignores zero
        // or negative numbers is noticed.
        for (const auto& [written, read] :
             {std::pair{5, 1}, std::pair{0, 0}, std::pair{-1, 1}, std::pair{1, 1}}) {
            (data.*flag.write)(written);
            EXPECT_EQ((data.*flag.read)(), read) << written;
            EXPECT_EQ(Brawlmere::SaveRecord::Of(host).*flag.field, read == 1);
        }
    }
}

// The written alpha of 0.3 is discarded and reads back as 1, while the three colour channels are
// kept exactly.
TEST_F(ManagerDataTest, ColourReadsOpaqueAndDropsAlphaWhenWritten) {
    ManagerData::Of(host).color({0.2f, 0.4f, 0.6f, 0.3f});
    EXPECT_EQ(ManagerData::Of(host).color(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(Brawlmere::SaveRecord::Of(host).color_b, 0.6f);
}

TEST_F(ManagerDataTest, PropertiesGoStraightToTheCurrentRecord) {
    ManagerData::Of(host).souls(-7);
    ManagerData::Of(host).selectedSkinIndex(-1);
    EXPECT_EQ(Brawlmere::SaveRecord::Of(host).souls, -7);
    EXPECT_EQ(Brawlmere::SaveRecord::Of(host).selectedSkin, -1);
    // A replaced record (a cloud load) is what the properties see next.
    Brawlmere::SaveRecord::Of(host) = Brawlmere::SaveData(engine::PreferenceStore());
    // The new record comes from an empty store, so the -7 written earlier must be gone. A view
    // that held on to old values would still return it.
    EXPECT_EQ(ManagerData::Of(host).souls(), 0);
    Brawlmere::SaveRecord::Of(host).lastMusicTrackName.reset();
    // A track name that was never saved reads as an empty string, so callers need not handle a
    // missing value.
    EXPECT_EQ(ManagerData::Of(host).selectedMusicTrackName(), "");
}

TEST_F(ManagerDataTest, TheSKeyAddsAHundredSoulsInDevelopmentBuildsOnly) {
    auto& data = host.Find("Managers")->AddComponent<ManagerData>();
    EXPECT_EQ(host.Locate<ManagerData>(), &data);
    ManagerData::Of(host).souls(3);
    host.Frame(1.0 / 60.0);
    // No release is queued, so the key stays down through both following frames. Only the first
    // may pay: 3 + 100 = 103, not 203.
    host.input.QueueKey(engine::Key::S, true);
    host.Frame(1.0 / 60.0);
    host.Frame(1.0 / 60.0);  // held, not pressed again
    EXPECT_EQ(ManagerData::Of(host).souls(), engine::log::kDevelopment ? 103 : 3);
    // Destroys the component alone and leaves its object alive; the host must stop finding it all
    // the same.
    host.Destroy(data);
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(host.Locate<ManagerData>(), nullptr);
}

}  // namespace
