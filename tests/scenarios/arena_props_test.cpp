/*
 * Plays whole game sessions into an arena and checks the objects that live there: breakable props,
 * the gift gem, the lightning field and plain physics bodies placed at load time. The helpers set
 * the preferences, start the session and run it until a fighter is present. Each test then finds
 * its objects through the host, advances simulated time and looks again. Objects can be destroyed
 * while frames run, so whatever is examined after its expected end is held by a handle, which
 * turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_mixer_group.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/disassembler.hpp"
#include "game/props/fly.hpp"
#include "game/props/lightning_hitter.hpp"
#include "game/props/prop_templates.hpp"
#include "game/sound/game_mixer.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/templates/template_registry.hpp"
#include "support/game_session.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::ManagerScene;

// Checks for null from left to right, so it can be polled from the first frame, before the
// managers exist. The right fighter is tested last because a loaded scene alone does not mean that
// the fight has been set up.
bool InAnArena(test::GameSession& session) {
    auto* s = session.host().Locate<Brawlmere::ManagerScene>();
    return s && !s->isLoading && s->currentSceneIndex >= 4 &&
           session.host().Locate<Brawlmere::ManagerGameplay>() &&
           session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter;
}

// Returns void because the ASSERT macros require it; a failed one leaves this helper and not the
// test that called it. Preferences have to be written before Start, which is when the session
// takes them up.
void StartInAnArena(test::GameSession& session, bool destructibles, uint32_t seed) {
    session.Prefill([destructibles](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("Destructibles", destructibles ? 1 : 0);
    });
    ASSERT_TRUE(session.Start(seed));
    ASSERT_TRUE(session.RunUntil([&] { return InAnArena(session); }));
}

std::vector<Brawlmere::Disassembler*> Props(test::GameSession& session) {
    std::vector<Brawlmere::Disassembler*> props;
    // Other objects may carry the same component, so the template name picks out vases and boxes.
    // The raw pointers are good only until a prop is broken and a frame has run.
    for (auto* d : session.host().FindObjectsOfType<Brawlmere::Disassembler>())
        if (d->gameObject().templateName() == "Vase" || d->gameObject().templateName() == "Box")
            props.push_back(d);
    return props;
}

TEST(ArenaProps, PropsStandInTheArenaOnlyWithTheOptionOnAndTheirBreakingIsTraced) {
    int placed = 0;
    // How many props appear depends on the seed, and a single seed may give none. Each run is
    // therefore held only to the upper limit of four, and the sum over all seeds must be above
    // zero.
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        // Declared before the session so that the directory outlives the game writing into it.
        test::TempDirectory out;
        test::GameSession session;
        session.TraceTo(out / "run.jsonl");
        StartInAnArena(session, true, seed);
        // Gives the props time to come to rest before their height is checked.
        session.Seconds(1.0);
        const auto props = Props(session);
        EXPECT_LE(props.size(), 4u);
        placed += static_cast<int>(props.size());
        const auto* walls = session.host().Locate<Brawlmere::ScreenBoundaries>();
        // The screen's left and right pixel edges, converted to world units so that they compare
        // with positions.
        const float left = walls->ConvertToWorld(0, 0).x;
        const float right = walls->ConvertToWorld(session.host().screen.width, 0).x;
        for (auto* prop : props) {
            // Standing on the floor (or on another prop), whole, inside the screen.
            const engine::Vec2 at = prop->transform().position();
            EXPECT_GT(at.x, left);
            EXPECT_LT(at.x, right);
            const float floor = walls->solidSurface->transform().position().y;
            // The lower limit leaves a little room for contact overlap; the upper one leaves
            // enough height for a prop resting on another.
            EXPECT_GT(at.y, floor - 0.05f);
            EXPECT_LT(at.y, floor + 0.7f);
        }
        std::vector<std::string> names;
        for (auto* prop : props) {
            // The name is copied before breaking, because the object may not be read once the next
            // frame has removed it.
            names.push_back(prop->gameObject().templateName());
            prop->Break();
        }
        session.Frames(1);
        EXPECT_TRUE(Props(session).empty());
        // Quitting comes before reading, so that the trace is complete on disk.
        ASSERT_EQ(session.Quit(), 0);
        std::vector<std::string> traced;
        for (const auto& line : test::ReadTraceLines(out / "run.jsonl"))
            if (line.at("event") == "prop_broken") traced.push_back(line.at("prop"));
        // A fighter may have knocked one over first; those it broke are traced too.
        ASSERT_GE(traced.size(), names.size());
        // Compares only the tail, in breaking order. With three traced and two broken here, the
        // first entry is skipped and the last two must match. The size check above keeps the
        // iterator from moving before the beginning.
        EXPECT_EQ(
            std::vector<std::string>(traced.end() - static_cast<long>(names.size()), traced.end()),
            names);
    }
    EXPECT_GT(placed, 0);

    test::GameSession off;
    StartInAnArena(off, false, 1);
    EXPECT_TRUE(Props(off).empty());
}

TEST(ArenaProps, BreakingTheGiftGemMutesTheMusicAndPausesTheGameUntilItIsResumed) {
    test::GameSession session;
    StartInAnArena(session, false, 3);
    session.host().Locate<Brawlmere::ManagerGameplay>()->SpawnGiftGem();
    Brawlmere::Fly* fly = session.host().FindObjectsOfType<Brawlmere::Fly>().front();
    // Taken as a handle because the object is expected to vanish later in the test, when a plain
    // pointer would dangle.
    engine::Handle<engine::GameObject> gem = &fly->gameObject();
    EXPECT_EQ(gem->tag(), Brawlmere::kGiftGemTag);
    const float startX = gem->transform().position().x;
    session.Seconds(1.0);
    // It crosses towards the other side.
    EXPECT_GT(std::abs(startX), std::abs(gem->transform().position().x));

    gem->SendMessage("Break");
    auto* time = session.host().Locate<Brawlmere::ManagerTime>();
    // Checked before another frame runs, so the pause has to take effect within the Break message
    // itself.
    EXPECT_TRUE(time->isPaused);
    EXPECT_EQ(session.host().time.timeScale, 0.0f);
    // Starts at 0, so a lookup that failed to write a value would fail the check below instead of
    // passing as muted.
    float music = 0.0f;
    session.host().Locate<Brawlmere::ManagerAudio>()->mixerGroupSounds->audioMixer().GetFloat(
        Brawlmere::GameMixer::kVolumeOfMusic, &music);
    EXPECT_LE(music, -79.0f);
    // The gem disappears even though the game is paused, so removing objects must not depend on
    // game time moving on.
    session.Frames(1);
    EXPECT_FALSE(gem);
    // The session can still run a second's worth of frames here, while the scaled game time has to
    // stay exactly where it was.
    const double gameTime = session.host().time.time;
    session.Seconds(1.0);
    EXPECT_EQ(session.host().time.time, gameTime);  // nothing moves while paused

    time->Pause(false);
    EXPECT_GT(session.host().time.timeScale, 0.0f);
    session.Seconds(0.5);
    EXPECT_GT(session.host().time.time, gameTime);
}

TEST(ArenaProps, AGiftGemNobodyBreaksIsGoneAfterTenSeconds) {
    test::GameSession session;
    StartInAnArena(session, false, 4);
    // Nobody to shoot it: the demo's fighters are armed.
    session.RemoveFighters();
    session.host().Locate<Brawlmere::ManagerGameplay>()->SpawnGiftGem();
    engine::Handle<Brawlmere::Fly> fly = session.host().FindObjectsOfType<Brawlmere::Fly>().front();
    // Brackets the ten seconds: still there after 9.8, gone after 10.2 in total.
    session.Seconds(9.8);
    EXPECT_TRUE(fly);
    session.Seconds(0.4);
    EXPECT_FALSE(fly);
    // Running out of time must not pause the game the way breaking the gem does.
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerTime>()->isPaused);
}

TEST(ArenaProps, ALightningFieldThatLeavesTheViewIsGone) {
    test::GameSession session;
    StartInAnArena(session, false, 5);
    auto* right = session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter.get();
    // Placed on the right fighter's chest, so that the limbs are inside the field from the start.
    engine::GameObject* field = Brawlmere::TemplateRegistry::Game().Instantiate(
        session.host(), Brawlmere::kLightningFieldTemplate,
        right->Part(BodyPart::Chest)->position(), 0.0f);
    engine::Handle<Brawlmere::LightningHitter> hitter =
        field->GetComponent<Brawlmere::LightningHitter>();
    // Makes the left fighter the owner, which leaves the right one as the opponent whose limbs are
    // collected. It is set before the next frame runs.
    hitter->character = session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter.get();
    session.Seconds(0.5);
    ASSERT_TRUE(hitter);
    EXPECT_FALSE(hitter->targets.empty());  // the opponent's limbs inside it
    // Moves the field far outside the view instead of waiting for it to drift out; a few frames
    // must then be enough to remove it.
    hitter->GetComponent<engine::Rigidbody2D>()->SetPosition({60.0f, 0.0f});
    session.Frames(3);
    EXPECT_FALSE(hitter);
}

// The walls take their places at the screen's edges in the arena's first frame; were they to
// travel there from where the scene built them, they would sweep across the arena.
TEST(ArenaProps, WhatTheArenaIsDressedWithAsItLoadsStaysWhereItWasPut) {
    test::GameSession session;
    StartInAnArena(session, false, 6);
    std::vector<engine::Handle<engine::Rigidbody2D>> balls;
    // Places the balls from within the load notification, before the arena has had its first
    // frame. That is the moment when moving walls could hit them.
    const auto subscription = session.host().Locate<ManagerScene>()->OnLoaded.Subscribe([&] {
        engine::Host& host = session.host();
        const float floor =
            host.Locate<Brawlmere::ScreenBoundaries>()->solidSurface->transform().position().y;
        for (const float x : {-6.0f, -3.0f, 3.0f, 6.0f}) {
            // Lives for one iteration, so it closes after the ball has its position, body and
            // collider.
            engine::Host::ActivationBatch batch(host);
            auto& ball = host.CreateObject("Ball");
            // With a radius of 0.2, the lowest point starts 0.1 above the floor, so the ball drops
            // slightly without starting inside the surface.
            ball.transform().SetPosition({x, floor + 0.3f});
            balls.emplace_back(&ball.AddComponent<engine::Rigidbody2D>());
            ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
        }
    });
    auto* scene = session.host().Locate<ManagerScene>();
    // Picks a scene other than the current one, so that a real change of arena takes place.
    scene->LoadLevel(scene->currentSceneIndex == 5 ? 6 : 5);
    ASSERT_TRUE(session.RunUntil([&] { return balls.size() == 4; }));
    // The callback refers to local variables and would add four more balls on another load, so it
    // is removed once it has done its work.
    session.host().Locate<ManagerScene>()->OnLoaded.Unsubscribe(subscription);
    session.Seconds(0.5);
    const float xs[] = {-6.0f, -3.0f, 3.0f, 6.0f};
    for (size_t i = 0; i < balls.size(); ++i) {
        ASSERT_TRUE(balls[i]);
        // Only the horizontal position is held, since the balls are free to fall. The speed limit
        // also catches one that was struck but has not yet travelled far.
        EXPECT_NEAR(balls[i]->transform().position().x, xs[i], 0.05f);
        EXPECT_LT(balls[i]->velocity().Length(), 1.0f);
    }
}

}  // namespace
