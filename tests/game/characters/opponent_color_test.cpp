/*
 * Checks that the colour drawn for an opponent is never too close to the player's, by the game's
 * own distance measure and minimum. The draw takes a random source and the player's colour; the
 * tests run it over many seeds and colours and compare it with a second source on the same seed.
 * That comparison also pins down how many values the draw takes from the game's source, on which
 * later random results depend. The last test looks at the gem's colour in real fights.
 */
#include "game/characters/opponent_color.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace {

using Brawlmere::DrawOpponentColor;
using Brawlmere::kOpponentColorMinDistance;
using engine::Color;

// The name becomes the test's suffix, so it must be unique in the list and made of letters, digits
// or underscores.
struct PlayerColorCase {
    const char* name;
    Color color;
};

class OpponentColorFarFrom : public ::testing::TestWithParam<PlayerColorCase> {};

TEST_P(OpponentColorFarFrom, ThePlayersColourWhateverTheSeed) {
    const Color player = GetParam().color;
    // A draw that ignored the distance would pass for many seeds, so a wide run of them is needed
    // to meet the close colours.
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        engine::Random random(seed);
        const Color drawn = DrawOpponentColor(random, player);
        // An assertion ends the run at the first bad seed and prints it with its colour, which is
        // enough to repeat the failure alone.
        ASSERT_GE(Brawlmere::OpponentColorDistance(drawn, player), kOpponentColorMinDistance)
            << "seed " << seed << ": " << drawn.r << ", " << drawn.g << ", " << drawn.b;
        EXPECT_EQ(drawn.a, 1.0f);
        // A redrawn colour must still be a valid one, so moving away from the player's colour may
        // not push a channel outside 0 to 1.
        for (float channel : {drawn.r, drawn.g, drawn.b}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
    }
}

// The default green, every colour of the customization screen, and the ends of the cube.
INSTANTIATE_TEST_SUITE_P(PlayerColours, OpponentColorFarFrom,
                         ::testing::Values(PlayerColorCase{"DefaultGreen", {0, 1, 0, 1}},
                                           PlayerColorCase{"Amber", Color::Hex(0xE8A33D)},
                                           PlayerColorCase{"Red", Color::Hex(0xD9483B)},
                                           PlayerColorCase{"Pink", Color::Hex(0xE86FA8)},
                                           PlayerColorCase{"Violet", Color::Hex(0x9B59D0)},
                                           PlayerColorCase{"Blue", Color::Hex(0x4A6FE3)},
                                           PlayerColorCase{"Sky", Color::Hex(0x3DB7E8)},
                                           PlayerColorCase{"Teal", Color::Hex(0x3DD9B0)},
                                           PlayerColorCase{"Leaf", Color::Hex(0x4CC35A)},
                                           PlayerColorCase{"Lime", Color::Hex(0xA7D63F)},
                                           PlayerColorCase{"Yellow", Color::Hex(0xF2D43D)},
                                           PlayerColorCase{"Orange", Color::Hex(0xF28C3D)},
                                           PlayerColorCase{"Brown", Color::Hex(0x8C5A3C)},
                                           PlayerColorCase{"White", Color::Hex(0xFFFFFF)},
                                           PlayerColorCase{"Silver", Color::Hex(0xB8BCC8)},
                                           PlayerColorCase{"Slate", Color::Hex(0x6C7080)},
                                           PlayerColorCase{"Night", Color::Hex(0x2B2E38)},
                                           PlayerColorCase{"Ice", Color::Hex(0x7FE0FF)},
                                           PlayerColorCase{"Salmon", Color::Hex(0xFF7F7F)},
                                           PlayerColorCase{"Black", {0, 0, 0, 1}},
                                           PlayerColorCase{"MidGrey", {0.5f, 0.5f, 0.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentColor, IsFarFromAnyColourOfTheCube) {
    // Ten steps give eleven values a channel, 0, 0.1 and so on up to 1, and so 11 × 11 × 11 = 1331
    // player colours, corners included.
    constexpr int kSteps = 10;
    uint32_t seed = 1;
    for (int r = 0; r <= kSteps; ++r)
        for (int g = 0; g <= kSteps; ++g)
            for (int b = 0; b <= kSteps; ++b) {
                const Color player{r / float(kSteps), g / float(kSteps), b / float(kSteps), 1};
                // Each colour gets its own seed, so that the grid is not tested against one and
                // the same first draw.
                engine::Random random(seed++);
                ASSERT_GE(
                    Brawlmere::OpponentColorDistance(DrawOpponentColor(random, player), player),
                    kOpponentColorMinDistance)
                    << player.r << ", " << player.g << ", " << player.b;
            }
}

TEST(OpponentColor, IsTheSameForTheSameSeedDrawnAgainOrNot) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Two separate sources on one seed must agree even where the first colour is rejected, so
        // the redraw may not depend on anything outside the seed and the player's colour.
        engine::Random first(seed), second(seed);
        EXPECT_EQ(DrawOpponentColor(first, {0, 1, 0, 1}), DrawOpponentColor(second, {0, 1, 0, 1}))
            << "seed " << seed;
    }
}

TEST(OpponentColor, AFarFirstDrawIsKeptAsDrawnAndACloseOneIsDrawnAgain) {
    const Color green{0, 1, 0, 1};
    int kept = 0, redrawn = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random peek(seed);
        // Repeats the draw's first attempt by hand. Values in braces are evaluated from left to
        // right, so red, green and blue take the first, second and third value in that order.
        const Color first{peek.Value(), peek.Value(), peek.Value(), 1.0f};
        engine::Random random(seed);
        const Color drawn = DrawOpponentColor(random, green);
        // The first attempt alone decides the branch: if it is far enough it must come back
        // unchanged, otherwise it must be replaced.
        if (Brawlmere::OpponentColorDistance(first, green) >= kOpponentColorMinDistance) {
            EXPECT_EQ(drawn, first) << "seed " << seed;
            ++kept;
        } else {
            EXPECT_NE(drawn, first) << "seed " << seed;
            ++redrawn;
        }
        // Whatever it drew again, the game's source gave out three values.
        EXPECT_EQ(random.Value(), peek.Value()) << "seed " << seed;
    }
    // With about two fifths of the colours too close, some 180 of the 300 seeds should be kept and
    // 120 redrawn. The lower bounds leave room for chance and still prove that both branches ran
    // often.
    EXPECT_GT(kept, 150);
    EXPECT_GT(redrawn, 60) << "about two fifths of the cube lie near pure green";
}

TEST(OpponentColorInAFight, TheOpponentsGemNeverLooksLikeThePlayersGreen) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        test::GameSession session;
        test::PrefillReturningPlayer(session);
        ASSERT_TRUE(session.Start(seed));
        ASSERT_TRUE(test::PlayFirstFight(session));
        session.Frames(1);
        const auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
        // The opponent is the fighter on the right, and its colour is read from the gem's
        // renderer, so the check covers what is drawn and not just what was chosen.
        const auto* stone =
            gameplay->rightCharacter->gem->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(stone, nullptr);
        // Compares with the colour stored in the session's data, so the check follows whatever
        // colour the prefilled player has.
        EXPECT_GE(Brawlmere::OpponentColorDistance(
                      stone->color, Brawlmere::ManagerData::Of(session.host()).color()),
                  kOpponentColorMinDistance)
            << "seed " << seed;
    }
}

}  // namespace
