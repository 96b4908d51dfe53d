/*
 * Checks how the directory for saved data is chosen and when it comes into being. The first usable
 * candidate wins: an explicit override, then XDG_DATA_HOME, then HOME, then the home in the
 * password database. Building a DataPaths creates nothing; File takes a relative name, creates the
 * folders it needs and hands back a path for the caller to write. Bad names and blocked
 * directories come back as an empty result and a logged error.
 */
#include "engine/platform/data_paths.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>

#include "support/environment_guard.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using engine::DataPaths;

// In the three optional inputs nullopt and an empty string are different cases: nullopt stands for
// not given, an empty string for given but blank. The expected directories treat both as absent.
struct DirectoryCase {
    const char* name;
    std::optional<std::string> override;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // Expected directory; "<cwd>" and "<passwd home>" stand for what the machine says.
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const DirectoryCase& c) {
    return out << c.name;
}

// Replaces the first occurrence of each token. The values are looked up when the test runs, since
// the current directory and the account's home differ between machines.
std::string Expand(std::string text) {
    const auto replace = [&](const std::string& token, const std::string& by) {
        if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), by);
    };
    replace("<cwd>", fs::current_path().string());
    replace("<passwd home>", getpwuid(getuid())->pw_dir);
    return text;
}

class DataDirectory : public testing::TestWithParam<DirectoryCase> {};

TEST_P(DataDirectory, FollowsOverrideThenXdgThenHome) {
    test::EnvironmentGuard env;
    env.Set("XDG_DATA_HOME", GetParam().xdgDataHome);
    env.Set("HOME", GetParam().home);
    test::LogCapture log;
    const DataPaths paths(GetParam().override ? std::optional<fs::path>(*GetParam().override)
                                              : std::nullopt);
    EXPECT_EQ(paths.directory(), fs::path(Expand(GetParam().expected)).lexically_normal());
    EXPECT_TRUE(paths.directory().is_absolute());
}

INSTANTIATE_TEST_SUITE_P(
    DataPaths, DataDirectory,
    testing::Values(
        DirectoryCase{"OverrideWins", "/srv/saves", "/xdg", "/home/p", "/srv/saves"},
        DirectoryCase{"RelativeOverrideFromCurrentDirectory", "run/../data", "/xdg", "/home/p",
                      "<cwd>/data"},
        DirectoryCase{"EmptyOverrideMeansNone", "", "/xdg", "/home/p", "/xdg/brawlmere"},
        DirectoryCase{"XdgDataHome", std::nullopt, "/xdg/", "/home/p", "/xdg/brawlmere"},
        DirectoryCase{"RelativeXdgIsIgnored", std::nullopt, "xdg", "/home/p",
                      "/home/p/.local/share/brawlmere"},
        DirectoryCase{"EmptyXdgIsIgnored", std::nullopt, "", "/home/p",
                      "/home/p/.local/share/brawlmere"},
        DirectoryCase{"Home", std::nullopt, std::nullopt, "/home/p",
                      "/home/p/.local/share/brawlmere"},
        DirectoryCase{"NoHomeUsesThePasswordDatabase", std::nullopt, std::nullopt, std::nullopt,
                      "<passwd home>/.local/share/brawlmere"}),
    [](const testing::TestParamInfo<DirectoryCase>& info) { return info.param.name; });

TEST(DataPaths, DirectoryIsCreatedOnlyWhenAFileIsAskedFor) {
    test::TempDirectory dir;
    const DataPaths paths(dir / "data");
    EXPECT_FALSE(fs::exists(dir / "data"));

    const auto prefs = paths.File("prefs.json");
    ASSERT_TRUE(prefs);
    EXPECT_EQ(*prefs, dir / "data" / "prefs.json");
    EXPECT_TRUE(fs::is_directory(dir / "data"));
    EXPECT_FALSE(fs::exists(*prefs));  // the caller writes it

    const auto slot = paths.File("saves/slot1.json");
    ASSERT_TRUE(slot);
    EXPECT_EQ(*slot, dir / "data" / "saves" / "slot1.json");
    EXPECT_TRUE(fs::is_directory(dir / "data" / "saves"));
}

// From the data directory, saves/../../x would land beside it as x, which is why the last check
// looks for that file. The name with a NUL is built with an explicit length, or it would end after
// the a.
TEST(DataPaths, NamesThatLeaveTheDirectoryAreRefused) {
    test::TempDirectory dir;
    const DataPaths paths(dir / "data");
    for (std::string name : {std::string(""), std::string("/etc/passwd"), std::string("../x"),
                             std::string("saves/../../x"), std::string("./x"),
                             std::string("saves/"), std::string("a\0b", 3)}) {
        test::LogCapture log;
        EXPECT_FALSE(paths.File(name)) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_FALSE(fs::exists(dir / "x"));
}

// A regular file occupies the path. Both calls need the directory and log one error each, hence
// the count of two.
TEST(DataPaths, AFileInTheWayIsReportedNotThrown) {
    test::TempDirectory dir;
    std::ofstream(dir / "data") << "file";
    const DataPaths paths(dir / "data");
    test::LogCapture log;
    EXPECT_FALSE(paths.EnsureDirectory());
    EXPECT_FALSE(paths.File("prefs.json"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
