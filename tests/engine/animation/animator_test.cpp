/*
 * Checks how an animator poses a tree of named parts: keyed values over time, switching between
 * states, state queries, and what happens when the animator is off, paused or missing a part. The
 * tests add clips as states, enter one with Play or as the default, step the host by frames of 1/8
 * s and read the parts' transforms. Most share a one-second clip whose values are linear, so an
 * expected pose is the end value times the elapsed time. Play and enabling pose the parts at once;
 * otherwise a step is needed.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

namespace {

using engine::Vec2;

// Moves the hand from (0, 0) to (2, 0) and turns the arm by 90 degrees over one second.
std::shared_ptr<engine::AnimationClip> Reach(bool loop = false) {
    // It also takes the body's scale from (1, 1) to (-1, 2), through zero in x. Paths start below
    // the animator's own object, so "Fighter" is not part of them.
    auto clip = test::Clip("Reach", loop);
    clip->SetLocalPosition("Body/Arm Front/Hand", {{0.0f, {0, 0}}, {1.0f, {2, 0}}})
        .SetLocalRotation("Body/Arm Front", {{0.0f, 0.0f}, {1.0f, 90.0f}})
        .SetLocalScale("Body", {{0.0f, {1, 1}}, {1.0f, {-1, 2}}});
    return clip;
}

TEST(Animator, KeyedValuesOfNamedPartsFollowTheClip) {
    test::AnimationWorld w;
    w.animator.AddState("Reach", Reach());
    w.animator.Play("Reach");
    w.Step(2);  // 0.25 s
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(w.arm.transform().localRotation(), 22.5f);
    // A quarter of the way: x is 1 - 2 * 0.25 = 0.5 and y is 1 + 0.25 = 1.25. By the same fraction
    // the hand is at 0.5 and the arm at 22.5.
    EXPECT_EQ(w.body.transform().localScale(), (Vec2{0.5f, 1.25f}));
    w.Step(6);  // 1 s: the end, held from then on
    w.Step(4);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{2, 0}));
    EXPECT_FLOAT_EQ(w.arm.transform().localRotation(), 90.0f);
    EXPECT_EQ(w.head.transform().localPosition(), (Vec2{0, 0}));  // not in the clip
}

// Covers two ways of entering a state without a step: an explicit Play, and the default state when
// the component is enabled.
TEST(Animator, APlayedPoseShowsAtOnceAndTheDefaultStateEntersOnEnable) {
    test::AnimationWorld w;
    auto pose = test::Clip("Pose 3");
    pose->SetLocalRotation("Body/Head", {{0.0f, 30.0f}});
    // Added first, which would make it the default, so the pose seen below comes from Play.
    w.animator.AddState("Pose 1", Reach());
    w.animator.AddState("Pose 3", pose);
    w.animator.Play("Pose 3");
    EXPECT_FLOAT_EQ(w.head.transform().localRotation(), 30.0f);

    auto& other = w.host.CreateObject("Other");
    auto& otherBody = w.host.CreateObject("Body", &other.transform());
    engine::GameObject& head = w.host.CreateObject("Head", &otherBody.transform());
    {
        // While the batch lives, the new component is not enabled. That leaves time to add states
        // and choose the default before any of them is entered; the head must still be at 0 inside
        // the block.
        engine::Host::ActivationBatch batch(w.host);  // as a template is built
        auto& animator = other.AddComponent<engine::Animator>();
        animator.AddState("Idle", test::Clip("Idle"));
        animator.AddState("Pose 3", pose);
        // Idle was added first and would be the default otherwise.
        animator.SetDefaultState("Pose 3");
        EXPECT_FLOAT_EQ(head.transform().localRotation(), 0.0f);
    }
    // The batch ended with the block above, which enabled the animator and posed the head, with no
    // frame run in between.
    EXPECT_EQ(other.GetComponent<engine::Animator>()->GetCurrentStateInfo().name, "Pose 3");
    EXPECT_FLOAT_EQ(head.transform().localRotation(), 30.0f);
}

TEST(Animator, StateQueryReportsNameNormalizedTimeAndTheEndOfAClipThatDoesNotLoop) {
    test::AnimationWorld w;
    w.animator.AddState("Jump", Reach());
    // The braces give name, clip, speed and next state; the empty last one means it goes on to
    // nothing.
    w.animator.AddState({"Idle", Reach(true), 0.5f, {}});
    EXPECT_FALSE(w.animator.Play("Fly"));
    // Adding states does not enter one. The default waits for the next step, so after a failed
    // Play there is still no current state and the name is empty.
    EXPECT_TRUE(w.animator.GetCurrentStateInfo().name.empty());

    w.animator.Play("Jump");
    w.Step(4);
    // A snapshot, which is why it is fetched again after stepping.
    engine::AnimatorStateInfo info = w.animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Jump"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FALSE(info.finished);
    w.Step(6);
    info = w.animator.GetCurrentStateInfo();
    // Ten frames make 1.25 s, but a clip that does not loop stops counting at 1.0. The looping
    // Idle below goes on past it.
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);
    EXPECT_TRUE(info.finished);

    EXPECT_FALSE(w.animator.Play("Fly"));  // an unknown state changes nothing
    EXPECT_TRUE(w.animator.GetCurrentStateInfo().IsName("Jump"));

    w.animator.Play("Idle");  // half speed, looping
    w.Step(24);               // 3 s
    info = w.animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    // 3 s at half speed over a one-second clip is 1.5: the whole part counts finished passes and
    // the fraction is the place in the current one.
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
    EXPECT_FALSE(info.finished);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{1, 0}));  // halfway through the second pass
}

TEST(Animator, PlayRestartsAtTheGivenTimeAndSpeedsMultiply) {
    test::AnimationWorld w;
    // State speed 2 times animator speed 0.5 is 1, so four frames reach half the clip and the hand
    // is at 1. Either factor used alone would put it elsewhere.
    w.animator.AddState({"Reach", Reach(), 2.0f, {}});
    w.animator.speed = 0.5f;
    w.animator.Play("Reach");
    w.Step(4);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{1, 0}));
    // The second argument is where the clip starts. The pose for it, 2 * 0.25 = 0.5, is there
    // before any step.
    w.animator.Play("Reach", 0.25f);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{0.5f, 0}));
    w.animator.speed = -3.0f;  // counts as zero
    w.Step(4);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{0.5f, 0}));
}

TEST(Animator, AFinishedStateGoesOnToItsNextState) {
    test::AnimationWorld w;
    auto blink = test::Clip("Blink");
    // The empty path means the animator's own object, here the fighter.
    blink->SetLocalScale("", {{0.0f, {1, 1}}, {0.25f, {2, 2}}, {0.5f, {1, 1}}});
    auto idle = test::Clip("Idle", true);
    // Both keys hold the same value, so the body's place shows that Idle is posed without
    // depending on how far it has run.
    idle->SetLocalPosition("Body", {{0.0f, {0, 1}}, {1.0f, {0, 1}}});
    w.animator.AddState("Idle", idle);
    w.animator.AddState({"Blink", blink, 1.0f, "Idle"});
    w.animator.Play("Blink");
    w.Step(2);
    EXPECT_EQ(w.fighter.transform().localScale(), (Vec2{2, 2}));
    w.Step(2);
    // The fourth frame ends exactly at Blink's 0.5 s, and the change of state and Idle's pose both
    // belong to that frame.
    EXPECT_TRUE(w.animator.GetCurrentStateInfo().IsName("Idle"));
    EXPECT_EQ(w.body.transform().localPosition(), (Vec2{0, 1}));
}

// An animator that is off writes nothing, keeps its time, and takes its parts back when it is
// switched on again.
TEST(Animator, SwitchedOffEveryPartStaysWhereItIs) {
    test::AnimationWorld w;
    w.animator.AddState("Reach", Reach());
    w.animator.Play("Reach");
    w.Step(4);  // halfway
    w.animator.SetEnabled(false);
    const Vec2 hand = w.hand.transform().localPosition();
    const float arm = w.arm.transform().localRotation();
    w.Step(8);
    EXPECT_EQ(w.hand.transform().localPosition(), hand);
    EXPECT_FLOAT_EQ(w.arm.transform().localRotation(), arm);
    w.arm.transform().SetLocalRotation(-40.0f);  // code, or physics, moves a part meanwhile
    w.Step(4);
    // The arm keeps the value set from outside: the switched-off animator does not put its own 45
    // degrees back.
    EXPECT_FLOAT_EQ(w.arm.transform().localRotation(), -40.0f);
    EXPECT_FLOAT_EQ(w.animator.GetCurrentStateInfo().normalizedTime, 0.5f);

    w.animator.SetEnabled(true);  // on again: the pose of the kept time, then on from there
    // Enabling writes the pose for the kept time, 90 * 0.5, over the -40 set meanwhile, before any
    // step.
    EXPECT_FLOAT_EQ(w.arm.transform().localRotation(), 45.0f);
    w.Step(2);
    // Two frames from 0.5 lead to 0.75, and 2 * 0.75 is 1.5. Time spent switched off does not
    // count.
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{1.5f, 0}));
}

TEST(Animator, ADeactivatedObjectStopsItsAnimatorToo) {
    test::AnimationWorld w;
    w.animator.AddState("Reach", Reach());
    w.animator.Play("Reach");
    w.Step(2);
    EXPECT_EQ(w.animation.animatorCount(), 1u);
    w.fighter.SetActive(false);
    // The count drops with SetActive itself, not in the next frame, and the hand then stays at its
    // place of 0.25 s.
    EXPECT_EQ(w.animation.animatorCount(), 0u);
    w.Step(4);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{0.5f, 0}));
}

TEST(Animator, UnscaledAnimatorsRunThroughAPause) {
    test::AnimationWorld w;
    auto& menu = w.host.CreateObject("Spinner");
    auto& spinner = menu.AddComponent<engine::Animator>();
    // Takes its time from the clock that ignores timeScale. The fighter's animator keeps the
    // default mode and so stands still at scale 0.
    spinner.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto spin = test::Clip("Spin", true);
    spin->SetLocalRotation("", {{0.0f, 0.0f}, {1.0f, -360.0f}});
    spinner.AddState("Spin", spin);
    w.animator.AddState("Reach", Reach());
    w.animator.Play("Reach");
    w.host.time.timeScale = 0.0f;
    w.Step(2);
    // Two frames are 0.25 s of a full turn, -360 * 0.25. The spinner was not played by name; its
    // first state was entered as the default.
    EXPECT_FLOAT_EQ(menu.transform().localRotation(), -90.0f);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{0, 0}));
}

TEST(Animator, SpritesAndColoursSwitchOnTheirParts) {
    test::AnimationWorld w;
    auto image = std::make_shared<engine::Image>(8, 8);
    // The three sprites share one image and differ only in their region, so the comparisons below
    // tell them apart by that.
    const engine::Sprite open = engine::Sprite::FromImageRegion(image, 0, 0, 4, 4);
    const engine::Sprite half = engine::Sprite::FromImageRegion(image, 4, 0, 4, 4);
    const engine::Sprite shut = engine::Sprite::FromImageRegion(image, 0, 4, 4, 4);
    auto& face = w.head.AddComponent<engine::SpriteRenderer>();
    auto clip = test::Clip("Blink", true);
    clip->SetSprite("Body/Head", {{0.0f, open}, {0.5f, half}, {0.75f, shut}})
        .SetColor("Body/Head", {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}})
        .SetLength(1.0f);
    w.animator.AddState("Blink", clip);
    w.animator.Play("Blink");
    EXPECT_EQ(face.sprite, open);
    w.Step(3);  // 0.375
    EXPECT_EQ(face.sprite, open);
    w.Step(1);  // 0.5: the switch falls on the key
    EXPECT_EQ(face.sprite, half);
    // Colours blend between their keys, so alpha is halfway from 1 to 0, while the sprite jumps
    // from one key to the next.
    EXPECT_FLOAT_EQ(face.color.a, 0.5f);
    w.Step(2);
    // Six frames end at 0.75, again exactly on a key.
    EXPECT_EQ(face.sprite, shut);
    w.Step(2);  // the loop wraps to its first sprite
    EXPECT_EQ(face.sprite, open);
}

TEST(Animator, MissingOrDestroyedPartsAreSkippedAndRebindFindsNewOnes) {
    test::AnimationWorld w;
    auto clip = test::Clip("Wave");
    // This path leads to no object when the clip is first bound. Its track is passed over, and the
    // other two must still work.
    clip->SetLocalPosition("Body/Arm Back/Hand", {{0.0f, {0, 0}}, {1.0f, {1, 0}}})
        .SetLocalPosition("Body/Arm Front/Hand", {{0.0f, {0, 0}}, {1.0f, {3, 0}}})
        .SetLocalRotation("Body/Head", {{0.0f, 0.0f}, {1.0f, 10.0f}});
    w.animator.AddState("Wave", clip);
    w.animator.Play("Wave");
    w.Step(4);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{1.5f, 0}));

    // The clip still has a track for the head, so the next steps must get past a bound part that
    // is gone. w.head must not be used from here on.
    w.host.Destroy(w.head);  // a limb breaks off and is cleaned away
    auto& backArm = w.host.CreateObject("Arm Back", &w.body.transform());
    auto& backHand = w.host.CreateObject("Hand", &backArm.transform());
    w.Step(2);
    EXPECT_EQ(backHand.transform().localPosition(), (Vec2{0, 0}));  // bound before it existed
    // Looks the paths up again and keeps the running time: two more frames bring the clip to its
    // end, with the back hand at 1 and the front hand at 3.
    w.animator.Rebind();
    w.Step(2);
    EXPECT_EQ(backHand.transform().localPosition(), (Vec2{1, 0}));
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{3, 0}));
}

// Two empty cases in turn: an animator with no state to enter, then a default state whose clip is
// null. Such a state is still entered, but it counts as finished at once, with normalized time 1.
TEST(Animator, WithoutAStateOrAClipNothingMovesAndNothingBreaks) {
    test::AnimationWorld w;
    w.Step(2);
    w.animator.AddState("Empty", nullptr);
    w.Step(2);
    const engine::AnimatorStateInfo info = w.animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Empty"));
    EXPECT_TRUE(info.finished);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);
}

}  // namespace
