/*
 * Drops a small body with a Janitor onto a floor and checks the clean-up: the body stays dynamic
 * while it moves, turns static once it has rested, and its sprite then fades out or goes grey
 * depending on the garbageCollection setting. Each test builds a Debris, advances it at 60 frames
 * a second and reads the components back. The setting lives in the host's SaveRecord, so Debris
 * writes it before the Janitor is added.
 */
#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/props/janitor.hpp"
#include "game/props/look_along_velocity.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"

namespace {

using Brawlmere::Janitor;

struct Debris {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::GameObject* piece = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::CircleCollider2D* collider = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    Brawlmere::LookAlongVelocity* other = nullptr;
    Janitor* janitor = nullptr;
    // This initialiser runs before the constructor body overwrites the setting, so the destructor
    // has the earlier value to put back.
    const bool savedSetting = Brawlmere::SaveRecord::Of(host).garbageCollection;

    ~Debris() { Brawlmere::SaveRecord::Of(host).garbageCollection = savedSetting; }
    explicit Debris(bool garbageCollection) {
        Brawlmere::SaveRecord::Of(host).garbageCollection = garbageCollection;
        auto& floor = host.CreateObject("floor");
        // With a height of 1 the floor's top lies at y = 0, so the piece of radius 0.2 comes to
        // rest with its centre at 0.2.
        floor.transform().SetPosition({0.0f, -0.5f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({20.0f, 1.0f});
        engine::Host::ActivationBatch batch(host);
        piece = &host.CreateObject("piece");
        piece->transform().SetPosition({0.0f, 2.0f});
        body = &piece->AddComponent<engine::Rigidbody2D>();
        collider = &piece->AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(0.2f);
        sprite = &piece->AddComponent<engine::SpriteRenderer>();
        sprite->color = engine::Color{0.8f, 0.2f, 0.1f, 1.0f};
        other = &piece->AddComponent<Brawlmere::LookAlongVelocity>();
        janitor = &piece->AddComponent<Janitor>();
    }
    void Seconds(double s) {
        // The 0.5 rounds to the nearest frame instead of truncating: 0.3 s gives 18.5, cut to 18
        // frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) host.Frame(1.0 / 60.0);
    }
};

TEST(Janitor, MovingDebrisKeepsItsBodyUntilItRests) {
    Debris d(true);
    EXPECT_EQ(d.sprite->sortingLayerName, Janitor::kGarbageLayerName);
    d.Seconds(0.3);
    EXPECT_EQ(d.body->bodyType(), engine::RigidbodyType2D::Dynamic) << "still falling";
    EXPECT_FLOAT_EQ(d.janitor->colorLerpTimer, 0.0f);
    d.Seconds(2.5);  // lands, rests a second
    EXPECT_EQ(d.body->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FALSE(d.collider->enabled());
    EXPECT_NEAR(d.body->transform().position().y, 0.2f, 0.05f) << "frozen where it came to rest";
}

struct FinalLook {
    bool garbageCollection;
    float alpha;
    engine::Color color;
    bool spriteShown;
    bool othersEnabled;
};

TEST(Janitor, FadesOnceThenHidesOrGreys) {
    const engine::Color red{0.8f, 0.2f, 0.1f, 1.0f};
    // With collection on, the red must survive the fade and only alpha drops. Alpha is compared
    // with its own field, not with the one inside color.
    for (const FinalLook& c : {FinalLook{true, 0.0f, red, false, false},
                               FinalLook{false, 1.0f, {0.5f, 0.5f, 0.5f, 1.0f}, true, true}}) {
        SCOPED_TRACE(c.garbageCollection ? "garbage cleaned" : "garbage kept");
        Debris d(c.garbageCollection);
        EXPECT_EQ(d.janitor->isGarbageEnabled, c.garbageCollection);
        d.Seconds(5.0);
        EXPECT_TRUE(d.janitor->isStatic());
        EXPECT_FALSE(d.janitor->enabled()) << "done with it";
        EXPECT_NEAR(d.sprite->color.r, c.color.r, 0.02f);
        EXPECT_NEAR(d.sprite->color.g, c.color.g, 0.02f);
        EXPECT_NEAR(d.sprite->color.a, c.alpha, 0.02f);
        EXPECT_EQ(d.sprite->enabled(), c.spriteShown);
        EXPECT_EQ(d.other->enabled(), c.othersEnabled);
        EXPECT_EQ(d.body->bodyType(), engine::RigidbodyType2D::Static);

        // The final step runs once: what is switched back on afterwards stays on.
        d.sprite->SetEnabled(true);
        d.other->SetEnabled(true);
        d.Seconds(1.0);
        EXPECT_TRUE(d.sprite->enabled());
        EXPECT_TRUE(d.other->enabled());
    }
}

TEST(Janitor, LeavesHeldDebrisAlone) {
    Debris d(true);
    auto& holder = d.host.CreateObject("holder");
    holder.transform().SetPosition({0.0f, 2.0f});
    // A kinematic body under a parent stands for debris that something holds. Loose debris is
    // static within 2.8 seconds in the first test, so the four seconds below leave time for a
    // change to show.
    d.body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    d.piece->transform().SetParent(&holder.transform());
    d.Seconds(4.0);
    EXPECT_EQ(d.body->bodyType(), engine::RigidbodyType2D::Kinematic);
    // Zero, not merely small: no rest time may have been counted while the piece is held.
    EXPECT_FLOAT_EQ(d.janitor->idleTimer, 0.0f);
    EXPECT_TRUE(d.janitor->enabled());
}

}  // namespace
