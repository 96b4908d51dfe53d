// What a sandbox frame costs with the crowd a player makes: taps on "Spawn Zombie" (and "Spawn
// Brain") and then on one spot of the arena, every 6 frames, until the crowd is there, so it
// piles up where it was spawned. The whole game runs headless at a fixed frame time and seed;
// the bench times frames of the crowd, spawning done.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/application.hpp"
#include "app/command_line.hpp"

namespace {

constexpr int kEvery = 6;

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("brawlmere_crowd_" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path);
        std::ofstream(path / "prefs.json")
            << R"({"int": {"result_gdpr": 1, "result_gdpr_sdk": 0, "Saw Tutorial": 1},)"
            << R"( "float": {}, "string": {}})";
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// One spawn: the button, then a tap at (x, y) in window pixels.
int WriteSpawn(std::ofstream& out, int frame, const char* button, int x, int y) {
    out << R"({"frame":)" << frame << R"(,"tap":")" << button << "\"}\n";
    out << R"({"frame":)" << frame + 3 << R"(,"x":)" << x << R"(,"y":)" << y << R"(,"down":true})"
        << "\n";
    out << R"({"frame":)" << frame + 4 << R"(,"x":)" << x << R"(,"y":)" << y << R"(,"down":false})"
        << "\n";
    return frame + kEvery;
}

struct Crowd {
    TempDir dir;
    std::unique_ptr<Brawlmere::Application> app;
    int spawnedBy = 0;  // the frame the last spawn lands in

    Crowd(int zombies, int brains) {
        const auto script = dir.path / "crowd.jsonl";
        {
            std::ofstream out(script);
            int frame = 60;
            // The brains a step aside of the zombies' spot, so the crowd walks and bites.
            for (int i = 0; i < brains; ++i)
                frame = WriteSpawn(out, frame, "Spawn Brain", 800, 300);
            for (int i = 0; i < zombies; ++i)
                frame = WriteSpawn(out, frame, "Spawn Zombie", 600, 300);
            spawnedBy = frame;
        }
        Brawlmere::CommandLine options;
        options.headless = true;
        options.sandbox = true;
        options.dataDir = dir.path;
        options.fixedDt = 1.0 / 60.0;
        options.seed = 5;
        options.input = script;
        app = std::make_unique<Brawlmere::Application>(options);
        std::string error;
        if (!app->Start(&error)) throw std::runtime_error(error);
        for (int i = 0; i < spawnedBy; ++i) app->Step();
    }
    ~Crowd() { app->Finish(); }
};

void Run(benchmark::State& state, int brains) {
    Crowd crowd(static_cast<int>(state.range(0)), brains);
    double slowest = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        crowd.app->Step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - begin;
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_ms"] = slowest;
}

// Zombies alone, standing where they were spawned.
void BM_SandboxPiledZombies(benchmark::State& state) {
    Run(state, 0);
}

// As many brains as zombies, piled beside them: the crowd walks over and eats.
void BM_SandboxPiledZombiesAndBrains(benchmark::State& state) {
    Run(state, static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK(BM_SandboxPiledZombies)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(100)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(BM_SandboxPiledZombiesAndBrains)
    ->Arg(40)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
