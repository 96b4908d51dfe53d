/*
 * Checks the pointer that shows where a gem is once it has left the screen. A table gives the
 * placement function gems on, beside and beyond the corners of a 1280x720 screen. A real fight
 * then throws the opponent out of view and brings it back, which ties the function to the camera
 * and to the object that is shown or hidden.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/screens/gem_pointer.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::GemPointer;
using Brawlmere::PlaceGemPointer;
using engine::Vec2;

struct PlaceCase {
    const char* name;
    Vec2 gem;
    bool visible;
    Vec2 position;
    float angle;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, SitsAtTheEdgeOnTheWayToTheGemAndPointsAtIt) {
    const PlaceCase& c = GetParam();
    // The pointer is held 40 from the left, right and bottom edges and 100 from the top, so x runs
    // from 40 to 1240 and y from 40 to 620.
    const auto p = PlaceGemPointer(c.gem, {1280, 720}, 40, 100);
    EXPECT_EQ(p.visible, c.visible);
    // For a hidden pointer the position and angle mean nothing, so the rows leave them empty.
    if (!c.visible) return;
    EXPECT_NEAR(p.position.x, c.position.x, 0.01f);
    EXPECT_NEAR(p.position.y, c.position.y, 0.01f);
    EXPECT_NEAR(p.angle, c.angle, 0.01f);
}

// Angles are counterclockwise from the right. For BelowAndLeft the way from the centre goes
// equally far left and down; the bottom limit is met after 320, giving (320, 40) and -135.
INSTANTIATE_TEST_SUITE_P(
    Gems, Placement,
    ::testing::Values(PlaceCase{"OnScreenHidesIt", {600, 300}, false, {}, 0},
                      PlaceCase{"OnTheEdgeStillCountsAsOnScreen", {1280, 720}, false, {}, 0},
                      PlaceCase{"RightOfTheScreen", {2000, 360}, true, {1240, 360}, 0},
                      PlaceCase{"LeftOfTheScreen", {-500, 360}, true, {40, 360}, 180},
                      PlaceCase{
                          "AboveTheScreenBelowTheControls", {640, 1500}, true, {640, 620}, 90},
                      PlaceCase{"BelowTheScreen", {640, -10}, true, {640, 40}, -90},
                      // From the centre (640, 360) toward (1940, 1660): the top band stops it.
                      PlaceCase{"AboveAndRight", {1940, 1660}, true, {900, 620}, 45},
                      PlaceCase{"BelowAndLeft", {-660, -940}, true, {320, 40}, -135}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GemPointerInAFight, PointsAtTheOpponentsGemOnceItLeavesTheScreenAndHidesWhenItIsBack) {
    test::GameSession session;
    test::PrefillReturningPlayer(session);
    ASSERT_TRUE(session.Start(12));
    ASSERT_TRUE(test::PlayFirstFight(session));
    GemPointer* pointer = nullptr;
    // There may be a pointer for the player's own gem too; the one wanted follows the opponent.
    for (GemPointer* p : session.host().FindObjectsOfType<GemPointer>())
        if (!p->tracksPlayer) pointer = p;
    ASSERT_NE(pointer, nullptr);
    session.Frames(2);
    EXPECT_FALSE(pointer->placement().visible) << "both gems are on screen at the start";

    // Thrown far up and right, posed still, the camera does not follow it there at once.
    Brawlmere::Character& opponent =
        *session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter;
    opponent.transform().SetPosition(opponent.transform().position() + Vec2{40.0f, 30.0f});
    session.Frames(1);
    ASSERT_TRUE(pointer->placement().visible);
    const auto* camera = engine::Camera::main(session.host());
    const Vec2 gem = camera->WorldToScreenPoint(opponent.gem->position());
    const Vec2 at = pointer->placement().position;
    // Measured from the pointer, not from the centre of the screen. Both give the same direction,
    // as the pointer sits on the line from the centre to the gem.
    const float expected = std::atan2(gem.y - at.y, gem.x - at.x) * engine::kRad2Deg;
    EXPECT_NEAR(pointer->placement().angle, expected, 0.5f);
    // The throw went up and to the right, so the angle has to lie between those two directions.
    EXPECT_GT(pointer->placement().angle, 0.0f);
    EXPECT_LT(pointer->placement().angle, 90.0f);
    ASSERT_TRUE(pointer->body);
    EXPECT_TRUE(pointer->body->activeSelf());

    // The same offset taken back, so the gem is in view again and the body must be switched off,
    // not just marked hidden.
    opponent.transform().SetPosition(opponent.transform().position() - Vec2{40.0f, 30.0f});
    session.Frames(1);
    EXPECT_FALSE(pointer->placement().visible);
    EXPECT_FALSE(pointer->body->activeSelf());
}

}  // namespace
