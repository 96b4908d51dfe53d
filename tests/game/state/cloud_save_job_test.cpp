// The cloud save's operations over a real WebDAV server (lighttpd's module on loopback).
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/preference_store.hpp"
#include "engine/platform/webdav_cloud.hpp"
#include "game/state/cloud_save_job.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "support/temp_directory.hpp"
#include "support/webdav_server.hpp"

namespace {

using engine::CloudStatus;
using namespace Brawlmere;

// Each test gets its own directory and server, so its cloud starts empty and revisions count from
// 1.
class CloudSaveOverWebDav : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without a usable server skips these tests instead of failing them. The skip
        // also leaves SetUp before cloud_ is opened, and the test body, which dereferences it,
        // does not run.
        if (!server_.available()) GTEST_SKIP() << server_.why();
        std::string why;
        cloud_ = engine::WebDavCloud::Open(
            {server_.url(), test::WebDavServer::kUser, test::WebDavServer::kPassword, 10}, &why);
        ASSERT_TRUE(cloud_) << why;
    }
    // A save that differs from a fresh record in its souls only. The seen version is what the
    // caller believes the cloud holds, and is empty for a first save. The fixed stamp makes the
    // backup's name predictable.
    static CloudSaveRequest Request(int souls, double playTime, std::string seen) {
        SaveData record{engine::PreferenceStore()};
        record.souls = souls;
        CloudSaveRequest request;
        request.bytes = WriteSaveDataBytes(record);
        request.playTimeSeconds = playTime;
        request.seenVersion = std::move(seen);
        request.machine = "test";
        request.savedAt = "2027-01-04T17:20:00Z";
        request.backupStamp = "20270104-172000";
        return request;
    }
    // The order of these members matters: the server is started on the directory's path, and
    // destruction runs backwards, so client and server are gone before the directory is.
    test::TempDirectory dir_;
    test::WebDavServer server_{dir_.path()};
    std::unique_ptr<engine::WebDavCloud> cloud_;
};

TEST_F(CloudSaveOverWebDav, SaveThenLoadRoundTrips) {
    const CloudSaveResult saved = SaveToCloud(*cloud_, "save_game", Request(41, 60, ""));
    ASSERT_EQ(saved.status, CloudStatus::ok) << saved.error;
    EXPECT_EQ(saved.revision, 1);
    // The check reports the souls and the metadata, while the load further down returns the whole
    // record.
    const CloudCheck check = CheckCloud(*cloud_, "save_game");
    ASSERT_EQ(check.status, CloudStatus::ok) << check.error;
    ASSERT_TRUE(check.main());
    EXPECT_EQ(check.main()->souls, 41);
    ASSERT_TRUE(check.main()->metadata);
    EXPECT_EQ(check.main()->metadata->playTimeSeconds, 60);
    const CloudLoadResult loaded = LoadFromCloud(*cloud_, "save_game");
    ASSERT_EQ(loaded.status, CloudStatus::ok) << loaded.error;
    EXPECT_EQ(loaded.record->souls, 41);
}

TEST_F(CloudSaveOverWebDav, AnEtagChangedBetweenCheckAndSaveIsRefused) {
    const CloudSaveResult first = SaveToCloud(*cloud_, "save_game", Request(10, 60, ""));
    ASSERT_EQ(first.status, CloudStatus::ok) << first.error;
    const CloudCheck check = CheckCloud(*cloud_, "save_game");
    ASSERT_TRUE(check.main());
    // Another machine writes after the check.
    const CloudSaveResult other =
        SaveToCloud(*cloud_, "save_game", Request(500, 90, check.main()->version));
    ASSERT_EQ(other.status, CloudStatus::ok) << other.error;

    // This request still carries the version from the first save, though the cloud has moved on.
    // The refusal brings back the copy that stands in the way, and the load below shows that
    // nothing was written.
    const CloudSaveResult mine = SaveToCloud(*cloud_, "save_game", Request(11, 70, first.version));
    EXPECT_EQ(mine.status, CloudStatus::conflict);
    ASSERT_TRUE(mine.cloudCopy);
    EXPECT_EQ(mine.cloudCopy->souls, 500);
    EXPECT_EQ(LoadFromCloud(*cloud_, "save_game").record->souls, 500);

    // The player chose to replace it: the other copy stays as a dated backup.
    CloudSaveRequest replace = Request(11, 70, first.version);
    // The version is as stale as before. Only this flag turns the refusal into a backup followed
    // by a write.
    replace.replaceNewer = true;
    const CloudSaveResult replaced = SaveToCloud(*cloud_, "save_game", replace);
    ASSERT_EQ(replaced.status, CloudStatus::ok) << replaced.error;
    // Made of the save's name, ".backup-" and the stamp from the request.
    EXPECT_EQ(replaced.backupName, "save_game.backup-20270104-172000");
    const CloudLoadResult backup = LoadFromCloud(*cloud_, "save_game", replaced.backupName);
    ASSERT_EQ(backup.status, CloudStatus::ok) << backup.error;
    EXPECT_EQ(backup.record->souls, 500);
    // The first save was 1 and the other machine's was 2, so the refused attempt used up no
    // revision.
    EXPECT_EQ(replaced.revision, 3);
}

}  // namespace
