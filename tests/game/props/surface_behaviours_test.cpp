/*
 * Runs a bare engine host with 2D physics and checks what surface and velocity components do to
 * moving bodies. The fixture owns the host and its physics service, creates tagged balls and
 * advances time in frames of a 60th of a second. Each test sets up its objects, lets time pass and
 * then reads back the marks or transforms that resulted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/props/look_along_velocity.hpp"
#include "game/props/projectile_hits_surface_collision_effect.hpp"
#include "game/props/scale_by_velocity.hpp"

namespace {

struct SurfaceBehaviours : ::testing::Test {
    engine::Host host;
    // Must stay declared after the host: members are initialised in declaration order, and this
    // one calls into it.
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    // Adding 0.5 rounds to the nearest whole frame, so 0.1 s gives 6 frames even if the product
    // lands just under 6.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) host.Frame(1.0 / 60.0);
    }
    engine::Rigidbody2D& Ball(const char* tag, engine::Vec2 at) {
        auto& o = host.CreateObject("ball");
        o.SetTag(tag);
        o.transform().SetPosition(at);
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
        return body;
    }
};

TEST_F(SurfaceBehaviours, ProjectilesLeaveATintedMarkOthersDoNot) {
    auto& floor = host.CreateObject("floor");
    // Ten wide and one high around the origin: the top lies at y = 0.5, under both drops.
    floor.AddComponent<engine::BoxCollider2D>().SetSize({10.0f, 1.0f});
    auto& effect = floor.AddComponent<Brawlmere::ProjectileHitsSurfaceCollisionEffect>();
    effect.graphicsColor = engine::Color::Hex(0x332211);
    effect.graphicsPrefab = std::make_shared<const Brawlmere::ObjectTemplate>(
        "Bullet Mark",
        [](engine::GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); });

    Ball("Untagged", {-2.0f, 2.0f});
    Seconds(1.5);
    EXPECT_EQ(host.Find("Bullet Mark"), nullptr) << "only projectiles leave marks";

    Ball("Projectile", {2.0f, 2.0f});
    Seconds(1.5);
    engine::GameObject* mark = host.Find("Bullet Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->transform().position().x, 2.0f, 0.05f);
    // Contact is at 0.5 and the resting ball's centre at 0.6; the tolerance covers that span.
    EXPECT_NEAR(mark->transform().position().y, 0.6f, 0.1f) << "where the shot met the surface";
    EXPECT_EQ(mark->GetComponent<engine::SpriteRenderer>()->color, engine::Color::Hex(0x332211));
}

TEST_F(SurfaceBehaviours, LookAlongVelocityAndScaleByVelocity) {
    // With gravity the fall would turn the velocity away from the one set below.
    physics.gravity = {0.0f, 0.0f};
    auto& body = Ball("Untagged", {0.0f, 0.0f});
    body.gameObject().AddComponent<Brawlmere::LookAlongVelocity>();
    auto& stretch = body.gameObject().AddComponent<Brawlmere::ScaleByVelocity>();
    stretch.strength = 0.5f;
    body.SetVelocity({3.0f, 0.0f});
    Seconds(0.1);
    // Moving right: turned -90 degrees from up, stretched along y (its own axis) by speed.
    EXPECT_NEAR(body.transform().rotation(), -90.0f, 0.5f);
    // Speed 3 at strength 0.5 gives 2.5 along y and sqrt(2) / 2.5, about 0.57, across.
    const float e = 3.0f * 0.5f + 1.0f;
    EXPECT_NEAR(body.transform().localScale().y, e, 0.05f);
    EXPECT_NEAR(body.transform().localScale().x, std::sqrt(2.0f) / e, 0.05f);
    body.SetVelocity({0.0f, 0.0f});
    // At speed 0 the formula above would give sqrt(2) for x, so a return to 1 is a case of its
    // own.
    Seconds(1.0);
    EXPECT_NEAR(body.transform().localScale().x, 1.0f, 0.05f) << "springs back at rest";
    EXPECT_NEAR(body.transform().localScale().y, 1.0f, 0.05f);
}

}  // namespace
