#include "app/application.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "app/brawlmere_identity.hpp"
#include "app/build_identity.hpp"
#include "app/cloud_transfer.hpp"
#include "app/frame_pacing.hpp"
#include "app/input_recorder.hpp"
#include "app/input_replay.hpp"
#include "app/input_script.hpp"
#include "app/save_transfer.hpp"
#include "engine/animation/animation_service.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/wav_file_writer.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/network_session.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/platform/cloud_service.hpp"
#include "engine/platform/data_paths.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/shipped_data.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sdl_render_backend.hpp"
#include "engine/services/camera_rig.hpp"
#include "engine/services/house_ad_service.hpp"
#include "engine/services/language_list.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/art/asset_warm_up.hpp"
#include "game/characters/autoplay.hpp"
#include "game/characters/fight_events.hpp"
#include "game/characters/gem_charge.hpp"
#include "game/online/online_launch.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/settings/cloud_account.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/languages.hpp"
#include "game/state/game_save_manager.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

// Shared between the signal handler and the frame loop, hence atomic. Run looks at it once per
// turn of its loop.
std::atomic<bool> gInterrupted{false};
// Does nothing but set the flag, since very little may be called from inside a signal handler; the
// actual quit happens in Run on the main thread.
void OnSignal(int) {
    gInterrupted = true;
}

// Mixed into the run's seed for the ad network's own generator.
constexpr uint32_t kAdNetworkSeedSalt = 0xAD5EED01u;

// Used twice in Start: when no display is found beforehand, and when opening the window fails
// after all.
constexpr const char* kHeadlessHint =
    "brawlmere: no display found; to run without one, add --headless (for example: "
    "brawlmere --headless --frames 600 --screenshot shot.png)";

// The window's landscape size at the last quit, in the preference store.
constexpr const char* kWindowWidthKey = "Window Width";
constexpr const char* kWindowHeightKey = "Window Height";
constexpr int kLargestWindowSide = 16384;
// How long a minimised window sleeps between looks at the event queue.
constexpr int kPausedWaitMilliseconds = 250;
// Presented frames timed before vsync is trusted to pace the loop.
constexpr size_t kVsyncSamples = 30;

// Nanoseconds on the steady clock, so a change of the system time cannot make a frame negative or
// huge. Only the difference between two readings means anything.
int64_t NowTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The identity is set here and not in Start, so it is already in place for the save transfer,
// which Run handles without calling Start.
Application::Application(CommandLine options) : options_(std::move(options)) {
    UseBrawlmereIdentity();
}

// The order matters. The audio service in the host may still hold a sink with a raw pointer to the
// recording_ writer, and the render service owns a backend created by window_, so the host goes
// first. This also covers a Start that failed halfway, where Finish is not called.
Application::~Application() {
    if (host_) host_->Shutdown();
    host_.reset();
    window_.reset();
    recording_.reset();
}

int Application::Run() {
    if (options_.help) {
        std::printf("%s\n", CommandLineUsage().c_str());
        return 0;
    }
    if (options_.exportSave || options_.importSave || options_.cloudSave || options_.cloudLoad) {
        std::string error;
        const bool cloud = options_.cloudSave || options_.cloudLoad;
        if (cloud ? RunCloudTransfer(options_, &error) : RunSaveTransfer(options_, &error))
            return 0;
        std::fprintf(stderr, "brawlmere: %s\n", error.c_str());
        return 1;
    }

    // Heard from the start on: a stop asked for while the first scene loads quits at its first
    // frame, through the normal path, like one asked for later.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::string error;
    if (!Start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return startFailureCode_;
    }
    int64_t frames = 0;
    while (!host_->quitRequested()) {
        if (options_.frames && frames >= *options_.frames) break;
        if (gInterrupted) host_->Quit();
        if (Step()) ++frames;
    }
    return Finish();
}

bool Application::Start(std::string* error) {
    if (options_.audioOut && !options_.headless) {
        if (error) *error = "brawlmere: --audio-out records headless runs only; add --headless";
        return false;
    }
    if (!OpenInputFiles(error)) return false;
    if (!options_.headless && !engine::GameWindow::DisplayAvailable()) {
        if (error) *error = kHeadlessHint;
        return false;
    }
    const uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
    host_ = std::make_unique<engine::Host>(seed);
    engine::Host& host = *host_;
    if (!OpenTrace(seed, error)) return false;
    if (options_.recordInput) {
        const InputScriptHeader header{
            BuildIdentity(),   seed,           options_.fixedDt, options_.play,
            options_.autoplay, options_.scene, options_.size};
        std::string reason;
        inputRecording_ = InputRecorder::Open(*options_.recordInput, header, &reason);
        if (!inputRecording_) {
            if (error) *error = "brawlmere: --record-input: " + reason;
            startFailureCode_ = 2;
            return false;
        }
    }
    // The first menu's pictures and sounds are made on worker threads from here on.
    host.AddService(std::make_unique<AssetWarmUp>());
    if (options_.size) {
        host.screen.width = options_.size->width;
        host.screen.height = options_.size->height;
        // A shape asked for stays: the menu's landscape turn does not undo a portrait --size.
        host.screen.shapeFixed = true;
    }

    auto& paths = host.AddService(std::make_unique<engine::DataPaths>(options_.dataDir));
    if (const auto file = paths.File(engine::PreferenceStore::kFileName)) {
        host.AddService(std::make_unique<engine::PreferenceStore>(*file));
    } else {
        engine::log::Error("the data directory cannot be used; progress will not be kept");
        host.AddService(std::make_unique<engine::PreferenceStore>());
    }
    const auto& shipped =
        host.AddService(std::make_unique<engine::ShippedData>(engine::ShippedData::Locate()));
    const GameSettings defaults = GameSettings::Defaults(shipped);
    const auto settingsFile = paths.File(GameSettings::kFileName);
    const auto& settings = host.AddService(std::make_unique<GameSettings>(
        settingsFile ? GameSettings::Load(*settingsFile, defaults) : defaults));
    auto& http = host.AddService(std::make_unique<engine::HttpClient>(host.mainThread));
    // With a fixed frame time nothing may hang on how fast another thread is.
    http.waitsForResults = options_.fixedDt.has_value();
    AddAdService(host, settings, seed);
    StartCloud(host, settings);
    host.AddService(std::make_unique<engine::DisplaySettings>());
    host.AddService(std::make_unique<engine::Physics2D>());
    host.AddService(std::make_unique<engine::AnimationService>());
    host.AddService(std::make_unique<engine::CameraRig>());
    auto& opener = host.AddService(
        options_.headless ? std::make_unique<engine::UrlOpener>(engine::UrlOpener::Recording())
                          : std::make_unique<engine::UrlOpener>());
    settings.AllowLocalPages(opener, shipped);
    host.AddService(std::make_unique<engine::LanguageList>(std::vector<std::string>(
        Brawlmere::kGameLanguages.begin(), Brawlmere::kGameLanguages.end())));
    host.AddService(std::make_unique<BrainRegistry>());
    host.AddService(std::make_unique<Autoplay>(options_.autoplay));
    host.AddService(std::make_unique<FightEvents>());
    host.AddService(std::make_unique<GemCharge>());
    // Headless runs never touch a sound device; a windowed run without one plays silent.
    auto& audio = host.AddService(std::make_unique<engine::AudioService>(
        engine::AudioService::Options{.tryDevice = !options_.headless}));
    // Without a listener of its own the ear sits where the main camera looks from.
    audio.SetDefaultListener([](engine::Host& h) -> std::optional<engine::ListenerPose> {
        const engine::Camera* camera = engine::Camera::main(h);
        if (!camera) return std::nullopt;
        return engine::ListenerPose{camera->transform().position(), camera->transform().rotation()};
    });
    if (!StartRecording(error)) return false;

    std::unique_ptr<engine::RenderBackend> backend;
    if (options_.headless) {
        backend = std::make_unique<engine::NullRenderBackend>();
    } else {
        engine::GameWindow::Options windowOptions;
        windowOptions.width = host.screen.width;
        windowOptions.height = host.screen.height;
        const auto* store = host.GetService<engine::PreferenceStore>();
        const int rememberedWidth = store ? store->GetInt(kWindowWidthKey) : 0;
        const int rememberedHeight = store ? store->GetInt(kWindowHeightKey) : 0;
        const auto usable = [](int side) {
            return side >= engine::kMinimumWindowSide && side <= kLargestWindowSide;
        };
        if (!options_.size && usable(rememberedWidth) && usable(rememberedHeight)) {
            windowOptions.width = rememberedWidth;
            windowOptions.height = rememberedHeight;
        }
        window_ = engine::GameWindow::Open(windowOptions);
        if (!window_) {
            if (error) *error = kHeadlessHint;
            return false;
        }
        window_->SyncScreen(host);
        backend = window_->CreateBackend();
        windowBackend_ = dynamic_cast<engine::SdlRenderBackend*>(backend.get());
        if (windowBackend_) {
            windowBackend_->SkipUnchangedFrames(true);
            vsync_ = windowBackend_->presentsInVsync();
        }
    }
    auto& render = host.AddService(std::make_unique<engine::RenderService>(std::move(backend)));
    auto& ui = host.AddService(std::make_unique<engine::UiService>(host));
    render.AddOverlay(&ui);

    // Offline play is a room of one; --online asks the lobby to connect at start.
    host.AddService(std::make_unique<engine::NetworkSession>(host));
    if (options_.online)
        host.AddService(
            std::make_unique<OnlineLaunch>(*options_.online, options_.room.value_or("")));
    if (options_.netFaults)
        host.AddService(std::make_unique<engine::NetFaultsService>(*options_.netFaults));
    RegisterScenes(host, GameStart{.firstDemoArena = options_.scene.value_or(-1),
                                   .play = options_.play,
                                   .sandbox = options_.sandbox});
    host.scenes.LoadSceneAsync(0);
    lastTicks_ = NowTicks();
    return true;
}

// House ads by default; none when the command line or the settings file says so. The network's
// draws come from a generator of its own, so the game's seeded draws are the same with or without
// ads.
void Application::AddAdService(engine::Host& host, const GameSettings& settings, uint32_t seed) {
    if (options_.ads.value_or(settings.adsBackend) == "none") return;
    engine::HouseAdTiming timing;
    timing.rewardAmount = settings.adsRewardSouls;
    host.AddService<engine::AdService>(
        std::make_unique<engine::HouseAdService>(seed ^ kAdNetworkSeedSalt, timing));
}

void Application::StartCloud(engine::Host& host, const GameSettings& settings) {
    auto& cloud = host.AddService(std::make_unique<engine::CloudService>(host.mainThread));
    cloud.waitsForResults = options_.fixedDt.has_value();
    std::string why;
    const CloudAccount account = ResolveCloudAccount(
        settings, host.GetService<engine::PreferenceStore>(), options_.cloudDir);
    auto backend = MakeCloudBackend(account, &why, cloud.stopFlag());
    if (!backend && account.webdav) engine::log::Warning("cloud save: ", why);
    host.AddService(std::make_unique<GameSaveManager>(host, cloud, MakeCloudSaveHooks(host)))
        .UseCloud(std::move(backend), why);
}

// The replay script is read whole before anything runs, so a bad line stops the start and nothing
// of it is applied; a recording's header fills in the options the command line leaves open.
bool Application::OpenInputFiles(std::string* error) {
    // Done before the early return below, since a recording normally comes without --input. A
    // --fixed-dt given by the user is kept.
    if (options_.recordInput && !options_.fixedDt) {
        // Recorded frames all last one display frame, so the replay can take the same steps.
        options_.fixedDt = engine::DisplaySettings().FrameSeconds();
    }
    if (!options_.input) return true;
    std::string reason;
    auto script = LoadInputScript(*options_.input, &reason);
    if (!script) {
        if (error) *error = "brawlmere: --input " + reason;
        startFailureCode_ = 2;
        return false;
    }
    if (script->header) {
        // Changes options_ in place, which is why Start calls this method before it uses them. A
        // different build only earns a warning and the replay goes ahead.
        ApplyInputScriptHeader(*script->header, options_);
        if (script->header->build != BuildIdentity())
            std::fprintf(stderr,
                         "brawlmere: %s was recorded by build %s; this is build %s, so the "
                         "replay may go differently\n",
                         options_.input->c_str(), script->header->build.c_str(),
                         BuildIdentity().c_str());
    }
    // The script is moved away here, so its header must not be read after this line.
    replay_ = std::make_unique<InputReplay>(std::move(*script), options_.input->string());
    return true;
}

bool Application::OpenTrace(uint32_t seed, std::string* error) {
    if (!options_.trace) return true;
    std::string reason;
    auto trace = Trace::Open(*host_, *options_.trace, &reason);
    if (!trace) {
        if (error) *error = "brawlmere: --trace: " + reason;
        startFailureCode_ = 2;
        return false;
    }
    host_->AddService(std::move(trace)).Start(seed, options_.fixedDt, BRAWLMERE_VERSION);
    return true;
}

bool Application::CloseTrace() {
    auto* trace = host_->GetService<Trace>();
    if (!trace) return true;
    trace->Quit();
    return trace->Close();
}

double Application::RealFrameSeconds() {
    const int64_t now = NowTicks();
    const double seconds = static_cast<double>(now - lastTicks_) * 1e-9;
    lastTicks_ = now;
    return seconds;
}

double Application::TargetFrameSeconds() const {
    const auto* display = host_->GetService<engine::DisplaySettings>();
    return display ? display->FrameSeconds() : engine::DisplaySettings().FrameSeconds();
}

void Application::WaitForNextFrame() {
    FramePacingState state;
    state.sinceFrameBegan = static_cast<double>(NowTicks() - lastTicks_) * 1e-9;
    state.frameSeconds = TargetFrameSeconds();
    state.vsync = vsync_;
    state.presented = presented_;
    state.quietFrames = quietFrames_;
    // A fixed frame time or a replay counts frames, not seconds: every frame comes on time.
    state.mayIdle = !options_.fixedDt && !replay_;
    const FrameWait wait = NextFrameWait(state);
    if (wait.kind == FrameWaitKind::Sleep && wait.seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait.seconds));
    if (wait.kind == FrameWaitKind::Events)
        window_->WaitForEvents(*host_, static_cast<int>(wait.seconds * 1000.0 + 0.5));
}

// Online, a fixed frame lasts at least its time, so that headless clients meet in real time.
void Application::KeepToWallClock() {
    const double since = static_cast<double>(NowTicks() - lastTicks_) * 1e-9;
    if (since < *options_.fixedDt)
        std::this_thread::sleep_for(std::chrono::duration<double>(*options_.fixedDt - since));
}

void Application::AfterPresent(bool presented, bool input, double frameSeconds) {
    // Vsync is timed over the first presented frames that waited on nothing else.
    if (vsync_ && !vsyncTimed_ && presented && presented_) {
        vsyncSamples_.push_back(frameSeconds);
        if (vsyncSamples_.size() >= kVsyncSamples) {
            vsyncTimed_ = true;
            // The median: the first frames (loading the menu) are far longer than the rest.
            auto middle = vsyncSamples_.begin() + std::ptrdiff_t(vsyncSamples_.size() / 2);
            std::nth_element(vsyncSamples_.begin(), middle, vsyncSamples_.end());
            vsync_ =
                VsyncHolds(*middle, windowBackend_->displayRefreshRate(), TargetFrameSeconds());
            if (!vsync_)
                engine::log::Info(
                    "Window: presenting does not wait for the display; the game "
                    "paces itself");
        }
    }
    presented_ = presented;
    quietFrames_ = presented || input ? 0 : quietFrames_ + 1;
}

bool Application::InputActive() const {
    const engine::Input& input = host_->input;
    if (!input.queued().empty() || input.pointerHeld()) return true;
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k)
        if (input.GetKey(static_cast<engine::Key>(k))) return true;
    return false;
}

bool Application::Step() {
    if (replayFailed_) return false;
    if (window_) {
        WaitForNextFrame();
        window_->PumpEvents(*host_);
        // Out of sight: nothing is drawn and nothing runs until the window is back.
        if (window_->paused()) {
            window_->WaitForEvents(*host_, kPausedWaitMilliseconds);
            lastTicks_ = NowTicks();  // the time away is not one long frame
            return false;
        }
    }
    if (replay_) {
        std::string error;
        if (!replay_->BeforeFrame(*host_, &error)) {
            std::fprintf(stderr, "brawlmere: --input %s\n", error.c_str());
            replayFailed_ = true;
            host_->Quit();
            return false;
        }
    }
    if (inputRecording_) inputRecording_->BeforeFrame(*host_);
    const bool input = window_ && InputActive();
    if (options_.online && options_.fixedDt && !window_) KeepToWallClock();
    const double seconds = RealFrameSeconds();
    host_->Frame(options_.fixedDt ? *options_.fixedDt : seconds);
    if (replay_) replay_->AfterFrame(*host_);
    if (window_) {
        // A frame that drew what is on screen already is not presented again.
        const bool changed = !windowBackend_ || windowBackend_->frameChanged();
        if (changed) window_->Present();
        AfterPresent(changed, input, seconds);
    }
    return true;
}

// Has to run before the host's shutdown, which flushes the store. A headless run has no window and
// leaves the remembered size alone.
void Application::RememberWindowSize() {
    auto* store = host_->GetService<engine::PreferenceStore>();
    if (!window_ || !store) return;
    store->SetInt(kWindowWidthKey, window_->landscapeWidth());
    store->SetInt(kWindowHeightKey, window_->landscapeHeight());
}

// Draws the scene once more into an offscreen target with its own backend, so it also works
// headless, where the run's backend draws nothing. It needs the scene alive and therefore comes
// before the shutdown.
bool Application::WriteScreenshot() {
    if (!options_.screenshot) return true;
    engine::Host& host = *host_;
    const int width = host.screen.width;
    const int height = host.screen.height;
    engine::OffscreenTarget target(width, height);
    auto* render = host.GetService<engine::RenderService>();
    if (!target.valid() || !render) return false;
    render->RenderTo(host, target.backend(), width, height);
    return target.SavePng(options_.screenshot->string());
}

// Expects the AudioService to be registered already and uses it without a null check. Start calls
// it before the first scene loads, so the sink is in place from the first frame.
bool Application::StartRecording(std::string* error) {
    if (!options_.audioOut) return true;
    auto* audio = host_->GetService<engine::AudioService>();
    std::string reason;
    recording_ = engine::WavFileWriter::Open(*options_.audioOut, audio->sampleRate(), 2, &reason);
    if (!recording_) {
        if (error) *error = "brawlmere: " + reason;
        return false;
    }
    // The sink keeps this raw pointer while recording_ keeps the ownership, so the sink must be
    // removed, or the host destroyed, before recording_ is reset.
    auto* writer = recording_.get();
    if (!audio->SetRenderSink(
            [writer](std::span<const int16_t> block) { writer->Append(block); })) {
        recording_.reset();
        if (error)
            *error = "brawlmere: sound cannot be rendered here (OpenAL has no loopback device)";
        return false;
    }
    return true;
}

bool Application::FinishRecording() {
    if (!recording_) return true;
    // Detaches the sink first, so no block can reach the writer once it is finished and freed.
    if (auto* audio = host_->GetService<engine::AudioService>()) audio->SetRenderSink({});
    std::string error;
    const bool ok = recording_->Finish(&error);
    if (!ok) engine::log::Error(error);
    recording_.reset();
    return ok;
}

bool Application::SavedAtQuit() const {
    const auto* store = host_->GetService<engine::PreferenceStore>();
    if (!store || !store->LastFlushFailed()) return true;
    // The store's own line said why; this one says what it means for the player.
    std::fprintf(stderr, "brawlmere: the game could not be saved at quit; %s keeps what it held\n",
                 store->file()->string().c_str());
    return false;
}

int Application::Finish() {
    if (!host_) return 1;
    const bool shot = WriteScreenshot();
    RememberWindowSize();
    // The normal quit path: every component hears the quit (the record is saved), then the
    // store is flushed.
    host_->Shutdown();
    const bool saved = SavedAtQuit();
    const bool recorded = FinishRecording();
    const bool traced = CloseTrace();
    const bool inputRecorded = !inputRecording_ || inputRecording_->Close();
    return shot && saved && recorded && traced && inputRecorded && !replayFailed_ ? 0 : 1;
}

}  // namespace Brawlmere
