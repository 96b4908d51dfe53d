/*
 * Plays the sandbox through a whole game session: zombies hunting and biting brains, the dragger,
 * tap spawning, slow motion, and leaving again. The fixture starts the game and enters the
 * sandbox; tests then spawn templates or call the sandbox screen, queue pointer events, and step
 * frames so that the game can react. Live brains and the zombie count are read from the brain
 * registry, a service of the host. Objects that may be destroyed during a wait are watched through
 * handles or copied flags.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/physics/fixed_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/target_joint2d.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/manager_input.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/props/damagable.hpp"
#include "game/props/projectile.hpp"
#include "game/sandbox/brain.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/sandbox/zombie.hpp"
#include "game/screens/ui_sandbox.hpp"
#include "game/templates/template_registry.hpp"
#include "tests/support/contrast.hpp"
#include "tests/support/game_session.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Brain;
using Brawlmere::BrainRegistry;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::UISandbox;
using Brawlmere::Zombie;

// Brings a session into a loaded sandbox before each test. A fatal failure in SetUp makes the test
// body be skipped, so tests can dereference Screen() at their start without checking it. Spawn
// needs the name of a registered template, because the result of Find is used unchecked.
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are filled in before Start, so the session begins with them already set.
        session.Prefill([&](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
        });
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerGameplay>() != nullptr; }));
        session.host().Locate<Brawlmere::ManagerGameplay>()->StartSandbox();
        // Everything is located again on each poll instead of being kept from before StartSandbox,
        // since a scene change can replace these objects. The null checks come first in the chain,
        // so a poll in the middle of loading just answers false.
        ASSERT_TRUE(session.RunUntil([&] {
            return Screen() && session.host().Locate<Brawlmere::ManagerScene>() &&
                   session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4 &&
                   !session.host().Locate<Brawlmere::ManagerScene>()->isLoading;
        }));
        session.Seconds(1.0);
    }

    engine::GameObject& Spawn(const char* name, engine::Vec2 at) {
        return Brawlmere::TemplateRegistry::Game().Find(name)->Instantiate(session.host(), at,
                                                                           0.0f);
    }
    Zombie& SpawnZombie(engine::Vec2 at) { return *Spawn("Zombie", at).GetComponent<Zombie>(); }
    UISandbox* Screen() { return session.host().Locate<UISandbox>(); }
    BrainRegistry& Brains() { return *session.host().GetService<BrainRegistry>(); }

    test::GameSession session;
};

TEST_F(SandboxTest, AZombieReachesAndBitesABrainInFrontOfItToNothing) {
    // The zombie starts 0.8 to the left of the brain, and the assertion below makes sure that this
    // brain is the only one it could hunt.
    Zombie& zombie = SpawnZombie({-5.0f, -1.0f});
    engine::GameObject& brainObject = Spawn("Brain", {-4.2f, -1.5f});
    Brain& brain = *brainObject.GetComponent<Brain>();
    ASSERT_EQ(Brains().Live().size(), 1u);
    // What the brain was when it burst: bitten, or only dropped.
    bool burst = false, bitten = false;
    // The flag is copied inside the event, while the brain still exists. Reading `brain` after the
    // wait could touch a destroyed component.
    brain.damagable->OnExplode.Subscribe([&] {
        burst = true;
        bitten = brain.bitten;
    });
    // Up to 15 seconds pass, so the zombie is checked through a handle before its fields are read.
    engine::Handle<Zombie> alive = &zombie;
    EXPECT_TRUE(session.RunUntil([&] { return burst; }, 15.0)) << "eaten within 15 s";
    EXPECT_TRUE(bitten) << "by the zombie's bites, not by a fall";
    ASSERT_TRUE(alive);
    EXPECT_FALSE(alive->isDead);
    // Leaves time after the burst for the brain to leave the registry and for the zombie to drop
    // its hold.
    session.Seconds(0.5);
    EXPECT_TRUE(Brains().Live().empty());
    EXPECT_FALSE(alive->hasBrain) << "it lets go of what is gone";
    EXPECT_TRUE(alive->gameObject().GetComponentsInChildren<engine::FixedJoint2D>().empty());
}

TEST_F(SandboxTest, OfTwoBrainsAtTheSameDistanceTheFirstMadeIsHunted) {
    // Made left then right, and right then left: the first made wins either way.
    for (const float first : {-1.0f, 1.0f}) {
        // Both brains are the same distance from the origin, the root of 1 + 4, about 2.24.
        // Swapping the sides on the second pass shows that the order of making decides, not the
        // position.
        engine::GameObject& a = Spawn("Brain", {first, 2.0f});
        engine::GameObject& b = Spawn("Brain", {-first, 2.0f});
        EXPECT_EQ(Brains().ClosestTo({0.0f, 0.0f}), a.GetComponent<Brain>()) << first;
        // Both brains must be gone before the next pass, or an older one at the same distance
        // could win the tie.
        session.host().Destroy(a);
        session.host().Destroy(b);
        session.Frames(1);
    }
}

TEST_F(SandboxTest, AZombieFacesThePlayersFighterFromTheFirstFrame) {
    const Brawlmere::Character* player =
        session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter.get();
    ASSERT_TRUE(player && player->Part(BodyPart::Hips));
    const float x = player->Part(BodyPart::Hips)->position().x;
    struct Case {
        float offset;
        bool facesLeft;
    };
    // Offsets are taken from the player's hips: a zombie 3 to the right has to face left, and one
    // 3 to the left has to face right.
    for (const Case c : {Case{3.0f, true}, Case{-3.0f, false}}) {
        Zombie& zombie = SpawnZombie({x + c.offset, -1.0f});
        session.Frames(1);
        EXPECT_EQ(zombie.hasTurnedLeft, c.facesLeft) << c.offset;
        // Facing left is also visible as a mirrored body, meaning a negative x scale on the hips,
        // so the flag and the drawn pose must agree.
        EXPECT_EQ(zombie.hips->localScale().x < 0.0f, c.facesLeft) << c.offset;
        session.host().Destroy(zombie.gameObject());
        session.Frames(1);
    }
}

TEST_F(SandboxTest, TheDraggerDragsALooseThingAndNeverALimb) {
    UISandbox& screen = *Screen();
    screen.SwitchDragger();
    ASSERT_TRUE(screen.IsDraggerEnabled);
    const Brawlmere::Character* player =
        session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter.get();
    ASSERT_TRUE(player && player->Part(BodyPart::Head));
    auto& input = session.host().input;

    engine::GameObject& brain =
        Spawn("Brain", player->Part(BodyPart::Hips)->position() + engine::Vec2{2.0f, 0.5f});
    // Lets the new brain take part in a frame before its position is turned into a screen point
    // for the press.
    session.Frames(1);
    const engine::Vec2 at =
        Brawlmere::ManagerInput::WorldToScreen(session.host(), brain.transform().position());
    input.QueuePointerButton(at, true);
    session.Frames(1);
    ASSERT_TRUE(screen.draggerTargetJoint2D);
    // Checks which object the joint sits on, since a joint on something else would satisfy the
    // line above.
    EXPECT_EQ(&screen.draggerTargetJoint2D->gameObject(), &brain);
    EXPECT_TRUE(screen.InputIsBusy()) << "the drag steers nothing";
    input.QueuePointerButton(at, false);
    session.Frames(1);
    EXPECT_FALSE(screen.draggerTargetJoint2D);
    EXPECT_FALSE(screen.InputIsBusy());

    const engine::Vec2 limb = Brawlmere::ManagerInput::WorldToScreen(
        session.host(), player->Part(BodyPart::Head)->position());
    // The same press, now on the fighter's head with the dragger still on. It is held for three
    // frames, so a joint made a little late would be noticed too.
    input.QueuePointerButton(limb, true);
    session.Frames(3);
    EXPECT_FALSE(screen.draggerTargetJoint2D) << "the fighter's own limbs stay put";
    input.QueuePointerButton(limb, false);
    session.Frames(1);
}

// The press that starts a drag is the drag's: the armed fighter does not shoot at it. A press
// on empty ground does shoot.
TEST_F(SandboxTest, ThePressThatStartsADragFiresNothing) {
    UISandbox& screen = *Screen();
    const Brawlmere::Character* player =
        session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter.get();
    ASSERT_TRUE(player && player->backArm && player->backArm->item) << "armed in the sandbox";
    auto& input = session.host().input;
    // The most shots in the air at once while the finger is down.
    const auto press = [&](engine::Vec2 world) {
        // The world point is converted once, before the press, so the finger does not follow a
        // target that moves during the 40 frames.
        const engine::Vec2 at = Brawlmere::ManagerInput::WorldToScreen(session.host(), world);
        input.QueuePointerButton(at, true);
        size_t most = 0;
        for (int i = 0; i < 40; ++i) {
            session.Frames(1);
            // Keeps the peak and not the last count, because a projectile may already be gone when
            // the loop ends.
            most = std::max(most,
                            session.host().FindObjectsOfType<Brawlmere::Projectile>(true).size());
        }
        input.QueuePointerButton(at, false);
        session.Frames(2);
        return most;
    };
    screen.SwitchDragger();
    ASSERT_TRUE(screen.IsDraggerEnabled);
    engine::GameObject& brain =
        Spawn("Brain", player->Part(BodyPart::Hips)->position() + engine::Vec2{2.5f, 1.0f});
    // Without gravity the brain does not fall away from the point where it is about to be pressed.
    brain.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    session.Frames(1);
    EXPECT_EQ(press(brain.transform().position()), 0u) << "the drag fired the weapon";
    screen.SwitchDragger();
    // The counterpart to the check for zero: it shows that this fighter can fire within the same
    // 40 frames. The point is 2 above the place where the brain was spawned, so the press does not
    // land there.
    EXPECT_GT(press(player->Part(BodyPart::Hips)->position() + engine::Vec2{2.5f, 3.0f}), 0u)
        << "a press on nothing shoots";
}

TEST_F(SandboxTest, AHeadHitKillsAtOnceAndTheDeadFadeAway) {
    Zombie& zombie = SpawnZombie({-4.0f, -1.0f});
    // Taken while the zombie is alive, because the last check waits for its removal and the
    // reference is no use by then.
    engine::Handle<Zombie> handle = &zombie;
    session.Seconds(0.5);
    Brawlmere::Damagable* head = zombie.head->GetComponent<Brawlmere::Damagable>();
    ASSERT_NE(head, nullptr);
    head->Damage(0.02f);
    session.Frames(1);
    EXPECT_TRUE(zombie.isDead) << "a scratch on the head is enough";

    Zombie& other = SpawnZombie({4.0f, -1.0f});
    session.Seconds(0.5);
    // Hits only the first part that is not the head, then stops, so exactly one damage of 2 is
    // dealt: 10 - 2 = 8. If there were no such part, the health check below would fail.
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
    // The hunted brain is set by hand to the one about to be touched, so the result does not
    // depend on what the zombie picked during the first frames.
    zombie.closestBrain = brain.GetComponent<Brain>();
    // Reports the touch directly instead of waiting for physics to bring the hand to the brain.
    zombie.TouchedBrain(*zombie.bHand, *brain.GetComponent<Brain>());
    session.Frames(2);
    // The brain is removed from outside, not eaten, so the zombie has to notice the loss by itself
    // within the next frames.
    session.host().Destroy(brain);
    session.Frames(3);
    EXPECT_FALSE(zombie.hasBrain);
    EXPECT_TRUE(zombie.gameObject().GetComponentsInChildren<engine::FixedJoint2D>().empty());
    EXPECT_TRUE(Brains().Live().empty());
}

TEST_F(SandboxTest, TwoWaitingSpawnsShareOneTapAndTheLimitStopsSpawning) {
    UISandbox& screen = *Screen();
    // Two requests are left waiting before any tap. The single tap below must place both, which
    // gives two live brains at the same point.
    screen.SpawnBrain();
    screen.SpawnBrain();
    EXPECT_TRUE(screen.InputIsBusy()) << "the tap that places steers nothing";
    session.Frames(2);
    const engine::Vec2 tap{900.0f, 400.0f};
    session.host().input.QueuePointerButton(tap, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(tap, false);
    session.Frames(1);
    ASSERT_EQ(Brains().Live().size(), 2u);
    EXPECT_EQ(Brains().Live()[0]->transform().position(),
              Brains().Live()[1]->transform().position());
    EXPECT_FALSE(screen.InputIsBusy());

    // Past the limit a tap places nothing more.
    for (int i = 0; i < UISandbox::kMaxZombies; ++i) Brains().ZombieCame();
    // The registry has been told of kMaxZombies arrivals without any zombie being made. The limit
    // is therefore reached by count alone, and finding any "Zombie" object afterwards means that
    // the tap placed one.
    screen.SpawnZombie();
    session.Frames(2);
    session.host().input.QueuePointerButton(tap, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(tap, false);
    session.Frames(1);
    EXPECT_EQ(session.host().Find("Zombie"), nullptr);
    // Takes back the pretended arrivals, so the count is balanced again when the session ends.
    for (int i = 0; i < UISandbox::kMaxZombies; ++i) Brains().ZombieWent();
}

TEST_F(SandboxTest, TheSlowMotionButtonReadsWhetherItIsOnOrOff) {
    UISandbox& screen = *Screen();
    ASSERT_TRUE(screen.SlowMotionImage);
    ASSERT_TRUE(screen.SlowMotionText);
    // Measures the colours as drawn, not the stored fields, and reads them anew on each call, so
    // one helper serves the off, on and off again states.
    const auto contrast = [&] {
        const engine::UiImage& face = *screen.SlowMotionImage;
        const engine::Text& word = *screen.SlowMotionText;
        return test::ContrastRatio(word.DrawColor(word.color, 1.0f),
                                   face.DrawColor(face.color, 1.0f), engine::Color::White());
    };
    EXPECT_GE(contrast(), 4.5f) << "off";
    screen.SwitchSlowMotion();
    // The frame gives the button time to take its new look before the contrast is measured.
    session.Frames(1);
    ASSERT_TRUE(screen.SlowMotionEnabled);
    EXPECT_GE(contrast(), 4.5f) << "on: the white button's word is dark";
    screen.SwitchSlowMotion();
    session.Frames(1);
    EXPECT_GE(contrast(), 4.5f) << "off again";
}

TEST_F(SandboxTest, LeavingTheSandboxLeavesNothingOfItBehind) {
    SpawnZombie({-4.0f, -1.0f});
    Spawn("Brain", {-3.0f, -1.0f});
    // Slow motion is left on deliberately, so that leaving has to undo it along with the spawned
    // zombie and brain.
    Screen()->SwitchSlowMotion();
    Screen()->Exit();
    // Waits for a loaded scene whose gameplay manager is no longer in sandbox mode. Checking
    // isLoading alone could succeed before the change has begun.
    ASSERT_TRUE(session.RunUntil([&] {
        return session.host().Locate<Brawlmere::ManagerScene>() &&
               !session.host().Locate<Brawlmere::ManagerScene>()->isLoading &&
               session.host().Locate<Brawlmere::ManagerGameplay>() &&
               !session.host().Locate<Brawlmere::ManagerGameplay>()->IsSandbox &&
               session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4;
    }));
    session.Seconds(1.0);
    EXPECT_TRUE(Brains().Live().empty());
    EXPECT_EQ(Brains().LiveZombies(), 0);
    // A screen that no longer exists and one that is present but idle are both accepted.
    EXPECT_FALSE(Screen() && Screen()->InputIsBusy());
    EXPECT_EQ(session.host().Find("Zombie"), nullptr);
    EXPECT_FALSE(Screen() && Screen()->gameObject().activeInHierarchy());
    // Exit was called with slow motion on, and the physics step must still read 0.01 afterwards.
    EXPECT_FLOAT_EQ(session.host().time.fixedDeltaTime, 0.01f) << "the chosen physics step";
}

}  // namespace
