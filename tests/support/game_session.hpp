#pragma once
// The whole game, headless, in a fresh data directory, driven frame by frame with a fixed frame
// time and seed so every run is the same.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/application.hpp"
#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/state/save_data_bundle.hpp"
#include "support/temp_directory.hpp"

namespace test {

class GameSession {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    GameSession() = default;
    ~GameSession() {
        if (app_) app_->Finish();
        app_.reset();
    }

    std::filesystem::path prefsFile() const { return dir_ / "prefs.json"; }
    std::filesystem::path settingsFile() const { return dir_ / "settings.json"; }

    // Writes keys into the store before the game starts.
    void Prefill(const std::function<void(engine::PreferenceStore&)>& fill) {
        engine::PreferenceStore store(prefsFile());
        fill(store);
        store.Flush();
    }

    // Before Start: the run writes its trace (--trace) to `file`.
    void TraceTo(std::filesystem::path file) { trace_ = std::move(file); }
    // Before Start: more of the command line (--play, --input, …).
    void Configure(std::function<void(Brawlmere::CommandLine&)> configure) {
        configure_ = std::move(configure);
    }
    // Before Start: the computer fights for the player too (--autoplay).
    void Autoplay(bool on) { autoplay_ = on; }

    bool Start(uint32_t seed = 1234) {
        Brawlmere::CommandLine options;
        options.trace = trace_;
        options.headless = true;
        options.dataDir = dir_.path();
        options.fixedDt = kFrame;
        options.seed = seed;
        options.autoplay = autoplay_;
        if (configure_) configure_(options);
        app_ = std::make_unique<Brawlmere::Application>(options);
        std::string error;
        return app_->Start(&error);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Step();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    // Runs until the condition holds or the time runs out; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            if (done()) return true;
            app_->Step();
        }
        return done();
    }

    // Takes the scene's fighters away and lets the camera, which frames them, come to rest:
    // for measuring what a moving camera would blur.
    void RemoveFighters() {
        for (auto* fighter : host().FindObjectsOfType<Brawlmere::Character>())
            host().Destroy(fighter->gameObject());
        Seconds(2.0);
    }

    // Quits through the normal path (the record is saved and the store flushed).
    int Quit() {
        const int code = app_->Finish();
        app_.reset();
        return code;
    }

    engine::Host& host() { return app_->host(); }
    const engine::Scene& scene() { return host().scenes.activeScene(); }
    engine::PreferenceStore& store() { return *host().GetService<engine::PreferenceStore>(); }

private:
    TempDirectory dir_;
    std::optional<std::filesystem::path> trace_;
    std::function<void(Brawlmere::CommandLine&)> configure_;
    bool autoplay_ = false;
    std::unique_ptr<Brawlmere::Application> app_;
};

}  // namespace test
