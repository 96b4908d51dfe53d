/*
 * Checks breakable props in a host with physics and a floor. The first group covers props that
 * fall apart into prepared pieces, either when hit hard enough or when told to break. The second
 * covers props with health, which throw a chunk for each hit they survive and burst on the last.
 * Both rely on destruction taking effect at the end of a frame, so tests hold handles, act again
 * on a dead prop within the same frame, and step one frame before expecting it to be gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/host.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/art/prop_shapes.hpp"
#include "game/props/damagable.hpp"
#include "game/props/disassembler.hpp"
#include "game/props/janitor.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"

namespace {

using Brawlmere::Damagable;
using Brawlmere::Disassembler;

struct Props : ::testing::Test {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());

    Props() { test::MakeArenaFloor(host, physics); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
    Disassembler& Prop(const char* name, engine::Vec2 at) {
        engine::GameObject* o = Brawlmere::TemplateRegistry::Game().Instantiate(host, name, at, 0);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<Disassembler>();
    }
    // A ball rolled at the prop from the left at `speed`.
    engine::Rigidbody2D& Ball(engine::Vec2 at, float speed) {
        engine::Host::ActivationBatch batch(host);
        auto& ball = host.CreateObject("Ball");
        ball.transform().SetPosition(at);
        auto& body = ball.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
        body.SetVelocity({speed, 0.0f});
        return body;
    }
    // Objects already marked for removal are skipped, so the count is right in the middle of a
    // frame too.
    int Count(std::string_view name) {
        int n = 0;
        for (auto* b : host.FindObjectsOfType<engine::Rigidbody2D>())
            if (b->gameObject().name() == name && !b->gameObject().destroyRequested()) ++n;
        return n;
    }
};

TEST_F(Props, AVaseBreaksOnlyWhenHitFasterThanItsFirmnessUnlessItWaitsToBeTold) {
    struct Case {
        float ballSpeed;
        bool ignoreFirstCollision;
        bool breaks;
    };
    // Only the fast ball breaks the vase. The slow one stays below the firmness, and in the third
    // case the same fast hit is ignored.
    for (const Case c :
         {Case{8.0f, false, true}, Case{1.0f, false, false}, Case{8.0f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.ballSpeed << " " << c.ignoreFirstCollision);
        engine::Handle<Disassembler> vase = &Prop("Vase", {0.0f, 0.0f});
        vase->ignoreFirstCollision = c.ignoreFirstCollision;
        engine::Rigidbody2D& ball = Ball({-1.0f, 0.3f}, c.ballSpeed);
        // 90 frames are 1.5 s, enough for the slow ball to cover the one unit to the vase at speed
        // 1.
        Frames(90);
        EXPECT_EQ(vase.get() == nullptr, c.breaks);
        if (vase) {
            vase->Break();  // what a projectile does: always breaks
            Frames(1);
            EXPECT_FALSE(vase);
        }
        // The ball has to go as well, or it could strike the vase of the next case.
        host.Destroy(ball.gameObject());
        Frames(1);
    }
}

TEST_F(Props, PiecesGoLooseWithThePropsSpinAndNeverTouchEachOther) {
    Disassembler& box = Prop("Box", {0.0f, 1.0f});
    // With the random part of the throw set to zero, a piece can only carry the spin of the prop,
    // so exactly 240 can be expected.
    box.garbageVelocity = 0.0f;
    box.garbageAngularVelocity = 0.0f;
    Frames(1);
    box.body->SetAngularVelocity(240.0f);
    // The first entry of garbage is not one of the pieces, so counting and copying both start from
    // the second.
    const size_t pieces = box.garbage.size() - 1;
    ASSERT_EQ(pieces, Brawlmere::art::PropShapeOf("Box")->pieces.size());
    // The handles are copied before the break because the prop's own list goes away with the prop,
    // while the pieces live on.
    std::vector<engine::Handle<engine::Rigidbody2D>> loose(box.garbage.begin() + 1,
                                                           box.garbage.end());
    box.Break();
    for (const auto& piece : loose) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->transform().parent(), nullptr);
        EXPECT_TRUE(piece->gameObject().activeInHierarchy());
        EXPECT_FLOAT_EQ(piece->angularVelocity(), 240.0f);
        EXPECT_TRUE(piece->gameObject().GetComponent<Brawlmere::Janitor>()->enabled());
    }
    // Sharing an ignore group is what keeps two pieces that start out overlapping from pushing
    // each other apart.
    auto* a = loose[0]->gameObject().GetComponent<engine::Collider2D>();
    auto* b = loose[1]->gameObject().GetComponent<engine::Collider2D>();
    EXPECT_TRUE(a->SharesIgnoreGroup(*b));
    // A second break of the same prop (two shots in one frame) lets nothing go twice; the prop
    // is freed at the frame's end, so the second shot comes before it.
    box.Break();
    Frames(1);
    EXPECT_EQ(Count("Box"), 0);
    for (const auto& piece : loose) EXPECT_TRUE(piece);
}

TEST_F(Props, WhileWholeThePiecesAreHiddenAndTheirJanitorsWait) {
    Disassembler& vase = Prop("Vase", {0.0f, 0.0f});
    Frames(30);
    ASSERT_GT(vase.garbage.size(), 1u);
    for (size_t i = 1; i < vase.garbage.size(); ++i) {
        EXPECT_FALSE(vase.garbage[i]->gameObject().activeSelf());
        EXPECT_FALSE(vase.garbage[i]->gameObject().GetComponent<Brawlmere::Janitor>()->enabled());
    }
}

// A prop with health: a chip thrown on every hit it survives, two chunks when it bursts.
Brawlmere::TemplateRef Chunk(const char* name, bool autoMass) {
    // The flag is captured by value because the template keeps the function after this call has
    // returned. The root is left inactive at (5, 5), so a thrown chunk has to be switched on by
    // the prop, and one that was not moved is easy to recognise.
    return std::make_shared<const Brawlmere::ObjectTemplate>(
        name, [autoMass](engine::GameObject& root) {
            root.transform().SetPosition({5.0f, 5.0f});
            auto& body = root.AddComponent<engine::Rigidbody2D>();
            body.SetUseAutoMass(autoMass);
            body.SetGravityScale(0.0f);
            root.AddComponent<engine::CircleCollider2D>().SetRadius(0.05f);
            root.SetActive(false);
        });
}

// The two chunks differ in how they get their mass: the chip has automatic mass turned off, the
// burst has it on.
struct Health : Props {
    Brawlmere::TemplateRef chip = Chunk("Chip", false);
    Brawlmere::TemplateRef burst = Chunk("Burst", true);
    int explosions = 0;

    // Activation waits for the end of the batch, so the prop wakes with its health, chunks and
    // handler in place. The explosion counter is shared by all the props a test makes.
    Damagable& Brain(engine::Vec2 at, const char* tag = "", bool zombie = false) {
        engine::Host::ActivationBatch batch(host);
        auto& o = host.CreateObject("Brain");
        o.SetTag(tag);
        o.transform().SetPosition(at);
        o.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        auto& d = o.AddComponent<Damagable>();
        d.health = 3.0f;
        d._cloneChunks = {chip};
        d._finalChunks = {burst, burst};
        d.isZombie = zombie;
        d.OnExplode.Subscribe(o, [this] { ++explosions; });
        return d;
    }
};

TEST_F(Health, EveryHitItSurvivesChipsItAndTheBurstIsAnnouncedOnce) {
    engine::Handle<Damagable> brain = &Brain({1.0f, 2.0f});
    // Health goes from 3 to 2 to 1 with a chip each time. The hit of 5 then kills the prop, which
    // throws its two burst chunks and no further chip.
    brain->Damage(1.0f);
    brain->Damage(1.0f);
    EXPECT_FLOAT_EQ(brain->health, 1.0f);
    EXPECT_EQ(Count("Chip"), 2);
    EXPECT_EQ(Count("Burst"), 0);
    brain->Damage(5.0f);
    EXPECT_TRUE(brain->isDead);
    brain->Damage(5.0f);  // the same frame: more shots land on the dead prop
    brain->Explode();
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(Count("Burst"), 2);
    EXPECT_EQ(Count("Chip"), 2);
    Frames(1);
    EXPECT_FALSE(brain);
}

TEST_F(Health, ThrownChunksLeaveFromThePropWithTheirMassAndSpeed) {
    Damagable& brain = Brain({1.0f, 2.0f});
    // The limit applies to each axis separately, so a chunk thrown diagonally may reach about
    // 2.83.
    brain._maxVelocity = 2.0f;
    brain.Damage(1.0f);
    for (auto* b : host.FindObjectsOfType<engine::Rigidbody2D>()) {
        if (b->gameObject().name() != "Chip") continue;
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_EQ(b->transform().position(), (engine::Vec2{1.0f, 2.0f}));
        EXPECT_FLOAT_EQ(b->mass(), 0.1f);
        EXPECT_LE(std::abs(b->velocity().x), 2.0f);
        EXPECT_LE(std::abs(b->velocity().y), 2.0f);
    }
    // A prop standing exactly at the origin leaves its chunks where their template puts them.
    Damagable& origin = Brain({0.0f, 0.0f});
    origin.Damage(1.0f);
    // The chip of the first prop was moved to (1, 2), so the one still at (5, 5) must belong to
    // the prop at the origin. No frame has run that could have moved either.
    int atTemplate = 0;
    for (auto* b : host.FindObjectsOfType<engine::Rigidbody2D>())
        if (b->gameObject().name() == "Chip" && b->transform().position() == engine::Vec2{5, 5})
            ++atTemplate;
    EXPECT_EQ(atTemplate, 1);
}

TEST_F(Health, ABrainTakesTenfoldFromShotsAndAZombiePartPassesItsHitsOn) {
    Damagable& brain = Brain({0.0f, 3.0f}, Damagable::kBrainTag);
    brain.health = 100.0f;
    // The shot takes 3 x 10 from 100 and leaves 70. The melee hit below gets the same factor: 2 x
    // 10 leaves 50.
    brain.HitByProjectile({1.0f, 0.0f}, 3.0f);
    EXPECT_FLOAT_EQ(brain.health, 70.0f);
    brain.HitByMelee(2.0f);
    EXPECT_FLOAT_EQ(brain.health, 50.0f);

    for (const bool head : {false, true}) {
        Damagable& part = Brain({2.0f, 3.0f}, "", true);
        Frames(1);
        part.health = 100.0f;
        // The part itself loses 3 in both cases. Only the amount passed on changes: a head
        // multiplies it by 1000, so 3 becomes 3000.
        part.isZombieHead = head;
        float passed = 0.0f;
        // Subscribed with the part as owner and capturing a local by reference, so the handler is
        // only good within this pass of the loop.
        part.OnZombieDamaged.Subscribe(part, [&passed](float amount) { passed += amount; });
        part.HitByProjectile({1.0f, 0.0f}, 3.0f);
        EXPECT_FLOAT_EQ(part.health, 97.0f);
        EXPECT_FLOAT_EQ(passed, head ? 3000.0f : 3.0f);
        // The knock-back replaces the part's motion.
        EXPECT_GT(part.parentRigidBody->velocity().x, 0.0f);
        EXPECT_FLOAT_EQ(part.parentRigidBody->velocity().y, 0.0f);
    }
}

}  // namespace
