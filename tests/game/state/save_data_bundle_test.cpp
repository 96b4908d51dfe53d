/*
 * Covers the life of the save record on a host: built from the preference store when a bundle is
 * created, then written back on pause or quit. One bundle at a time holds the record, and a
 * further one must change neither record nor file. Tests change the record through SaveRecord::Of
 * and compare three places that can differ: the record, the store in memory and the file on disk.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "save_data_samples.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

using Brawlmere::SaveData;
using Brawlmere::SaveDataBundle;
using Brawlmere::SaveRecord;
using engine::PreferenceStore;

class SaveDataBundleTest : public ::testing::Test {
protected:
    // A host whose store lives in prefs.json of a fresh directory.
    PreferenceStore& AddStore(engine::Host& host) {
        // The host owns the store, so the reference is good only as long as the host lives.
        return host.AddService(std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName));
    }
    // Reads the file anew at each call, so it shows only what has been flushed and not what the
    // host's store holds in memory.
    PreferenceStore OnDisk() const { return PreferenceStore(dir / PreferenceStore::kFileName); }

    test::TempDirectory dir;
};

TEST_F(SaveDataBundleTest, BeforeAnyBundleTheRecordIsAFreshInstall) {
    // The expected language comes from this locale, as there is no stored choice to read.
    test::ScopedLocale locale("ru_RU.UTF-8");
    engine::Host host;
    EXPECT_EQ(SaveRecord::Of(host), SaveData(PreferenceStore()));
    EXPECT_EQ(SaveRecord::Of(host).gameplaySpeed, 1.0f);
    EXPECT_EQ(SaveRecord::Of(host).chosenLanguage, "Russian");
}

TEST_F(SaveDataBundleTest, CreationBuildsTheRecordFromTheHostsStore) {
    engine::Host host;
    PreferenceStore& store = AddStore(host);
    store.SetInt("Souls", 42);
    store.SetInt("Unlocked Cave", 1);
    // Taken before the bundle exists, so the bundle must fill this object in place and not put
    // another in its stead.
    SaveData& record = SaveRecord::Of(host);
    host.CreateObject("Save Data").AddComponent<SaveDataBundle>();
    EXPECT_EQ(record.souls, 42);  // the same reference sees the new record
    EXPECT_TRUE(record.unlockedCave);
}

TEST_F(SaveDataBundleTest, ASecondBundleLeavesUnsavedChangesAlone) {
    engine::Host host;
    AddStore(host).SetInt("Souls", 1);
    auto& first = host.CreateObject("first").AddComponent<SaveDataBundle>();
    // Differs from the stored 1, so a rebuild by the second bundle would show.
    SaveRecord::Of(host).souls = 77;
    test::LogCapture log;
    auto& second = host.CreateObject("second").AddComponent<SaveDataBundle>();
    EXPECT_EQ(SaveRecord::Of(host).souls, 77);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(host.Locate<SaveDataBundle>(), &first) << "the host knows the holder only";
    second.OnApplicationPause(true);  // only the holder writes
    // The -1 is the fallback for a missing key: not even the 1 set at the start has reached the
    // file.
    EXPECT_EQ(OnDisk().GetInt("Souls", -1), -1);
    host.Destroy(second);
    // A frame runs after the destroy, so the lookup below also covers the second bundle's removal,
    // which must not unregister the first.
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(host.Locate<SaveDataBundle>(), &first);
}

TEST_F(SaveDataBundleTest, PauseSavesAndFlushesResumeDoesNothing) {
    engine::Host host;
    PreferenceStore& store = AddStore(host);
    host.CreateObject("Save Data").AddComponent<SaveDataBundle>();
    host.Frame(1.0 / 60);  // the host tells started components only
    SaveRecord::Of(host).souls = 99;
    SaveRecord::Of(host).sounds = false;
    host.ApplicationPause(true);
    EXPECT_EQ(OnDisk().GetInt("Souls"), 99);
    EXPECT_EQ(OnDisk().GetInt("Sounds", -1), 0);

    // This change must stay in the record alone: both the store and the file keep 99.
    SaveRecord::Of(host).souls = 5;
    host.ApplicationPause(false);
    EXPECT_EQ(store.GetInt("Souls"), 99);
    EXPECT_EQ(OnDisk().GetInt("Souls"), 99);
}

TEST_F(SaveDataBundleTest, QuitSavesAndFlushesItself) {
    engine::Host host;
    AddStore(host);
    auto& bundle = host.CreateObject("Save Data").AddComponent<SaveDataBundle>();
    SaveRecord::Of(host) = test::DistinctRecord();
    // Called directly on the bundle, with no help from the host, so the bundle itself must flush
    // the store.
    bundle.OnApplicationQuit();
    EXPECT_EQ(SaveData(OnDisk()), test::DistinctRecord());
}

TEST_F(SaveDataBundleTest, ReinitializePicksUpUnlocksWrittenStraightIntoTheStore) {
    PreferenceStore store;
    SaveData record{PreferenceStore()};
    record.souls = 8;
    store.SetInt("Unlocked Katana", 1);
    store.SetInt("Souls", 1000);
    // The unlock is taken from the store, but the 8 souls not yet saved win over the stored 1000.
    SaveDataBundle::Reinitialize(record, store);
    EXPECT_TRUE(record.unlockedKatana);
    EXPECT_EQ(record.souls, 8);
}

TEST_F(SaveDataBundleTest, DestroyAllPreferencesOnlyInDevelopmentBuilds) {
    PreferenceStore store;
    store.SetInt("Souls", 3);
    store.SetString("Name", "Вася");
    SaveDataBundle::DestroyAllPreferences(store);
    // Both keys are gone in a development build and both remain in any other.
    EXPECT_EQ(store.size(), engine::log::kDevelopment ? 0u : 2u);
}

TEST_F(SaveDataBundleTest, ABundleAfterTheOldOneDiedRebuildsTheRecord) {
    engine::Host host;
    AddStore(host).SetInt("Souls", 4);
    auto& old = host.CreateObject("Save Data").AddComponent<SaveDataBundle>();
    EXPECT_EQ(SaveRecord::Of(host).souls, 4);
    // Takes the whole object with its bundle, which gives up the holder's place. While a holder
    // lives, a new bundle would leave the record alone.
    host.Destroy(old.gameObject());
    host.Frame(1.0 / 60.0);
    // The holder is gone: a new bundle on the same host builds the record again.
    host.GetService<PreferenceStore>()->SetInt("Souls", 6);
    host.CreateObject("Save Data").AddComponent<SaveDataBundle>();
    EXPECT_EQ(SaveRecord::Of(host).souls, 6);
}

}  // namespace
