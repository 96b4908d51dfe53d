/*
 * Exercises replacing and moving files so that the target ends up with either the whole new
 * content or the whole old one. Besides the target's content, the tests list the directory,
 * because a leftover temporary file also counts as a failure.
 */
#include "engine/platform/durable_replace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_contents.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ReadFile;

TEST(DurableReplace, ReplacesTheFileAndLeavesNothingElse) {
    test::TempDirectory dir;
    const fs::path file = dir / "backup.bin";
    std::string error;
    // The second content is shorter than the first, 5 bytes after 7, so leftovers of the old bytes
    // would show.
    ASSERT_TRUE(engine::DurableReplace(file, std::string("one\0two", 7), &error)) << error;
    ASSERT_TRUE(engine::DurableReplace(file, "three", &error)) << error;
    EXPECT_EQ(ReadFile(file), "three");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"backup.bin"});
}

TEST(DurableReplace, AFailedWriteKeepsTheOldFile) {
    test::TempDirectory dir;
    const fs::path file = dir / "backup.bin";
    ASSERT_TRUE(engine::DurableReplace(file, "old", nullptr));
    std::string error;
    bool ok = false;
    {
        // The inner scope ends the limit before the checks run. While it holds, 1000 bytes cannot
        // fit into 16, so the write fails part way.
        test::FileSizeLimit limit(16);
        ok = engine::DurableReplace(file, std::string(1000, 'x'), &error);
    }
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

TEST(DurableMove, PutsAWrittenFileInPlaceOrRemovesItAndKeepsTheOld) {
    test::TempDirectory dir;
    const fs::path file = dir / "shot.png";
    ASSERT_TRUE(engine::DurableReplace(file, "old", nullptr));
    ASSERT_TRUE(engine::DurableReplace(dir / "shot.png.tmp", "new", nullptr));
    std::string error;
    ASSERT_TRUE(engine::DurableMove(dir / "shot.png.tmp", file, &error)) << error;
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"shot.png"});

    // A target that cannot take it (a directory in the way): the written file goes, the rest stays.
    fs::create_directory(dir / "busy");
    // The file inside shows that a refused move leaves the directory's content alone. DurableMove
    // takes over its source: part is removed even though the rename failed.
    ASSERT_TRUE(engine::DurableReplace(dir / "busy" / "x", "inside", nullptr));
    ASSERT_TRUE(engine::DurableReplace(dir / "part", "partial", nullptr));
    EXPECT_FALSE(engine::DurableMove(dir / "part", dir / "busy", &error));
    EXPECT_NE(error.find("renaming"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "part"));
    EXPECT_EQ(ReadFile(dir / "busy" / "x"), "inside");
}

}  // namespace
