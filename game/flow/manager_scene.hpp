#pragma once
// Loads scenes by build index behind a fade to black and back, announces every finished load,
// sets each scene's gravity and tints the arena.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_manager.hpp"

namespace engine {
class Camera;
class Host;
class Canvas;
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace Brawlmere {

class ManagerScene : public engine::Component {
public:
    // The loaded scene's main camera, found at every load.
    engine::Camera* sceneCamera = nullptr;

    std::shared_ptr<engine::AsyncOperation> async;
    int currentSceneIndex = -1;
    engine::Handle<engine::UiImage> fade;
    engine::Handle<engine::Canvas> fadeCanvas;
    engine::Handle<engine::Canvas> demoCanvas;
    float fadeTimeInSeconds = 0.35f;
    float fadeTimer = 0.0f;
    bool isLoading = false;
    bool isFadingFromBlack = false;
    bool isFadingToBlack = false;
    int nextSceneIndex = 0;
    engine::Handle<engine::SpriteRenderer> tint;
    float tintTransparency = 40.0f;
    engine::Color transparentColor{0, 0, 0, 0};

    // Raised once per finished scene load, after the time scale was reset and before gravity is
    // set.
    engine::Event<> OnLoaded;

    // While a load is under way the latest request wins: before the veil is black it replaces
    // the scene to load, after that it is carried out as soon as the load ends.
    void LoadLevel(int sceneIndex);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SceneLoaded(const engine::Scene& scene);
    engine::Routine FadeFromBlackAfterDelay();
    void StartFadingFromBlack();
    void SetVeilColor(engine::Color color);
    void SetVeilBlocksTouches(bool blocks);
    float VeilDarkness() const;

    int pendingSceneIndex_ = -1;  // asked for while the scene was being loaded
    engine::SubscriptionId sceneLoadedSubscription_ = 0;
};

// The main camera of the scene on screen: none before the first load or without a scene manager.
engine::Camera* SceneCamera(const engine::Host& host);
// The build index of the scene on screen (-1 before the first load or without a scene manager).
int CurrentSceneIndex(const engine::Host& host);
// A scene load is under way.
bool IsLoadingScene(const engine::Host& host);

}  // namespace Brawlmere
