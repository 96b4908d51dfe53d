/*
 * Checks how the name tags of two fighters are kept from covering each other. Tables of positions
 * go straight to the two placement functions, first with no limits and then between two edges.
 * After that a real fight is started, the opponent is moved about, and the drawn tags are compared
 * with the gems they belong to. All of it rests on one rule: tags closer than the spacing are
 * spread about their middle, and the side the player's tag had before decides which one goes left.
 */
#include "game/screens/character_finder.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::CharacterFinder;
using Brawlmere::PlaceFinderTags;
using Brawlmere::SpreadFinderTags;
using engine::Vec2;

// The least distance between the two tags in the tables. Half of it, 23, is how far a pushed tag
// ends from the middle: 600 and 620 have their middle at 610 and become 587 and 633.
constexpr float kSpacing = 46.0f;

// One row for both tables. playerWasOnLeft is the side handed in, playerOnLeft the side expected
// back; they differ when the gems are at least the spacing apart in the other order.
struct SpreadCase {
    const char* name;
    float player, opponent;
    bool playerWasOnLeft;
    float expectedPlayer, expectedOpponent;
    bool playerOnLeft;
};

class Spread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(Spread, KeepsTagsApartAboutTheirMiddleOnTheSidesTheyHad) {
    const SpreadCase& c = GetParam();
    const auto placed = SpreadFinderTags(c.player, c.opponent, kSpacing, c.playerWasOnLeft);
    EXPECT_FLOAT_EQ(placed.player, c.expectedPlayer);
    EXPECT_FLOAT_EQ(placed.opponent, c.expectedOpponent);
    EXPECT_EQ(placed.playerOnLeft, c.playerOnLeft);
    // Checked apart from the exact positions, so a wrong row in the table cannot hide an overlap.
    // The small allowance is for float rounding.
    EXPECT_GE(std::fabs(placed.player - placed.opponent), kSpacing - 1e-3f);
}

// The remembered side counts only below the spacing. With 900 and 300 the positions themselves put
// the player on the right, whatever was passed in; with 630 and 610 the player stays left, so the
// middle 620 gives 597 and 643.
INSTANTIATE_TEST_SUITE_P(
    Tags, Spread,
    ::testing::Values(SpreadCase{"FarApartStayWhereTheyAre", 300, 900, true, 300, 900, true},
                      SpreadCase{"ExactlyTheSpacingApartStay", 500, 546, true, 500, 546, true},
                      SpreadCase{"ApartTheOtherWayRoundSwapSides", 900, 300, true, 900, 300, false},
                      SpreadCase{"CloseArePushedApart", 600, 620, true, 587, 633, true},
                      SpreadCase{"OnTopOfEachOther", 640, 640, true, 617, 663, true},
                      // The fighters crossed while tangled: the tags keep their sides.
                      SpreadCase{"CrossedWhileClose", 630, 610, true, 597, 643, true},
                      SpreadCase{"CloseWithThePlayerOnTheRight", 610, 630, false, 643, 597, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The row between the jump buttons: 216 to 1064 on a 1280-wide canvas.
class Band : public ::testing::TestWithParam<SpreadCase> {};

// The limits may move a tag away from its gem, but they may not cost the spacing or change the
// order the gems gave.
TEST_P(Band, KeepsTagsBetweenTheCornersStillApart) {
    const SpreadCase& c = GetParam();
    const auto placed =
        PlaceFinderTags(c.player, c.opponent, kSpacing, c.playerWasOnLeft, 216.0f, 1064.0f);
    EXPECT_FLOAT_EQ(placed.player, c.expectedPlayer);
    EXPECT_FLOAT_EQ(placed.opponent, c.expectedOpponent);
    EXPECT_EQ(placed.playerOnLeft, c.playerOnLeft);
    EXPECT_GE(std::fabs(placed.player - placed.opponent), kSpacing - 1e-3f);
    // Both ends are allowed values: a tag pushed back from a button rests exactly on 216 or 1064.
    for (const float x : {placed.player, placed.opponent}) {
        EXPECT_GE(x, 216.0f);
        EXPECT_LE(x, 1064.0f);
    }
}

// At 150 and 60 the gems are 90 apart, so the player is on the right. Both would come to 216, so
// the opponent takes the edge and the player stands 46 further in, at 262. At the other end 1064
// goes to the right-hand tag and 1018 to the player.
INSTANTIATE_TEST_SUITE_P(
    Tags, Band,
    ::testing::Values(SpreadCase{"InsideStayWhereTheyAre", 300, 900, true, 300, 900, true},
                      SpreadCase{"OverTheLeftButtonComesToItsEdge", 60, 900, true, 216, 900, true},
                      SpreadCase{"OverTheRightButtonComesToItsEdge", 300, 1250, true, 300, 1064,
                                 true},
                      // Both over one button: side by side at the edge, in the gems' order.
                      SpreadCase{"BothOverTheLeftButton", 150, 60, true, 262, 216, false},
                      SpreadCase{"BothOverTheRightButtonCloseMoveInTogether", 1200, 1210, true,
                                 1018, 1064, true}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN is unequal even to itself, so the player's value needs isnan. The known position must come
// back unchanged and not be averaged with the unknown one.
TEST(Spread, UnknownPositionsAreLeftAsTheyAre) {
    const auto placed = SpreadFinderTags(NAN, 400.0f, kSpacing, true);
    EXPECT_TRUE(std::isnan(placed.player));
    EXPECT_FLOAT_EQ(placed.opponent, 400.0f);
}

class FindersInAFight : public ::testing::Test {
protected:
    void SetUp() override {
        test::PrefillReturningPlayer(session);
        ASSERT_TRUE(session.Start(12));
        ASSERT_TRUE(test::PlayFirstFight(session));
        // The conditional picks which of the two pointers is assigned, so one loop fills both. A
        // finder that is missing leaves its pointer null for the asserts below.
        for (CharacterFinder* f : session.host().FindObjectsOfType<CharacterFinder>())
            (f->isPlayerFinder ? playerFinder : opponentFinder) = f;
        ASSERT_NE(playerFinder, nullptr);
        ASSERT_NE(opponentFinder, nullptr);
        // Lets the finders run in the started fight before a test reads their tags.
        session.Frames(2);
    }

    Brawlmere::Character& player() {
        return *session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter;
    }
    Brawlmere::Character& opponent() {
        return *session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter;
    }
    // Moves the posed opponent so that its gem stands `offset` from the player's gem.
    void PutOpponentsGemAt(Vec2 offset) {
        // The whole character is shifted by the distance its gem is short of the goal, as the gem
        // moves along with its owner. The frame afterwards lets the finders place the tags anew.
        const Vec2 move = player().gem->position() + offset - opponent().gem->position();
        opponent().transform().SetPosition(opponent().transform().position() + move);
        session.Frames(1);
    }
    static engine::Rect TagRect(const CharacterFinder& f) { return f.name->screenRect(); }
    // Strict comparisons: rectangles that merely share an edge do not overlap, so tags set exactly
    // side by side pass.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    // The arrow's tip direction (it is drawn pointing up) against the way to the gem.
    static void ExpectPointsAt(const CharacterFinder& f, const Brawlmere::Character& c,
                               engine::Host& host) {
        const Vec2 tag = f.name->Layout().toScreen.Apply({0.0f, 0.0f});
        const Vec2 gem = engine::Camera::main(host)->WorldToScreenPoint(c.gem->position());
        const float radians = f.arrow->transform().localRotation() * engine::kDeg2Rad;
        // The up vector (0, 1) turned counterclockwise by the arrow's angle. At 90 degrees it is
        // (-1, 0), pointing left.
        const Vec2 tip{-std::sin(radians), std::cos(radians)};
        const Vec2 toGem = gem - tag;
        const float cross = tip.x * toGem.y - tip.y * toGem.x;
        // The tip has length one, so this quotient is the sine of the angle between the arrow and
        // the gem; 0.02 allows about one degree. The tag must not lie exactly on the gem, or the
        // length is zero.
        EXPECT_NEAR(cross / toGem.Length(), 0.0f, 0.02f) << f.gameObject().name();
        // The sine is also zero for an arrow pointing directly away, so the dot product has to be
        // positive as well.
        EXPECT_GT(tip.x * toGem.x + tip.y * toGem.y, 0.0f) << f.gameObject().name();
    }

    test::GameSession session;
    CharacterFinder* playerFinder = nullptr;
    CharacterFinder* opponentFinder = nullptr;
};

TEST_F(FindersInAFight, FightersApartKeepTheirTagsUnderTheirGemsPointingStraightUp) {
    ASSERT_TRUE(playerFinder->name->gameObject().activeSelf());
    ASSERT_TRUE(opponentFinder->name->gameObject().activeSelf());
    EXPECT_FALSE(Overlap(TagRect(*playerFinder), TagRect(*opponentFinder)));
    const auto* camera = engine::Camera::main(session.host());
    for (auto [finder, fighter] :
         {std::pair{playerFinder, &player()}, std::pair{opponentFinder, &opponent()}}) {
        const engine::Rect r = TagRect(*finder);
        EXPECT_NEAR(r.x + r.width * 0.5f, camera->WorldToScreenPoint(fighter->gem->position()).x,
                    0.5f);
        EXPECT_FLOAT_EQ(finder->arrow->transform().localRotation(), 0.0f);
    }
}

TEST_F(FindersInAFight, FightersSideBySideOrOnTopOfEachOtherGetTagsApartEachPointingAtItsOwn) {
    // Beside, on top of, and crossed over: the last offset puts the opponent's gem to the left of
    // the player's, where only the remembered side keeps the player's tag on the left.
    for (Vec2 offset : {Vec2{0.15f, 0.0f}, Vec2{0.0f, 0.0f}, Vec2{-0.1f, 0.3f}}) {
        PutOpponentsGemAt(offset);
        SCOPED_TRACE(offset.x);
        ASSERT_TRUE(playerFinder->name->gameObject().activeSelf());
        ASSERT_TRUE(opponentFinder->name->gameObject().activeSelf());
        const engine::Rect p = TagRect(*playerFinder), o = TagRect(*opponentFinder);
        EXPECT_FALSE(Overlap(p, o));
        EXPECT_LT(p.x, o.x) << "the player's tag stays on the left, where it came from";
        ExpectPointsAt(*playerFinder, player(), session.host());
        ExpectPointsAt(*opponentFinder, opponent(), session.host());
    }
}

}  // namespace
