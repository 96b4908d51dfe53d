/*
 * Swaps scenes behind a black veil. LoadLevel only arms the fade; Update darkens the veil and
 * starts the asynchronous load once it is black, and SceneLoaded then records the new scene and
 * schedules the fade back. Both fades share fadeTimer and the veil colour. isLoading stays true
 * from the first request until the load finishes or fails, so requests in between only change what
 * loads next. The end of a load is heard only while the component is enabled.
 */
#include "game/flow/manager_scene.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/content_tables.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/screen_boundaries.hpp"

namespace Brawlmere {

namespace {
constexpr float kRealSecondsBlackAfterLoad = 0.5f;
constexpr int kVeilOrderBelowDemo = 32765;
constexpr int kDemoOrderAboveVeil = 32766;
}  // namespace

engine::Camera* SceneCamera(const engine::Host& host) {
    const ManagerScene* scene = host.Locate<ManagerScene>();
    return scene ? scene->sceneCamera : nullptr;
}

int CurrentSceneIndex(const engine::Host& host) {
    const ManagerScene* scene = host.Locate<ManagerScene>();
    return scene ? scene->currentSceneIndex : -1;
}

bool IsLoadingScene(const engine::Host& host) {
    const ManagerScene* scene = host.Locate<ManagerScene>();
    return scene && scene->isLoading;
}

void ManagerScene::Awake() {
    host().Register(*this);
}

void ManagerScene::OnEnable() {
    sceneLoadedSubscription_ =
        host().scenes.sceneLoaded.Subscribe([this](const engine::Scene& s) { SceneLoaded(s); });
}

void ManagerScene::OnDisable() {
    host().scenes.sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
}

void ManagerScene::OnDestroy() {
    host().Unregister(*this);
}

void ManagerScene::LoadLevel(int sceneIndex) {
    // async is set only from the black veil until SceneLoaded, so it tells whether nextSceneIndex
    // can still be changed or has already been handed to the load.
    if (isLoading) {
        // The player's Play must not lose to the demo's next arena.
        if (async)
            pendingSceneIndex_ = sceneIndex;
        else
            nextSceneIndex = sceneIndex;
        return;
    }
    isLoading = true;
    StopAllCoroutines();  // a pending fade from black is dropped
    nextSceneIndex = sceneIndex;
    // Darken from where the veil is, so a veil that is still black (the menu before the first
    // demo arena) or half clear never flashes the scene behind it.
    const float darkness = VeilDarkness();
    // Starts the timer where the veil already is: at half darkness with a 0.35 s fade it begins at
    // 0.175, so Update computes t = 0.5 and carries on without a jump.
    fadeTimer = darkness * fadeTimeInSeconds;
    SetVeilColor(engine::Color::Lerp(transparentColor, engine::Color::Black(), darkness));
    isFadingToBlack = true;
}

float ManagerScene::VeilDarkness() const {
    if (!fade) return 0.0f;
    const float clear = transparentColor.a;
    // A "clear" colour that is itself opaque would make the division below divide by zero.
    if (clear >= 1.0f) return 0.0f;
    return std::clamp((fade->color.a - clear) / (1.0f - clear), 0.0f, 1.0f);
}

void ManagerScene::Update() {
    if (isFadingFromBlack || isFadingToBlack) fadeTimer += host().time.unscaledDeltaTime;
    // A zero fade length finishes at once.
    const float t = fadeTimeInSeconds > 0.0f ? fadeTimer / fadeTimeInSeconds : 2.0f;

    if (isFadingFromBlack) {
        if (t <= 1.0f) {
            SetVeilColor(engine::Color::Lerp(engine::Color::Black(), transparentColor, t));
        } else {
            SetVeilBlocksTouches(false);
            isFadingFromBlack = false;
            SetVeilColor(transparentColor);
            // From here on an active demo canvas draws over the veil, so it stays visible while
            // later fades black out the scene behind it.
            if (demoCanvas && demoCanvas->gameObject().activeSelf()) {
                if (fadeCanvas) fadeCanvas->sortingOrder = kVeilOrderBelowDemo;
                demoCanvas->sortingOrder = kDemoOrderAboveVeil;
            }
        }
    }
    // Runs after the fade from black on purpose: when LoadLevel interrupts that fade, both flags
    // are on and the colour and touch blocking set here win.
    if (isFadingToBlack) {
        const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
        // In the demo the veil lets touches through, so controls beneath it keep working during a
        // fade.
        if (!(gameplay && gameplay->isDemo)) SetVeilBlocksTouches(true);
        if (t <= 1.0f) {
            SetVeilColor(engine::Color::Lerp(transparentColor, engine::Color::Black(), t));
        } else {
            isFadingToBlack = false;
            SetVeilColor(engine::Color::Black());
            async = host().scenes.LoadSceneAsync(nextSceneIndex);
            if (async->failed) {
                // An index that does not exist: stay here, clear again and accept new requests.
                async.reset();
                isLoading = false;
                StartFadingFromBlack();
            }
        }
    }
}

void ManagerScene::SceneLoaded(const engine::Scene& scene) {
    async.reset();
    // Must be cleared before the pending request is passed to LoadLevel, which would otherwise
    // queue it again instead of starting it.
    isLoading = false;
    currentSceneIndex = scene.buildIndex;
    sceneCamera = nullptr;
    for (engine::GameObject* o : host().FindGameObjectsWithTag("MainCamera")) {
        if (auto* camera = o->GetComponent<engine::Camera>()) {
            sceneCamera = camera;
            break;
        }
    }
    if (pendingSceneIndex_ >= 0) {
        // Asked for while this scene loaded: the veil is black, so go straight on.
        LoadLevel(std::exchange(pendingSceneIndex_, -1));
    } else {
        StartCoroutine(FadeFromBlackAfterDelay());
    }
    // Comes before OnLoaded because ManagerTime's listener sets the scale to 1 for the demo and
    // the sandbox, which a later reset could overwrite.
    if (auto* time = host().Locate<ManagerTime>()) time->ResetTimeScale();
    OnLoaded.Raise();
    const ArenaRow* arena = ArenaRowOfScene(scene.buildIndex);
    const bool openSpace = arena && arena->isOpenSpace();
    if (auto* physics = host().GetService<engine::Physics2D>())
        physics->gravity = arena ? arena->gravity : kEarthGravity;
    if (auto* walls = host().Locate<ScreenBoundaries>()) walls->isOpenSpace = openSpace;
}

engine::Routine ManagerScene::FadeFromBlackAfterDelay() {
    // Waits in real time, so a paused or slowed game does not hold the screen black. A new
    // LoadLevel cancels the wait.
    co_await engine::WaitForSecondsRealtime{kRealSecondsBlackAfterLoad};
    StartFadingFromBlack();
}

void ManagerScene::StartFadingFromBlack() {
    fadeTimer = 0.0f;
    SetVeilColor(engine::Color::Black());
    isFadingFromBlack = true;
    auto& random = host().random;
    // The three draws happen even when the tint ends up invisible, so every call advances the
    // shared random sequence equally. With the default transparency of 40, alpha is 40 / 255,
    // about 0.16.
    const float r = random.Value();
    const float g = random.Value();
    const float b = random.Value();
    const float a =
        currentSceneIndex >= BuildIndex::kFirstArena + 1 ? tintTransparency / 255.0f : 0.0f;
    if (tint) tint->color = {r, g, b, a};
}

void ManagerScene::SetVeilColor(engine::Color color) {
    if (fade) fade->color = color;
}

void ManagerScene::SetVeilBlocksTouches(bool blocks) {
    if (fade) fade->raycastTarget = blocks;
}

}  // namespace Brawlmere
