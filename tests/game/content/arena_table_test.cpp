#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/content_tables.hpp"
#include "game/scenes/scene_registry.hpp"

namespace {

using Brawlmere::ArenaRow;
using Brawlmere::ArenaRowOfScene;
using Brawlmere::ArenaTable;

// Each arena is its row: its scene is registered under the row's build index and unlock name,
// and the row's scene index finds the row again.
TEST(ArenaTable, EveryRowIsTheSceneOfItsBuildIndexAndName) {
    engine::Host host;
    Brawlmere::RegisterScenes(host);
    ASSERT_EQ(host.scenes.sceneCountInBuildSettings(),
              Brawlmere::BuildIndex::kFirstArena + static_cast<int>(ArenaTable().size()));
    for (const ArenaRow& row : ArenaTable()) {
        EXPECT_EQ(host.scenes.NameOf(row.buildIndex), row.unlockName);
        EXPECT_EQ(host.scenes.BuildIndexOf(row.unlockName), row.buildIndex);
        EXPECT_EQ(ArenaRowOfScene(row.buildIndex), &row);
    }
    EXPECT_EQ(ArenaRowOfScene(Brawlmere::BuildIndex::kCustomizationArena), nullptr);
    EXPECT_EQ(ArenaRowOfScene(host.scenes.sceneCountInBuildSettings()), nullptr);
}

// Gravity and the backdrop are one row's: the arena without gravity is open space and its
// backdrop paints no floor; every other arena stands on one.
TEST(ArenaTable, OnlyTheArenaWithoutGravityHasNoFloor) {
    for (const ArenaRow& row : ArenaTable()) {
        const Brawlmere::BackdropArt art = row.backdrop();
        EXPECT_NE(std::string_view(art.name), "") << row.unlockName;
        EXPECT_EQ(row.isOpenSpace(), !art.hasFloor) << row.unlockName;
        if (!row.isOpenSpace()) {
            EXPECT_EQ(row.gravity, Brawlmere::kEarthGravity) << row.unlockName;
        }
    }
}

}  // namespace
