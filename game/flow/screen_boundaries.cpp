#include "game/flow/screen_boundaries.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_material2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/camera_rig.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_scene.hpp"

namespace Brawlmere {

namespace {
engine::Collider2D* ColliderOf(const engine::Handle<engine::GameObject>& wall) {
    return wall ? wall->GetComponent<engine::Collider2D>() : nullptr;
}
// A wall follows the screen as a moving body, so what it meets is pushed; the first time it
// is put in place at once, or it would sweep through everything between the origin and the
// screen's edge (the fighters stand there).
void Place(const engine::Handle<engine::GameObject>& wall, engine::Vec2 at, bool teleport) {
    if (!wall) return;
    auto* body = teleport ? wall->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body)
        body->SetPosition(at);
    else
        wall->transform().SetPosition(at);
}
// Keeps the host's side-wall material between its arenas.
struct SideWalls : engine::Service {
    const std::shared_ptr<engine::PhysicsMaterial2D> material =
        std::make_shared<engine::PhysicsMaterial2D>(0.4f, 2.0f);
};

}  // namespace

const std::shared_ptr<engine::PhysicsMaterial2D>& SideWallMaterial(engine::Host& host) {
    if (const auto* walls = host.GetService<SideWalls>()) return walls->material;
    return host.AddService(std::make_unique<SideWalls>()).material;
}

void ScreenBoundaries::Awake() {
    host().Register(*this);
    // Where a rig moves the camera, the walls wait for it; otherwise they move in LateUpdate.
    if (auto* rig = host().GetService<engine::CameraRig>()) {
        followsRig_ = true;
        rig->cameraPlaced.Subscribe(*this, [this] {
            if (isActiveAndEnabled()) PlaceWalls();
        });
    }
    topCollider = ColliderOf(topBoundary);
    leftCollider = ColliderOf(leftBoundary);
    rightCollider = ColliderOf(rightBoundary);
}

void ScreenBoundaries::OnDestroy() {
    host().Unregister(*this);
}

engine::Vec2 ScreenBoundaries::ConvertToWorld(float x, float y) const {
    const engine::Camera* camera = SceneCamera(host());
    if (!camera) camera = engine::Camera::main(host());
    if (!camera) return {x, y};
    // The arena is the screen as the scene framed it: the rig's zoom follows the fighters inside
    // it and moves no wall, so a fighter knocked out of a close view is still in the arena.
    if (const auto* rig = host().GetService<engine::CameraRig>())
        return rig->RestScreenToWorldPoint(*camera, {x, y});
    return camera->ScreenToWorldPoint({x, y});
}

// Before the first physics step.
void ScreenBoundaries::Start() {
    PlaceWalls();
}

void ScreenBoundaries::LateUpdate() {
    if (!followsRig_) PlaceWalls();
}

void ScreenBoundaries::PlaceWalls() {
    const auto& screen = host().screen;
    // Halves are whole pixels, as the screen counts them.
    const float halfWidth = std::trunc(static_cast<float>(screen.width) * 0.5f);
    const float halfHeight = std::trunc(static_cast<float>(screen.height) * 0.5f);
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float top = enableOffset ? topOffset : 0.0f;
    const float sides = enableOffset ? sidesOffset : 0.0f;

    const bool teleport = !placed_;
    placed_ = true;
    Place(topBoundary, ConvertToWorld(halfWidth, height - top), teleport);
    Place(bottomBoundary, ConvertToWorld(halfWidth, top), teleport);
    Place(leftBoundary, ConvertToWorld(sides, halfHeight), teleport);
    Place(rightBoundary, ConvertToWorld(width - sides, halfHeight), teleport);

    const ManagerScene* scene = host().Locate<ManagerScene>();
    const int index = scene ? scene->currentSceneIndex : host().scenes.activeScene().buildIndex;
    if (surfaceCollider) surfaceCollider->SetEnabled(index != BuildIndex::kCustomizationArena);
    if (solidSurface) solidSurface->SetActive(!isOpenSpace);
    if (bottomBoundary) bottomBoundary->SetActive(isOpenSpace);
}

}  // namespace Brawlmere
