/*
 * Checks that the engine's data paths follow whichever AppIdentity is set, and that the game
 * supplies its own names. The identity is shared by the whole process, so a test that replaces it
 * has to put the game's back.
 */
#include "engine/core/app_identity.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/brawlmere_identity.hpp"
#include "engine/platform/data_paths.hpp"
#include "engine/platform/shipped_data.hpp"
#include "support/environment_guard.hpp"

namespace {

// Puts the game's identity back whatever the test set.
struct IdentityGuard {
    // Running in a destructor, this also happens when an ASSERT leaves the test early.
    ~IdentityGuard() { Brawlmere::UseBrawlmereIdentity(); }
};

TEST(AppIdentity, TheHostTakesItsFoldersFromTheApplicationNotFromTheGame) {
    IdentityGuard restore;
    test::EnvironmentGuard env;
    // A known base directory makes the expected path exact: base plus the tool's folder.
    env.Set("XDG_DATA_HOME", "/tmp/xdg-home");
    engine::AppIdentity tool;
    tool.folder = "other-tool";
    tool.sourceDataDirectory = "/src/other/data";
    engine::SetAppIdentity(tool);

    EXPECT_EQ(engine::DataPaths::DefaultDirectory(),
              std::filesystem::path("/tmp/xdg-home/other-tool"));
    const auto candidates = engine::ShippedData::Candidates();
    ASSERT_FALSE(candidates.empty());
    // The source data directory comes last, after the other candidates.
    EXPECT_EQ(candidates.back(), std::filesystem::path("/src/other/data"));
    for (const auto& candidate : candidates)
        EXPECT_EQ(candidate.string().find("brawlmere"), std::string::npos) << candidate;
}

TEST(AppIdentity, TheGameNamesItselfAndFindsItsSourceData) {
    const engine::AppIdentity game = Brawlmere::BrawlmereIdentity();
    EXPECT_EQ(game.logName, "brawlmere");
    EXPECT_EQ(game.folder, "brawlmere");
    EXPECT_EQ(game.sourceDataDirectory, std::filesystem::path(BRAWLMERE_SOURCE_DIR) / "data");
}

}  // namespace
