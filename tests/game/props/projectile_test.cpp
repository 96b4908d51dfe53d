/*
 * Checks what shots do to limbs, the arena, props, other shots and held weapons. A typical test
 * arms a fighter with Arm, spawns that weapon's shot with Shot, then either lets physics carry it
 * or calls a contact handler itself with a Contact built from two colliders. For the second way
 * the shot is usually spawned high up and often without gravity, so that it meets just what the
 * test hands it. Handles tell whether a shot still exists after frames have run. Where the trace
 * is read, it is closed first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "armoury_fixture.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/props/damagable.hpp"
#include "game/props/disassembler.hpp"
#include "game/props/hazard_links.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile_grenade.hpp"
#include "game/props/projectile_nail.hpp"
#include "game/props/projectile_sticking.hpp"
#include "game/trace/trace.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::Character;
using Brawlmere::Item;
using Brawlmere::Limb;
using Brawlmere::Projectile;
using Brawlmere::ProjectileGrenade;
using Brawlmere::ProjectileNail;
using Brawlmere::TemplateRegistry;

// The fighters stand four units apart on either side of x = 0, which leaves the space above the
// middle free for shots that must touch nothing yet.
struct Projectiles : test::Armoury {
    Character& left = Make({-2.0f, 0.0f});
    Character& right = Make({2.0f, 0.0f});

    // GiveItem takes a template, while the tests need the live item, so it is read back from the
    // arm that now holds it.
    Item& Arm(Character& c, std::string_view weapon) {
        c.backArm->GiveItem(TemplateRegistry::Game().Find(weapon));
        EXPECT_TRUE(c.backArm->item) << weapon;
        return *c.backArm->item;
    }
    // Bypasses the weapon's own firing: the shot is spawned directly and linked to its item by
    // hand before a frame runs. A test that wants flight sets the velocity itself. Without from,
    // the shot has no weapon behind it.
    Projectile& Shot(std::string_view weapon, engine::Vec2 at, Item* from = nullptr) {
        auto& o = Spawn(Brawlmere::WeaponShotTemplate(weapon), at);
        auto* p = o.GetComponent<Projectile>();
        p->item = from;
        return *p;
    }
    // The shot's kind of the given sort, which the weapon's row gave it (the test fails if not).
    template <typename Kind>
    static Kind& KindOf(Projectile& p) {
        Kind* kind = p.GetComponent<Kind>();
        // ASSERT macros need a function that returns void, so a throw ends the test here instead.
        if (!kind) throw std::logic_error(p.gameObject().name() + " lacks the kind");
        return *kind;
    }
    // The run's trace, written to a file of the test's own.
    Brawlmere::Trace& OpenTrace() {
        auto opened = Brawlmere::Trace::Open(host, traceDir / "run.jsonl", nullptr);
        if (!opened) throw std::runtime_error("the trace cannot be opened");
        // The host takes ownership of the trace; the caller keeps the reference in order to close
        // it before reading the file.
        return host.AddService(std::move(opened));
    }
    std::vector<nlohmann::json> TraceLines() const {
        return test::ReadTraceLines(traceDir / "run.jsonl");
    }
    test::TempDirectory traceDir;

    // Returns the collider tagged as the part that does damage, such as a knife's edge. A shot
    // without such a tag is hit with its main collider.
    static engine::Collider2D& Edge(Projectile& p) {
        for (auto* c : p.gameObject().GetComponentsInChildren<engine::Collider2D>(true))
            if (c->gameObject().CompareTag(Projectile::kDamagerTag)) return *c;
        return *p.collider;
    }
};

TEST_F(Projectiles, ANailPinsALimbToTheArenaAndLetsGoWithItsMassBack) {
    Frames(1);
    Item& gun = Arm(left, "Penetrauncher");
    Limb* shin = LimbNamed(right, "Back Shin");
    ASSERT_TRUE(shin && shin->rigidbody);
    right.Ragdoll();
    // Mass and the automatic mass flag are both noted now, because the nail overrides the limb's
    // mass while it carries it and must give both back.
    const float mass = shin->rigidbody->mass();
    const bool autoMass = shin->rigidbody->useAutoMass();
    const float health = shin->health;
    // Out of everything's way: it meets the shin and the floor when the test says so.
    Projectile& nail = Shot("Penetrauncher", {0.0f, 6.0f}, &gun);
    const auto& pin = KindOf<ProjectileNail>(nail);
    nail.rigidbody->SetGravityScale(0.0f);
    Frames(1);
    // The limb has to come before the floor: the nail first takes the shin along and only then
    // fixes it to the arena.
    nail.OnTriggerEnter2D(*shin->collider);
    EXPECT_TRUE(pin.isNailInsideOfLimb);
    EXPECT_LT(shin->health, health) << "the nail wounds as it enters";
    // Carrying happens in the frames after the contact, so the mass and position are read once two
    // have run.
    Frames(2);
    EXPECT_FLOAT_EQ(shin->rigidbody->mass(), 1000.0f) << "the nail carries the limb";
    EXPECT_NEAR(shin->rigidbody->position().y, nail.rigidbody->position().y, 0.05f);
    nail.OnTriggerEnter2D(floor);
    EXPECT_TRUE(pin.isNailed);
    EXPECT_EQ(nail.transform().parent(), &floor.transform());
    // The timer is in seconds and the cast drops any part of a frame, so three more frames make
    // sure it has run out. A timer of 2.51 would give 150 + 3 = 153 frames.
    Frames(static_cast<int>(pin.nailTimer * 60.0f) + 3);
    EXPECT_EQ(nail.transform().parent(), nullptr) << "released";
    EXPECT_FLOAT_EQ(shin->rigidbody->mass(), mass);
    EXPECT_EQ(shin->rigidbody->useAutoMass(), autoMass);
    EXPECT_EQ(shin->rigidbody->bodyType(), engine::RigidbodyType2D::Dynamic);
    // 130 frames are about 2.17 seconds, just past the two seconds a released nail stays.
    Frames(130);
    EXPECT_TRUE(Live().empty()) << "a released nail is gone two seconds later";
}

// Fired as in a fight, no contacts handed in: a harpoon is fast and a limb is thin, and once it
// carries the limb it still has to find the arena.
TEST_F(Projectiles, AFlyingNailPinsTheFirstLimbItPassesAndNailsItToTheArena) {
    Frames(1);
    Item& gun = Arm(left, "Penetrauncher");
    right.Ragdoll();
    // Half a second lets the ragdoll fall before its chest is used as the target; an earlier
    // position would be out of date by the time of the shot.
    Frames(30);
    Limb* chest = LimbNamed(right, "Chest");
    ASSERT_TRUE(chest && chest->rigidbody);
    const engine::Vec2 target = chest->rigidbody->position();
    // Starting 1.5 to the left and 0.4 above gives the flight a slight downward slope, so after
    // the limb the nail still heads for the floor.
    const engine::Vec2 from = target + engine::Vec2{-1.5f, 0.4f};
    Projectile& nail = Shot("Penetrauncher", from, &gun);
    const auto& pin = KindOf<ProjectileNail>(nail);
    const engine::Handle<Projectile> alive(&nail);
    nail.rigidbody->SetVelocity((target - from).Normalized() * gun.projectileVelocity);
    Frames(1);
    // The handle is tested before pin, because pin refers to a component of the nail and must not
    // be read once the nail is gone. The loop gives up after 60 frames.
    for (int i = 0; i < 60 && alive && !pin.isNailed; ++i) Frames(1);
    ASSERT_TRUE(alive);
    ASSERT_TRUE(pin.isNailInsideOfLimb) << "the nail went through the fighter without noticing";
    Limb* pinned = nullptr;
    // Which limb lies first in the path depends on how the ragdoll fell, so the pinned one is
    // looked up by its body and not assumed to be the chest.
    for (Limb* limb : right.gameObject().GetComponentsInChildren<Limb>(true))
        if (limb->rigidbody == pin.limbToNail.get()) pinned = limb;
    ASSERT_NE(pinned, nullptr);
    EXPECT_LT(pinned->health, 4.0f) << "the nail wounds as it enters";
    ASSERT_TRUE(pin.isNailed) << "the nail carrying a limb never reached the arena";
    EXPECT_EQ(nail.transform().parent(), &floor.transform());
    EXPECT_NEAR(nail.rigidbody->position().y, 0.0f, 0.05f) << "nailed where it met the floor";
    Frames(2);
    // Held at the nail, as far as the floor under it lets it.
    EXPECT_LT((pinned->rigidbody->position() - nail.rigidbody->position()).Length(), 0.15f);
    Frames(static_cast<int>(pin.nailTimer * 60.0f) + 3);
    // The limb was not known in advance, so its mass is compared with the one the nail recorded
    // when it took hold.
    EXPECT_FLOAT_EQ(pinned->rigidbody->mass(), pin.nailedLimbMass) << "released with its own mass";
    EXPECT_FALSE(pin.limbToNail);
    EXPECT_EQ(pinned->rigidbody->bodyType(), engine::RigidbodyType2D::Dynamic);
}

// An air blast ragdolls and pushes what it sweeps; it never hurts, whatever damage the shot has.
TEST_F(Projectiles, AnAirBlastRagdollsAndPushesButNeverHurts) {
    Frames(1);
    Item& blower = Arm(left, "Blowshooher");
    Limb* chest = LimbNamed(right, "Chest");
    Limb* head = LimbNamed(right, "Head");
    Projectile& blast = Shot("Blowshooher", {0.0f, 6.0f}, &blower);
    // A damage above zero is set on purpose: with none, unchanged health would not show that the
    // blast ignores it.
    blast.damage = 0.6f;
    Frames(1);
    blast.OnTriggerEnter2D(*chest->collider);
    blast.OnTriggerEnter2D(*head->collider);
    EXPECT_TRUE(right.isRagdoll);
    EXPECT_FLOAT_EQ(chest->health, 4.0f);
    EXPECT_FLOAT_EQ(head->health, 4.0f);
}

// The sniper's round is a bullet like any other: the first limb it hits takes it, once.
TEST_F(Projectiles, ASniperRoundStopsInTheFirstLimbItHits) {
    Brawlmere::Trace& trace = OpenTrace();
    Frames(1);
    Item& rifle = Arm(left, "Snipurus");
    Limb* chest = LimbNamed(right, "Chest");
    const engine::Vec2 at = chest->rigidbody->position();
    Projectile& round = Shot("Snipurus", at - engine::Vec2{1.0f, 0.0f}, &rifle);
    const engine::Handle<Projectile> alive(&round);
    // Copied while the round exists, since it is gone by the time the trace is compared.
    const float damage = round.damage;
    round.rigidbody->SetVelocity({rifle.projectileVelocity, 0.0f});
    // Half a second at most for a flight of one unit; the loop stops as soon as the round is gone.
    for (int i = 0; i < 30 && alive; ++i) Frames(1);
    EXPECT_FALSE(alive);
    ASSERT_TRUE(trace.Close());
    int hits = 0;
    for (const auto& line : TraceLines()) {
        if (line["event"] != "hit") continue;
        ++hits;
        EXPECT_EQ(line["item"], "Snipurus");
        EXPECT_FLOAT_EQ(line["damage"].get<float>(), damage);
    }
    EXPECT_EQ(hits, 1) << "the first limb stops it";
}

// A slime gob is all edge: touching a limb it wounds it once and sticks, which wounds it once more
// (as every sticking shot does), never a third time for a second collider of the same touch.
TEST_F(Projectiles, ASlimeGobsTouchIsOneHit) {
    Brawlmere::Trace& trace = OpenTrace();
    Frames(1);
    Item& spitter = Arm(left, "Pluvakus");
    Limb* chest = LimbNamed(right, "Chest");
    Projectile& gob =
        Shot("Pluvakus", chest->rigidbody->position() - engine::Vec2{0.8f, 0.0f}, &spitter);
    // Without gravity the gob flies level at the chest's height over the 0.8 units between them.
    gob.rigidbody->SetGravityScale(0.0f);
    gob.rigidbody->SetVelocity({spitter.projectileVelocity, 0.0f});
    // Gaining a parent is the sign that the gob has stuck, so the loop watches for that.
    for (int i = 0; i < 30 && !gob.transform().parent(); ++i) Frames(1);
    ASSERT_NE(gob.transform().parent(), nullptr) << "stuck";
    ASSERT_TRUE(trace.Close());
    std::vector<std::string> targets;
    for (const auto& line : TraceLines())
        if (line["event"] == "hit") targets.push_back(line["target"]);
    ASSERT_EQ(targets.size(), 2u) << "the touch and the sticking";
    // The two targets are compared with each other and not with Chest, so the test holds whichever
    // limb the gob meets first.
    EXPECT_EQ(targets[0], targets[1]);
}

// Every wound says what dealt it and, where a fighter's weapon did, which weapon and whose: also a
// brick whose thrower let go of it on the throw. A limb that is already dead takes no hit.
TEST_F(Projectiles, EveryWoundNamesItsCauseAndTheWeaponAndFighterBehindIt) {
    Brawlmere::Trace& trace = OpenTrace();
    Frames(1);
    Item& brick = Arm(left, "Brick");
    brick.Action();
    // From here the item no longer leads to its fighter, so the "left" expected in the trace below
    // must have been kept in another way.
    EXPECT_FALSE(brick.character) << "the brick left the hand for good";
    Projectile* thrown = nullptr;
    // The throw makes its own projectile, which is found among the live ones by the item it points
    // back to.
    for (Projectile* p : Live())
        if (p->item.get() == &brick) thrown = p;
    ASSERT_NE(thrown, nullptr);
    Limb* chest = LimbNamed(right, "Chest");
    // The first collider of a Contact belongs to the object whose handler is called, the second to
    // what it met.
    thrown->OnCollisionEnter2D(Contact(*thrown->collider, *chest->collider));

    Limb* head = LimbNamed(right, "Head");
    head->SetOnFire();
    // One and a half seconds of burning, long enough for the fire to wound the head at least once.
    Frames(90);

    Limb* shin = LimbNamed(right, "Front Shin");
    // The shin is put out of action before the pistol shot is even spawned, so that contact must
    // leave no hit in the trace.
    shin->Deactivate();
    Item& pistol = Arm(left, "Pulalker");
    Projectile& late = Shot("Pulalker", shin->transform().position() + engine::Vec2{0, 3}, &pistol);
    Frames(1);
    late.OnCollisionEnter2D(Contact(*late.collider, *shin->collider));
    ASSERT_TRUE(trace.Close());

    // Flags and not counts, because the fire may wound the head several times in those frames.
    bool thrownWound = false, burnt = false, hitOnChest = false;
    for (const auto& line : TraceLines()) {
        if (line["event"] == "hit") {
            EXPECT_NE(line["target"], "Front Shin") << "a dead limb takes no hit";
            if (line["target"] == "Chest" && line["item"] == "Brick") hitOnChest = true;
        }
        // A hit and a wound are separate events with different fields: hit has target, item and
        // damage, while limb_damaged has limb, cause, item and from.
        if (line["event"] != "limb_damaged") continue;
        if (line["limb"] == "Chest" && line["cause"] == "thrown") {
            EXPECT_EQ(line["item"], "Brick");
            EXPECT_EQ(line["from"], "left");
            thrownWound = true;
        }
        if (line["limb"] == "Head" && line["cause"] == "fire") {
            // Nobody's weapon lit the head, so the fields are present but null.
            EXPECT_TRUE(line["item"].is_null());
            EXPECT_TRUE(line["from"].is_null());
            burnt = true;
        }
    }
    EXPECT_TRUE(thrownWound);
    EXPECT_TRUE(hitOnChest) << "the thrower's hit is traced";
    EXPECT_TRUE(burnt);
}

TEST_F(Projectiles, AStuckKnifeFallsOutWhenItsLimbBreaks) {
    Frames(1);
    Item& knife = Arm(left, "Knifus");
    Limb* chest = LimbNamed(right, "Chest");
    Projectile& p = Shot("Knifus", chest->transform().position() + engine::Vec2{0, 4}, &knife);
    Frames(1);
    // No throw takes place here, so the knife is given its throwing speed by hand before the
    // contact.
    p.speed = knife.projectileVelocity;
    // It is the edge that meets the chest, not the knife's main collider, which sticking then
    // switches off.
    p.OnCollisionEnter2D(Contact(Edge(p), *chest->collider));
    const auto& sticking = KindOf<Brawlmere::ProjectileSticking>(p);
    ASSERT_TRUE(sticking.hasStuck);
    EXPECT_EQ(p.transform().parent(), &chest->transform());
    EXPECT_FALSE(p.collider->enabled());
    // No frame runs between this call and the checks, so the knife must be let go within
    // DestroyLimb itself.
    chest->DestroyLimb();
    EXPECT_FALSE(sticking.hasStuck) << "it does not fall out again later";
    EXPECT_EQ(p.transform().parent(), nullptr);
    // On this layer the fallen knife still lands on the arena but no longer touches fighters.
    EXPECT_EQ(p.gameObject().layer(), Brawlmere::kGarbageLayer);
    EXPECT_EQ(p.rigidbody->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(p.collider->enabled());
}

TEST_F(Projectiles, AGrenadeGoesOffOnTheFrameAfterANeighbourExplodes) {
    Frames(1);
    Projectile& first = Shot("Grenowcher", {0.0f, 3.0f});
    // The second grenade is 0.3 from the first and the third is 5 away, so one lies inside the
    // blast and the other far outside it.
    Projectile& second = Shot("Grenowcher", {0.3f, 3.0f});
    Projectile& far = Shot("Grenowcher", {5.0f, 3.0f});
    for (Projectile* p : {&first, &second, &far}) p->rigidbody->SetGravityScale(0.0f);
    Frames(1);
    // Handles are taken before the explosion, because the plain references cannot be used once a
    // grenade is gone.
    const engine::Handle<Projectile> neighbour(&second), distant(&far);
    KindOf<ProjectileGrenade>(first).Explode(first);
    // The blast only sets the neighbour's timer to zero. The neighbour goes off in its own later
    // update, which passes a chain of grenades on from frame to frame.
    EXPECT_EQ(KindOf<ProjectileGrenade>(second).timer, 0.0f);
    EXPECT_GT(KindOf<ProjectileGrenade>(far).timer, 0.0f);
    EXPECT_FALSE(second.gameObject().destroyRequested()) << "not in the same frame";
    Frames(2);
    EXPECT_FALSE(neighbour) << "gone off and gone";
    EXPECT_TRUE(distant);
}

// A sticky grenade clings where its edge meets the arena, never falls out, and goes off there.
TEST_F(Projectiles, AStickyGrenadeClingsToTheArenaUntilItGoesOff) {
    Frames(1);
    Item& bomb = Arm(left, "Stikus-Bombus");
    Projectile& p = Shot("Stikus-Bombus", {0.0f, 6.0f}, &bomb);
    p.rigidbody->SetGravityScale(0.0f);
    Frames(1);
    const engine::Handle<Projectile> alive(&p);
    p.OnCollisionEnter2D(Contact(Edge(p), floor));
    EXPECT_EQ(p.rigidbody->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FALSE(p.collider->enabled());
    // Unlike the knife in a limb, the grenade is held without this flag being set, although its
    // body is static.
    EXPECT_FALSE(KindOf<Brawlmere::ProjectileSticking>(p).hasStuck) << "no falling out";
    // Read after the contact, so it is the time still left. With 3 seconds left, the checks fall
    // after 175 and 185 frames, five on either side of the end.
    const int fuse = static_cast<int>(KindOf<ProjectileGrenade>(p).timer * 60.0f);
    Frames(fuse - 5);
    EXPECT_TRUE(alive) << "still on its fuse";
    EXPECT_EQ(p.rigidbody->bodyType(), engine::RigidbodyType2D::Static);
    Frames(10);
    EXPECT_FALSE(alive) << "gone off where it clung";
}

// No shot bounces off the arena: the first meeting ends its flight. A flame does not burn out in
// the air; it flies until it meets something.
TEST_F(Projectiles, AShotsFlightEndsAtItsFirstMeetingWithTheArena) {
    Frames(1);
    for (const char* weapon : {"Soroka", "Turtler", "Binkgun", "Flamepewer"}) {
        Projectile& shot = Shot(weapon, {0.0f, 6.0f});
        shot.rigidbody->SetGravityScale(0.0f);
        const engine::Handle<Projectile> alive(&shot);
        // A whole second in empty air comes first, so a shot that ends by its own timer would be
        // caught before the contact is made.
        Frames(60);
        ASSERT_TRUE(alive) << weapon << " still flies after a second";
        shot.OnCollisionEnter2D(Contact(*shot.collider, floor));
        // No frame has run since the contact, so the request for destruction is checked instead of
        // the handle.
        EXPECT_TRUE(shot.gameObject().destroyRequested()) << weapon;
    }
}

// A rocket explodes over the limbs inside its blast area when its flight ends, not over those
// that have left it.
TEST_F(Projectiles, ARocketWoundsTheLimbsInItsBlastAreaWhereItsFlightEnds) {
    Frames(1);
    Limb* chest = LimbNamed(right, "Chest");
    Limb* head = LimbNamed(right, "Head");
    Projectile& rocket = Shot("Bazookus", {0.0f, 8.0f});
    rocket.rigidbody->SetGravityScale(0.0f);
    Frames(1);
    rocket.OnTriggerEnter2D(*chest->collider);
    rocket.OnTriggerEnter2D(*head->collider);
    // The head is in the area and leaves again before the flight ends, so the rocket must drop it
    // from the limbs it will wound.
    rocket.OnTriggerExit2D(*head->collider);
    rocket.OnCollisionEnter2D(Contact(*rocket.collider, floor));
    EXPECT_LT(chest->health, 4.0f);
    EXPECT_FLOAT_EQ(head->health, 4.0f) << "it had left the blast area";
    EXPECT_TRUE(rocket.gameObject().destroyRequested());
}

// Glass weapons are built from shards: the bottle and the flame cocktail break into them where
// their flight ends, when a bullet meets them thrown, and when a shot meets them in the hand (the
// holder lets go first). The trace tells each break.
TEST_F(Projectiles, TheBottleAndTheFlameCocktailShatter) {
    Brawlmere::Trace& trace = OpenTrace();
    Frames(1);
    Item& pistol = Arm(right, "Pulalker");
    for (const char* weapon : {"Bottle", "Flame Cocktail"}) {
        Item& held = Arm(left, weapon);
        EXPECT_TRUE(held.isDestroyable) << weapon;
        // Makes a thrown copy that points at the held item but leaves that item in the hand, so
        // one weapon can serve all three kinds of break.
        const auto thrown = [&](engine::Vec2 at) -> Projectile& {
            Projectile& p = Shot(weapon, at, &held);
            p.rigidbody->SetGravityScale(0.0f);
            return p;
        };
        Projectile& landing = thrown({0.0f, 6.0f});
        Projectile& flying = thrown({3.0f, 6.0f});
        Frames(1);
        auto* pieces = landing.GetComponent<Brawlmere::Disassembler>();
        ASSERT_NE(pieces, nullptr) << weapon;
        // More than two pieces are required, which also makes the index 1 used below valid.
        ASSERT_GT(pieces->garbage.size(), 2u) << weapon << " has shards";
        const engine::Handle<engine::Rigidbody2D> shard = pieces->garbage[1];
        // Before the break the shards are already there but inactive; breaking switches them on
        // and cuts them from their parent.
        EXPECT_FALSE(shard->gameObject().activeSelf());
        landing.OnCollisionEnter2D(Contact(*landing.collider, floor));
        EXPECT_TRUE(pieces->isBroken()) << weapon << " at the end of its flight";
        ASSERT_TRUE(shard);
        EXPECT_TRUE(shard->gameObject().activeSelf()) << "the shards fly loose";
        EXPECT_EQ(shard->transform().parent(), nullptr);

        Projectile& bullet = Shot("Pulalker", {3.0f, 8.0f}, &pistol);
        Frames(1);
        // The handler runs on the bullet, with the thrown weapon as the other side, so the break
        // is started by what the bullet met.
        bullet.OnCollisionEnter2D(Contact(*bullet.collider, *flying.collider));
        EXPECT_TRUE(flying.GetComponent<Brawlmere::Disassembler>()->isBroken()) << weapon;
        EXPECT_FALSE(flying.hasReturned) << "broken, not turned back";

        // The held item is destroyed by the shot, so after the next frames only a handle can tell
        // what became of it.
        const engine::Handle<Item> inHand(&held);
        Projectile& shot = Shot("Pulalker", {-3.0f, 8.0f}, &pistol);
        Frames(1);
        shot.OnCollisionEnter2D(
            Contact(*shot.collider, *held.gameObject().GetComponent<engine::Collider2D>()));
        // Letting go is immediate, while the item itself disappears during the frame that follows.
        EXPECT_FALSE(left.backArm->item) << weapon << " let go of";
        Frames(1);
        EXPECT_FALSE(inHand) << weapon << " broken in the hand";
    }
    ASSERT_TRUE(trace.Close());
    std::vector<std::pair<std::string, bool>> broken;
    for (const auto& line : TraceLines())
        if (line["event"] == "item_broken") broken.emplace_back(line["item"], line["thrown"]);
    // For each weapon the order is the one played above: the landing, the bullet in the air, then
    // the break in the hand, which is the one not marked as thrown.
    const std::vector<std::pair<std::string, bool>> expected{
        {"Bottle", true},         {"Bottle", true},         {"Bottle", false},
        {"Flame Cocktail", true}, {"Flame Cocktail", true}, {"Flame Cocktail", false}};
    EXPECT_EQ(broken, expected);
}

TEST_F(Projectiles, AMeleeWeaponInTheBackHandParriesAndDestroysALaser) {
    Frames(1);
    Item& blaster = Arm(left, "Binkgun");
    Arm(right, "Lightwaver");
    // The parry depends on the hand holding a melee weapon, so this is made certain before the
    // contacts.
    ASSERT_TRUE(right.backArm->item->isMelee);
    // Above the fighters: it meets the hand when the test says so.
    Projectile& bolt =
        Shot("Binkgun", right.Part(Brawlmere::BodyPart::BackHand)->position() + engine::Vec2{0, 3},
             &blaster);
    Frames(1);
    auto* hand =
        right.Part(Brawlmere::BodyPart::BackHand)->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(bolt.collider);
    // The bolt meets the hand's own collider and not the blade; the weapon held there is what
    // turns the contact into a parry.
    bolt.OnCollisionEnter2D(Contact(*bolt.collider, *hand));
    EXPECT_TRUE(bolt.gameObject().destroyRequested());

    Item& pistol = Arm(left, "Pulalker");
    Projectile& bullet =
        Shot("Pulalker", right.Part(Brawlmere::BodyPart::BackHand)->position() + engine::Vec2{0, 3},
             &pistol);
    Frames(1);
    // Set after the frame, directly before the contact, so that no gravity or step changes it and
    // the reversed speed can be compared exactly: 10 becomes -10.
    bullet.rigidbody->SetVelocity({10.0f, 0.0f});
    bullet.OnCollisionEnter2D(Contact(*bullet.collider, *hand));
    EXPECT_FALSE(bullet.gameObject().destroyRequested()) << "a bullet is turned back, not lost";
    EXPECT_FLOAT_EQ(bullet.rigidbody->velocity().x, -10.0f);
    EXPECT_FALSE(physics.GetIgnoreCollision(*bullet.collider, *LimbNamed(left, "Chest")->collider))
        << "a parried shot can hit its shooter";
}

TEST_F(Projectiles, AThrownKnifeIsTurnedBackOnlyOnce) {
    Frames(1);
    Item& knife = Arm(left, "Knifus");
    Item& pistol = Arm(right, "Pulalker");
    Projectile& thrown = Shot("Knifus", {0.0f, 5.0f}, &knife);
    thrown.rigidbody->SetGravityScale(0.0f);
    Frames(1);
    thrown.rigidbody->SetVelocity({8.0f, 0.0f});
    // The knife starts at +8. The first bullet reverses it; if the second did so too, the speed
    // would be positive again, so a negative value afterwards proves a single turn.
    for (int i = 0; i < 2; ++i) {
        Projectile& bullet = Shot("Pulalker", {3.0f, 6.0f + static_cast<float>(i)}, &pistol);
        Frames(1);
        bullet.OnCollisionEnter2D(Contact(*bullet.collider, *thrown.collider));
    }
    EXPECT_TRUE(thrown.hasReturned);
    EXPECT_LT(thrown.rigidbody->velocity().x, 0.0f) << "turned back once, not turned again";
    // Once turned back, the knife must be able to hit its own thrower.
    EXPECT_FALSE(physics.GetIgnoreCollision(*thrown.collider, *LimbNamed(left, "Head")->collider));
}

// The projectile keeps flying when what fired it is gone; nothing reaches through a dead item.
TEST_F(Projectiles, AShotWhoseItemAndOwnerAreGoneFliesOnHarmlessly) {
    Frames(1);
    Item& seeker = Arm(left, "Autoseeker");
    Projectile& missile = Shot("Autoseeker", {0.0f, 8.0f}, &seeker);
    missile.rigidbody->SetVelocity({3.0f, 0.0f});
    Frames(2);
    // Destroying the fighter takes the seeker in its hand along, which leaves the missile with an
    // empty item handle.
    host.Destroy(left.gameObject());
    Frames(2);
    EXPECT_FALSE(missile.item);
    Limb* head = LimbNamed(right, "Head");
    // Read after the owner is gone, so the loss measured below can only come from the missile's
    // contact and the frames after it.
    const float health = head->health;
    missile.OnCollisionEnter2D(Contact(*missile.collider, *head->collider));
    Frames(3);
    EXPECT_LT(head->health, health) << "still a missile";
}

TEST_F(Projectiles, NothingSurvivesIntoANewScene) {
    auto& scenes = host.CreateObject("Scene Manager").AddComponent<Brawlmere::ManagerScene>();
    Frames(1);
    const engine::Handle<Projectile> shot(&Shot("Pulalker", {0.0f, 6.0f}));
    Frames(1);
    ASSERT_TRUE(shot);
    // The event is raised by hand in place of loading a scene, and the shot has to be gone one
    // frame later.
    scenes.OnLoaded.Raise();
    Frames(1);
    EXPECT_FALSE(shot) << "a newly loaded scene starts without the old one's shots";
}

TEST_F(Projectiles, TheCustomizationDummyIsPushedButNeverHurt) {
    // Set before the first frame, so the fighter is a dummy from its first update.
    right.isCustomizeable = true;
    Frames(1);
    Item& pistol = Arm(left, "Pulalker");
    Limb* chest = LimbNamed(right, "Chest");
    Projectile& bullet =
        Shot("Pulalker", chest->transform().position() + engine::Vec2{0, 4}, &pistol);
    Frames(1);
    bullet.OnCollisionEnter2D(Contact(*bullet.collider, *chest->collider));
    EXPECT_FLOAT_EQ(chest->health, 4.0f);
}

}  // namespace

namespace {

// Litter rests on the arena and on itself and keeps out of the fight.
TEST_F(Projectiles, LitterTouchesTheArenaAndLitterOnly) {
    using namespace Brawlmere;
    const int litter[] = {kGarbageLayer, kMissedProjectileLayer, kInactiveItemLayer,
                          kInactiveLimbLayer};
    // The two loops cover all 16 ordered pairs, including each layer with itself, so litter must
    // also rest on litter of its own kind.
    for (int a : litter) {
        EXPECT_FALSE(physics.GetIgnoreLayerCollision(a, kArenaLayer)) << a;
        for (int b : litter) EXPECT_FALSE(physics.GetIgnoreLayerCollision(a, b)) << a << " " << b;
        EXPECT_TRUE(physics.GetIgnoreLayerCollision(a, kFighterLayer)) << a;
        EXPECT_TRUE(physics.GetIgnoreLayerCollision(a, 0)) << a << ": shots and held weapons";
    }
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(kFighterLayer, 0));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(kFighterLayer, kArenaLayer));
    // Ties the rules above to a real fighter: they would mean little if its parts were on another
    // layer.
    EXPECT_EQ(left.Part(Brawlmere::BodyPart::Hips)->gameObject().layer(), kFighterLayer);
}

// A prop with health (a brain, a zombie's part) reads what hit it through the weapons.
TEST_F(Projectiles, ShotsAndBladesWearDownPropsWithHealth) {
    auto& prop = host.CreateObject("Prop");
    prop.transform().SetPosition({0.0f, 3.0f});
    // Without gravity the prop stays where it is during the frame below.
    prop.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
    auto& body = prop.AddComponent<engine::CircleCollider2D>();
    body.SetRadius(0.2f);
    auto& damagable = prop.AddComponent<Brawlmere::Damagable>();
    damagable.health = 100.0f;
    Frames(1);

    Projectile& bullet = Shot("Pulalker", {0.0f, 5.0f});
    bullet.damage = 3.0f;
    // Here the handler belongs to the prop, so its body comes first in the Contact and the bullet
    // second.
    damagable.OnCollisionEnter2D(Contact(body, *bullet.collider));
    EXPECT_FLOAT_EQ(damagable.health, 97.0f);

    Item& katana = Arm(left, "Katana");
    engine::Collider2D* blade = BladeOf(katana);
    ASSERT_NE(blade, nullptr);
    damagable.OnCollisionEnter2D(Contact(body, *blade));
    // The blade's full melee damage comes off the 97 left by the bullet, so the two losses add up.
    EXPECT_FLOAT_EQ(damagable.health, 97.0f - katana.meleeDamage);
}

}  // namespace
