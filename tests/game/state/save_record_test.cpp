#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::ManagerData;
using Brawlmere::ManagerSettings;
using Brawlmere::SaveData;
using Brawlmere::SaveRecord;

// The managers awake and past their first frames (the talking repair, the first souls notice).
bool ManagersAwake(test::GameSession& game) {
    if (!game.RunUntil([&] { return game.host().Locate<Brawlmere::ManagerGameplay>() != nullptr; }))
        return false;
    game.Frames(3);
    return true;
}

// Two games in one process: what one does to its record, the other never sees, and each saves
// its own.
TEST(SaveRecord, TwoGamesInOneProcessKeepTheirOwnRecords) {
    test::GameSession first;
    test::GameSession second;
    test::PrefillReturningPlayer(first);
    test::PrefillReturningPlayer(second);
    second.Prefill([](engine::PreferenceStore& s) { s.SetInt("Souls", 3); });
    ASSERT_TRUE(first.Start(5));
    ASSERT_TRUE(second.Start(6));
    ASSERT_TRUE(ManagersAwake(first));
    ASSERT_TRUE(ManagersAwake(second));
    EXPECT_EQ(ManagerData::Of(first.host()).souls(), 0);
    EXPECT_EQ(ManagerData::Of(second.host()).souls(), 3);

    int heardSecond = 0;
    second.host().Locate<ManagerData>()->OnSoulsChanged.Subscribe([&] { ++heardSecond; });
    first.host().Locate<ManagerData>()->AddSouls(7);
    ManagerSettings::Of(first.host()).talking(false);
    ManagerSettings::Of(first.host()).boundariesBounciness(0.25f);
    first.Frames(2);
    second.Frames(2);

    EXPECT_EQ(ManagerData::Of(first.host()).souls(), 7);
    EXPECT_EQ(ManagerData::Of(second.host()).souls(), 3);
    EXPECT_EQ(heardSecond, 0);
    EXPECT_FALSE(ManagerSettings::Of(first.host()).talking());
    EXPECT_TRUE(ManagerSettings::Of(second.host()).talking());
    EXPECT_NE(ManagerSettings::Of(second.host()).boundariesBounciness(), 0.25f);

    EXPECT_EQ(first.Quit(), 0);
    EXPECT_EQ(second.Quit(), 0);
    EXPECT_EQ(engine::PreferenceStore(first.prefsFile()).GetInt("Souls"), 7);
    EXPECT_EQ(engine::PreferenceStore(second.prefsFile()).GetInt("Souls"), 3);
    EXPECT_EQ(engine::PreferenceStore(second.prefsFile()).GetInt("Talking"), 1);
}

// A game that changed the souls leaves nothing behind: the next game, and a bare host, start from
// the record of a fresh install.
TEST(SaveRecord, AFreshHostAfterAGameThatChangedSoulsSeesAFreshRecord) {
    {
        test::GameSession played;
        test::PrefillReturningPlayer(played);
        ASSERT_TRUE(played.Start(7));
        ASSERT_TRUE(ManagersAwake(played));
        ManagerData::Of(played.host()).souls(41);
        ManagerData::Of(played.host()).chosenGemType(2);
        ManagerSettings::Of(played.host()).opponentSetting(1);
        played.Frames(2);
    }
    const SaveData freshInstall{engine::PreferenceStore()};

    engine::Host bare;
    EXPECT_EQ(SaveRecord::Of(bare), freshInstall);
    EXPECT_EQ(ManagerData::Of(bare).souls(), 0);

    test::GameSession next;
    test::PrefillReturningPlayer(next);
    ASSERT_TRUE(next.Start(7));
    ASSERT_TRUE(ManagersAwake(next));
    EXPECT_EQ(ManagerData::Of(next.host()).souls(), freshInstall.souls);
    EXPECT_EQ(ManagerData::Of(next.host()).chosenGemType(), freshInstall.selectedGem);
    EXPECT_EQ(ManagerSettings::Of(next.host()).opponentSetting(), freshInstall.opponentSetting);
}

// A host has no record until first asked; then it has a fresh install's, the same one every time.
TEST(SaveRecord, AHostGetsItsRecordOnFirstUseAndKeepsIt) {
    engine::Host host;
    EXPECT_EQ(host.GetService<SaveRecord>(), nullptr);
    SaveData& record = SaveRecord::Of(host);
    EXPECT_EQ(record, SaveData(engine::PreferenceStore()));
    record.souls = 12;
    EXPECT_EQ(&SaveRecord::Of(host), &record);
    EXPECT_EQ(ManagerData::Of(host).souls(), 12);
    EXPECT_EQ(ManagerSettings::Of(host).talking(), record.talking);
}

}  // namespace
