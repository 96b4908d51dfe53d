// The cloud panel in the whole game, headless, on a cloud folder shared with "another machine".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/host.hpp"
#include "engine/ui/button.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/cloud_panel.hpp"
#include "game/screens/confirm_dialog.hpp"
#include "game/screens/manager_cloud_save.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/file_contents.hpp"
#include "support/game_session.hpp"
#include "support/temp_directory.hpp"
#include "support/webdav_server.hpp"

namespace {

namespace fs = std::filesystem;
using Brawlmere::ManagerCloudSave;

// Runs the whole game against a temporary cloud folder. The tests call the panel's actions and
// then let frames pass until it is no longer busy, since the checks, saves and loads finish some
// time after the call.
class CloudPanel : public ::testing::Test {
protected:
    void SetUp() override { StartGame(true); }
    // The preferences and the cloud folder must be set before the game starts. Without the folder
    // option the choice of cloud is left to the settings file, which the WebDAV tests write first.
    void StartGame(bool withFolder) {
        fs::create_directories(cloud_);
        session_.Prefill([](engine::PreferenceStore& store) {
            store.SetInt("result_gdpr", 1);
            store.SetInt("Saw Tutorial", 1);
            store.SetInt("Souls", 25);
        });
        if (withFolder)
            session_.Configure([this](Brawlmere::CommandLine& c) { c.cloudDir = cloud_; });
        ASSERT_TRUE(session_.Start());
        session_.Seconds(2);
        // The panel opens from the pause menu.
        auto* roots = session_.host().Locate<Brawlmere::ManagerUserInterface>();
        ASSERT_TRUE(roots);
        roots->EnablePauseMenu();
        session_.Frames(2);
        panel_ = session_.host().Locate<ManagerCloudSave>();
        ASSERT_TRUE(panel_);
    }
    // Opens the panel and waits for its check.
    void Open() {
        Brawlmere::OpenCloudPanel(session_.host());
        // Looked at before any frame runs, so the animation has to be up as soon as the panel
        // opens, not only once the check is under way.
        EXPECT_TRUE(panel_->SavingLoadingAnimation->activeSelf());
        ASSERT_TRUE(session_.RunUntil([&] { return !panel_->busy(); }));
        ExpectIdle();
    }
    // No longer being busy has to show on screen too: a tap blocker left on would keep the player
    // from using the panel.
    void ExpectIdle() const {
        EXPECT_FALSE(panel_->SaveLoadTapBlocker->activeSelf());
        EXPECT_FALSE(panel_->SavingLoadingAnimation->activeSelf());
    }
    // Calls the action itself, not its button, so a test can also run an action whose button is
    // greyed out.
    void Press(void (ManagerCloudSave::*action)()) {
        (panel_->*action)();
        ASSERT_TRUE(session_.RunUntil([&] { return !panel_->busy(); }));
        ExpectIdle();
    }

    test::TempDirectory cloudDir_;
    // Built from cloudDir_, so it has to be declared after it. Members are destroyed in reverse
    // order, which ends the game session before its folder goes.
    fs::path cloud_ = cloudDir_ / "Sync";
    test::GameSession session_;
    ManagerCloudSave* panel_ = nullptr;
};

TEST_F(CloudPanel, ACheckOffersLoadOnlyOnceTheCloudHoldsASave) {
    Open();
    EXPECT_TRUE(panel_->saveToCloud->interactable);
    EXPECT_FALSE(panel_->loadFromCloud->interactable);
    EXPECT_EQ(panel_->StatusText("English"), "The cloud holds no save yet.");

    Press(&ManagerCloudSave::SaveToCloud);
    EXPECT_TRUE(fs::exists(cloud_ / "save_game"));
    EXPECT_FALSE(panel_->SaveManagerUI->activeSelf());  // a successful write closes it

    // The write closed the panel, so it is opened again; the new check is what finds the save and
    // enables loading.
    Open();
    EXPECT_TRUE(panel_->loadFromCloud->interactable);
    EXPECT_EQ(panel_->StatusText("Russian"), "В облаке есть сохранение.");
    panel_->ShowCloudSaveUI();
    EXPECT_NE(panel_->RowText(0, "English").find("25 souls"), std::string::npos);

    Press(&ManagerCloudSave::LoadFromCloud);
    auto* roots = session_.host().Locate<Brawlmere::ManagerUserInterface>();
    ASSERT_TRUE(roots);
    // A loaded save asks for a restart. The souls are 25 on both sides here, as the copy came from
    // this same game.
    EXPECT_TRUE(roots->pleaseRestartUI->activeSelf());
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session_.host()).souls, 25);
}

TEST_F(CloudPanel, ACopyAnotherMachineWroteIsNotReplacedUntilThePlayerSaysSo) {
    Open();
    Press(&ManagerCloudSave::SaveToCloud);
    // Another machine saves in between.
    const std::string mine = test::ReadFile(cloud_ / "save_game");
    // Starts from an empty store, so apart from the souls it holds default values; 999 is easy to
    // find in the question's text.
    Brawlmere::SaveData other{engine::PreferenceStore()};
    other.souls = 999;
    const auto bytes = Brawlmere::SaveDataBundle::ToByteArray(other);
    // Written past the panel, as a sync client would do it. The temporary stream is closed at the
    // end of the statement, so the bytes are on disk before the panel looks.
    std::ofstream(cloud_ / "save_game", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    Open();
    // The panel stops being busy while the question is open, so Press returns with nothing written
    // yet.
    Press(&ManagerCloudSave::SaveToCloud);
    ASSERT_TRUE(panel_->conflictDialog->isOpen());
    EXPECT_NE(panel_->conflictDialog->question->text.find("999"), std::string::npos);
    EXPECT_EQ(panel_->StatusText("English"), "Nothing was saved.");
    EXPECT_EQ(test::ReadFile(cloud_ / "save_game").size(), bytes.size());

    // The answer starts the write that was held back, and it needs its own wait.
    panel_->conflictDialog->Confirm();
    ASSERT_TRUE(session_.RunUntil([&] { return !panel_->busy(); }));
    ExpectIdle();
    // Byte for byte the first save: the record has not changed since then, and the same record
    // must give the same bytes.
    EXPECT_EQ(test::ReadFile(cloud_ / "save_game"), mine);
    // The other machine's copy is kept beside it.
    int backups = 0;
    // Finding the prefix at position 0 means the name starts with it. The .meta companions are
    // left out, so one kept copy counts once.
    for (const auto& entry : fs::directory_iterator(cloud_))
        if (entry.path().filename().string().rfind("save_game.backup-", 0) == 0 &&
            entry.path().extension() != ".meta")
            ++backups;
    EXPECT_EQ(backups, 1);
}

TEST_F(CloudPanel, ADamagedSaveIsShownAndTheRecordStays) {
    std::ofstream(cloud_ / "save_game") << "not a save";
    Open();
    Press(&ManagerCloudSave::LoadFromCloud);
    EXPECT_EQ(panel_->StatusText("English"),
              "The cloud's save is damaged or not from this game. Nothing was changed.");
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session_.host()).souls, 25);
    EXPECT_TRUE(panel_->SaveManagerUI->activeSelf());
}

TEST_F(CloudPanel, AFolderThatIsGoneIsShownAndNothingIsLost) {
    // Has to come after the start, because StartGame creates the folder.
    fs::remove_all(cloud_);
    Open();
    EXPECT_EQ(panel_->StatusText("English"), "The cloud cannot be reached. Nothing was changed.");
    EXPECT_FALSE(panel_->loadFromCloud->interactable);
    Press(&ManagerCloudSave::SaveToCloud);
    // A folder that is gone must not be made anew by saving: the player would take a lone local
    // folder for the cloud.
    EXPECT_FALSE(fs::exists(cloud_));
    EXPECT_TRUE(panel_->SaveManagerUI->activeSelf());  // a failed write keeps it
}

class CloudPanelOnWebDav : public CloudPanel {
protected:
    // Left empty on purpose: the settings file must exist before the game starts, and a skipped
    // test need not start it at all.
    void SetUp() override {}
    // The values go into the JSON unescaped, so a password with a quote or a backslash would break
    // the file.
    void StartWith(const std::string& password) {
        std::ofstream(session_.settingsFile())
            << "{\"cloud_service\": \"webdav\", \"webdav_url\": \"" << server_.url()
            << "\", \"webdav_user\": \"" << test::WebDavServer::kUser
            << "\", \"webdav_password\": \"" << password << "\"}";
        StartGame(false);
    }
    test::TempDirectory davDir_;
    // Takes its root from davDir_ and so must be declared after it.
    test::WebDavServer server_{davDir_.path()};
};

TEST_F(CloudPanelOnWebDav, SavesAndLoadsThroughTheAccount) {
    // The skip returns from the test body, so without a server nothing below runs.
    if (!server_.available()) GTEST_SKIP() << server_.why();
    StartWith(test::WebDavServer::kPassword);
    Open();
    EXPECT_EQ(panel_->WhereText("English"), "WebDAV: " + server_.url());
    Press(&ManagerCloudSave::SaveToCloud);
    EXPECT_TRUE(fs::exists(server_.root() / "save_game"));
    Open();
    EXPECT_TRUE(panel_->loadFromCloud->interactable);
}

TEST_F(CloudPanelOnWebDav, AWrongPasswordOrADeadServerIsShownAndNothingIsLost) {
    if (!server_.available()) GTEST_SKIP() << server_.why();
    StartWith("not-the-password");
    Open();
    EXPECT_EQ(panel_->StatusText("English"),
              "The cloud refused the user name or password. Nothing was changed.");
    EXPECT_FALSE(panel_->saveToCloud->interactable);
    // Stopped only after the refused check, so one session meets both failures and the message has
    // to change from one to the other.
    server_.Stop();
    Press(&ManagerCloudSave::LoadFromCloud);
    EXPECT_EQ(panel_->StatusText("English"), "The cloud cannot be reached. Nothing was changed.");
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session_.host()).souls, 25);
    // Kept copies would stand beside the settings file; none may appear when no load took place.
    EXPECT_FALSE(fs::exists(session_.settingsFile().parent_path() / "cloud_backups"));
}

}  // namespace
