// Time from start to the first menu frame for a returning player (consent answered). Pictures and
// sounds are made once per process, so every run happens in a fresh child process; the child
// reports its own wall-clock time through a pipe. "Software" draws through SDL's software
// renderer at 1280x720, as screenshots, Xvfb and machines without a GPU do.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/application.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sdl_render_backend.hpp"

namespace {

constexpr int kMenuBuildIndex = 2;

std::filesystem::path ReturningPlayerDir() {
    char pattern[] = "/tmp/brawlmere-startup-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    engine::PreferenceStore store(std::filesystem::path(dir) / "prefs.json");
    store.SetInt("result_gdpr", 1);
    store.SetInt("result_gdpr_sdk", 0);
    store.Flush();
    return dir;
}

// Runs in the child: start, then frames until the menu has drawn once. Milliseconds, or -1.
double TimeToFirstMenuFrame(const std::filesystem::path& dir, bool software) {
    const auto start = std::chrono::steady_clock::now();
    Brawlmere::CommandLine options;
    options.headless = true;
    options.dataDir = dir;
    options.fixedDt = 1.0 / 60.0;
    options.seed = 7;
    options.size = Brawlmere::WindowSize{1280, 720};
    Brawlmere::Application app(options);
    std::string error;
    if (!app.Start(&error)) return -1;
    if (software) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return -1;
        std::shared_ptr<void> owner(renderer, [surface](void* r) {
            SDL_DestroyRenderer(static_cast<SDL_Renderer*>(r));
            SDL_FreeSurface(surface);
        });
        app.host().GetService<engine::RenderService>()->SetBackend(
            std::make_unique<engine::SdlRenderBackend>(renderer, owner));
    }
    for (int frame = 0; frame < 600; ++frame) {
        const bool inMenu = app.host().scenes.activeScene().buildIndex == kMenuBuildIndex;
        app.Step();
        if (inMenu)
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                .count();
    }
    return -1;
}

double RunInChild(bool software) {
    const std::filesystem::path dir = ReturningPlayerDir();
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        engine::log::SetSink([](engine::LogLevel, std::string_view) {});
        const double ms = TimeToFirstMenuFrame(dir, software);
        (void)!write(fds[1], &ms, sizeof ms);
        _exit(0);
    }
    close(fds[1]);
    double ms = -1;
    if (read(fds[0], &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) ms = -1;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ms;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    for (auto _ : state) {
        const double ms = RunInChild(software);
        if (ms < 0) {
            state.SkipWithError("the menu never drew");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetLabel(software ? "software renderer 1280x720" : "headless");
}
BENCHMARK(BM_StartToFirstMenuFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
