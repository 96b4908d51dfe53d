/*
 * Plays whole games and application runs from launch to quit, and checks what they leave behind:
 * stored preferences, a route through the arenas, a screenshot, a save backup. The first test
 * stays at the consent screen; the demo tests store result_gdpr as 1 to get past it and step the
 * session until a condition holds. The last two tests run Application directly on temporary
 * directories, so that one run's output can be handed to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/application.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_data_fields.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;

// Merges the keys of the three typed sections into one set, losing which type a key has. A missing
// section makes at() throw, which fails the calling test.
std::set<std::string> StoredKeys(const std::filesystem::path& file) {
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (const char* section : {"int", "float", "string"})
        for (const auto& [key, value] : doc.at(section).items()) keys.insert(key);
    return keys;
}

// The arenas a seeded demo visits, deciding each fight at once.
std::vector<int> DemoArenas(uint32_t seed, int fights) {
    // The session is local to the call, so each call plays a new game from the same single
    // preference and two calls can be compared.
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    EXPECT_TRUE(session.Start(seed));
    std::vector<int> visited;
    for (int i = 0; i < fights; ++i) {
        EXPECT_TRUE(session.RunUntil([&] {
            auto* s = session.host().Locate<Brawlmere::ManagerScene>();
            return s && !s->isLoading && s->currentSceneIndex >= 4;
        }));
        visited.push_back(session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex);
        session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena = true;
        // Waits for the load to begin. Without this the next round's condition would still hold in
        // the arena just recorded, and that arena would be listed twice.
        EXPECT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerScene>()->isLoading; }));
    }
    return visited;
}

TEST(FirstStart, FreshInstallWaitsOnTheConsentScreenAndQuitsCleanly) {
    test::GameSession session;
    ASSERT_TRUE(session.Start());
    session.Seconds(3.0);
    EXPECT_EQ(session.scene().name, "GDPR");
    EXPECT_EQ(session.Quit(), 0);
    // Nothing of the record is written before the menu built it; the repairs are.
    const auto keys = StoredKeys(session.prefsFile());
    EXPECT_TRUE(keys.count("Settings Quick Fix"));
    EXPECT_FALSE(keys.count("Souls"));
}

TEST(FirstStart, QuittingFromTheDemoWritesEveryFieldOfTheRecord) {
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("Souls", 12);
    });
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.RunUntil([&] {
        return session.host().Locate<Brawlmere::ManagerScene>() &&
               session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4;
    }));
    // Differs from the prefilled 12, so the 30 read back below can only be the live value written
    // on quitting.
    Brawlmere::SaveRecord::Of(session.host()).souls = 30;
    EXPECT_EQ(session.Quit(), 0);

    const auto keys = StoredKeys(session.prefsFile());
    size_t fields = 0;
    for (const auto& field : Brawlmere::SaveDataFields()) {
        EXPECT_TRUE(keys.count(std::string(field.key))) << field.key;
        ++fields;
    }
    // Pins the size of the field table; adding or removing a saved field means changing this
    // number too.
    EXPECT_EQ(fields, 144u);
    engine::PreferenceStore reread(session.prefsFile());
    EXPECT_EQ(reread.GetInt("Souls"), 30);
    EXPECT_EQ(reread.GetInt("Opponent Has Soul"), 1) << "the demo forces the opponent's soul";
    EXPECT_EQ(reread.GetInt("Remembered Soul Setting"), 1);
}

TEST(FirstStart, ASeededRunIsReproducible) {
    const auto first = DemoArenas(99, 4);
    const auto second = DemoArenas(99, 4);
    EXPECT_EQ(first, second);
    // Arena scenes have the indices 4 to 9, so a menu scene in the list fails here even when both
    // runs agree.
    for (int index : first) {
        EXPECT_GE(index, 4);
        EXPECT_LT(index, 10);
    }
}

TEST(FirstStart, HeadlessRunWritesAScreenshot) {
    test::TempDirectory dir;
    Brawlmere::CommandLine options;
    options.headless = true;
    options.dataDir = dir.path();
    // 90 frames of 1/30 s make a run of three game seconds, after which Run returns by itself.
    options.frames = 90;
    options.fixedDt = 1.0 / 30.0;
    options.seed = 5;
    options.scene = 6;
    options.size = Brawlmere::WindowSize{640, 360};
    options.screenshot = dir / "shot.png";
    {
        // The inner scope ends this store before the application starts on the same directory.
        engine::PreferenceStore store(dir / "prefs.json");
        store.SetInt("result_gdpr", 1);
        store.Flush();
    }
    Brawlmere::Application app(options);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 1000u);
}

TEST(FirstStart, ExportAndImportSaveThroughTheCommandLine) {
    test::TempDirectory dir;
    {
        engine::PreferenceStore store(dir / "prefs.json");
        store.SetInt("Souls", 321);
        store.SetString("Language", "Russian");
        store.Flush();
    }
    Brawlmere::CommandLine exportOptions;
    exportOptions.dataDir = dir.path();
    exportOptions.exportSave = dir / "backup.bin";
    EXPECT_EQ(Brawlmere::Application(exportOptions).Run(), 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "backup.bin"));

    test::TempDirectory other;
    Brawlmere::CommandLine importOptions;
    importOptions.dataDir = other.path();
    importOptions.importSave = dir / "backup.bin";
    EXPECT_EQ(Brawlmere::Application(importOptions).Run(), 0);
    engine::PreferenceStore imported(other / "prefs.json");
    EXPECT_EQ(imported.GetInt("Souls"), 321);
    EXPECT_EQ(imported.GetString("Language"), "Russian");

    // A broken backup is refused and the store stays as it was.
    {
        std::ofstream broken(dir / "broken.bin", std::ios::binary);
        broken << "not a save";
    }
    // Reads the file as raw text in a lambda, so the stream is closed before the next run.
    // Comparing the whole text also catches a rewrite that keeps the values but changes the
    // layout.
    const std::string before = [&] {
        std::ifstream in(other / "prefs.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    importOptions.importSave = dir / "broken.bin";
    EXPECT_NE(Brawlmere::Application(importOptions).Run(), 0);
    std::ifstream in(other / "prefs.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
