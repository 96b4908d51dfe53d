/*
 * Checks a single session without a second peer: its offline room, the numbering and lookup of
 * views, building from templates, and the passing of a rejoin ticket between transports. A
 * NetWorld made without a transport starts offline as actor 1, so creations need no exchange and
 * can be inspected at once. Views made through the session get ids from the local actor's block,
 * while views added directly to objects are numbered in the scene block. A view leaves the
 * session's lookup only when its object's destruction has gone through, which takes a host frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/offline_transport.hpp"
#include "loopback_transport.hpp"
#include "net_test_world.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::GameObject;
using engine::NetValue;
using engine::NetValueList;
using engine::NetworkView;
using test::NetWorld;
using test::Probe;

// Integers and floats are mixed on purpose of comparison: the whole list must come back with the
// same types, values and order.
const NetValueList kCharacterData = {NetValue(3),    NetValue(7),    NetValue(-1),
                                     NetValue(0),    NetValue(2),    NetValue(5),
                                     NetValue(0.9f), NetValue(0.1f), NetValue(0.2f)};

TEST(NetworkSession, OfflineIsAlwaysInTheRoomOfflineAsItsMaster) {
    NetWorld world;
    const engine::NetworkSession& s = world.session;
    EXPECT_TRUE(s.offlineMode());
    EXPECT_TRUE(s.inRoom());
    EXPECT_EQ(s.room().name, "Offline");
    EXPECT_EQ(s.localActor(), 1);
    EXPECT_TRUE(s.isMasterClient());
    EXPECT_EQ(s.playerCount(), 1);
}

TEST(NetworkSession, RoomPropertiesAreKeptUntilTheRoomIsLeft) {
    NetWorld world;
    world.session.SetCustomProperties({{"l", NetValue(6)}});
    world.session.SetCustomProperties({{"other", NetValue("x")}});
    ASSERT_NE(world.session.room().GetProperty("l"), nullptr);
    EXPECT_EQ(world.session.room().GetProperty("l")->Or<int32_t>(0), 6);
    // Setting properties merges by key: "l" goes from 6 to 9 while "other", which is not named
    // here, stays.
    world.session.SetCustomProperties({{"l", NetValue(9)}});
    EXPECT_EQ(world.session.room().GetProperty("l")->Or<int32_t>(0), 9);
    EXPECT_NE(world.session.room().GetProperty("other"), nullptr);

    // The world is already offline, yet entering again starts a fresh room, so the properties do
    // not carry over.
    world.session.EnterOfflineRoom();
    EXPECT_EQ(world.session.room().name, "Offline");
    EXPECT_EQ(world.session.room().GetProperty("l"), nullptr);
}

TEST(NetworkSession, InstantiationGivesEveryViewOwnerIdAndData) {
    NetWorld world;
    GameObject* fighter = world.session.Instantiate("Fighter", {1.5f, -2}, 0, 0, kCharacterData);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->transform().position(), (engine::Vec2{1.5f, -2}));

    const std::vector<NetworkView*> views = fighter->GetComponentsInChildren<NetworkView>(true);
    ASSERT_EQ(views.size(), 3u);
    std::set<engine::ViewId> ids;
    for (NetworkView* view : views) {
        EXPECT_TRUE(view->isMine());
        EXPECT_EQ(view->ownerActor(), 1);
        EXPECT_FALSE(view->isSceneView());
        EXPECT_EQ(engine::ActorOfViewId(view->viewId()), 1) << "ids come from this peer's block";
        EXPECT_EQ(view->instantiationData(), kCharacterData);
        EXPECT_EQ(world.session.FindView(view->viewId()), view);
        // Collecting the ids in a set makes a duplicate show up as a size below 3.
        ids.insert(view->viewId());
    }
    EXPECT_EQ(ids.size(), 3u);
    for (Probe* probe : fighter->GetComponentsInChildren<Probe>(true)) {
        EXPECT_EQ(probe->dataAtAwake, kCharacterData) << "readable as soon as it wakes";
        EXPECT_TRUE(probe->mineAtAwake);
        EXPECT_EQ(probe->instantiations, 1);
    }
}

TEST(NetworkSession, IdsAreUniqueAndStableWhileTheirViewsLive) {
    NetWorld world;
    std::vector<GameObject*> fighters;
    std::vector<engine::ViewId> first;
    for (int i = 0; i < 40; ++i)
        fighters.push_back(world.session.Instantiate("Fighter", {}, 0, 0, {}));
    // The first fighter is never destroyed, so its ids, saved here, must be the same after the
    // others have come and gone.
    for (NetworkView* view : fighters[0]->GetComponentsInChildren<NetworkView>(true))
        first.push_back(view->viewId());

    // Free some ids in the middle, then make more: nothing live is handed out twice.
    for (int i = 5; i < 15; ++i) world.host.Destroy(*fighters[i]);
    // The destroyed objects and their ids are released during this frame. Without it the new
    // fighters would be made while the old views were still registered.
    world.host.Frame(0.02);
    // The new pointers replace those of the destroyed fighters, so the loops below walk 40 live
    // ones.
    for (int i = 5; i < 15; ++i) fighters[i] = world.session.Instantiate("Fighter", {}, 0, 0, {});
    world.host.Frame(0.02);

    std::set<engine::ViewId> ids;
    for (GameObject* fighter : fighters)
        for (NetworkView* view : fighter->GetComponentsInChildren<NetworkView>(true))
            EXPECT_TRUE(ids.insert(view->viewId()).second) << "id " << view->viewId();
    EXPECT_EQ(ids.size(), 120u);
    // 40 fighters with three views each. Had the ten destroyed ones stayed registered, the count
    // would be 150.
    EXPECT_EQ(world.session.viewCount(), 120u);
    std::vector<engine::ViewId> again;
    for (NetworkView* view : fighters[0]->GetComponentsInChildren<NetworkView>(true))
        again.push_back(view->viewId());
    EXPECT_EQ(again, first);
}

TEST(NetworkSession, DestroyedViewsAreForgotten) {
    NetWorld world;
    GameObject* fighter = world.session.Instantiate("Fighter", {}, 0, 0, {});
    const engine::ViewId id = fighter->GetComponent<NetworkView>()->viewId();
    world.host.Destroy(*fighter);
    world.host.Frame(0.02);
    EXPECT_EQ(world.session.FindView(id), nullptr);
    EXPECT_EQ(world.session.viewCount(), 0u);
}

TEST(NetworkSession, UnknownTemplateOrNoInstantiatorIsLoggedAndBuildsNothing) {
    NetWorld world;
    // Expects one warning for a name the builder answers with null and one for having no builder
    // at all.
    test::LogCapture log;
    EXPECT_EQ(world.session.Instantiate("Zombie", {}, 0, 0, {}), nullptr);
    world.session.SetInstantiator(nullptr);
    EXPECT_EQ(world.session.Instantiate("Fighter", {}, 0, 0, {}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(world.host.objectCount(), 0u);
}

TEST(NetworkSession, DataThatCannotTravelBuildsNothing) {
    NetWorld world;
    test::LogCapture log;
    // The session is offline and sends nothing, but a NaN is still refused. Data that works
    // offline is therefore held to the same rule as data that has to travel.
    EXPECT_EQ(world.session.Instantiate("Fighter", {}, 0, 0, {NetValue(std::nanf(""))}), nullptr);
    EXPECT_EQ(world.host.objectCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(NetworkSession, WhatATemplateMakesBesideItsTreeIsNotPartOfTheCreation) {
    NetWorld world;
    GameObject* nested = nullptr;
    GameObject* marker = nullptr;
    // This builder calls Instantiate again while the outer creation is still running, then makes
    // an object outside the tree it returns. The session must give the outer data to the returned
    // tree alone.
    world.session.SetInstantiator([&](engine::Host& host, std::string_view name, engine::Vec2 at,
                                      float rotation) -> GameObject* {
        if (name != "Spawner") return test::BuildFighter(host, name, at, rotation);
        GameObject& root = host.CreateObject("Spawner");
        root.AddComponent<NetworkView>();
        // The inner creation completes here with its own data, which the outer one must not
        // overwrite when it finishes.
        nested = world.session.Instantiate("Fighter", {}, 0, 0, {NetValue("inner")});
        marker = &host.CreateObject("Marker");
        marker->AddComponent<NetworkView>();
        return &root;
    });
    GameObject* spawner = world.session.Instantiate("Spawner", {}, 0, 0, {NetValue("outer")});
    ASSERT_TRUE(spawner && nested && marker);

    const NetworkView& outer = *spawner->GetComponent<NetworkView>();
    EXPECT_EQ(outer.instantiationData(), NetValueList{NetValue("outer")});
    for (NetworkView* view : nested->GetComponentsInChildren<NetworkView>(true))
        EXPECT_EQ(view->instantiationData(), NetValueList{NetValue("inner")});
    const NetworkView& loose = *marker->GetComponent<NetworkView>();
    // The marker was made during the creation but is not under the returned root, so it counts as
    // an ordinary scene view and has no creation data.
    EXPECT_TRUE(loose.isSceneView());
    EXPECT_TRUE(loose.instantiationData().empty());
    EXPECT_EQ(world.session.FindView(loose.viewId()), &loose);
    // One view on the spawner, three on the nested fighter and one on the marker.
    EXPECT_EQ(world.session.viewCount(), 5u);
}

TEST(NetworkSession, SceneViewsAreOwnedByTheMasterAndNumberedInTheSceneBlock) {
    NetWorld world;
    GameObject& manager = world.host.CreateObject("Managers");
    // Fixed by the builder: the same on every peer.
    {
        // Without the batch the view would wake inside AddComponent, before the fixed id is set,
        // and would be numbered automatically like the prop below.
        engine::Host::ActivationBatch batch(world.host);
        manager.AddComponent<NetworkView>().SetSceneViewId(1);
    }
    NetworkView& automatic = world.host.CreateObject("Prop").AddComponent<NetworkView>();

    NetworkView& fixed = *manager.GetComponent<NetworkView>();
    EXPECT_EQ(fixed.viewId(), engine::MakeViewId(engine::kSceneActor, 1));
    EXPECT_TRUE(fixed.isSceneView());
    EXPECT_TRUE(fixed.isMine());
    EXPECT_EQ(engine::ActorOfViewId(automatic.viewId()), engine::kSceneActor);
    // Automatic numbers start at a reserved point, which keeps them clear of the low numbers that
    // builders fix by hand.
    EXPECT_GE(engine::SequenceOfViewId(automatic.viewId()), engine::kFirstAutomaticSceneSequence);
    EXPECT_EQ(world.session.FindView(fixed.viewId()), &fixed);

    // Opened before the batch below closes, because the clash is noticed only when the twin wakes.
    test::LogCapture log;
    GameObject& twin = world.host.CreateObject("Twin");
    {
        engine::Host::ActivationBatch batch(world.host);
        twin.AddComponent<NetworkView>().SetSceneViewId(1);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "a taken scene id is reported";
    EXPECT_EQ(world.session.FindView(fixed.viewId()), &fixed) << "and the first keeps it";
}

TEST(NetworkSession, OfflineEveryViewIsMineEvenWithoutASession) {
    engine::Host host;
    NetworkView& view = host.CreateObject("Loose").AddComponent<NetworkView>();
    EXPECT_TRUE(view.isMine());
    // With no session on the host nothing assigns an id, so it stays 0.
    EXPECT_EQ(view.viewId(), 0u);
}

}  // namespace

namespace {

// A networked transport that only passes a held seat's ticket along.
class TicketTransport : public test::LoopbackTransport {
public:
    TicketTransport(std::optional<engine::RejoinTicket> held,
                    std::optional<engine::RejoinTicket>* given)
        : LoopbackTransport(std::make_shared<test::LoopbackWire>(), 1),
          held_(std::move(held)),
          given_(given) {}
    std::optional<engine::RejoinTicket> TakeRejoinTicket() override {
        // The exchange leaves the member empty, so the ticket can be taken from this transport
        // only once.
        return std::exchange(held_, std::nullopt);
    }
    // Writes to the test's own variable, which can still be read after the session has replaced
    // this transport.
    void GiveRejoinTicket(const engine::RejoinTicket& ticket) override { *given_ = ticket; }

private:
    std::optional<engine::RejoinTicket> held_;
    std::optional<engine::RejoinTicket>* given_;
};

TEST(NetworkSession, ASeatHeldAfterALostConnectionOutlivesTheOfflineSpellToTheNextTransport) {
    NetWorld world;
    engine::RejoinTicket ticket{"duel", {7, 7, 7}, 123.0};
    std::optional<engine::RejoinTicket> first, second;
    world.session.UseTransport(std::make_unique<TicketTransport>(ticket, &first));
    // Lost: back offline for a while, then online again with a new transport.
    world.session.EnterOfflineRoom();
    // This transport holds no ticket of its own, so what it is given can only come from the
    // session.
    world.session.UseTransport(std::make_unique<TicketTransport>(std::nullopt, &second));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->room, "duel");
    EXPECT_EQ(second->token, ticket.token);
    EXPECT_EQ(second->validUntil, 123.0);
    // Given once: the transport after that starts with nothing to come back to.
    std::optional<engine::RejoinTicket> third;
    world.session.UseTransport(std::make_unique<TicketTransport>(std::nullopt, &third));
    EXPECT_FALSE(third);
    // The first transport was installed when the session had no ticket to pass on, so it was given
    // none.
    EXPECT_FALSE(first);
}

}  // namespace
