#include <gtest/gtest.h>

#include "engine/animation/animation_service.hpp"
#include "engine/animation/animator.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

namespace {

using engine::Vec2;

// Remembers the hand's place in Update and puts it back in LateUpdate, as an arm holding an item
// keeps the animation off its hand.
class HoldHand : public engine::Component {
public:
    explicit HoldHand(engine::Transform& hand) : hand_(hand) {}
    void Update() override {
        seenInUpdate = hand_.localPosition();
        saved_ = seenInUpdate;
    }
    void LateUpdate() override {
        seenInLateUpdate = hand_.localPosition();
        if (hold) hand_.SetLocalPosition(saved_);
    }
    Vec2 seenInUpdate, seenInLateUpdate;
    bool hold = false;

private:
    engine::Transform& hand_;
    Vec2 saved_;
};

std::shared_ptr<engine::AnimationClip> Slide() {
    auto clip = test::Clip("Slide", true);
    clip->SetLocalPosition("Body/Arm Front/Hand", {{0.0f, {0, 0}}, {1.0f, {8, 0}}});
    return clip;
}

TEST(AnimationPass, RunsAfterUpdateAndBeforeLateUpdate) {
    test::AnimationWorld w;
    auto& holder = w.body.AddComponent<HoldHand>(w.hand.transform());
    w.animator.AddState("Slide", Slide());
    w.Step(1);  // enters the default state at the start, then moves on
    EXPECT_EQ(holder.seenInUpdate, (Vec2{0, 0}));
    EXPECT_EQ(holder.seenInLateUpdate, (Vec2{1, 0}));
    w.Step(1);
    EXPECT_EQ(holder.seenInUpdate, (Vec2{1, 0}));
    EXPECT_EQ(holder.seenInLateUpdate, (Vec2{2, 0}));

    holder.hold = true;  // what LateUpdate sets is what the frame shows
    w.Step(1);
    EXPECT_EQ(w.hand.transform().localPosition(), (Vec2{2, 0}));
}

TEST(AnimationPass, AnimatorsSwitchedOffOrMadeByAnEventHandlerDuringThePassAreSafe) {
    test::AnimationWorld w;
    auto clip = test::Clip("Wave", true);
    clip->AddEvent(0.1f, "Wave").SetLength(1.0f);
    w.animator.AddState("Wave", clip);

    auto& later = w.host.CreateObject("Later");
    auto& laterPart = w.host.CreateObject("Body", &later.transform());
    auto& laterAnimator = later.AddComponent<engine::Animator>();
    auto slide = test::Clip("Slide", true);
    slide->SetLocalPosition("Body", {{0.0f, {0, 0}}, {1.0f, {8, 0}}});
    laterAnimator.AddState("Slide", slide);

    std::vector<engine::GameObject*> made;
    w.log.onMessage = [&](std::string_view) {
        laterAnimator.SetEnabled(false);  // runs after this one in the pass
        auto& o = w.host.CreateObject("Made");
        w.host.CreateObject("Body", &o.transform());
        o.AddComponent<engine::Animator>().AddState("Slide", slide);
        made.push_back(&o);
    };
    w.Step(1);
    EXPECT_EQ(laterPart.transform().localPosition(), (Vec2{0, 0}));  // switched off first
    ASSERT_EQ(made.size(), 1u);
    // Made during the pass: posed at its start, moved from the next frame on.
    EXPECT_EQ(made[0]->transform().GetChild(0)->localPosition(), (Vec2{0, 0}));
    EXPECT_EQ(w.animation.animatorCount(), 2u);
    w.Step(1);
    EXPECT_EQ(made[0]->transform().GetChild(0)->localPosition(), (Vec2{1, 0}));
    w.Step(8);  // one more pass: one more event, one more animator
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(w.animation.animatorCount(), 3u);
}

}  // namespace
