/*
 * Builds whole fighters from the "Character" template in a bare engine host and checks how they
 * stand, turn, take damage, break and burn. The fixture owns the host, registers physics and
 * animation on it and lays a floor; a test then makes fighters, steps frames and reads their
 * public state. The first frames matter: they settle the gem into one holder, mark its limb vital
 * and turn a fighter toward its opponent, so many tests step once before they touch a limb. Tests
 * that must know where the gem is set isCustomizeable before that first frame, which leaves it in
 * the chest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_service.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/host.hpp"
#include "engine/net/network_view.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/body_plan.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/fight_events.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::Limb;

// The host is declared first because the two references below it are initialised from services
// added to it, and members are initialised in declaration order. The constructor body runs last,
// so the floor is built once physics exists.
struct Fighters : ::testing::Test {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::AnimationService& animation =
        host.AddService(std::make_unique<engine::AnimationService>());

    Fighters() {
        // The game's own physics step: the stabilizer pushes once a frame, not once a step.
        host.time.fixedDeltaTime = Brawlmere::ManagerSettings::kDefaultPhysicsStep;
        test::MakeArenaFloor(host, physics);
    }
    // Instantiates through the game's own template registry, so tests get the real limbs, joints
    // and views. No frame has run when it returns: the bodies are still posed, and the gem has not
    // yet been reduced to one holder.
    Character& Make(engine::Vec2 at) {
        engine::GameObject* o =
            Brawlmere::TemplateRegistry::Game().Instantiate(host, "Character", at, 0.0f);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<Character>();
    }
    // Steps at 60 frames a second, so 90 frames are 1.5 seconds and 240 are 4 seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
    // Searches below the fighter's root and returns the first limb of that name, or null. Broken
    // pieces are reparented to the root, so a limb that was cut off can still be found here.
    static Limb* LimbNamed(Character& c, std::string_view name) {
        for (Limb* limb : c.gameObject().GetComponentsInChildren<Limb>(true))
            if (limb->gameObject().name() == name) return limb;
        return nullptr;
    }
};

TEST_F(Fighters, TemplateBuildsTheWholeBody) {
    Character& c = Make({0.0f, 0.0f});
    // Sixteen joints tie seventeen limbs into one tree: every limb but one hangs from another by a
    // joint.
    EXPECT_EQ(c.activeLimbs.size(), 17u);
    EXPECT_EQ(c.joints.size(), 16u);
    ASSERT_NE(c.Part(BodyPart::Hips), nullptr);
    ASSERT_NE(c.gem, nullptr);
    EXPECT_NE(c.gem->parent()->gameObject().name().find("Chest"), std::string::npos);
    EXPECT_NE(c.backArm->mount, nullptr);
    EXPECT_EQ(c.backArm->mount->gameObject().name(), "B Item");
    EXPECT_NE(c.meleeSpawn, nullptr);
    // A fighter starts posed, with kinematic bodies that follow the animation; Ragdoll hands them
    // over to physics.
    for (engine::Rigidbody2D* body : c.rigidbodies) EXPECT_TRUE(body->isKinematic()) << "posed";
    for (Limb* limb : c.activeLimbs) {
        EXPECT_TRUE(limb->gameObject().CompareTag("Limb"));
        EXPECT_NE(limb->cracks, nullptr) << limb->gameObject().name();
    }
}

TEST_F(Fighters, TurningTwiceRestoresEveryJointLimitExactly) {
    Character& c = Make({0.0f, 0.0f});
    // The limits are copied before the turn, because turning rewrites them on the joints
    // themselves.
    std::vector<engine::JointAngleLimits2D> before;
    for (auto* joint : c.joints) before.push_back(joint->limits());
    c.TurnAround();
    EXPECT_TRUE(c.isMirrored);
    for (size_t i = 0; i < before.size(); ++i) {
        // Each bound is negated in place and the two are not swapped, so limits of -10 and 45
        // would become 10 and -45. Code that reads a mirrored joint cannot assume that min is the
        // smaller one.
        EXPECT_EQ(c.joints[i]->limits().min, -before[i].min);
        EXPECT_EQ(c.joints[i]->limits().max, -before[i].max);
    }
    Frames(3);
    c.TurnAround();
    EXPECT_FALSE(c.isMirrored);
    // Exact equality is fair here, since negating a float twice gives back the same value. Any
    // drift would mean that the limits are recomputed or changed during the frames in between.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(c.joints[i]->limits(), before[i]);
}

TEST_F(Fighters, OpponentOnTheLeftMirrorsOnTheFirstFrameAndPoseSevenTiltsUntilRagdoll) {
    Character& right = Make({2.0f, 0.0f});
    Character& left = Make({-2.0f, 0.0f});
    // The pose is applied before any frame has run, so the first frame has to handle both the turn
    // and the tilt.
    right.ApplyPose(7);
    Frames(1);
    EXPECT_TRUE(right.isMirrored);
    EXPECT_FALSE(left.isMirrored);
    // The tilt sits on the fighter's root, so it leans the whole body. Ragdoll has to clear it, as
    // the check after that call shows, and does so at once without waiting for a frame.
    EXPECT_FLOAT_EQ(right.transform().localRotation(), -25.5f);
    EXPECT_FLOAT_EQ(left.transform().localRotation(), 0.0f);
    right.Ragdoll();
    EXPECT_FLOAT_EQ(right.transform().localRotation(), 0.0f);
    EXPECT_TRUE(right.isRagdoll);
    for (engine::Rigidbody2D* body : right.rigidbodies) EXPECT_FALSE(body->isKinematic());
}

TEST_F(Fighters, BrokenLimbTakesItsChildrenAndOnlyTheGemPieceStaysAlive) {
    Character& c = Make({0.0f, 0.0f});
    c.isCustomizeable = true;  // keeps the gem in the chest
    Frames(1);
    Limb* upper = LimbNamed(c, "Front Thigh");
    Limb* shin = LimbNamed(c, "Front Shin");
    Limb* foot = LimbNamed(c, "Front Foot");
    Limb* chest = LimbNamed(c, "Chest");
    ASSERT_TRUE(upper && shin && foot && chest);
    ASSERT_TRUE(chest->isVital);
    // The amount is far above a limb's health of 4, so one call breaks the thigh. The shin and
    // foot hang below it and go dead with it, as their piece no longer holds the gem.
    upper->Damage({1000.0f});
    EXPECT_TRUE(upper->isDeactivated);
    EXPECT_TRUE(shin->isDeactivated);
    EXPECT_TRUE(foot->isDeactivated);
    EXPECT_EQ(shin->transform().parent(), &c.transform()) << "cut off as its own piece";
    EXPECT_FALSE(chest->isDeactivated);
    EXPECT_FALSE(c.isDefeated);
    // Seventeen limbs less the thigh, shin and foot leave fourteen.
    EXPECT_EQ(c.activeLimbs.size(), 14u);
    EXPECT_EQ(shin->gameObject().layer(), Brawlmere::kInactiveLimbLayer);
    EXPECT_TRUE(shin->spriteRenderer->sortingLayerName == "Inactive Limb");
    EXPECT_TRUE(chest->spriteRenderer->sortingLayerName == "Opponent Limb");
}

TEST_F(Fighters, BreakingAnArmHoldingTheGemKeepsThatPieceAlive) {
    Character& c = Make({0.0f, 0.0f});
    Frames(1);
    // Put the gem in the back forearm's hand side: break the upper arm above it.
    Limb* forearm = LimbNamed(c, "Back Forearm");
    ASSERT_NE(forearm, nullptr);
    c.gem->SetParent(&forearm->transform(), true);
    // The first frame has already marked a limb vital, and moving the gem by hand does not move
    // that mark. The flags are therefore cleared and set again, so that the forearm is both the
    // gem's parent and the one vital limb.
    for (Limb* limb : c.activeLimbs) limb->isVital = false;
    forearm->isVital = true;
    // The break splits the fighter in two: forearm and hand on one side, the rest of the body on
    // the other. Which side lives depends on the gem and not on size, so the chest goes dead and
    // the fighter is still not defeated.
    LimbNamed(c, "Back Upper Arm")->Damage({1000.0f});
    EXPECT_FALSE(forearm->isDeactivated) << "the piece with the gem stays alive";
    EXPECT_FALSE(LimbNamed(c, "Back Hand")->isDeactivated);
    EXPECT_TRUE(LimbNamed(c, "Chest")->isDeactivated) << "the body without the gem goes dead";
    EXPECT_FALSE(c.isDefeated);
}

TEST_F(Fighters, BreakingTheGemLimbDefeatsOnceAndRaisesOnce) {
    Character& c = Make({0.0f, 0.0f});
    c.isCustomizeable = true;
    Frames(1);
    int raised = 0;
    // The events service is added and subscribed to before the damage, so that the defeat has a
    // listener to reach.
    auto& events = host.AddService(std::make_unique<Brawlmere::FightEvents>());
    events.OnGemDestroyed.Subscribe([&](Character* who) {
        EXPECT_EQ(who, &c);
        ++raised;
    });
    LimbNamed(c, "Chest")->Damage({1000.0f});
    EXPECT_TRUE(c.isDefeated);
    EXPECT_TRUE(c.activeLimbs.empty());
    // The limb's breaking has already defeated the fighter. A second call must change nothing, or
    // listeners would count the same loss twice.
    c.Defeat();
    EXPECT_EQ(raised, 1);
}

TEST_F(Fighters, DamageCracksAndBreaksOnTheSixthHitOfOne) {
    Character& c = Make({0.0f, 0.0f});
    Frames(1);
    Limb* thigh = LimbNamed(c, "Back Thigh");
    // The gem was free to settle in this fighter, so the flag is cleared to make the thigh an
    // ordinary limb wherever the gem went.
    thigh->isVital = false;
    const float full = thigh->health;
    ASSERT_FLOAT_EQ(full, 4.0f);
    thigh->Damage({1.0f});
    EXPECT_TRUE(c.isRagdoll) << "a hit frees the body";
    // A hit costs its amount divided by 1.5, so a hit of 1 takes 4 down to about 3.33. The cracks'
    // opacity is the share of health lost: 1 - 3.33 / 4, or about 0.17.
    EXPECT_NEAR(thigh->cracks->color.a, 1.0f - (4.0f - 1.0f / 1.5f) / 4.0f, 1e-5);
    // The first crack, then the pictures of worse ones as the health goes.
    ASSERT_EQ(thigh->crackStages.size(), 3u);
    EXPECT_EQ(thigh->cracks->sprite.texture, thigh->crackStages[0].texture);
    EXPECT_EQ(thigh->cracks->sprite.rect, thigh->crackStages[0].rect);
    // Four more hits make five, which leaves 4 - 5 / 1.5, or about 0.67 health: still whole, but
    // showing the worst crack picture. The sixth hit takes the last of it.
    for (int i = 0; i < 4; ++i) thigh->Damage({1.0f});
    EXPECT_FALSE(thigh->isDeactivated);
    EXPECT_EQ(thigh->cracks->sprite.rect, thigh->crackStages[2].rect);
    thigh->Damage({1.0f});
    EXPECT_TRUE(thigh->isDeactivated);
}

TEST_F(Fighters, FreeRagdollStaysOnItsFeet) {
    Character& c = Make({0.0f, 0.0f});
    Frames(2);
    c.Ragdoll();
    // Four seconds give a body that cannot balance ample time to fall over.
    Frames(240);
    // Upright: the hips near their standing height, the head well above them.
    const auto plan = Brawlmere::FighterBodyPlan();
    // The bounds come from the body plan, so they scale if the fighter's proportions change. The
    // hips may sag to 65 percent of their planned height, and the head must stay above them by
    // half of its standing distance.
    const float hips = plan[Brawlmere::FighterPart::kHips].localPosition.y;
    const float head = Brawlmere::StandingHeadHeight(plan);
    EXPECT_GT(c.Part(BodyPart::Head)->position().y,
              c.Part(BodyPart::Hips)->position().y + 0.5f * (head - hips))
        << c.Part(BodyPart::Head)->position().y;
    EXPECT_GT(c.Part(BodyPart::Hips)->position().y, 0.65f * hips);
}

TEST_F(Fighters, EveryStanceAndBothJumpsArePlayable) {
    Character& c = Make({0.0f, 0.0f});
    for (int pose = 1; pose <= 8; ++pose)
        EXPECT_TRUE(c.animator->HasState("Pose " + std::to_string(pose))) << pose;
    EXPECT_TRUE(c.animator->HasState("Jump Left"));
    EXPECT_TRUE(c.animator->HasState("Jump Right"));
}

TEST_F(Fighters, PosedBodiesFollowTheStance) {
    Character& c = Make({0.0f, 0.0f});
    Frames(10);
    // The height is read after ten frames, so the comparison starts from the settled stance and
    // not from the template's layout.
    const float standing = c.Part(BodyPart::Hips)->position().y;
    c.ApplyPose(2);
    Frames(10);
    EXPECT_EQ(c.appliedPose, 2);
    EXPECT_LT(c.Part(BodyPart::Hips)->position().y, standing - 0.1f)
        << "hunkering down lowers the hips";
    auto* hips = c.Part(BodyPart::Hips)->gameObject().GetComponent<engine::Rigidbody2D>();
    // Transform and physics body are separate positions. This check catches a pose that moves the
    // picture but leaves the collision shape behind.
    EXPECT_NEAR(hips->position().y, c.Part(BodyPart::Hips)->position().y, 0.02f)
        << "the kinematic body follows";
}

TEST_F(Fighters, JumpRightClipPushesOffThroughItsEvent) {
    Character& c = Make({0.0f, 0.0f});
    Frames(2);
    ASSERT_TRUE(c.animator->Play("Jump Right"));
    // Nothing here calls Ragdoll, so the freed body must come from the event inside the clip,
    // which has a third of a second to fire. The animator must be off afterwards, or it would go
    // on posing limbs that physics now moves.
    Frames(20);
    EXPECT_TRUE(c.isRagdoll);
    EXPECT_FALSE(c.animator->enabled());
    auto* chest = c.Part(BodyPart::Chest)->gameObject().GetComponent<engine::Rigidbody2D>();
    EXPECT_GT(chest->velocity().x, 2.0f);
}

TEST_F(Fighters, ArmReachesItsTargetFacingEitherWay) {
    for (bool mirrored : {false, true}) {
        Character& c = Make({mirrored ? 6.0f : -6.0f, 0.0f});
        Frames(1);
        if (mirrored) c.TurnAround();
        Brawlmere::Arm& arm = *c.frontArm;
        const engine::Vec2 shoulder = arm.upperArm->position();
        // Within reach: ahead and up, at seven tenths of the arm's length.
        const float reach = arm.upperArmLength + arm.forearmLength;
        // The offset is sqrt(0.6² + 0.4²), or about 0.72 of the arm's full length, so the elbow
        // has to bend and the target is still reachable.
        const engine::Vec2 target = shoulder + engine::Vec2{mirrored ? -0.6f : 0.6f, 0.4f} * reach;
        arm.ik->SetPosition(target);
        // The solver is called directly, with no frame between reading the shoulder and checking
        // the hand, so the animation cannot move the shoulder and make the target stale.
        arm.UpdateIK();
        EXPECT_NEAR(arm.hand->position().x, target.x, 1e-3f) << mirrored;
        EXPECT_NEAR(arm.hand->position().y, target.y, 1e-3f) << mirrored;
    }
}

TEST_F(Fighters, RemoteCallsRunThroughTheViews) {
    Character& c = Make({0.0f, 0.0f});
    c.isCustomizeable = true;
    Frames(1);
    auto* view = c.gameObject().GetComponent<engine::NetworkView>();
    ASSERT_NE(view, nullptr);
    // The call finds its method by name. With the target All it also runs on this peer before Call
    // returns, which is why the checks need no frame in between.
    view->Call("Ragdoll", engine::RemoteTarget::All);
    EXPECT_TRUE(c.isRagdoll);
    Limb* thigh = LimbNamed(c, "Back Thigh");
    auto* limbView = thigh->gameObject().GetComponent<engine::NetworkView>();
    ASSERT_NE(limbView, nullptr);
    // The list holds the amount and then whether to play the sound. An amount of 3 costs 3 / 1.5 =
    // 2 health, so 4 becomes 2.
    limbView->Call("Damage", engine::RemoteTarget::All, engine::NetValueList{3.0f, false});
    EXPECT_FLOAT_EQ(thigh->health, 2.0f);
    // The thigh still has 2 health, so this shows that DestroyLimb breaks a limb whatever it has
    // left. The gem is in the chest, so the fighter is undefeated until the Defeat call below.
    limbView->Call("DestroyLimb", engine::RemoteTarget::All);
    EXPECT_TRUE(thigh->isDeactivated);
    view->Call("Defeat", engine::RemoteTarget::All);
    EXPECT_TRUE(c.isDefeated);
}

// A damage call that carries no amount does nothing; one that is not a list is refused by the
// view before it reaches the limb.
TEST_F(Fighters, MalformedDamageCallsLeaveTheLimbWhole) {
    Character& c = Make({0.0f, 0.0f});
    c.isCustomizeable = true;
    Frames(1);
    Limb* thigh = LimbNamed(c, "Back Thigh");
    auto* view = thigh->gameObject().GetComponent<engine::NetworkView>();
    ASSERT_NE(view, nullptr);
    const float health = thigh->health;
    view->Call("Damage", engine::RemoteTarget::All, engine::NetValueList{});
    view->Call("Damage", engine::RemoteTarget::All, 3.0f);
    EXPECT_EQ(thigh->health, health);
    // A hit that counts turns the fighter into a ragdoll, so this shows that neither call was
    // taken as a hit of zero.
    EXPECT_FALSE(c.isRagdoll);
    // The same limb then takes a proper call, which proves that the view was working and had
    // refused the others for their form. The sound entry may be left out.
    view->Call("Damage", engine::RemoteTarget::All, engine::NetValueList{3.0f});
    EXPECT_FLOAT_EQ(thigh->health, health - 2.0f);
}

TEST_F(Fighters, LosingHeadAndHipsSkipsTheStepsThatNeedThem) {
    Character& c = Make({0.0f, 0.0f});
    c.isCustomizeable = true;  // the gem stays in the chest
    Frames(1);
    LimbNamed(c, "Head")->Damage({1000.0f});
    LimbNamed(c, "Back Shin")->Damage({1000.0f});
    EXPECT_FALSE(c.isDefeated);
    Frames(60);  // no stabilizer without a head, no head turning
    // Read after the sixty frames, so that it holds the facing just before the hips are lost.
    const bool mirrored = c.isMirrored;
    LimbNamed(c, "Hips")->Damage({1000.0f});
    c.TurnAround();
    EXPECT_EQ(c.isMirrored, mirrored) << "no turning without hips";
    Frames(30);
    EXPECT_FALSE(c.isDefeated);
}

TEST_F(Fighters, MaterialChangesAddUpAndPickTheDebris) {
    Character& c = Make({0.0f, 0.0f});
    Frames(1);
    c.ChangeMaterial(Character::Materials::Metal);
    c.ChangeMaterial(Character::Materials::Rock);
    // Each change adds to the health and does not replace it: the base of 4 plus 4.5 from metal
    // and rock together makes 8.5. The debris is not combined; the last material set decides it.
    for (Limb* limb : c.activeLimbs) EXPECT_FLOAT_EQ(limb->health, 4.0f + 4.5f);
    ASSERT_NE(c.chipsParticlesPrefab, nullptr);
    EXPECT_EQ(c.chipsParticlesPrefab->name(), "Rock Pieces");
    c.ChangeMaterial(static_cast<Character::Materials>(12));
    EXPECT_FLOAT_EQ(c.activeLimbs.front()->health, 8.5f) << "an unknown material changes nothing";
}

TEST_F(Fighters, PlasticTakesTheFightersOwnColourOnlyInTheArenas) {
    // The expectations below split on index > 3, so scene 3 stands for the scenes outside the
    // arenas and scene 5 for an arena.
    for (const int index : {3, 5}) {
        SCOPED_TRACE(index);
        host.scenes.Register(index, "Scene " + std::to_string(index), [](engine::Host&) {});
        host.scenes.LoadSceneAsync(index);
        // The load is asynchronous and needs a frame to take effect. The floor is built after it,
        // so that it belongs to the new scene.
        Frames(1);
        test::MakeArenaFloor(host, physics);
        Character& a = Make({-2.0f, 0.0f});
        Character& b = Make({2.0f, 0.0f});
        for (Character* c : {&a, &b}) c->ChangeMaterial(Character::Materials::Plastic);
        // Taken after the material change but before any frame, because the fighter's own colour
        // is applied during the frames that follow. Outside the arenas the limbs must still have
        // this colour.
        const engine::Color before = a.activeLimbs.front()->spriteRenderer->color;
        Frames(2);
        for (Character* c : {&a, &b})
            for (Limb* limb : c->activeLimbs) {
                EXPECT_EQ(limb->spriteRenderer->color,
                          index > 3 ? c->chosenColorForPlasticMaterial : before);
                EXPECT_EQ(limb->coloredPlasticeMaterial, index > 3);
            }
        // Holds in both scenes: the colour is chosen for each fighter even where it is not shown.
        EXPECT_NE(a.chosenColorForPlasticMaterial, b.chosenColorForPlasticMaterial);
    }
}

TEST_F(Fighters, BreakingThrowsTheMaterialsDebris) {
    Character& c = Make({0.0f, 0.0f});
    c.isCustomizeable = true;
    Frames(1);
    LimbNamed(c, "Front Shin")->Damage({1000.0f});
    EXPECT_FALSE(host.FindObjectsOfType<engine::ParticleSystem>().empty());
    EXPECT_NE(host.Find("Wooden Chips"), nullptr);
}

TEST_F(Fighters, OneGemHolderIsKeptAndItsLimbMadeVital) {
    Character& c = Make({0.0f, 0.0f});
    // Counted before the first frame, while the template's several candidate holders are all still
    // there.
    const size_t holders = c.gems.size();
    ASSERT_GT(holders, 1u);
    Frames(2);
    ASSERT_EQ(c.gems.size(), 1u);
    EXPECT_EQ(c.gems.front(), c.gem);
    EXPECT_EQ(host.FindGameObjectsWithTag("Gem").size(), 1u) << "the other holders are gone";
    int vital = 0;
    for (Limb* limb : c.activeLimbs) vital += limb->isVital ? 1 : 0;
    EXPECT_EQ(vital, 1);
    EXPECT_TRUE(c.VitalLimb()->isVital);
}

TEST_F(Fighters, FireBurnsInHalfPointsAndEnds) {
    Character& c = Make({0.0f, 0.0f});
    c.isCustomizeable = true;
    Frames(1);
    Limb* thigh = LimbNamed(c, "Front Thigh");
    thigh->SetOnFire();
    EXPECT_TRUE(thigh->isOnFire);
    EXPECT_GE(thigh->burnTimer, 1.0f);
    EXPECT_LE(thigh->burnTimer, 10.0f);
    // The fire picks its own duration between 1 and 10 seconds, so the test overwrites it. With
    // 1.2 seconds there is time for the ticks at 0.5 and 1 but not for one at 1.5, and the 90
    // frames outlast the fire.
    thigh->burnTimer = 1.2f;
    Frames(90);
    EXPECT_FALSE(thigh->isOnFire);
    // Two ticks of 0.5, each divided by 1.5 like other damage, cost about 0.67 and leave about
    // 3.33.
    EXPECT_NEAR(thigh->health, 4.0f - 2.0f * 0.5f / 1.5f, 1e-4f) << "ticks at 0.5 s and 1 s";
    EXPECT_LT(thigh->spriteRenderer->color.r, 1.0f) << "burnt darker";
}

TEST_F(Fighters, FrozenLimbLocksItsJoint) {
    Character& c = Make({0.0f, 0.0f});
    Frames(1);
    Limb* shin = LimbNamed(c, "Back Shin");
    // Only the flag is set here; the next frame turns it into joint limits of zero on both sides,
    // which leaves the joint no room to swing.
    shin->isFrozen = true;
    Frames(1);
    EXPECT_EQ(shin->hj2d->limits(), (engine::JointAngleLimits2D{0.0f, 0.0f}));
}

TEST_F(Fighters, TurnsOnlyOnceTheOpponentIsPastTheMargin) {
    Character& left = Make({-2.0f, 0.0f});
    Character& right = Make({2.0f, 0.0f});
    Frames(1);
    ASSERT_FALSE(left.isMirrored);
    const float margin = left.distanceToFlip;
    const float leftHips = left.Part(BodyPart::Hips)->position().x;
    // The turn is judged by where the opponent's gem is, not its root. Subtracting this offset
    // places the gem itself at half the margin, and later at one and a half margins, beyond the
    // left fighter's hips.
    const float gemOffset = right.gem->position().x - right.transform().position().x;
    right.transform().SetPosition({leftHips - margin * 0.5f - gemOffset, 0.0f});
    Frames(2);
    EXPECT_FALSE(left.isMirrored) << "within the margin";
    right.transform().SetPosition({leftHips - margin * 1.5f - gemOffset, 0.0f});
    Frames(2);
    EXPECT_TRUE(left.isMirrored);
}

TEST_F(Fighters, LyingPoseFreesTheLegsWhileTheBodyStaysPosed) {
    Character& c = Make({0.0f, 0.0f});
    c.ApplyPose(5);
    Frames(2);
    EXPECT_TRUE(c.updatedIKforLyingPose);
    // The fighter is in a mixed state: its leg bodies are dynamic while isRagdoll stays false.
    // Code cannot infer from that flag that every body is kinematic.
    EXPECT_FALSE(c.isRagdoll);
    for (engine::Transform* leg :
         {c.Part(BodyPart::BackThigh), c.Part(BodyPart::FrontShin), c.Part(BodyPart::FrontFoot)})
        EXPECT_FALSE(leg->gameObject().GetComponent<engine::Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(
        c.Part(BodyPart::Chest)->gameObject().GetComponent<engine::Rigidbody2D>()->isKinematic());
}

}  // namespace
