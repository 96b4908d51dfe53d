#include "game/scenes/arena_boundaries.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics_material2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/flow/screen_boundaries.hpp"

namespace Brawlmere {

namespace {

constexpr float kWallThickness = 2.0f;
constexpr float kWallLength = 200.0f;  // longer than any screen is wide or tall

void MarkArena(engine::GameObject& o) {
    o.SetTag("Arena");
    o.SetLayer(kArenaLayer);
}

// A wall: its inner face sits on the object's origin, the body reaching outwards along `out`.
engine::GameObject& Wall(engine::Host& host, const char* name, engine::Transform& parent,
                         engine::Vec2 out, std::shared_ptr<engine::PhysicsMaterial2D> material) {
    engine::GameObject& wall = host.CreateObject(name, &parent);
    MarkArena(wall);
    // Kinematic, so that following the screen moves it as a body and contacts stay right.
    wall.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& box = wall.AddComponent<engine::BoxCollider2D>();
    const bool vertical = out.x != 0.0f;
    box.SetSize(vertical ? engine::Vec2{kWallThickness, kWallLength}
                         : engine::Vec2{kWallLength, kWallThickness});
    box.SetOffset(out * (kWallThickness * 0.5f));
    if (material) box.SetSharedMaterial(std::move(material));
    return wall;
}

}  // namespace

ScreenBoundaries& BuildScreenBoundaries(engine::Host& host, engine::GameObject& floor) {
    // The floor's collider: its top face is the ground line at the floor object's origin.
    MarkArena(floor);
    auto& ground = floor.AddComponent<engine::BoxCollider2D>();
    ground.SetSize({kWallLength, 4.0f});
    ground.SetOffset({0.0f, -2.0f});

    engine::GameObject& root = host.CreateObject("Screen Boundaries");
    engine::Transform& t = root.transform();
    auto& boundaries = root.AddComponent<ScreenBoundaries>();
    boundaries.solidSurface = &floor;
    boundaries.surfaceCollider = &ground;
    boundaries.topBoundary = &Wall(host, "Top Wall", t, {0.0f, 1.0f}, nullptr);
    boundaries.bottomBoundary = &Wall(host, "Bottom Wall", t, {0.0f, -1.0f}, nullptr);
    boundaries.bottomBoundary->SetActive(false);
    boundaries.leftBoundary = &Wall(host, "Left Wall", t, {-1.0f, 0.0f}, SideWallMaterial(host));
    boundaries.rightBoundary = &Wall(host, "Right Wall", t, {1.0f, 0.0f}, SideWallMaterial(host));
    return boundaries;
}

}  // namespace Brawlmere
