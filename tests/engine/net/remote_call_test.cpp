/*
 * Exercises calls made by method name through a fighter's network view, over an offline transport
 * that counts the packets it drops. A call has two halves: Probe journals what ran on this
 * machine, and the dropped count shows what was sent to the room. Call takes typed arguments and
 * CallWithArguments a ready list, while Dispatch takes the same list and returns whether the call
 * was accepted. The tests compare the journal, the count and the captured warnings to tell a
 * delivered call from a refused one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/net_packet.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/offline_transport.hpp"
#include "net_test_world.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::NetValue;
using engine::NetValueList;
using engine::NetworkView;
using engine::RemoteTarget;
using test::NetWorld;
using test::Probe;

// Members are initialised in the order they are declared, so the world must stay first: the
// fighter is instantiated in its session, and the references below point into that fighter.
struct Fixture {
    NetWorld world;
    engine::GameObject* fighter = world.session.Instantiate("Fighter", {}, 0, 0, {});
    NetworkView& view = *fighter->GetComponent<NetworkView>();
    Probe& probe = *fighter->GetComponent<Probe>();
    const engine::OfflineTransport& offline =
        static_cast<engine::OfflineTransport&>(world.session.transport());
};

TEST(RemoteCall, OthersReachNobodyOfflineAndAllRunsHereToo) {
    Fixture f;
    // Setting up the world may already have sent packets, so only the difference from here on is
    // compared.
    const uint64_t before = f.offline.packetsDropped();
    f.view.Call("Ragdoll", RemoteTarget::Others);
    EXPECT_TRUE(f.probe.journal.empty()) << "the sender has done the work itself";
    f.view.Call("Ragdoll", RemoteTarget::All);
    EXPECT_EQ(f.probe.journal, std::vector<std::string>{"Ragdoll"});
    EXPECT_EQ(f.offline.packetsDropped(), before + 2) << "both went to the (empty) room";
}

TEST(RemoteCall, DispatchedByNameWithTypedArguments) {
    Fixture f;
    test::LogCapture log;
    f.view.Call("Hit", RemoteTarget::All, 3);
    f.view.Call("AimAt", RemoteTarget::All, 0.5f, 2.0f);
    f.view.Call("DropItem", RemoteTarget::All, "Bow", true);
    // The journal entry for this call shows 4.000000 from the vector, 0.500000 from the colour and
    // 2 for the number of list entries.
    f.view.Call("Everything", RemoteTarget::All, 7, 1.5f, false, std::string("s"),
                engine::Vec2{4, 0}, engine::Color{0, 0.5f, 0, 1},
                NetValueList{NetValue(1), NetValue("x")});
    EXPECT_EQ(f.probe.journal,
              (std::vector<std::string>{"Hit 3", "AimAt 0.500000 2.000000", "DropItem Bow back",
                                        "Everything 7 1.500000 false s 4.000000 0.500000 2"}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(RemoteCall, WrongArgumentsOrUnknownMethodAreLoggedAndDropped) {
    Fixture f;
    const struct {
        const char* what;
        const char* method;
        // Types must match exactly and in order: an int is not widened to a float, and a list is
        // neither unpacked into parameters nor built from loose values.
        NetValueList arguments;
    } cases[] = {
        {"unknown method", "Explode", {}},
        {"names are exact", "ragdoll", {}},
        {"int for float", "AimAt", {NetValue(1), NetValue(2)}},
        {"too few", "AimAt", {NetValue(1.0f)}},
        {"too many", "Ragdoll", {NetValue(true)}},
        {"swapped", "DropItem", {NetValue(true), NetValue("Bow")}},
        {"list for its contents",
         "AimAt",
         {NetValue(NetValueList{NetValue(1.0f), NetValue(2.0f)})}},
        {"contents for a list", "Damage", {NetValue(12.0f)}},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the warnings of earlier cases out of the count.
        test::LogCapture log;
        const uint64_t before = f.offline.packetsDropped();
        f.view.CallWithArguments(c.method, RemoteTarget::All, c.arguments);
        EXPECT_FALSE(f.view.Dispatch(c.method, c.arguments)) << c.what;
        // One warning comes from the call and one from the dispatch, hence two for each case.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << c.what;
        EXPECT_EQ(f.offline.packetsDropped(), before) << c.what << ": nothing sent";
    }
    EXPECT_TRUE(f.probe.journal.empty());
}

TEST(RemoteCall, ARefusedCallDoesNotRunHereEither) {
    Fixture f;
    test::LogCapture log;
    f.view.Call("Hit", RemoteTarget::All, 1);
    // One byte over the limit is enough to refuse the call, although its argument types are right.
    f.view.Call("DropItem", RemoteTarget::All, std::string(engine::kMaxStringBytes + 1, 'x'), true);
    EXPECT_EQ(f.probe.journal, std::vector<std::string>{"Hit 1"})
        << "peers would never see it, so this one must not act on it alone";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(RemoteCall, EveryComponentOfTheViewsObjectWithTheMethodRunsIt) {
    Fixture f;
    Probe& second = f.fighter->AddComponent<Probe>();
    f.view.Call("Hit", RemoteTarget::All, 2);
    EXPECT_EQ(f.probe.journal, std::vector<std::string>{"Hit 2"});
    EXPECT_EQ(second.journal, std::vector<std::string>{"Hit 2"}) << "added after the first call";
    // A child's components answer to the child's own view only.
    for (Probe* arm : f.fighter->GetComponentsInChildren<Probe>(true))
        if (arm != &f.probe && arm != &second) {
            // The search starts at the fighter itself, so its own two probes are skipped and only
            // those further down must stay silent.
            EXPECT_TRUE(arm->journal.empty());
        }
}

TEST(RemoteCall, ADestroyedComponentNoLongerAnswers) {
    Fixture f;
    Probe& second = f.fighter->AddComponent<Probe>();
    f.view.Call("Hit", RemoteTarget::All, 1);
    f.world.host.Destroy(second);
    // The frame carries out the destruction; after it the reference to the second probe must not
    // be used.
    f.world.host.Frame(0.02);
    f.view.Call("Hit", RemoteTarget::All, 2);
    EXPECT_EQ(f.probe.journal, (std::vector<std::string>{"Hit 1", "Hit 2"}));
}

}  // namespace

namespace {

TEST(RemoteCall, AnObjectWaitingForDestructionNoLongerAnswers) {
    Fixture f;
    f.world.host.Destroy(*f.fighter);
    // No frame has run, so the view still exists and can be asked. The argument is a valid int for
    // Hit, which leaves the pending destruction as the reason for the refusal.
    EXPECT_FALSE(f.view.Dispatch("Hit", {NetValue(int32_t{1})}));
    EXPECT_TRUE(f.probe.journal.empty());
}

}  // namespace
