// Online fights over the real room server: two headless clients, each playing only its own
// fighter, fight arena after arena and their traces must tell the same story; a hostile peer's
// forged calls change nothing and are each refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/net/net_packet.hpp"
#include "engine/net/protocol.hpp"
#include "support/enet_test_client.hpp"
#include "support/online_game_client.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"

namespace {

using nlohmann::json;
using test::Events;
using test::OnlineGameClient;
using test::WaitUntil;

// One arena of a match as one client's trace tells it.
struct FightRecord {
    std::string arena;
    int localCreated = 0, remoteCreated = 0;
    std::vector<int> defeatedOwners;
    std::vector<bool> defeatLocal;
    std::multiset<std::tuple<int, std::string>> broken;  // owner, limb
    std::vector<int> souls;
    std::vector<bool> lostHere;         // each fight_decided: whether this peer's fighter lost
    std::vector<std::string> problems;  // limb breaks and defeats not told by their owner
};

// The arenas after joining the room, each from its load to the next.
std::vector<FightRecord> Fights(const std::vector<json>& lines) {
    std::vector<FightRecord> fights;
    bool inRoom = false;
    const json* lastCall = nullptr;  // the latest remote_call line
    for (const json& line : lines) {
        const std::string event = line.at("event");
        if (event == "room_joined") inRoom = true;
        if (!inRoom) continue;
        if (event == "scene_loaded" && line.at("index").get<int>() >= 4) fights.emplace_back();
        if (event == "remote_call") lastCall = &line;
        if (fights.empty()) continue;
        FightRecord& fight = fights.back();
        if (event == "fight_started") fight.arena = line.at("arena");
        if (event == "net_instantiated")
            ++(line.at("local").get<bool>() ? fight.localCreated : fight.remoteCreated);
        if (event == "souls") fight.souls.push_back(line.at("value"));
        // This peer's fighter is the left one online.
        if (event == "fight_decided") fight.lostHere.push_back(line.at("winner") == "right");
        if (event != "limb_broken" && event != "defeat") continue;
        const int owner = line.at("owner");
        const bool local = line.at("local");
        if (event == "limb_broken") fight.broken.emplace(owner, line.at("limb"));
        if (event == "defeat") {
            fight.defeatedOwners.push_back(owner);
            fight.defeatLocal.push_back(local);
        }
        // On the other peer it happens only while the owner's call about it runs.
        if (!local && !(lastCall && lastCall->at("dir") == "in" && lastCall->at("from") == owner &&
                        lastCall->at("frame") == line.at("frame")))
            fight.problems.push_back(event + " of actor " + std::to_string(owner) +
                                     " not told by it at frame " +
                                     std::to_string(line.at("frame").get<int>()));
    }
    return fights;
}

// The two traces agree on the first `count` fights (each followed by the next arena's load).
void ExpectSameFights(const std::vector<json>& a, const std::vector<json>& b, size_t count) {
    const std::vector<FightRecord> fa = Fights(a), fb = Fights(b);
    ASSERT_GT(fa.size(), count);
    ASSERT_GT(fb.size(), count);
    int soulsA = 0, soulsB = 0;  // a new player has none
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("fight " + std::to_string(i));
        const FightRecord &x = fa[i], &y = fb[i];
        EXPECT_FALSE(x.arena.empty());
        EXPECT_EQ(x.arena, y.arena) << "same arenas in the same order";
        for (const FightRecord* f : {&x, &y}) {
            EXPECT_EQ(f->localCreated, 1);
            EXPECT_EQ(f->remoteCreated, 1);
            ASSERT_FALSE(f->defeatedOwners.empty()) << "a defeat ends the fight";
            EXPECT_TRUE(f->problems.empty()) << f->problems.front();
            ASSERT_EQ(f->lostHere.size(), 1u) << "one decision a fight";
            ASSERT_EQ(f->souls.size(), 1u) << "souls change once a fight";
            // The loser's fighter really fell, whichever fell first where.
            const bool lost = f->lostHere[0];
            EXPECT_NE(std::find(f->defeatLocal.begin(), f->defeatLocal.end(), lost),
                      f->defeatLocal.end());
        }
        EXPECT_NE(x.lostHere[0], y.lostHere[0]) << "one loser, the same on both sides";
        EXPECT_EQ(x.broken, y.broken) << "the same limbs broke on both sides";
        for (auto [souls, f] : {std::pair{&soulsA, &x}, std::pair{&soulsB, &y}}) {
            *souls = f->lostHere[0] ? std::max(0, *souls - 1) : *souls + 1;
            EXPECT_EQ(f->souls[0], *souls);
        }
    }
    EXPECT_TRUE(Events(a, "net_rejected").empty()) << "honest peers refuse nothing";
    EXPECT_TRUE(Events(b, "net_rejected").empty());
}

// Fights decided on both clients: each one's trace has chosen the arena after it.
size_t FightsDone(const OnlineGameClient& client) {
    return Events(client.trace(), "arena_chosen").size();
}

void FightThreeTimes(const std::vector<std::string>& serverArgs,
                     const std::vector<std::string>& clientA,
                     const std::vector<std::string>& clientB, size_t fights) {
    test::TempDirectory directory;
    test::RoomServerProcess server(directory / "server", serverArgs);
    ASSERT_GT(server.port(), 0);
    std::vector<std::string> a = clientA, b = clientB;
    a.push_back("--autoplay");
    b.push_back("--autoplay");
    // Shotguns, so a fight lasts seconds rather than a minute.
    const std::string shotgun = R"(, "Selected B Item": 3)";
    OnlineGameClient first(directory / "a", server.port(), "duel", 1, a, 100000, shotgun);
    OnlineGameClient second(directory / "b", server.port(), "duel", 2, b, 100000, shotgun);
    const bool done =
        WaitUntil([&] { return FightsDone(first) >= fights && FightsDone(second) >= fights; },
                  std::chrono::seconds(120 * static_cast<int>(fights)));
    // The next arena's load closes the last fight.
    WaitUntil(
        [&] {
            return Fights(first.trace()).size() > fights && Fights(second.trace()).size() > fights;
        },
        std::chrono::seconds(10));
    for (OnlineGameClient* client : {&first, &second}) {
        client->process().Signal(SIGTERM);
        EXPECT_EQ(client->process().Wait(std::chrono::seconds(10)), 0);
    }
    ASSERT_TRUE(done) << "fights done: " << FightsDone(first) << " and " << FightsDone(second);
    ExpectSameFights(first.trace(), second.trace(), fights);
}

TEST(OnlineFight, TwoClientsFightArenaAfterArenaAndAgreeOnEveryFight) {
    FightThreeTimes({}, {}, {}, 3);
}

TEST(OnlineFight, EveryFightEndsTheSameOnBothSidesOverABadNetwork) {
    const std::string faults = "loss=0.05,latency=100,jitter=50,dup=0.05,seed=";
    FightThreeTimes({"--net-faults", faults + "1"}, {"--net-faults", faults + "2"},
                    {"--net-faults", faults + "3"}, 2);
}

// A peer that speaks the wire by hand: whatever it forges, the honest peer runs only what its
// owner may decide.
class HostilePeer {
public:
    explicit HostilePeer(int port) {
        EXPECT_TRUE(client_.ConnectAndWelcome(port));
        client_.Send(engine::protocol::WriteJoinOrCreate(
            "den", 2, engine::protocol::kFlagVisible | engine::protocol::kFlagOpen,
            {{"l", engine::NetValue(int32_t{4})}}));
        auto joined = client_.WaitFor(engine::protocol::MessageType::Joined);
        EXPECT_TRUE(joined);
        if (joined) actor_ = joined->actor;
    }

    int actor() const { return actor_; }
    void Service(int ms) { client_.Service(ms); }

    // The honest peer's fighter as it created it, once it has.
    std::optional<engine::InstantiationMessage> HonestFighter() {
        for (auto it = client_.received().begin(); it != client_.received().end(); ++it) {
            const auto message = it->message();
            if (message.type != engine::protocol::MessageType::Relayed) continue;
            const engine::PacketReadResult read = engine::ReadPacket(message.payload);
            if (const auto* creation = std::get_if<engine::InstantiationMessage>(&read.message))
                return *creation;
        }
        return std::nullopt;
    }

    // A fighter of its own, numbered from `firstSequence` in its own block of view ids.
    void CreateFighter(size_t views, uint32_t firstSequence) {
        engine::InstantiationMessage fighter{"Character", {1.0f, 0.0f}, 0.0f, 0, {}, {}};
        for (size_t i = 0; i < views; ++i)
            fighter.viewIds.push_back(
                engine::MakeViewId(actor_, firstSequence + static_cast<uint32_t>(i)));
        for (int i = 0; i < 6; ++i) fighter.data.emplace_back(int32_t{0});
        for (int i = 0; i < 3; ++i) fighter.data.emplace_back(0.5f);
        Relay(engine::WritePacket(fighter).bytes);
    }
    void Call(engine::ViewId view, const char* method, engine::NetValueList arguments = {}) {
        Relay(engine::WritePacket(engine::RemoteCall{view, method, std::move(arguments)}).bytes);
    }

private:
    void Relay(const std::vector<uint8_t>& packet) {
        ASSERT_FALSE(packet.empty());
        client_.Send(engine::protocol::WriteRelay(packet), engine::protocol::kReliableChannel);
    }

    test::EnetTestClient client_;
    int actor_ = 0;
};

TEST(OnlineFight, AHostilePeersForgedCallsChangeNothingAndAreEachRefused) {
    test::TempDirectory directory;
    test::RoomServerProcess server(directory / "server");
    ASSERT_GT(server.port(), 0);
    HostilePeer hostile(server.port());  // the room's master
    ASSERT_GT(hostile.actor(), 0);
    OnlineGameClient honest(directory / "honest", server.port(), "den", 1, {}, 100000);
    std::optional<engine::InstantiationMessage> fighter;
    ASSERT_TRUE(WaitUntil(
        [&] {
            hostile.Service(20);
            fighter = hostile.HonestFighter();
            return fighter.has_value();
        },
        std::chrono::seconds(30)));
    ASSERT_GT(fighter->viewIds.size(), 2u);
    const size_t views = fighter->viewIds.size();
    const engine::ViewId honestCharacter = fighter->viewIds[0];
    const engine::ViewId honestLimb = fighter->viewIds[1];
    const engine::ViewId ownLimb = engine::MakeViewId(hostile.actor(), 2);

    hostile.CreateFighter(views, 1);  // its one fighter: allowed
    const std::vector<std::string> expected = {"not_owner",    "not_owner",    "not_owner",
                                               "out_of_range", "not_an_arena", "second_character",
                                               "not_owner",    "not_defeated"};
    hostile.Call(honestLimb, "DestroyLimb");
    hostile.Call(honestLimb, "Damage", {engine::NetValue(engine::NetValueList{500.0f})});
    hostile.Call(honestCharacter, "Defeat");
    hostile.Call(ownLimb, "Damage", {engine::NetValue(engine::NetValueList{-5.0f})});
    hostile.Call(engine::MakeViewId(engine::kSceneActor, 1), "LoadRandomNetworkLevel",
                 {engine::NetValue(int32_t{1})});
    hostile.CreateFighter(views, static_cast<uint32_t>(views) + 1);
    hostile.Call(fighter->viewIds[2], "DestroyLimb");
    // As the room's master it may settle a fight, but never name a loser whose fighter stands.
    hostile.Call(engine::MakeViewId(engine::kSceneActor, 1), "FightDecided",
                 {engine::NetValue(int32_t{engine::ActorOfViewId(honestCharacter)})});

    ASSERT_TRUE(WaitUntil(
        [&] {
            hostile.Service(20);
            return Events(honest.trace(), "net_rejected").size() >= expected.size();
        },
        std::chrono::seconds(20)));
    // A while longer, for anything the forgeries might still set off.
    WaitUntil(
        [&] {
            hostile.Service(20);
            return false;
        },
        std::chrono::seconds(2));
    honest.process().Signal(SIGTERM);
    EXPECT_EQ(honest.process().Wait(std::chrono::seconds(10)), 0);

    const std::vector<json> lines = honest.trace();
    std::vector<std::string> reasons;
    for (const json& line : Events(lines, "net_rejected")) {
        EXPECT_EQ(line.at("from"), hostile.actor());
        reasons.push_back(line.at("reason"));
    }
    EXPECT_EQ(reasons, expected);
    const auto created = Events(lines, "net_instantiated");
    ASSERT_EQ(created.size(), 2u) << "its own fighter and the hostile peer's first one";
    EXPECT_EQ(created[1].at("owner"), hostile.actor());
    for (const char* event : {"limb_broken", "limb_damaged", "defeat", "souls", "arena_chosen"})
        EXPECT_TRUE(Events(lines, event).empty()) << event;
    const auto loads = Events(lines, "scene_loaded");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().at("index"), 4) << "still in the room's arena";
}

}  // namespace
