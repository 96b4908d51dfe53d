// The backup tools as the player runs them: brawlmere --export-save / --import-save with a data
// directory, no window, no game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "app/application.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "game/state/save_record.hpp"
#include "support/file_contents.hpp"
#include "support/game_session.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using Brawlmere::Application;
using Brawlmere::CommandLine;
using Brawlmere::SaveData;
using test::Entries;
using test::ReadFile;
using test::WriteFile;

// Goes through Application as the tool does, and returns its exit code: 0 when the backup was
// written, otherwise not 0.
int Export(const fs::path& dataDir, const fs::path& file) {
    CommandLine options;
    options.dataDir = dataDir;
    options.exportSave = file;
    return Application(options).Run();
}

int Import(const fs::path& dataDir, const fs::path& file) {
    CommandLine options;
    options.dataDir = dataDir;
    options.importSave = file;
    return Application(options).Run();
}

// The flush is checked because the tests that follow read prefs.json back from disk. A failure
// ends only this function, not the test that called it.
void WriteStore(const fs::path& dataDir, int souls) {
    fs::create_directories(dataDir);
    engine::PreferenceStore store(dataDir / "prefs.json");
    store.SetInt("Souls", souls);
    store.SetInt("result_gdpr", 1);
    ASSERT_TRUE(store.Flush());
}

// Gives -1 for a file that does not read as a save, a value no test here stores, so an unreadable
// backup cannot pass for a right one.
int SoulsIn(const fs::path& backup) {
    const std::string bytes = ReadFile(backup);
    const auto read = Brawlmere::ReadSaveDataBytes(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return read.record ? read.record->souls : -1;
}

TEST(SaveTransfer, ExportWritesTheRecordAndLeavesTheDataDirectoryAsItWas) {
    test::TempDirectory dir;
    WriteStore(dir / "data", 42);
    const std::string before = ReadFile(dir / "data" / "prefs.json");
    EXPECT_EQ(Export(dir / "data", dir / "backup.bin"), 0);
    EXPECT_EQ(SoulsIn(dir / "backup.bin"), 42);
    // The full list of names is compared, so a temporary or lock file left in the data directory
    // would fail the test. The same goes for the folder around it below.
    EXPECT_EQ(Entries(dir / "data"), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(ReadFile(dir / "data" / "prefs.json"), before);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"backup.bin", "data"}));
}

// Each leaves an older backup at the target, which a failed export must not replace.
struct RefusedExport {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the directory
    // as an argument.
    void (*prepare)(const fs::path& dataDir);
};

std::ostream& operator<<(std::ostream& out, const RefusedExport& c) {
    return out << c.name;
}

class ExportRefused : public testing::TestWithParam<RefusedExport> {};

TEST_P(ExportRefused, ExitsNonZeroAndTouchesNothing) {
    test::TempDirectory dir;
    const fs::path data = dir / "data";
    GetParam().prepare(data);
    // The state is noted before the export because the cases differ: one has no directory, one has
    // an empty directory and two have a damaged prefs.json.
    const bool existed = fs::exists(data);
    std::vector<std::string> before;
    std::string prefsBefore;
    if (existed) before = Entries(data);
    if (fs::exists(data / "prefs.json")) prefsBefore = ReadFile(data / "prefs.json");
    WriteStore(dir / "old", 99);
    // The older backup comes from a real export of another directory, so the target holds a good
    // save that would be lost if the failed export opened the file for writing first.
    ASSERT_EQ(Export(dir / "old", dir / "backup.bin"), 0);
    const std::string oldBackup = ReadFile(dir / "backup.bin");

    test::LogCapture log;
    EXPECT_NE(Export(data, dir / "backup.bin"), 0);
    EXPECT_EQ(ReadFile(dir / "backup.bin"), oldBackup);
    if (!existed) {
        EXPECT_FALSE(fs::exists(data)) << "a mistyped --data-dir must not be created";
    } else {
        EXPECT_EQ(Entries(data), before);
        // When nothing was saved yet there is no prefs.json, and both sides are empty strings. The
        // list of names above is what catches a file created in that case.
        EXPECT_EQ(ReadFile(data / "prefs.json"), prefsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SaveTransfer, ExportRefused,
    testing::Values(RefusedExport{"UnreadableStore",
                                  [](const fs::path& d) {
                                      fs::create_directories(d);
                                      // The JSON breaks off after a readable souls value. The
                                      // export must refuse the store and not save the part it
                                      // could read.
                                      WriteFile(d / "prefs.json", "{\"int\": {\"Souls\": 7");
                                  }},
                    RefusedExport{"StoreThatIsNotAnObject",
                                  [](const fs::path& d) {
                                      fs::create_directories(d);
                                      // Valid JSON, but with an array where the store has an
                                      // object, so a check of the syntax alone would let it
                                      // through.
                                      WriteFile(d / "prefs.json", "[1, 2, 3]");
                                  }},
                    RefusedExport{"MissingDataDirectory", [](const fs::path&) {}},
                    RefusedExport{"NothingSavedYet",
                                  [](const fs::path& d) { fs::create_directories(d); }}),
    [](const testing::TestParamInfo<RefusedExport>& info) { return info.param.name; });

TEST(SaveTransfer, ImportIntoAnUnreadableStoreIsRefusedAndTheFileKept) {
    test::TempDirectory dir;
    WriteStore(dir / "good", 5);
    ASSERT_EQ(Export(dir / "good", dir / "backup.bin"), 0);
    fs::create_directories(dir / "data");
    WriteFile(dir / "data" / "prefs.json", "not json at all");

    test::LogCapture log;
    EXPECT_NE(Import(dir / "data", dir / "backup.bin"), 0);
    EXPECT_EQ(Entries(dir / "data"), std::vector<std::string>{"prefs.json"});
    // The damaged text must still be there byte for byte: the import may not replace a store it
    // cannot read, even though the backup itself is good.
    EXPECT_EQ(ReadFile(dir / "data" / "prefs.json"), "not json at all");
}

TEST(SaveTransfer, ImportIntoANewDirectoryCreatesTheStore) {
    test::TempDirectory dir;
    WriteStore(dir / "good", 17);
    ASSERT_EQ(Export(dir / "good", dir / "backup.bin"), 0);
    // Neither new nor data exists yet, so the import has to create both levels. An export, in
    // contrast, must not create a missing data directory.
    EXPECT_EQ(Import(dir / "new" / "data", dir / "backup.bin"), 0);
    EXPECT_EQ(engine::PreferenceStore(dir / "new" / "data" / "prefs.json").GetInt("Souls"), 17);
}

// A backup of settings the one-time repairs would overwrite.
void WriteBackupOfOwnSettings(const fs::path& file) {
    // Built from an empty store, so the fields not set below keep their defaults.
    SaveData record{engine::PreferenceStore()};
    record.souls = 250;
    record.difficulty = 2;
    record.talking = false;
    record.bounciness = 0.5f;
    record.projectilesKnockback = 30.0f;
    const auto bytes = Brawlmere::WriteSaveDataBytes(record);
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TEST(SaveTransfer, ARestoredBackupSurvivesTheNextStarts) {
    test::TempDirectory backupDir;
    const fs::path backup = backupDir / "backup.bin";
    WriteBackupOfOwnSettings(backup);
    test::GameSession session;
    const fs::path data = session.prefsFile().parent_path();
    ASSERT_EQ(Import(data, backup), 0);
    // Added after the import and before the first start, so it goes into the restored store.
    // WriteStore sets the same key for the stores it makes.
    session.Prefill([&](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });

    // Two starts, because a repair done in the first could show at once, or only when the next
    // start reads what the first one wrote on quitting.
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil([&] {
            // The scene manager may not exist in the early frames, so it is looked up and tested
            // before its index is read.
            return session.host().Locate<Brawlmere::ManagerScene>() &&
                   session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4;
        }));
        const SaveData& record = Brawlmere::SaveRecord::Of(session.host());
        EXPECT_EQ(record.souls, 250);
        EXPECT_EQ(record.difficulty, 2) << "start " << start;
        EXPECT_FALSE(record.talking) << "start " << start;
        EXPECT_EQ(record.bounciness, 0.5f) << "start " << start;
        EXPECT_EQ(record.projectilesKnockback, 30.0f) << "start " << start;
        EXPECT_EQ(session.Quit(), 0);
        // Opened after Quit, so it reads what the finished run left on disk and not the record in
        // memory.
        const engine::PreferenceStore onDisk(session.prefsFile());
        EXPECT_EQ(onDisk.GetInt("Difficulty"), 2);
        // The fallback of -1 tells a missing key from a stored 0; with a fallback of 0 a lost
        // setting would pass.
        EXPECT_EQ(onDisk.GetInt("Talking", -1), 0);
        EXPECT_EQ(onDisk.GetFloat("Boundaries Bounce"), 0.5f);
        EXPECT_EQ(onDisk.GetFloat("Projectiles Knockback"), 30.0f);
    }
}

}  // namespace

namespace {

TEST(SaveTransfer, AnExportRemovesWhatAKilledExportToTheSameFileLeftBehind) {
    test::TempDirectory dir;
    WriteStore(dir / "data", 8);
    // Only this name is a leftover of the same target: the target's file name, then .tmp- and six
    // characters. The next file belongs to another target, and the third has seven characters
    // after the dash, so both must stay.
    WriteFile(dir / "backup.bin.tmp-Ab12Cd", "half a backup");
    WriteFile(dir / "other.bin.tmp-Ab12Cd", "another file's");
    WriteFile(dir / "backup.bin.tmp-notmine", "not a temporary name");
    EXPECT_EQ(Export(dir / "data", dir / "backup.bin"), 0);
    EXPECT_EQ(SoulsIn(dir / "backup.bin"), 8);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"backup.bin", "backup.bin.tmp-notmine",
                                                             "data", "other.bin.tmp-Ab12Cd"}));
}

// A flipped bit, or a hand-edited backup: the record reads, but a value is one the game's
// controls could never set.
TEST(SaveTransfer, ABackupWithAValueOutOfItsRangeIsRefusedNamingTheKey) {
    struct Case {
        void (*spoil)(SaveData&);
        const char* said;
    };
    // The first three values are finite and fail on their range, and the message names the stored
    // key. Infinity is caught as not finite, and there the message names the field.
    const Case cases[] = {
        {[](SaveData& r) { r.limbsHealth = 65540; }, "\"Limbs Health\" is 65540, outside 1 to 10"},
        {[](SaveData& r) { r.gameplaySpeed = 1e30f; }, "\"Gameplay Speed\" is 1e+30"},
        {[](SaveData& r) { r.bounciness = -3.4e38f; }, "\"Boundaries Bounce\" is -3.4e+38"},
        {[](SaveData& r) { r.musicVolume = std::numeric_limits<float>::infinity(); },
         "musicVolume is not a finite number"},
    };
    for (const Case& c : cases) {
        test::TempDirectory dir;
        WriteStore(dir / "data", 3);
        const std::string before = ReadFile(dir / "data" / "prefs.json");
        // Starts from the defaults and spoils one field, so the refusal can only come from that
        // value.
        SaveData record{engine::PreferenceStore()};
        c.spoil(record);
        // The writer does not check ranges, which lets the spoiled value reach the file and leaves
        // the refusal to the import.
        const auto bytes = Brawlmere::WriteSaveDataBytes(record);
        WriteFile(dir / "backup.bin",
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Import(dir / "data", dir / "backup.bin"), 1) << c.said;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // A refused import must leave the old store unchanged, so the record is checked before
        // anything is written.
        EXPECT_EQ(ReadFile(dir / "data" / "prefs.json"), before) << c.said;
    }
}

// An edited prefs.json no longer travels: the backup holds what the game plays with.
TEST(SaveTransfer, AnExportHoldsStoredSettingsKeptToTheirRanges) {
    test::TempDirectory dir;
    fs::create_directories(dir / "data");
    {
        // The block ends the store's life before the export opens the same file.
        engine::PreferenceStore store(dir / "data" / "prefs.json");
        store.SetFloat("Gameplay Speed", 1e30f);
        store.SetInt("Limbs Health", 65540);
        ASSERT_TRUE(store.Flush());
    }
    ASSERT_EQ(Export(dir / "data", dir / "backup.bin"), 0);
    // An import refuses values out of range, as the test above shows, so its success already tells
    // that the export brought them into range. The values below then show how.
    EXPECT_EQ(Import(dir / "restored", dir / "backup.bin"), 0);
    const engine::PreferenceStore restored(dir / "restored" / "prefs.json");
    // Each value is moved to the nearest end of its range and not reset to a default: 1e30 becomes
    // 2, and 65540 becomes 10, the top of the range from 1 to 10.
    EXPECT_EQ(restored.GetFloat("Gameplay Speed"), 2.0f);
    EXPECT_EQ(restored.GetInt("Limbs Health"), 10);
}

}  // namespace
