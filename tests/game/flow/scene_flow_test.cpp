/*
 * Follows scene loads by ManagerScene frame by frame, through the veil's alpha, the scene index,
 * the tint, gravity and the OnLoaded event. LoadLevel starts a fade to black; once the veil is
 * black the scene is swapped and OnLoaded runs, then the veil stays black for half a second and
 * clears. The fixture starts each of its tests in a demo arena with a clear veil, and
 * WaitUntilSettled brings a test back to that state after a load. The last test starts its own
 * sessions, because it needs the frames before the first arena.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/physics/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;

// A session that has passed the consent screen and shows a clear demo arena.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerScene>() != nullptr; }));
        WaitUntilSettled();
        ASSERT_GE(scene().currentSceneIndex, 4);
    }

    ManagerScene& scene() { return *session.host().Locate<Brawlmere::ManagerScene>(); }
    ManagerGameplay& gameplay() { return *session.host().Locate<Brawlmere::ManagerGameplay>(); }
    engine::Color veil() { return scene().fade->color; }

    // The alpha has to be checked as well as the flags: in the black half second after a load,
    // isLoading and both fade flags are false although nothing is visible yet. Scenes below index
    // 4 never count as settled, so this wait cannot be used after loading one of them.
    void WaitUntilSettled() {
        ASSERT_TRUE(session.RunUntil([this] {
            return !scene().isLoading && !scene().isFadingFromBlack && !scene().isFadingToBlack &&
                   scene().currentSceneIndex >= 4 && veil().a == 0.0f;
        }));
    }
    void LoadAndSettle(int index) {
        scene().LoadLevel(index);
        WaitUntilSettled();
        ASSERT_EQ(scene().currentSceneIndex, index);
    }

    test::GameSession session;
};

TEST_F(SceneFlowTest, VeilDarkensLoadsStaysBlackHalfASecondThenClears) {
    EXPECT_EQ(veil().a, 0.0f);
    // The demo's arena is random, so the target is chosen to differ from it: 6 when 5 is showing,
    // otherwise 5.
    const int target = scene().currentSceneIndex == 5 ? 6 : 5;
    scene().LoadLevel(target);
    EXPECT_TRUE(scene().isLoading);

    // Darkening: alpha climbs, the old scene stays until the veil is black.
    float last = 0.0f;
    while (scene().isFadingToBlack) {
        EXPECT_NE(scene().currentSceneIndex, target);
        session.Frames(1);
        EXPECT_GE(veil().a, last);
        last = veil().a;
    }
    EXPECT_EQ(veil().a, 1.0f);
    session.Frames(1);
    ASSERT_EQ(scene().currentSceneIndex, target) << "the load completes once the veil is black";
    EXPECT_FALSE(scene().isLoading);

    // Black for half a second of real time, even with the game paused.
    session.host().time.timeScale = 0.0f;
    // The checks at 0.45 s and 0.55 s enclose the half second. With the time scale at 0, a wait
    // measured in game time would never end.
    session.Seconds(0.45);
    EXPECT_EQ(veil().a, 1.0f);
    EXPECT_FALSE(scene().isFadingFromBlack);
    session.Seconds(0.1);
    EXPECT_TRUE(scene().isFadingFromBlack);
    // Unpaused, so the fight's own timed effects (a broken limb leaving the camera) end too.
    session.host().time.timeScale = 1.0f;
    WaitUntilSettled();
    EXPECT_EQ(veil(), scene().transparentColor);
}

// Asks for a scene in the frame the veil has turned black, after the load was started.
class RequestDuringTheLoad : public engine::Component {
public:
    int index = 0;
    void Update() override {
        auto* scene = host().Locate<ManagerScene>();
        // A set async means the load itself has begun, so this request comes too late to replace
        // the target. The exchange zeroes index, so the request is made once and not again during
        // the load it causes.
        if (scene->async && index > 0) scene->LoadLevel(std::exchange(index, 0));
    }
};

TEST_F(SceneFlowTest, TheLastRequestWins) {
    const int first = scene().currentSceneIndex == 5 ? 7 : 5;
    scene().LoadLevel(first);
    scene().LoadLevel(8);
    WaitUntilSettled();
    EXPECT_EQ(scene().currentSceneIndex, 8)
        << "a request during the fade to black replaces the first";

    // A request made once the load was started is carried out when it ends, from black.
    session.host().CreateObject("Late Request").AddComponent<RequestDuringTheLoad>().index = 6;
    scene().LoadLevel(first);
    std::vector<int> seen;
    int frames = 0;
    const auto id = scene().OnLoaded.Subscribe([&] { seen.push_back(scene().currentSceneIndex); });
    while (seen.size() < 2) {
        // Between the two loads isLoading must stay true, so that nobody takes the scene in
        // between for the final one.
        ASSERT_TRUE(seen.empty() || scene().isLoading);
        if (!seen.empty()) {
            EXPECT_EQ(veil().a, 1.0f) << "the scene in between is never shown";
        }
        session.Frames(1);
        // The limit turns a lost second request into a failure instead of an endless loop.
        ASSERT_LT(++frames, 600);
    }
    // The handler refers to locals of this test, while the session belongs to the fixture and
    // outlives them. It would also record the later load of scene 8.
    scene().OnLoaded.Unsubscribe(id);
    EXPECT_EQ(seen, (std::vector<int>{first, 6}));
    WaitUntilSettled();
    EXPECT_EQ(scene().currentSceneIndex, 6);
    // A new request is accepted again once the scene has loaded, even while the veil clears.
    scene().LoadLevel(8);
    WaitUntilSettled();
    EXPECT_EQ(scene().currentSceneIndex, 8);
}

TEST_F(SceneFlowTest, OnLoadedRunsAfterTimeScaleResetAndBeforeGravity) {
    auto* physics = session.host().GetService<engine::Physics2D>();
    ASSERT_NE(physics, nullptr);
    LoadAndSettle(4);
    // A copy of the state at the moment of the event; after the load has settled, the order of the
    // steps can no longer be read from the host.
    struct Seen {
        float timeScale;
        engine::Vec2 gravity;
        int index;
    };
    std::vector<Seen> seen;
    const auto id = scene().OnLoaded.Subscribe([&] {
        seen.push_back(
            {session.host().time.timeScale, physics->gravity, scene().currentSceneIndex});
    });
    // Any value other than 1 would do; it makes the reset before the event visible.
    session.host().time.timeScale = 0.3f;
    LoadAndSettle(9);  // "Space"
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].index, 9) << "the build index is stored before the event";
    EXPECT_EQ(seen[0].timeScale, 1.0f) << "the time scale is reset before the event";
    EXPECT_EQ(seen[0].gravity, (engine::Vec2{0.0f, -9.81f})) << "gravity is set after the handlers";
    EXPECT_EQ(physics->gravity, (engine::Vec2{0.0f, 0.0f}));

    LoadAndSettle(6);
    EXPECT_EQ(physics->gravity, (engine::Vec2{0.0f, -9.81f}));
    scene().OnLoaded.Unsubscribe(id);
}

TEST_F(SceneFlowTest, TintIsClearInTheFirstArenaAndRandomFromTheSecondOn) {
    LoadAndSettle(4);
    EXPECT_EQ(scene().tint->color.a, 0.0f);
    // The transparency is given on a scale of 0 to 255, the colour's alpha on 0 to 1: a setting of
    // 51 would be expected as 0.2.
    const float expected = scene().tintTransparency / 255.0f;
    engine::Color previous{};
    for (int index : {5, 7, 9}) {
        LoadAndSettle(index);
        const engine::Color c = scene().tint->color;
        EXPECT_FLOAT_EQ(c.a, expected);
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
        // Three loads in a row must each change the colour, so a tint drawn once and then reused
        // fails here.
        EXPECT_NE(c, previous);
        previous = c;
    }
}

TEST_F(SceneFlowTest, TouchesAreBlockedDuringFadesOutsideTheDemo) {
    ASSERT_TRUE(gameplay().isDemo);
    scene().LoadLevel(scene().currentSceneIndex == 5 ? 6 : 5);
    session.Frames(2);
    EXPECT_TRUE(scene().isFadingToBlack);
    EXPECT_FALSE(scene().fade->raycastTarget) << "the demo's menu stays usable during its fades";
    WaitUntilSettled();

    // Leaving the demo starts a load of its own, so the same fade is now seen with touches
    // blocked.
    gameplay().StartPlaying();
    session.Frames(2);
    ASSERT_TRUE(scene().isFadingToBlack);
    EXPECT_TRUE(scene().fade->raycastTarget);
    ASSERT_TRUE(session.RunUntil([this] { return scene().isFadingFromBlack; }));
    EXPECT_TRUE(scene().fade->raycastTarget) << "still blocked while the veil clears";
    WaitUntilSettled();
    EXPECT_FALSE(scene().fade->raycastTarget);
}

TEST_F(SceneFlowTest, MissingBuildIndexLeavesTheGameUsable) {
    const int before = scene().currentSceneIndex;
    scene().LoadLevel(42);
    // The wait ends only if the failed request has dropped its flags and the veil has cleared
    // again. The load at the end shows that later requests are still accepted.
    WaitUntilSettled();
    EXPECT_EQ(scene().currentSceneIndex, before);
    LoadAndSettle(before == 5 ? 6 : 5);
}

// From the menu's first frame the veil is black until the first demo arena fades in.
TEST(SceneFlowStart, TheMenuNeverShowsBeforeTheFirstDemoArena) {
    for (const bool consented : {true, false}) {
        SCOPED_TRACE(consented);
        test::GameSession session;
        if (consented)
            session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
        ASSERT_TRUE(session.Start());
        if (!consented) {
            ASSERT_TRUE(session.RunUntil([&] { return session.scene().name == "GDPR"; }));
            // Goes past the consent screen without an answer, so the menu is also reached from a
            // session in which that screen was shown.
            session.host().scenes.LoadSceneAsync("Startup");
        }
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerScene>() != nullptr; }));
        int menuFrames = 0;
        // Each frame before the first arena is checked, since a single clear one would show the
        // menu. The arena's own first frame must be black as well, and only then may the veil
        // begin to clear.
        while (session.scene().buildIndex < 4) {
            ASSERT_LT(++menuFrames, 600);
            EXPECT_EQ(session.host().Locate<Brawlmere::ManagerScene>()->fade->color.a, 1.0f)
                << "menu frame " << menuFrames;
            session.Frames(1);
        }
        EXPECT_EQ(session.host().Locate<Brawlmere::ManagerScene>()->fade->color.a, 1.0f);
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerScene>()->isFadingFromBlack; }));
    }
}

}  // namespace
