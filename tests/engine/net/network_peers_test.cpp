/*
 * Runs two sessions in one process over an in-memory wire and checks what one peer's creations,
 * remote calls and departure do on the other. Most tests act on one peer, step both hosts, then
 * read the journals and views on the far side. A packet waits in the receiver's inbox until that
 * session polls during its host's frame, so nothing can be expected there before a frame has run.
 * Tests about forged or malformed traffic skip the wire and hand bytes straight to the session
 * together with a chosen sender.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_packet.hpp"
#include "engine/net/network_view.hpp"
#include "loopback_transport.hpp"
#include "net_test_world.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::GameObject;
using engine::NetValue;
using engine::NetValueList;
using engine::NetworkView;
using engine::RemoteTarget;
using test::Probe;

// Actor 1 (the master) and actor 2, each with its own host, on one wire.
struct Peers {
    // Declared before the two worlds because both of their transports share it while being
    // constructed. Actor 1 is first in the list, and the loopback transport takes the first actor
    // as master.
    std::shared_ptr<test::LoopbackWire> wire =
        std::make_shared<test::LoopbackWire>(test::LoopbackWire{{1, 2}, {}});
    test::NetWorld one{std::make_unique<test::LoopbackTransport>(wire, 1)};
    test::NetWorld two{std::make_unique<test::LoopbackTransport>(wire, 2)};

    // Peer one steps first. What either peer sent beforehand arrives within this one call, but
    // anything two sends during its own frame waits for one's next frame.
    void Exchange() {
        one.host.Frame(0.02);
        two.host.Frame(0.02);
    }
};

// Each fighter carries three Probes, on the root and on both arms. The name test keeps the root
// alone, so a fighter appears once in the result.
std::vector<GameObject*> Fighters(engine::Host& host) {
    std::vector<GameObject*> out;
    for (Probe* p : host.FindObjectsOfType<Probe>())
        if (p->gameObject().name() == "Fighter") out.push_back(&p->gameObject());
    return out;
}

TEST(NetworkPeers, ACreationArrivesWithTheSameIdsAndDataOwnedByItsCreator) {
    Peers peers;
    const NetValueList data = {NetValue(4), NetValue(0.5f)};
    GameObject* mine = peers.one.session.Instantiate("Fighter", {2, 1}, 0, 0, data);
    ASSERT_NE(mine, nullptr);
    peers.Exchange();

    const std::vector<GameObject*> there = Fighters(peers.two.host);
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0]->transform().position(), (engine::Vec2{2, 1}));
    const auto here = mine->GetComponentsInChildren<NetworkView>(true);
    const auto copy = there[0]->GetComponentsInChildren<NetworkView>(true);
    ASSERT_EQ(copy.size(), here.size());
    // Comparing by index works because both trees come from the same builder and list their views
    // in the same order.
    for (size_t i = 0; i < here.size(); ++i) {
        EXPECT_EQ(copy[i]->viewId(), here[i]->viewId());
        EXPECT_EQ(copy[i]->ownerActor(), 1);
        EXPECT_TRUE(here[i]->isMine());
        EXPECT_FALSE(copy[i]->isMine());
        EXPECT_EQ(copy[i]->instantiationData(), data);
    }
    for (Probe* probe : there[0]->GetComponentsInChildren<Probe>(true)) {
        // Probe records these in Awake, so the checks fail if the session sets owner or data only
        // after the copy has woken.
        EXPECT_FALSE(probe->mineAtAwake);
        EXPECT_EQ(probe->dataAtAwake, data);
        EXPECT_EQ(probe->instantiations, 1);
    }
}

TEST(NetworkPeers, TheReceiverRunsTheCallAndDoesNotSendItAgain) {
    Peers peers;
    GameObject* mine = peers.one.session.Instantiate("Fighter", {}, 0, 0, {});
    peers.Exchange();
    GameObject* copy = Fighters(peers.two.host).at(0);

    // The owner's Damage sends to the others, then both run it once.
    mine->GetComponent<Probe>()->Damage({NetValue(30.0f), NetValue(false)});
    // An arm's call reaches the arm's copy, not the root's.
    NetworkView& backArm =
        *mine->transform().children()[0]->gameObject().GetComponent<NetworkView>();
    backArm.Call("AimAt", RemoteTarget::Others, 0.25f, 0.75f);
    // The first exchange delivers both calls. The second gives a call that was wrongly sent back
    // the time to arrive and show up as an extra journal entry.
    peers.Exchange();
    peers.Exchange();

    EXPECT_EQ(mine->GetComponent<Probe>()->journal, std::vector<std::string>{"Damage 30.000000"});
    EXPECT_EQ(copy->GetComponent<Probe>()->journal, std::vector<std::string>{"Damage 30.000000"});
    Probe& copyArm = *copy->transform().children()[0]->gameObject().GetComponent<Probe>();
    EXPECT_EQ(copyArm.journal, std::vector<std::string>{"AimAt 0.250000 0.750000"});
    EXPECT_TRUE(peers.wire->inbox[1].empty() && peers.wire->inbox[2].empty());
}

TEST(NetworkPeers, BadPacketsAreLoggedAndDropped) {
    Peers peers;
    GameObject* mine = peers.one.session.Instantiate("Fighter", {}, 0, 0, {});
    peers.Exchange();
    const engine::ViewId id = mine->GetComponent<NetworkView>()->viewId();
    auto packet = [](const auto& message) { return engine::WritePacket(message).bytes; };

    // Each row is a packet that peer two must refuse. The later creations fail on their ids or
    // template: for example, one id is supplied for a Fighter that has three views, and Hit is
    // given text where it takes an integer.
    const struct {
        const char* what;
        int from;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"garbage", 1, {0xde, 0xad, 0xbe, 0xef}},
        {"from an actor not in the room", 3, packet(engine::RemoteCall{id, "Ragdoll", {}})},
        {"from this very peer", 2, packet(engine::RemoteCall{id, "Ragdoll", {}})},
        {"unknown method", 1, packet(engine::RemoteCall{id, "Explode", {}})},
        {"wrong types", 1, packet(engine::RemoteCall{id, "Hit", {NetValue("three")}})},
        {"ids from another actor's block", 1,
         packet(engine::InstantiationMessage{
             "Fighter",
             {},
             0,
             0,
             {engine::MakeViewId(2, 1), engine::MakeViewId(2, 2), engine::MakeViewId(2, 3)},
             {}})},
        {"ids already in use", 1,
         packet(engine::InstantiationMessage{"Fighter", {}, 0, 0, {id, id + 10, id + 11}, {}})},
        {"repeated ids", 1,
         packet(
             engine::InstantiationMessage{"Fighter", {}, 0, 0, {id + 20, id + 20, id + 21}, {}})},
        {"fewer ids than views", 1,
         packet(engine::InstantiationMessage{"Fighter", {}, 0, 0, {id + 30}, {}})},
        {"unknown template", 1,
         packet(engine::InstantiationMessage{"Dragon", {}, 0, 0, {id + 40}, {}})},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the count separate, so one row's extra warning cannot
        // hide another row's silence.
        test::LogCapture log;
        // The wire could not produce these senders: a transport stamps its own actor on what it
        // sends and never queues to itself.
        peers.two.session.Receive(c.from, c.bytes);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.what;
    }
    // Destruction needs a frame to complete, so leftovers of a refused creation would be gone or
    // visible by the time the objects are counted.
    peers.two.host.Frame(0.02);
    EXPECT_EQ(Fighters(peers.two.host).size(), 1u) << "only the real fighter exists";
    EXPECT_TRUE(Fighters(peers.two.host)[0]->GetComponent<Probe>()->journal.empty());
    EXPECT_EQ(peers.two.session.viewCount(), 3u);
}

TEST(NetworkPeers, ACallForAViewThatIsGoneIsDroppedQuietly) {
    Peers peers;
    GameObject* mine = peers.one.session.Instantiate("Fighter", {}, 0, 0, {});
    peers.Exchange();
    // Only peer two loses its copy. Peer one still has the fighter and can call through it.
    peers.two.host.Destroy(*Fighters(peers.two.host).at(0));
    peers.two.host.Frame(0.02);
    test::LogCapture log;
    mine->GetComponent<NetworkView>()->Call("Ragdoll", RemoteTarget::Others);
    peers.Exchange();
    // Unlike the malformed packets above, a call that crosses a destruction on its way is ordinary
    // timing between peers, so it must not produce a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// Every refusal the session reports, as "method reason".
struct Refusals {
    // The handler keeps a pointer to this object, so a Refusals must stay where it was built. An
    // entry also ends with the sender, as in "Ragdoll not_owner from 1".
    explicit Refusals(engine::NetworkSession& session) {
        session.rejected.Subscribe([this](const engine::NetworkRejection& r) {
            seen.push_back(r.method + " " + r.reason + " from " + std::to_string(r.fromActor));
        });
    }
    std::vector<std::string> seen;
};

TEST(NetworkPeers, OnlyTheOwnerOfAViewMayCallThroughIt) {
    Peers peers;
    GameObject* theirs = peers.two.session.Instantiate("Fighter", {}, 0, 0, {});
    peers.Exchange();
    GameObject* copy = Fighters(peers.one.host).at(0);
    Refusals refusals(peers.two.session);
    auto packet = [](const auto& message) { return engine::WritePacket(message).bytes; };
    const engine::ViewId fighter = theirs->GetComponent<NetworkView>()->viewId();
    // Actor 1 speaks for actor 2's fighter: refused, nothing runs.
    peers.two.session.Receive(1, packet(engine::RemoteCall{fighter, "Ragdoll", {}}));
    // A scene view is the master's: actor 1 calls through it.
    GameObject& manager = peers.two.host.CreateObject("Manager");
    {
        // The batch delays waking until the block closes, so the view already has its fixed scene
        // id when it registers with the session.
        engine::Host::ActivationBatch batch(peers.two.host);
        manager.AddComponent<NetworkView>().SetSceneViewId(1);
        manager.AddComponent<Probe>();
    }
    // Actor 0 with sequence 1 is the id that SetSceneViewId(1) gave the manager's view.
    peers.two.session.Receive(
        1, packet(engine::RemoteCall{engine::MakeViewId(0, 1), "Hit", {NetValue(int32_t{5})}}));
    EXPECT_TRUE(theirs->GetComponent<Probe>()->journal.empty());
    EXPECT_EQ(manager.GetComponent<Probe>()->journal, std::vector<std::string>{"Hit 5"});
    EXPECT_EQ(refusals.seen, std::vector<std::string>{"Ragdoll not_owner from 1"});

    // The game's own rule refuses what the session lets through.
    peers.two.session.SetCallGuard(
        [](int, const NetworkView&, const engine::RemoteCall& call) -> std::string {
            // The guard returns the reason for a refusal. This one looks only at whether there are
            // arguments, not at their value, so even the earlier Hit 5 would now be turned away.
            return call.arguments.empty() ? "" : "out_of_range";
        });
    peers.two.session.Receive(
        1, packet(engine::RemoteCall{engine::MakeViewId(0, 1), "Hit", {NetValue(int32_t{500})}}));
    // Still the single entry from before the guard was set: the refused call never reached the
    // method.
    EXPECT_EQ(manager.GetComponent<Probe>()->journal, std::vector<std::string>{"Hit 5"});
    EXPECT_EQ(refusals.seen.back(), "Hit out_of_range from 1");
    EXPECT_TRUE(copy->GetComponent<Probe>()->journal.empty());
}

TEST(NetworkPeers, WhatArrivesWhileHeldRunsInOrderOnceReleased) {
    Peers peers;
    bool loading = true;
    // The session asks this again as frames pass, so changing the captured flag is enough to
    // release what is held.
    peers.two.session.SetHoldIncoming([&loading] { return loading; });
    GameObject* mine = peers.one.session.Instantiate("Fighter", {}, 0, 0, {});
    mine->GetComponent<NetworkView>()->Call("Hit", RemoteTarget::Others, int32_t{1});
    mine->GetComponent<NetworkView>()->Call("Hit", RemoteTarget::Others, int32_t{2});
    peers.Exchange();
    peers.Exchange();
    EXPECT_TRUE(Fighters(peers.two.host).empty()) << "nothing is built while held";
    // One creation and two calls. They have to stay in order, since the calls need the view that
    // the creation builds.
    EXPECT_EQ(peers.two.session.heldPackets(), 3u);
    loading = false;
    peers.Exchange();
    ASSERT_EQ(Fighters(peers.two.host).size(), 1u);
    EXPECT_EQ(Fighters(peers.two.host)[0]->GetComponent<Probe>()->journal,
              (std::vector<std::string>{"Hit 1", "Hit 2"}));
}

TEST(NetworkPeers, APlayerWhoLeavesTakesWhatItCreatedAlong) {
    Peers peers;
    peers.one.session.Instantiate("Fighter", {}, 0, 0, {});
    GameObject* own = peers.two.session.Instantiate("Fighter", {}, 0, 0, {});
    peers.Exchange();
    ASSERT_EQ(Fighters(peers.two.host).size(), 2u);
    engine::NetworkEvent left;
    left.kind = engine::NetworkEvent::Kind::PlayerLeft;
    left.actor = 1;
    // The wire does not report departures, so the event is put directly into peer two's transport.
    // The cast holds because Peers gives each session a LoopbackTransport.
    static_cast<test::LoopbackTransport&>(peers.two.session.transport()).Tell(left);
    peers.two.host.Frame(0.02);
    // The first frame delivers the event and the second lets the resulting destruction finish.
    peers.two.host.Frame(0.02);
    EXPECT_EQ(Fighters(peers.two.host), std::vector<GameObject*>{own});
    EXPECT_EQ(peers.two.session.viewCount(), 3u);
}

TEST(NetworkPeers, GoingOfflineLeavesTheRoomForTheRoomOffline) {
    Peers peers;
    peers.two.session.SetCustomProperties({{"l", NetValue(5)}});
    EXPECT_FALSE(peers.two.session.offlineMode());
    EXPECT_EQ(peers.two.session.localActor(), 2);
    EXPECT_FALSE(peers.two.session.isMasterClient());

    peers.two.session.EnterOfflineRoom();
    EXPECT_TRUE(peers.two.session.offlineMode());
    EXPECT_EQ(peers.two.session.room().name, "Offline");
    EXPECT_EQ(peers.two.session.room().GetProperty("l"), nullptr);
    // The actor number changes from 2 to 1, because the offline room has a single player who is
    // also its master.
    EXPECT_EQ(peers.two.session.localActor(), 1);
    EXPECT_TRUE(peers.two.session.isMasterClient());
    GameObject* fighter = peers.two.session.Instantiate("Fighter", {}, 0, 0, {});
    EXPECT_TRUE(fighter->GetComponent<NetworkView>()->isMine());
    // Actor 2's sends would be queued in inbox 1, so an empty queue shows that the new fighter was
    // announced to nobody.
    EXPECT_TRUE(peers.wire->inbox[1].empty()) << "nothing reaches the room it left";
}

}  // namespace
