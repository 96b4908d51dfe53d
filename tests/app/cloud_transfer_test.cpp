// The cloud save between two machines that share one cloud folder, as the tools run it:
// brawlmere --cloud-save / --cloud-load with a data directory and --cloud-dir, no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/application.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/state/game_save_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "support/file_contents.hpp"
#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using Brawlmere::Application;
using Brawlmere::CommandLine;
using Brawlmere::SaveData;

struct Machine {
    fs::path dataDir;
    // ASSERT_TRUE returns from the function it stands in, which is why this one returns void. A
    // failed flush ends Write and marks the test failed, but the test body goes on.
    void Write(int souls, bool axe, float playTime) const {
        fs::create_directories(dataDir);
        engine::PreferenceStore store(dataDir / "prefs.json");
        store.SetInt("Souls", souls);
        store.SetInt("Unlocked Axe", axe ? 1 : 0);
        store.SetFloat(Brawlmere::kPlayTimeKey, playTime);
        ASSERT_TRUE(store.Flush());
    }
    // The record as the next start builds it.
    SaveData Record() const { return SaveData(engine::PreferenceStore(dataDir / "prefs.json")); }
    // Exactly one of the two switches is set: true saves to the folder, false loads from it. The
    // result is the exit code, 0 when the transfer was done and 1 when it was refused.
    int Run(const fs::path& cloud, bool save) const {
        CommandLine options;
        options.dataDir = dataDir;
        options.cloudDir = cloud;
        (save ? options.cloudSave : options.cloudLoad) = true;
        return Application(options).Run();
    }
};

class CloudTransfer : public ::testing::Test {
protected:
    // Must stay the first member: cloud_, a_ and b_ build their paths from it, and members are
    // initialised in the order they are declared.
    test::TempDirectory dir_;
    fs::path cloud_ = dir_ / "Sync";
    Machine a_{dir_ / "a"};
    Machine b_{dir_ / "b"};
    void SetUp() override { fs::create_directories(cloud_); }
};

TEST_F(CloudTransfer, SoulsAndUnlocksSavedOnOneMachineArriveOnTheOtherAndStay) {
    a_.Write(40, true, 100);
    b_.Write(3, false, 0);
    ASSERT_EQ(a_.Run(cloud_, true), 0);
    EXPECT_TRUE(fs::exists(cloud_ / "save_game"));
    EXPECT_TRUE(fs::exists(cloud_ / "save_game.meta"));
    ASSERT_EQ(b_.Run(cloud_, false), 0);
    const SaveData arrived = b_.Record();
    EXPECT_EQ(arrived.souls, 40);
    EXPECT_TRUE(arrived.unlockedAxe);
    // B's own progress was kept before it was replaced.
    std::size_t backups = 0;
    // The iterator throws when cloud_backups does not exist, so a load that kept no backup fails
    // here, before the count is compared.
    for (const auto& entry : fs::directory_iterator(b_.dataDir / "cloud_backups")) {
        const std::string bytes = test::ReadFile(entry.path());
        const auto read = Brawlmere::ReadSaveDataBytes(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(read.record);
        EXPECT_EQ(read.record->souls, 3);
        ++backups;
    }
    EXPECT_EQ(backups, 1u);
    // B now plays on from A's save: its next save goes through without a question.
    EXPECT_EQ(engine::PreferenceStore(b_.dataDir / "prefs.json").GetFloat(Brawlmere::kPlayTimeKey),
              100.0f);
    EXPECT_EQ(b_.Run(cloud_, true), 0);
}

TEST_F(CloudTransfer, ASaveNeverReplacesACopyThisMachineHasNotSeen) {
    a_.Write(40, true, 100);
    // B has played longer, 500 against 100, and is still refused: play time gives no right to
    // overwrite a copy B has not loaded.
    b_.Write(7, false, 500);
    ASSERT_EQ(a_.Run(cloud_, true), 0);
    const std::string before = test::ReadFile(cloud_ / "save_game");
    EXPECT_EQ(b_.Run(cloud_, true), 1);
    EXPECT_EQ(test::ReadFile(cloud_ / "save_game"), before);
}

TEST_F(CloudTransfer, ALoadTakesTheCopyWithTheMostPlayTimeOfTheSyncingToolsConflictCopies) {
    a_.Write(40, true, 100);
    b_.Write(7, false, 500);
    ASSERT_EQ(a_.Run(cloud_, true), 0);
    // B saved into its own copy of the folder; the syncing tool kept both.
    const fs::path bCloud = dir_ / "b-sync";
    // B needs a folder of its own here, since its save into cloud_ would be refused as in the test
    // above.
    fs::create_directories(bCloud);
    ASSERT_EQ(b_.Run(bCloud, true), 0);
    const std::string copy = "save_game.sync-conflict-20270104-172000-B2CDEFG";
    fs::copy_file(bCloud / "save_game", cloud_ / copy);
    // The .meta suffix follows the whole conflict name, so the copy and its description still pair
    // up.
    fs::copy_file(bCloud / "save_game.meta", cloud_ / (copy + ".meta"));

    Machine c{dir_ / "c"};
    c.Write(0, false, 0);
    ASSERT_EQ(c.Run(cloud_, false), 0);
    EXPECT_EQ(c.Record().souls, 7);
    EXPECT_TRUE(fs::exists(cloud_ / "save_game"));
    EXPECT_TRUE(fs::exists(cloud_ / copy));
}

TEST_F(CloudTransfer, ATruncatedOrForeignSaveChangesNothingAndSaysWhy) {
    a_.Write(40, true, 100);
    ASSERT_EQ(a_.Run(cloud_, true), 0);
    const std::string save = test::ReadFile(cloud_ / "save_game");
    for (const std::string& bad : {save.substr(0, save.size() / 2), std::string("{\"not\": 1}")}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Run. The .meta file from A's good save stays beside the bad one.
        std::ofstream(cloud_ / "save_game", std::ios::binary | std::ios::trunc) << bad;
        b_.Write(3, false, 0);
        const std::string prefs = test::ReadFile(b_.dataDir / "prefs.json");
        testing::internal::CaptureStderr();
        EXPECT_EQ(b_.Run(cloud_, false), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("nothing was changed"), std::string::npos) << said;
        EXPECT_EQ(test::ReadFile(b_.dataDir / "prefs.json"), prefs);
        // A refused load leaves no backup either, so the save has to be checked before B's own
        // progress is copied.
        EXPECT_FALSE(fs::exists(b_.dataDir / "cloud_backups"));
    }
}

TEST_F(CloudTransfer, NoCloudFolderIsAClearRefusal) {
    a_.Write(40, true, 100);
    EXPECT_EQ(a_.Run(dir_ / "missing", true), 1);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
