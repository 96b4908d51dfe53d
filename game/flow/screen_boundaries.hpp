#pragma once
// The arena's invisible walls: they follow the edges of the screen as the scene framed it (the
// camera rig's zoom and follow move the view inside the arena, never the walls), every frame once
// the rig has placed the camera, so a rotated or resized screen moves them in the same frame; and
// the floor, which the customization arena switches off and an open-space arena replaces by a
// bottom wall.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class PhysicsMaterial2D;
}  // namespace engine

namespace Brawlmere {

// The physics layer of the arena's solid colliders (floor and walls); the only one the
// fighters' ground probes see.
inline constexpr int kArenaLayer = 8;
inline constexpr const char* kArenaLayerName = "Arena";

// One material for the side walls of every arena of a host, as an asset would be: a bounciness
// set once holds for every later arena of that host.
const std::shared_ptr<engine::PhysicsMaterial2D>& SideWallMaterial(engine::Host& host);

class ScreenBoundaries : public engine::Component {
public:
    // The walls' colliders, found when it wakes.
    engine::Collider2D* topCollider = nullptr;
    engine::Collider2D* leftCollider = nullptr;
    engine::Collider2D* rightCollider = nullptr;

    bool isOpenSpace = false;
    engine::Handle<engine::GameObject> solidSurface;
    bool enableOffset = false;
    engine::Handle<engine::Collider2D> surfaceCollider;
    engine::Handle<engine::GameObject> topBoundary;
    engine::Handle<engine::GameObject> bottomBoundary;
    engine::Handle<engine::GameObject> leftBoundary;
    engine::Handle<engine::GameObject> rightBoundary;
    float topOffset = 0.0f;    // screen pixels
    float sidesOffset = 0.0f;  // screen pixels

    // A screen pixel point to the world, through the scene camera's view as the scene set it.
    engine::Vec2 ConvertToWorld(float x, float y) const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

private:
    void PlaceWalls();
    bool followsRig_ = false;
    bool placed_ = false;
};

}  // namespace Brawlmere
