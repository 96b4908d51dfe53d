// Both cloud backends against real storage: a temporary folder, and lighttpd's WebDAV module
// started on a free loopback port.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/folder_cloud.hpp"
#include "engine/platform/webdav_cloud.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"
#include "support/webdav_server.hpp"

namespace {

using engine::CloudBackend;
using engine::CloudStatus;

// Copies the characters without a terminating zero, so the stored size is the length of the text:
// "one" is 3 bytes and "other writer" is 12, which the read limits below count on.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The same contract for both backends.
void ExpectVersionedWrites(CloudBackend& cloud) {
    // Needs empty storage: this create must succeed, and the listing further down must hold this
    // one name. A failed ASSERT leaves only this function, so the calling test still goes on to
    // its own checks.
    const auto created = cloud.Write("save_game", Bytes("one"), CloudBackend::kAbsent);
    ASSERT_EQ(created.status, CloudStatus::ok) << created.error;
    // Create-only refuses a file that is there.
    EXPECT_EQ(cloud.Write("save_game", Bytes("two"), CloudBackend::kAbsent).status,
              CloudStatus::conflict);
    // Still reading "one" shows that the refused create changed nothing. The version from this
    // read is the token both later writes name.
    const auto first = cloud.Read("save_game", 1024);
    ASSERT_EQ(first.status, CloudStatus::ok) << first.error;
    EXPECT_EQ(first.bytes, Bytes("one"));
    ASSERT_FALSE(first.version.empty());

    // Another writer comes in between: the write naming the old version is refused.
    const auto other = cloud.Write("save_game", Bytes("other writer"), first.version);
    ASSERT_EQ(other.status, CloudStatus::ok) << other.error;
    // Names the same version as the write before it. That write has already replaced the content,
    // so the version is out of date and this one must lose.
    const auto stale = cloud.Write("save_game", Bytes("mine"), first.version);
    EXPECT_EQ(stale.status, CloudStatus::conflict);
    // The status alone would not show whether a refused write had touched the file, so the content
    // is read again. The version must differ too, or a stale writer could not be told from a
    // current one.
    const auto now = cloud.Read("save_game", 1024);
    EXPECT_EQ(now.bytes, Bytes("other writer"));
    EXPECT_NE(now.version, first.version);

    EXPECT_EQ(cloud.Read("missing", 1024).status, CloudStatus::notFound);
    // A limit of 4 bytes is below the 12 stored, and the read must report that instead of
    // returning a shortened file.
    EXPECT_EQ(cloud.Read("save_game", 4).status, CloudStatus::tooLarge);
    const auto listing = cloud.List();
    ASSERT_EQ(listing.status, CloudStatus::ok) << listing.error;
    // Comparing the whole list also shows that reading "missing" did not create it.
    EXPECT_EQ(listing.names, std::vector<std::string>{"save_game"});
    // Names that would leave the folder are refused before anything is asked.
    EXPECT_EQ(cloud.Write("../escape", Bytes("x"), CloudBackend::kAnyVersion).status,
              CloudStatus::failed);
}

TEST(FolderCloud, WritesOnlyOverTheVersionItRead) {
    test::TempDirectory dir;
    engine::FolderCloud cloud(dir.path());
    ExpectVersionedWrites(cloud);
    // No temporary file of the durable replace stays behind.
    std::size_t files = 0;
    // Counts entries on the disk rather than through List, so a leftover that List passes over
    // would still be found. The shared checks store one name, hence one file.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST(FolderCloud, AMissingFolderIsUnreachableAndNothingIsCreated) {
    test::TempDirectory dir;
    engine::FolderCloud cloud(dir / "not there");
    EXPECT_EQ(cloud.List().status, CloudStatus::unreachable);
    EXPECT_EQ(cloud.Write("save_game", Bytes("x"), CloudBackend::kAbsent).status,
              CloudStatus::unreachable);
    // Neither the listing nor the write may create the folder on the way to failing.
    EXPECT_FALSE(std::filesystem::exists(dir / "not there"));
}

TEST(FolderCloud, AFolderItMayNotWriteKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TempDirectory dir;
    engine::FolderCloud cloud(dir.path());
    ASSERT_EQ(cloud.Write("save_game", Bytes("old"), CloudBackend::kAbsent).status,
              CloudStatus::ok);
    // The write below names the current version, so its refusal comes from the folder's
    // permissions and not from a conflict.
    const auto version = cloud.Read("save_game", 64).version;
    // Without write permission on the folder no entry can be added or renamed, while files in it
    // can still be read. The old file's own mode is untouched, so the expected failure depends on
    // the write needing a new entry in the folder.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(cloud.Write("save_game", Bytes("new"), version).status, CloudStatus::failed);
    EXPECT_EQ(cloud.Read("save_game", 64).bytes, Bytes("old"));
}

TEST(WebDavCloud, RefusesAccountsThatWouldLeakTheirPassword) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://cloud.example.org/dav/", true},
        {"http://127.0.0.1:8080/dav/", true},
        {"http://localhost/dav", true},
        {"http://cloud.example.org/dav/", false},         // plain http away from this machine
        {"https://me:pw@cloud.example.org/dav/", false},  // credentials in the URL
        {"ftp://cloud.example.org/", false},
        {"https://cloud.example.org/dav/?x=1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string why;
        // The check is static and takes only the text of the address, so no row needs a server.
        EXPECT_EQ(engine::WebDavCloud::IsAllowedUrl(c.url, &why), c.allowed)
            << c.url << ": " << why;
    }
}

class WebDavCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests below can take a running
        // server for granted.
        if (!server_.available()) GTEST_SKIP() << server_.why();
    }
    // The defaults are the login the server accepts. A failed open is reported with EXPECT,
    // because ASSERT cannot be used in a function that returns a value; callers therefore check
    // the pointer again before using it.
    std::unique_ptr<engine::WebDavCloud> Open(std::string password = test::WebDavServer::kPassword,
                                              double timeout = 10) {
        std::string why;
        auto cloud = engine::WebDavCloud::Open(
            {server_.url(), test::WebDavServer::kUser, std::move(password), timeout}, &why);
        EXPECT_TRUE(cloud) << why;
        return cloud;
    }
    // Must stay declared before the server, which is built from its path: members are constructed
    // in this order and destroyed in reverse, so the folder outlives the server.
    test::TempDirectory dir_;
    test::WebDavServer server_{dir_.path()};
};

TEST_F(WebDavCloudTest, WritesOnlyOverTheEtagItRead) {
    auto cloud = Open();
    ASSERT_TRUE(cloud);
    ExpectVersionedWrites(*cloud);
    // Reads the file from the server's own folder, bypassing the client, so a client that merely
    // agreed with itself would not pass.
    std::ifstream in(server_.root() / "save_game");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "other writer");
}

TEST_F(WebDavCloudTest, AWrongPasswordIsDeniedAndNeverLogged) {
    // Starts before the cloud is opened, so that messages logged while opening are searched as
    // well.
    test::LogCapture log;
    auto cloud = Open("wrong-password");
    // A wrong password does not stop the cloud from opening; it shows as the status of the
    // requests that follow.
    ASSERT_TRUE(cloud);
    const auto listing = cloud->List();
    EXPECT_EQ(listing.status, CloudStatus::denied);
    EXPECT_EQ(cloud->Write("save_game", Bytes("x"), CloudBackend::kAbsent).status,
              CloudStatus::denied);
    EXPECT_FALSE(std::filesystem::exists(server_.root() / "save_game"));
    // The error text can reach a log or the screen through a caller, so it must not carry the
    // password either.
    EXPECT_EQ(listing.error.find("wrong-password"), std::string::npos);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find("wrong-password"), std::string::npos);
}

TEST_F(WebDavCloudTest, AServerThatIsDownIsUnreachable) {
    auto cloud = Open();
    ASSERT_TRUE(cloud);
    // Stopped after opening but before the first request, so the failure has to come from the
    // requests themselves.
    server_.Stop();
    EXPECT_EQ(cloud->List().status, CloudStatus::unreachable);
    EXPECT_EQ(cloud->Read("save_game", 64).status, CloudStatus::unreachable);
}

}  // namespace
