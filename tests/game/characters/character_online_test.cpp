/*
 * Plays both sides of an online match in one process. Two peers, each with its own host, physics
 * and network session, share a loopback wire and are stepped in turn. A fighter created on one
 * peer appears on the other from the same creation data, and the tests compare the owner's fighter
 * with the copy. Calls need a few frames to cross the wire, so each test runs frames before it
 * looks at the other side.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/net/loopback_transport.hpp"
#include "engine/net/network_session.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/hit.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/player.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::Character;
using engine::NetValue;
using engine::NetValueList;

// One peer of an online match: its own host and session on a shared wire.
struct Peer {
    // Declared first because the services and the session below are all added to it, and members
    // are initialised in the order of declaration.
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::AnimationService& animation =
        host.AddService(std::make_unique<engine::AnimationService>());
    engine::NetworkSession& session;

    Peer(std::shared_ptr<test::LoopbackWire> wire, int actor)
        : session(host.AddService(std::make_unique<engine::NetworkSession>(
              host, std::make_unique<test::LoopbackTransport>(std::move(wire), actor)))) {
        test::MakeArenaFloor(host, physics);
        // The session knows fighters only by template name, and this turns the name into an object
        // in whichever host asks, so both peers build from the same template.
        session.SetInstantiator(
            [](engine::Host& h, std::string_view name, engine::Vec2 at, float rotation) {
                return Brawlmere::TemplateRegistry::Game().Instantiate(h, name, at, rotation);
            });
    }
    // Meant for tests with a single fighter. With none present, at(0) throws instead of reading
    // past the end.
    Character& Only() { return *host.FindObjectsOfType<Character>().at(0); }
};

struct OnlineFighters : ::testing::Test {
    // The wire starts with actors 1 and 2 already on it, matching the numbers given to the peers
    // below.
    std::shared_ptr<test::LoopbackWire> wire =
        std::make_shared<test::LoopbackWire>(test::LoopbackWire{{1, 2}, {}});
    Peer one{wire, 1};
    Peer two{wire, 2};

    // Both peers advance by the same sixtieth of a second, one before two, so neither clock runs
    // ahead.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            one.host.Frame(1.0 / 60.0);
            two.host.Frame(1.0 / 60.0);
        }
    }
};

// Metal, pose record 0, no skin, no items, a blue-green gem.
const NetValueList kData = {NetValue(1), NetValue(0),    NetValue(-1),   NetValue(0),   NetValue(0),
                            NetValue(0), NetValue(0.1f), NetValue(0.6f), NetValue(0.5f)};

// Only peer one creates the fighter; the receiver's copy comes over the wire, and both must then
// pass the same checks.
TEST_F(OnlineFighters, BothPeersDressTheFighterFromItsCreationData) {
    ASSERT_NE(one.session.Instantiate("Character", {-1.5f, 0.0f}, 0.0f, 0, kData), nullptr);
    Frames(3);
    for (Peer* peer : {&one, &two}) {
        SCOPED_TRACE(peer == &one ? "creator" : "receiver");
        Character& c = peer->Only();
        EXPECT_EQ(c.material, Character::Materials::Metal);
        EXPECT_TRUE(c.isPlayer);
        EXPECT_NE(c.gameObject().GetComponent<Brawlmere::Player>(), nullptr)
            << "each peer drives its own fighter by a player control";
        // The data's last three values are red, green and blue. It carries no alpha, which is
        // taken as 1.
        EXPECT_EQ(c.networkGemColor, (engine::Color{0.1f, 0.6f, 0.5f, 1.0f}));
        // Both peers agree on the gem: the first holder, in the creator's colour.
        ASSERT_NE(c.gem, nullptr);
        EXPECT_EQ(c.gem->parent()->gameObject().name(), "Head") << "the tree's first holder";
        EXPECT_EQ(c.gem->gameObject().GetComponent<engine::SpriteRenderer>()->color,
                  c.networkGemColor);
        // Metal's toughness, then twice that for an online fight.
        for (Brawlmere::Limb* limb : c.activeLimbs)
            EXPECT_FLOAT_EQ(limb->health, (4.0f + 2.5f) * 2.0f);
    }
}

// A hit seen on the other player's fighter is its owner's to judge: the copy changes only when
// the owner's calls say so.
TEST_F(OnlineFighters, OnlyTheOwnerDecidesWhatHappensToItsFightersLimbs) {
    ASSERT_NE(one.session.Instantiate("Character", {-1.5f, 0.0f}, 0.0f, 0, kData), nullptr);
    Frames(3);
    Character& owned = one.Only();
    Character& copy = two.Only();
    ASSERT_GT(owned.activeLimbs.size(), 2u);
    // Index 1 is the same limb on both peers, as each builds its fighter from the same template
    // and data.
    Brawlmere::Limb& copyLimb = *copy.activeLimbs[1];
    Brawlmere::Limb& ownedLimb = *owned.activeLimbs[1];
    const float full = copyLimb.health;

    // Damage, limb loss and defeat are all tried on the copy. None may change it, nor travel back
    // to the owner.
    copyLimb.Damage({.amount = 3.0f, .cause = Brawlmere::HitCause::Shot});
    copyLimb.DestroyLimb();
    copy.Defeat();
    Frames(2);
    EXPECT_FLOAT_EQ(copyLimb.health, full);
    EXPECT_FALSE(copyLimb.isDeactivated);
    EXPECT_FALSE(copy.isDefeated);
    EXPECT_FALSE(copy.isRagdoll);
    EXPECT_FLOAT_EQ(ownedLimb.health, full) << "nothing was asked of the owner";

    // The same hit on the owner's limb does count: its health drops and the copy follows to the
    // same value.
    ownedLimb.Damage({.amount = 3.0f, .cause = Brawlmere::HitCause::Shot});
    Frames(2);
    EXPECT_FLOAT_EQ(copyLimb.health, ownedLimb.health);
    EXPECT_LT(copyLimb.health, full);
    EXPECT_TRUE(copy.isRagdoll) << "the owner's hit made it a ragdoll";
    ownedLimb.DestroyLimb();
    Frames(2);
    EXPECT_TRUE(copyLimb.isDeactivated);
}

// Each peer creates one fighter and receives the other, so each host must end up with two that
// point at one another.
TEST_F(OnlineFighters, TheTwoFightersOfAMatchBecomeEachOthersOpponents) {
    one.session.Instantiate("Character", {-1.5f, 0.0f}, 0.0f, 0, kData);
    two.session.Instantiate("Character", {1.5f, 0.0f}, 0.0f, 0, kData);
    Frames(3);
    for (Peer* peer : {&one, &two}) {
        const auto fighters = peer->host.FindObjectsOfType<Character>();
        ASSERT_EQ(fighters.size(), 2u);
        EXPECT_EQ(fighters[0]->opponent.get(), fighters[1]);
        EXPECT_EQ(fighters[1]->opponent.get(), fighters[0]);
    }
}

TEST_F(OnlineFighters, ShortOrWronglyTypedDataKeepsTheTemplatesLook) {
    test::LogCapture log;
    // Three values where nine are needed. The list is refused as a whole: even its valid material
    // is not used, and the fighter stays wooden and not a player.
    one.session.Instantiate("Character", {0.0f, 0.0f}, 0.0f, 0,
                            {NetValue(3), NetValue(2), NetValue(1)});
    Frames(2);
    Character& shortData = one.Only();
    EXPECT_EQ(shortData.material, Character::Materials::Wood);
    EXPECT_FALSE(shortData.isPlayer);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);

    // Out of range and of the wrong type: the nearest material, colour channels clamped.
    NetValueList odd = kData;
    // Material 40 ends as Cotton. The text in the red channel gives 1, the green 7.0 is clamped to
    // 1, and the blue keeps its 0.5.
    odd[0] = NetValue(40);
    odd[6] = NetValue(std::string("red"));
    odd[7] = NetValue(7.0f);
    // Applied directly to the existing fighter, with no wire involved. A full-length list with bad
    // entries is repaired value by value, unlike the short one.
    shortData.ApplyOnlineData(odd);
    EXPECT_EQ(shortData.material, Character::Materials::Cotton);
    EXPECT_EQ(shortData.networkGemColor, (engine::Color{1.0f, 1.0f, 0.5f, 1.0f}));
}

}  // namespace
