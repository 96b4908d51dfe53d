/*
 * Two fighters stand on an arena floor while hazards taken from the game's template registry are
 * set on them: a lightning field, an eater, flames and speech bubbles. The tests mostly call a
 * hazard's trigger handler or action directly instead of waiting for a real collision, then step
 * the host in frames of 1/60 second to let timers, particles and destruction play out. Hazards are
 * usually placed at y = 10, well above the fighters, so that the direct call is what starts the
 * effect. Where an object is expected to vanish, the test holds an engine::Handle, which reads as
 * false once its target is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/props/eater.hpp"
#include "game/props/emoji.hpp"
#include "game/props/lightning_bolt.hpp"
#include "game/props/lightning_hitter.hpp"
#include "game/props/limb_flame.hpp"
#include "game/props/prop_templates.hpp"
#include "game/props/puts_on_fire.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"

namespace {

using Brawlmere::Character;
using Brawlmere::Limb;

// The member order matters: host comes first because the service initialisers below call it, and
// the constructor body then builds the scene on top of both services.
struct Hazards : ::testing::Test {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::AnimationService& animation =
        host.AddService(std::make_unique<engine::AnimationService>());
    Character* left = nullptr;
    Character* right = nullptr;

    // The floor goes in before the fighters, and the opponent links need both fighters to exist.
    // The two closing frames let the pair settle in before a test body touches it.
    Hazards() {
        test::MakeArenaFloor(host, physics);
        left = &Fighter({-1.0f, 0.0f});
        right = &Fighter({1.0f, 0.0f});
        left->opponent = right;
        right->opponent = left;
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
    // Adding one half before the cast rounds to the nearest frame, so a product that lands just
    // under a whole number loses none: 6.9 seconds gives 414 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    Character& Fighter(engine::Vec2 at) {
        engine::GameObject* o =
            Brawlmere::TemplateRegistry::Game().Instantiate(host, "Character", at, 0.0f);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<Character>();
    }
    // T must be a component carried by the named template's object, because the lookup result is
    // dereferenced straight away.
    template <typename T>
    T& Make(const char* name, engine::Vec2 at) {
        engine::GameObject* o = Brawlmere::TemplateRegistry::Game().Instantiate(host, name, at, 0);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<T>();
    }
    // Gives the first limb whose object bears exactly this name, or null when there is none.
    static Limb* LimbNamed(Character& c, std::string_view name) {
        for (Limb* limb : c.gameObject().GetComponentsInChildren<Limb>(true))
            if (limb->gameObject().name() == name) return limb;
        return nullptr;
    }
};

TEST_F(Hazards, TheFieldZapsTheFirstTargetAlwaysTheSecondByChanceAndTheLastNever) {
    auto& field =
        Make<Brawlmere::LightningHitter>(Brawlmere::kLightningFieldTemplate, {0.0f, 10.0f});
    field.character = left;
    // The damage is tiny because 400 hits already add up to 0.8 health. A limb that broke on the
    // way would leave the target list, and the ones behind it would move up and spoil the counts.
    field.damage = 0.003f;  // a hit takes 0.002 of the limb's health
    Limb* limbs[] = {LimbNamed(*right, "Chest"), LimbNamed(*right, "Hips"),
                     LimbNamed(*right, "Back Thigh")};
    // The order of entry decides the order in the target list, so Chest is the first target, Hips
    // the second and Back Thigh the last.
    for (Limb* limb : limbs) {
        ASSERT_NE(limb, nullptr);
        field.OnTriggerEnter2D(*limb->collider);
    }
    // Its own shooter's limbs are never taken on.
    field.OnTriggerEnter2D(*LimbNamed(*left, "Chest")->collider);
    ASSERT_EQ(field.targets.size(), 3u);
    ASSERT_EQ(field.bolts.size(), 3u);
    EXPECT_EQ(field.bolts[0]->target.get(), &limbs[0]->gameObject());
    // Taken after the limbs have entered, so the differences measured later come from the zaps
    // alone.
    const float before[] = {limbs[0]->health, limbs[1]->health, limbs[2]->health};
    constexpr int kZaps = 400;
    for (int i = 0; i < kZaps; ++i) field.Zap();
    // Turns lost health back into a number of hits: a loss of 0.8 divided by 0.002 is 400.
    auto hits = [&](int i) { return (before[i] - limbs[i]->health) / 0.002f; };
    EXPECT_NEAR(hits(0), kZaps, 0.5f);
    // An even chance over 400 zaps gives about 200 hits with a standard deviation of 10. The
    // margin of 50 is five deviations, so chance alone will hardly ever fail the test.
    EXPECT_NEAR(hits(1), kZaps / 2, kZaps / 8);
    EXPECT_NEAR(hits(2), 0.0f, 0.5f);
    EXPECT_TRUE(field.bolts[0]->isShown());
}

TEST_F(Hazards, AFieldLivesSevenSecondsAtMost) {
    engine::Handle<Brawlmere::LightningHitter> field =
        &Make<Brawlmere::LightningHitter>(Brawlmere::kLightningFieldTemplate, {0.0f, 10.0f});
    // The two waits bracket the limit: 414 frames end just short of seven seconds, and 12 more
    // bring the total to 7.1.
    Seconds(6.9f);
    ASSERT_TRUE(field);
    EXPECT_LT(field->transform().localScale().x, 1.0f);  // it shrinks as it goes
    Seconds(0.2f);
    EXPECT_FALSE(field);
}

TEST_F(Hazards, ALimbThatBreaksUnderTheLightningIsLetGoWithItsBolt) {
    auto& field =
        Make<Brawlmere::LightningHitter>(Brawlmere::kLightningFieldTemplate, {0.0f, 10.0f});
    field.character = left;
    field.damage = 100.0f;
    Limb* shin = LimbNamed(*right, "Front Shin");
    field.OnTriggerEnter2D(*shin->collider);
    // The handle is taken before the zap because the field lets go of the limb during it, after
    // which the bolt can no longer be looked up through the list.
    engine::Handle<Brawlmere::LightningBolt> bolt = field.bolts[0];
    field.Zap();
    EXPECT_TRUE(shin->isDeactivated || shin->health <= 0.0f);
    EXPECT_TRUE(field.targets.empty());
    // The target list is checked right after the zap, but the bolt object gets a frame to
    // disappear.
    Frames(1);
    EXPECT_FALSE(bolt);
}

TEST_F(Hazards, AnEaterBitesItsOpponentAndFliesStraightUpOnceTheFightIsDecided) {
    auto& eater = Make<Brawlmere::Eater>(Brawlmere::kEaterTemplate, {1.0f, 1.0f});
    eater.opponent = right;
    // Without jiggle the flight has no sideways sway, which the strict check on x below depends
    // on.
    eater.jiggle = {0.0f, 0.0f};
    eater.speed = 6.0f;
    float healthBefore = 0.0f;
    // Only active limbs are summed, so a limb that drops out of the list lowers the total just as
    // lost health does.
    for (Limb* limb : right->activeLimbs) healthBefore += limb->health;
    Seconds(2.0f);
    ASSERT_TRUE(eater.limbToAttack);
    float healthAfter = 0.0f;
    for (Limb* limb : right->activeLimbs) healthAfter += limb->health;
    EXPECT_LT(healthAfter, healthBefore);

    right->isDefeated = true;
    // One frame passes before the start point is read, so the eater has already turned to its exit
    // flight. At speed 6 it should then climb 6 units in the measured second, give or take 0.2.
    Frames(1);
    const engine::Vec2 from = eater.transform().position();
    Seconds(1.0f);
    const engine::Vec2 to = eater.transform().position();
    EXPECT_NEAR(to.x, from.x, 1e-3f);
    EXPECT_NEAR(to.y - from.y, eater.speed * 1.0f, 0.2f);
}

TEST_F(Hazards, AFlameLightsOneLimbAndLeavesABurningCopyThatDiesDownWhenItIsPutOut) {
    auto& flame = Make<Brawlmere::PutsOnFire>(Brawlmere::kFireTemplate, {0.0f, 10.0f});
    Frames(1);
    Limb* arm = LimbNamed(*right, "Front Forearm");
    ASSERT_NE(arm, nullptr);
    flame.OnTriggerEnter2D(*arm->collider);
    EXPECT_TRUE(flame.done);
    EXPECT_TRUE(arm->isOnFire);
    ASSERT_TRUE(flame.col);
    EXPECT_FALSE(flame.col->enabled());
    Brawlmere::LimbFlame* copy = nullptr;
    // The burning copy is found as a direct child of the limb, and its zero local position below
    // means it sits exactly on the limb's origin.
    for (engine::Transform* child : arm->transform().children())
        if (auto* f = child->gameObject().GetComponent<Brawlmere::LimbFlame>()) copy = f;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vec2{}));
    // With its igniter and collider both off, the copy is only a visible fire and cannot light
    // further limbs by touch.
    EXPECT_FALSE(copy->GetComponent<Brawlmere::PutsOnFire>()->enabled());
    EXPECT_FALSE(copy->GetComponent<engine::Collider2D>()->enabled());

    // A second flame on the burning limb does nothing and stays armed.
    auto& second = Make<Brawlmere::PutsOnFire>(Brawlmere::kFireTemplate, {0.0f, 10.0f});
    Frames(1);
    second.OnTriggerEnter2D(*arm->collider);
    EXPECT_FALSE(second.done);
    ASSERT_TRUE(second.col);
    EXPECT_TRUE(second.col->enabled());

    engine::Handle<Brawlmere::LimbFlame> burning = copy;
    // Ten frames give the copy time to emit particles, so the later check that it dies down starts
    // from a fire that was really burning.
    Frames(10);
    ASSERT_TRUE(burning);
    EXPECT_GT(burning->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    arm->Extinguish();
    // Going out has two stages: one frame after Extinguish the copy still exists but no longer
    // burns, and it is removed only once its remaining particles have had time to die.
    Frames(1);
    ASSERT_TRUE(burning);
    EXPECT_FALSE(burning->isBurning());
    Seconds(1.5f);  // the last flames die, then the copy goes
    EXPECT_FALSE(burning);
}

TEST_F(Hazards, AFireballGoesOutOnAnythingButALimb) {
    engine::Handle<Brawlmere::PutsOnFire> ball =
        &Make<Brawlmere::PutsOnFire>(Brawlmere::kFireTemplate, {0.0f, 10.0f});
    ball->isFireball = true;
    Frames(1);
    // The floor object is looked up by name and serves as the thing that is not a limb.
    ball->OnTriggerEnter2D(*host.Find("Solid Surface")->GetComponent<engine::Collider2D>());
    Frames(1);
    EXPECT_FALSE(ball);
}

// Everything that follows a fighter keeps going when the fighter is taken away mid-fight (a
// scene change, a network drop): the handles read as gone and nothing is touched.
TEST_F(Hazards, NothingTouchesAFighterThatIsGone) {
    auto& field =
        Make<Brawlmere::LightningHitter>(Brawlmere::kLightningFieldTemplate, {0.0f, 10.0f});
    field.character = left;
    field.OnTriggerEnter2D(*LimbNamed(*right, "Chest")->collider);
    auto& eater = Make<Brawlmere::Eater>(Brawlmere::kEaterTemplate, {1.0f, 1.0f});
    eater.opponent = right;
    auto& flame = Make<Brawlmere::PutsOnFire>(Brawlmere::kFireTemplate, {0.0f, 10.0f});
    Frames(1);
    flame.OnTriggerEnter2D(*LimbNamed(*right, "Head")->collider);
    Brawlmere::TemplateRegistry::Game().Instantiate(host, Brawlmere::kEmojiTemplate,
                                                    &right->transform());
    auto* leftBubble = Brawlmere::TemplateRegistry::Game().Instantiate(
        host, Brawlmere::kEmojiTemplate, &left->transform());
    Frames(2);
    // The order is the point of the test: the field zaps while the fighter is already marked for
    // destruction but no frame has passed yet, and the lists are checked only after three more.
    host.Destroy(right->gameObject());
    field.Zap();  // in the same frame as the destruction
    Frames(3);
    EXPECT_TRUE(field.targets.empty());
    EXPECT_TRUE(field.bolts.empty());
    const float y = eater.transform().position().y;
    Frames(10);
    EXPECT_GT(eater.transform().position().y, y);  // nobody left to eat: off it goes
    EXPECT_FALSE(leftBubble->activeSelf());        // nobody left to talk to
}

TEST_F(Hazards, BubblesSpeakAndTheOtherFighterOftenAnswersWithinASecond) {
    auto& registry = Brawlmere::TemplateRegistry::Game();
    auto* a = registry.Instantiate(host, Brawlmere::kEmojiTemplate, &left->transform())
                  ->GetComponent<Brawlmere::Emoji>();
    auto* b = registry.Instantiate(host, Brawlmere::kEmojiTemplate, &right->transform())
                  ->GetComponent<Brawlmere::Emoji>();
    // The bubbles find each other during these frames, and the loop below relies on both links.
    Frames(3);
    ASSERT_EQ(a->otherEmoji.get(), b);
    ASSERT_EQ(b->otherEmoji.get(), a);
    int answered = 0;
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        // Reset to 10 before each try so that an answer can be told apart: a reply leaves exactly
        // 1 here, while silence leaves the 10.
        b->currentTime = 10.0f;
        a->Speak();
        if (b->currentTime == 1.0f) ++answered;
        EXPECT_GE(a->currentTime, a->minDelay);
        EXPECT_LE(a->currentTime, a->maxDelay);
    }
    // About 100 answers are expected from 200 tries. The margin of 25 is more than three standard
    // deviations of about 7.
    EXPECT_NEAR(answered, kTries / 2, kTries / 8);
    // A fresh bubble sits by the head, fully drawn, and rises and fades from there.
    a->Speak();
    Frames(1);
    EXPECT_TRUE(a->image->sprite.valid());
    EXPECT_GT(a->image->color.a, 0.9f);
    const engine::Vec2 head = left->HeadLimb->transform().position();
    // The bubble's place is the head position plus its own offset, so subtracting both must leave
    // almost nothing.
    EXPECT_NEAR((a->transform().position() - head - a->offset).Length(), 0.0f, 1e-4f);
    Frames(30);
    EXPECT_LT(a->image->color.a, 0.6f);
    EXPECT_GT(a->image->transform().localPosition().y, 0.0f);
}

}  // namespace
