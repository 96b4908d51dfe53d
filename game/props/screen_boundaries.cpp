/*
 * Keeps the arena's walls on the edges of the screen. Each LateUpdate takes four points from the
 * screen's pixel size and the offsets, turns them into world points through the scene's camera and
 * moves the walls there, so a resize or a camera move is followed in the same frame. Awake
 * publishes this object and three wall colliders through the shared pointers, and OnDestroy takes
 * them back. The same update chooses between the solid floor and the bottom wall.
 */
#include "game/props/screen_boundaries.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_material2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "game/flow/build_indices.hpp"
#include "game/flow/manager_scene.hpp"

namespace Brawlmere {

namespace {
engine::Collider2D* ColliderOf(const engine::Handle<engine::GameObject>& wall) {
    return wall ? wall->GetComponent<engine::Collider2D>() : nullptr;
}
// The first placement jumps there: a kinematic wall that followed from where it was built
// would sweep across the arena and fling whatever the scene put there.
void Place(const engine::Handle<engine::GameObject>& wall, engine::Vec2 at, bool jump) {
    if (!wall) return;
    // A wall with no body goes by its transform even on the first placement.
    if (auto* body = jump ? wall->GetComponent<engine::Rigidbody2D>() : nullptr)
        body->SetPosition(at);
    else
        wall->transform().SetPosition(at);
}
}  // namespace

// Built on the first call and shared by all callers, so a change made through one wall reaches the
// others.
const std::shared_ptr<engine::PhysicsMaterial2D>& SideWallMaterial() {
    static const auto material = std::make_shared<engine::PhysicsMaterial2D>(0.4f, 2.0f);
    return material;
}

void ScreenBoundaries::Awake() {
    instance = this;
    topCollider = ColliderOf(topBoundary);
    leftCollider = ColliderOf(leftBoundary);
    rightCollider = ColliderOf(rightBoundary);
}

void ScreenBoundaries::OnDestroy() {
    // If another instance has woken since, the pointers are its own and must stay.
    if (instance != this) return;
    instance = nullptr;
    topCollider = leftCollider = rightCollider = nullptr;
}

engine::Vec2 ScreenBoundaries::ConvertToWorld(float x, float y) const {
    const engine::Camera* camera = ManagerScene::sceneCamera;
    if (!camera) camera = engine::Camera::main(host());
    // With no camera at all the pixel coordinates come back unconverted.
    if (!camera) return {x, y};
    return camera->ScreenToWorldPoint({x, y});
}

void ScreenBoundaries::LateUpdate() {
    const auto& screen = host().screen;
    // Halves are whole pixels, as the screen counts them.
    const float halfWidth = std::trunc(static_cast<float>(screen.width) * 0.5f);
    const float halfHeight = std::trunc(static_cast<float>(screen.height) * 0.5f);
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // One offset serves both walls of a pair, inwards from each edge: at 1920 pixels wide, sides
    // of 10 puts the walls at 10 and 1910.
    const float top = enableOffset ? topOffset : 0.0f;
    const float sides = enableOffset ? sidesOffset : 0.0f;

    const bool jump = !placed_;
    placed_ = true;
    Place(topBoundary, ConvertToWorld(halfWidth, height - top), jump);
    Place(bottomBoundary, ConvertToWorld(halfWidth, top), jump);
    Place(leftBoundary, ConvertToWorld(sides, halfHeight), jump);
    Place(rightBoundary, ConvertToWorld(width - sides, halfHeight), jump);

    const int index = ManagerScene::instance ? ManagerScene::instance->currentSceneIndex
                                             : host().scenes.activeScene().buildIndex;
    if (surfaceCollider) surfaceCollider->SetEnabled(index != BuildIndex::kCustomizationArena);
    if (solidSurface) solidSurface->SetActive(!isOpenSpace);
    // Exactly one of the two floors is active; the bottom wall is placed above even while
    // inactive, so it is in position when switched on.
    if (bottomBoundary) bottomBoundary->SetActive(isOpenSpace);
}

}  // namespace Brawlmere
