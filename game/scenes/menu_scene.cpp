/*
 * Builds the menu scene: camera, backdrop, floor and boundaries on every load, and the managers
 * with their interface only when there are none yet. BuildMenuScene tells by looking for
 * ManagerScene; BuildManagers then puts the components on one object, builds the canvases and
 * screens under it, and hands pointers to them to the scene and user interface managers. Order
 * counts, since some builders take the transform of a screen built before them.
 */
#include "engine/core/host.hpp"
#include "engine/net/network_view.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/ads/house_ad_feed.hpp"
#include "game/ads/manager_ads.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/characters/manager_input.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/gameplay_network.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/flow/play_time_counter.hpp"
#include "game/flow/preserver.hpp"
#include "game/online/internet_connection_checker.hpp"
#include "game/online/manager_network.hpp"
#include "game/online/online_match.hpp"
#include "game/online/region_selector.hpp"
#include "game/props/gift_gem_timer.hpp"
#include "game/scenes/arena_boundaries.hpp"
#include "game/scenes/arena_floor.hpp"
#include "game/scenes/scene_camera.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/screens/cloud_panel.hpp"
#include "game/screens/controls_ui.hpp"
#include "game/screens/gameplay_hud.hpp"
#include "game/screens/gift_card.hpp"
#include "game/screens/gift_gem_reward.hpp"
#include "game/screens/house_ad_screen.hpp"
#include "game/screens/keyboard_controls.hpp"
#include "game/screens/main_menu.hpp"
#include "game/screens/online_screen.hpp"
#include "game/screens/pause_menu.hpp"
#include "game/screens/progress_hud.hpp"
#include "game/screens/sandbox_screen.hpp"
#include "game/screens/tutorial_screens.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/manager_audio_object.hpp"
#include "game/state/save_data_bundle.hpp"

namespace Brawlmere {

namespace {

// Far above the demo menu's order, so the veil covers that menu whichever of the two is created
// first.
constexpr int kFadeCanvasOrder = 32767;
constexpr int kDemoCanvasOrder = 100;

// The tint: a white square over the whole arena, coloured per fight by the scene flow.
engine::SpriteRenderer& MakeTint(engine::Host& host, engine::Transform& parent) {
    engine::GameObject& o = host.CreateObject("Tint", &parent);
    auto white = std::make_shared<engine::Image>(4, 4);
    // Plain white leaves the renderer's colour to decide the tint alone. It starts clear, so the
    // square is there but shows nothing until a colour is set.
    white->Fill(engine::Color::White());
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::Sprite::FromImage(white, 4.0f);
    renderer.color = engine::Color::Clear();
    renderer.sortingLayerName = "Tint";
    o.transform().SetLocalScale({400.0f, 400.0f});
    return renderer;
}

// The persistent managers and the UI roots they hold; made once, with the first menu.
void BuildManagers(engine::Host& host, const GameStart& start) {
    // The canvases and screens below are parented to this object, directly or through another
    // screen, so they last as long as the managers that point to them.
    engine::GameObject& managers = host.CreateObject("Managers");
    managers.AddComponent<Preserver>();
    // The record comes first: every manager after it reads it.
    managers.AddComponent<SaveDataBundle>();
    managers.AddComponent<ManagerSettings>();
    // This reference and the ones below are used after many more components have been added, so
    // the code counts on a component staying at its address once made.
    auto& content = managers.AddComponent<ManagerContent>();
    managers.AddComponent<ManagerData>();
    auto& scene = managers.AddComponent<ManagerScene>();
    auto& gameplay = managers.AddComponent<ManagerGameplay>();
    // Its view is the master's on every peer: the next arena of a match comes through it.
    managers.AddComponent<engine::NetworkView>().SetSceneViewId(GameplayNetwork::kSceneViewId);
    managers.AddComponent<GameplayNetwork>();
    // The start options are handed over only while the managers are being made. A later menu load
    // finds the managers in place, and the options it brings change nothing.
    gameplay.firstDemoArenaOverride = start.firstDemoArena;
    gameplay.playAtOnce = start.play;
    gameplay.sandboxAtOnce = start.sandbox;
    managers.AddComponent<ManagerTime>();
    auto& userInterface = managers.AddComponent<ManagerUserInterface>();
    auto& input = managers.AddComponent<ManagerInput>();
    managers.AddComponent<KeyboardControls>();
    AddManagerAudio(host, managers);
    managers.AddComponent<GiftGemTimer>();
    auto& gift = managers.AddComponent<GiftGemReward>();
    auto& network = managers.AddComponent<ManagerNetwork>();
    managers.AddComponent<OnlineMatch>();
    auto& regions = managers.AddComponent<RegionSelector>();
    auto& connectivity = managers.AddComponent<InternetConnectionChecker>();
    managers.AddComponent<HouseAdFeed>();
    managers.AddComponent<ManagerAds>();
    managers.AddComponent<PlayTimeCounter>();

    // The scene manager keeps a plain pointer to this renderer. Hanging the tint under the
    // managers and not in the scene keeps that pointer good when another scene is loaded.
    scene.tint = &MakeTint(host, managers.transform());

    // The veil over everything.
    auto& fadeCanvas = ui::MakeCanvas(host, "Fade Canvas", kFadeCanvasOrder, {1280.0f, 720.0f},
                                      0.5f, &managers.transform());
    auto& veil = ui::MakeFill(host, "Fade", fadeCanvas.transform(), engine::Color::Black());
    // The veil fills the screen above the menu and would otherwise take the presses meant for the
    // buttons beneath it, even while it is transparent.
    veil.raycastTarget = false;
    scene.fadeCanvas = &fadeCanvas;
    scene.fade = &veil;
    scene.transparentColor = engine::Color::Clear();

    // The demo menu over the demo fights.
    auto& demoCanvas = ui::MakeCanvas(host, "Demo UI", kDemoCanvasOrder, {1280.0f, 720.0f}, 0.5f,
                                      &managers.transform());
    auto& d = demoCanvas.transform();
    BuildMainMenu(host, d, gameplay);
    // One canvas goes to two managers: the scene manager gets the canvas itself, the user
    // interface manager its game object. Whoever replaces the demo canvas must set both.
    scene.demoCanvas = &demoCanvas;
    userInterface.uiDemo = &demoCanvas.gameObject();

    // Must come before BuildGoalBar below, which hangs the goal bar under this root.
    userInterface.uiGameplay = &BuildGameplayHud(host, managers.transform());
    BuildTutorialScreens(host, managers.transform());
    userInterface.uiControls = &BuildControlsUi(host, managers.transform(), input);
    userInterface.uiUnlocks = &BuildUnlockBanner(host, managers.transform(), content);
    userInterface.uiPause = &BuildPauseMenu(host, managers.transform());
    userInterface.uiSandbox = &BuildSandboxScreen(host, managers.transform());
    BuildGiftCard(host, managers.transform(), gift);
    // Reads the pause menu's transform through the pointer set a few lines above, so the pause
    // menu has to be built first.
    userInterface.pleaseRestartUI =
        &BuildCloudPanel(host, userInterface.uiPause->transform(), managers.transform());
    BuildGoalBar(host, userInterface.uiGameplay->transform());
    BuildGoalSelectionScreen(host, managers.transform());
    BuildOnlineScreen(host, managers.transform(), network, regions);
    BuildConnectionWindow(host, managers.transform(), connectivity);
    // Last: over the veil.
    BuildHouseAdScreen(host, managers.transform());
}

}  // namespace

void BuildMenuScene(engine::Host& host, const GameStart& start) {
    MakeMainCamera(host, engine::Color::Hex(0x141A2A));
    PlaceBackdrop(host, BackdropArt::Menu());
    // The inner call runs first: the floor is built, and what it returns is passed on to the
    // boundaries. Floor and backdrop are given the same menu art, so a change of art has to be
    // made in both calls.
    BuildScreenBoundaries(host, BuildArenaFloor(host, BackdropArt::Menu()));
    // Managers survive every load; loading the menu again must not make a second set.
    if (!host.Locate<ManagerScene>()) BuildManagers(host, start);
    // Set on every menu load, outside the check above, so a setting left by another scene is
    // overwritten. Both landscape turns are allowed and both portrait ones refused.
    host.screen.autorotateToLandscapeLeft = true;
    host.screen.autorotateToLandscapeRight = true;
    host.screen.autorotateToPortrait = false;
    host.screen.autorotateToPortraitUpsideDown = false;
    host.screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace Brawlmere
