#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "engine/physics/fixed_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/props/damagable.hpp"
#include "game/sandbox/brain.hpp"
#include "game/sandbox/ui_sandbox.hpp"
#include "game/sandbox/zombie.hpp"
#include "game/templates/template_registry.hpp"
#include "tests/support/game_session.hpp"

namespace {

using Brawlmere::Brain;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::UISandbox;
using Brawlmere::Zombie;

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.Prefill([](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
        });
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil([] { return ManagerGameplay::instance != nullptr; }));
        ManagerGameplay::instance->StartSandbox();
        ASSERT_TRUE(session.RunUntil([] {
            return UISandbox::instance && ManagerScene::instance &&
                   ManagerScene::instance->currentSceneIndex >= 4 &&
                   !ManagerScene::instance->isLoading;
        }));
        session.Seconds(1.0);
    }

    engine::GameObject& Spawn(const char* name, engine::Vec2 at) {
        return Brawlmere::TemplateRegistry::Game().Find(name)->Instantiate(session.host(), at,
                                                                           0.0f);
    }
    Zombie& SpawnZombie(engine::Vec2 at) { return *Spawn("Zombie", at).GetComponent<Zombie>(); }

    test::GameSession session;
};

TEST_F(SandboxTest, AZombieReachesAndEatsABrainInFrontOfIt) {
    Zombie& zombie = SpawnZombie({-5.0f, -1.0f});
    Spawn("Brain", {-4.2f, -1.5f});
    ASSERT_EQ(UISandbox::Brains.size(), 1u);
    engine::Handle<Zombie> alive = &zombie;
    EXPECT_TRUE(session.RunUntil([] { return UISandbox::Brains.empty(); }, 40.0))
        << "the brain is eaten";
    ASSERT_TRUE(alive);
    EXPECT_FALSE(alive->isDead);
    session.Seconds(0.5);
    EXPECT_FALSE(alive->hasBrain) << "it lets go of what is gone";
    EXPECT_TRUE(alive->gameObject().GetComponentsInChildren<engine::FixedJoint2D>().empty());
}

TEST_F(SandboxTest, AHeadHitKillsAtOnceAndTheDeadFadeAway) {
    Zombie& zombie = SpawnZombie({-4.0f, -1.0f});
    engine::Handle<Zombie> handle = &zombie;
    session.Seconds(0.5);
    Brawlmere::Damagable* head = zombie.head->GetComponent<Brawlmere::Damagable>();
    ASSERT_NE(head, nullptr);
    head->Damage(0.02f);
    session.Frames(1);
    EXPECT_TRUE(zombie.isDead) << "a scratch on the head is enough";

    Zombie& other = SpawnZombie({4.0f, -1.0f});
    session.Seconds(0.5);
    for (auto* part : other.gameObject().GetComponentsInChildren<Brawlmere::Damagable>())
        if (!part->isZombieHead) {
            part->Damage(2.0f);
            break;
        }
    session.Frames(1);
    EXPECT_FALSE(other.isDead) << "any other part only takes its damage from the 10";
    EXPECT_FLOAT_EQ(other.health, 8.0f);

    EXPECT_TRUE(session.RunUntil([&] { return !handle; }, 12.0)) << "lies, fades, is removed";
}

TEST_F(SandboxTest, ABrainDestroyedWhileHeldLeavesNoJoint) {
    Zombie& zombie = SpawnZombie({-4.0f, -1.0f});
    engine::GameObject& brain = Spawn("Brain", {-3.6f, -1.0f});
    session.Frames(2);
    zombie.closestBrain = brain.GetComponent<Brain>();
    zombie.TouchedBrain(*zombie.bHand, *brain.GetComponent<Brain>());
    session.Frames(2);
    session.host().Destroy(brain);
    session.Frames(3);
    EXPECT_FALSE(zombie.hasBrain);
    EXPECT_TRUE(zombie.gameObject().GetComponentsInChildren<engine::FixedJoint2D>().empty());
    EXPECT_TRUE(UISandbox::Brains.empty());
}

TEST_F(SandboxTest, TwoWaitingSpawnsShareOneTapAndTheLimitStopsSpawning) {
    UISandbox& screen = *UISandbox::instance;
    screen.SpawnBrain();
    screen.SpawnBrain();
    EXPECT_TRUE(UISandbox::InputIsBusy) << "the tap that places steers nothing";
    session.Frames(2);
    const engine::Vec2 tap{900.0f, 400.0f};
    session.host().input.QueuePointerButton(tap, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(tap, false);
    session.Frames(1);
    ASSERT_EQ(UISandbox::Brains.size(), 2u);
    EXPECT_EQ(UISandbox::Brains[0]->transform().position(),
              UISandbox::Brains[1]->transform().position());
    EXPECT_FALSE(UISandbox::InputIsBusy);

    // Past the limit a tap places nothing more.
    UISandbox::liveZombies = UISandbox::kMaxZombies;
    screen.SpawnZombie();
    session.Frames(2);
    session.host().input.QueuePointerButton(tap, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(tap, false);
    session.Frames(1);
    EXPECT_EQ(session.host().Find("Zombie"), nullptr);
    UISandbox::liveZombies = 0;
}

TEST_F(SandboxTest, LeavingTheSandboxLeavesNothingOfItBehind) {
    SpawnZombie({-4.0f, -1.0f});
    Spawn("Brain", {-3.0f, -1.0f});
    UISandbox::instance->SwitchSlowMotion();
    UISandbox::instance->Exit();
    ASSERT_TRUE(session.RunUntil([] {
        return ManagerScene::instance && !ManagerScene::instance->isLoading &&
               ManagerGameplay::instance && !ManagerGameplay::instance->IsSandbox &&
               ManagerScene::instance->currentSceneIndex >= 4;
    }));
    session.Seconds(1.0);
    EXPECT_TRUE(UISandbox::Brains.empty());
    EXPECT_EQ(UISandbox::liveZombies, 0);
    EXPECT_FALSE(UISandbox::InputIsBusy);
    EXPECT_EQ(session.host().Find("Zombie"), nullptr);
    EXPECT_FALSE(UISandbox::instance && UISandbox::instance->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(session.host().time.fixedDeltaTime, 0.01f) << "the chosen physics step";
}

}  // namespace
