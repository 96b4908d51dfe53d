#include "engine/platform/durable_replace.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> Entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DurableReplace, ReplacesTheFileAndLeavesNothingElse) {
    test::TempDirectory dir;
    const fs::path file = dir / "backup.bin";
    std::string error;
    ASSERT_TRUE(engine::DurableReplace(file, std::string("one\0two", 7), &error)) << error;
    ASSERT_TRUE(engine::DurableReplace(file, "three", &error)) << error;
    EXPECT_EQ(ReadFile(file), "three");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"backup.bin"});
}

TEST(DurableReplace, AFailedWriteKeepsTheOldFile) {
    test::TempDirectory dir;
    const fs::path file = dir / "backup.bin";
    ASSERT_TRUE(engine::DurableReplace(file, "old", nullptr));
    // Writes past a few bytes fail with EFBIG, as a full disk would; works as root too.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool ok = engine::DurableReplace(file, std::string(1000, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, handler);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("writing"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"backup.bin"});
}

TEST(DurableReplace, AMissingDirectoryIsAnErrorNotCreated) {
    test::TempDirectory dir;
    std::string error;
    EXPECT_FALSE(engine::DurableReplace(dir / "nowhere" / "backup.bin", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

}  // namespace
