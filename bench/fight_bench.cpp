// The cost of a whole fight frame when the fight is busy: the game headless, both fighters driven
// by the computer and holding an automatic gun (ammunition off, as by default), hundreds of shots
// in the air (each gun fires a few extra shots a frame to keep them there). One iteration is one
// frame of the host — logic, physics, animation, particles and audio, nothing drawn — and the
// counters give Box2D's own timing of its world steps in those same frames, so the two figures come
// from one run. Beside it, one frame of that fight drawn by the software renderer at 1280×720 (the
// screenshot path).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/application.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/core/service.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/content/weapon_table.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/item.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kGun = "Minipukanus";  // the fastest automatic of the table
constexpr int kWantedShots = 120;
constexpr int kVolley = 2;

// Added after the physics service, so it runs after the world's step in every fixed step.
class WorldStepClock : public engine::Service {
public:
    explicit WorldStepClock(engine::Physics2D& physics) : physics_(physics) {}
    void FixedStep(engine::Host&, float) override {
        milliseconds += physics_.lastWorldStepMilliseconds();
        ++steps;
    }
    double milliseconds = 0.0;
    int64_t steps = 0;

private:
    engine::Physics2D& physics_;
};

int PlaceOf(std::string_view weapon) {
    const auto rows = Brawlmere::WeaponTable();
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].unlockName == weapon) return static_cast<int>(i);
    return 0;
}

size_t LiveShots(engine::Host& host) {
    return host.FindObjectsOfType<Brawlmere::Projectile>().size();
}

// A played fight (--play --autoplay) in a fresh data directory, run on until the air is busy,
// or for `plainSeconds` of ordinary automatic fire when that is given.
class BusyFight {
public:
    explicit BusyFight(double plainSeconds = -1.0) {
        char pattern[] = "/tmp/brawlmere-fight-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        {
            engine::PreferenceStore store(dir_ / "prefs.json");
            store.SetInt("result_gdpr", 1);
            store.SetInt("Saw Tutorial", 1);
            const int gun = PlaceOf(kGun);
            store.SetInt(std::string("Unlocked ") + kGun, 1);
            store.SetInt("Selected B Item", gun);
            store.SetInt("Selected F Item", 0);
            store.SetInt("Opponent Setting", 1);  // the custom opponent
            store.SetInt("Selected Opponent B Item", gun);
            store.SetInt("Selected Opponent F Item", 0);
            // Weapons only, and limbs that hold out, so the fight stays busy for the whole run.
            store.SetInt("Game Mode", 2);
            store.SetInt("Limbs Health", 1000);
            store.Flush();
        }
        engine::log::SetSink([](engine::LogLevel, std::string_view) {});
        Brawlmere::CommandLine options;
        options.headless = true;
        options.dataDir = dir_;
        options.fixedDt = kFrame;
        options.seed = 7;
        options.play = true;
        options.autoplay = true;
        options.size = Brawlmere::WindowSize{1280, 720};
        app_ = std::make_unique<Brawlmere::Application>(options);
        std::string error;
        if (!app_->Start(&error)) {
            error_ = "the game did not start: " + error;
            return;
        }
        // Both fighters awake and firing; then the extra volleys fill the air.
        for (int i = 0; i < 60 * 3; ++i) app_->Step();
        if (plainSeconds >= 0.0) {
            for (int i = 0; i < static_cast<int>(plainSeconds * 60.0); ++i) app_->Step();
        } else {
            for (int i = 0; i < 60 * 5 && LiveShots(host()) < kWantedShots; ++i) Step();
            if (const size_t live = LiveShots(host()); live < kWantedShots / 2)
                error_ = "the fight never got busy: " + std::to_string(live) + " shots live";
        }
        auto* physics = host().GetService<engine::Physics2D>();
        if (!physics) {
            error_ = "no physics";
            return;
        }
        clock_ = &host().AddService(std::make_unique<WorldStepClock>(*physics));
    }
    ~BusyFight() {
        if (app_) app_->Finish();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::string& error() const { return error_; }
    engine::Host& host() { return app_->host(); }
    // A frame of the fight with kVolley extra shots of each fighter's gun fired first, as if
    // many more guns were in play: shots leave the screen and are gone within a second.
    void Step() {
        for (auto* fighter : host().FindObjectsOfType<Brawlmere::Character>())
            if (fighter->backArm && fighter->backArm->item)
                for (int i = 0; i < kVolley; ++i) fighter->backArm->item->Action();
        app_->Step();
    }
    // A frame of the fight as played, no extra volleys.
    void plainStep() { app_->Step(); }
    WorldStepClock& clock() { return *clock_; }

    size_t fighters() { return host().FindObjectsOfType<Brawlmere::Character>().size(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Brawlmere::Application> app_;
    WorldStepClock* clock_ = nullptr;
    std::string error_;
};

void BM_BusyFightFrame(benchmark::State& state) {
    BusyFight fight;
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    double shots = 0.0;
    for (auto _ : state) {
        fight.Step();
        shots += static_cast<double>(LiveShots(fight.host()));
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["live_shots"] = shots / frames;
    state.counters["box2d_ms"] = fight.clock().milliseconds / frames;
    state.counters["box2d_steps"] = static_cast<double>(fight.clock().steps) / frames;
    auto* physics = fight.host().GetService<engine::Physics2D>();
    state.counters["bodies"] = physics ? static_cast<double>(physics->bodyCount()) : 0.0;
}
// A fixed number of frames from the same start, so every run measures the same stretch of fight.
BENCHMARK(BM_BusyFightFrame)->Iterations(120)->Unit(benchmark::kMicrosecond);

// The same fight with only its own fire (a dozen shots a second), measured after it has run for
// the argument's seconds: spent casings and shots must not make a long fight dearer frame by frame.
void BM_LongAutomaticFightFrame(benchmark::State& state) {
    BusyFight fight(static_cast<double>(state.range(0)));
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    for (auto _ : state) fight.plainStep();
    auto* physics = fight.host().GetService<engine::Physics2D>();
    state.counters["bodies"] = physics ? static_cast<double>(physics->bodyCount()) : 0.0;
    state.counters["objects"] = static_cast<double>(fight.host().objectCount());
    state.counters["litter"] =
        static_cast<double>(fight.host().FindObjectsOfType<Brawlmere::Janitor>(true).size());
    state.counters["fighters"] = static_cast<double>(fight.fighters());
}
BENCHMARK(BM_LongAutomaticFightFrame)
    ->Arg(0)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Iterations(240)
    ->Unit(benchmark::kMicrosecond);

void BM_BusyFightDrawnAt1280x720(benchmark::State& state) {
    BusyFight fight;
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    auto* service = fight.host().GetService<engine::RenderService>();
    engine::OffscreenTarget target(1280, 720);
    if (!service || !target.valid()) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::RenderBackend& backend = target.backend();
    service->RenderTo(fight.host(), backend, 1280, 720);
    for (auto _ : state) service->RenderTo(fight.host(), backend, 1280, 720);
    state.counters["live_shots"] = static_cast<double>(LiveShots(fight.host()));
}
BENCHMARK(BM_BusyFightDrawnAt1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
