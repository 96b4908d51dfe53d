/*
 * Runs the trace writer against a bare host and compares the JSON lines it leaves in a file with
 * the expected ones. A table pairs each call with its line, and one parameterised test plays them
 * all; three more tests cover calls with no trace open, calls after closing, and scene loads that
 * the host itself reports. Events are written through static functions that take no trace, so a
 * test that reads the file has to open, write, close and read in that order.
 */
#include "game/trace/trace.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/host.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::FighterSide;
using Brawlmere::Trace;
using nlohmann::json;

struct EventCase {
    const char* name;
    // Kept as a function, not called while the table is built, because the trace it writes to is
    // opened only later, inside the test.
    std::function<void()> write;
    const char* expected;  // the line without "frame"
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const EventCase& c) {
    return out << c.name;
}

class TraceEvent : public testing::TestWithParam<EventCase> {};

// The fields each event is documented with, spelled as the README spells them.
TEST_P(TraceEvent, IsWrittenWithItsDocumentedFields) {
    test::TempDirectory dir;
    engine::Host host;
    std::string error;
    auto trace = Trace::Open(host, dir / "run.jsonl", &error);
    ASSERT_TRUE(trace) << error;
    // Set by hand, since the host runs no frame here; the line must carry the number the host
    // holds when the event is written, not when the trace was opened.
    host.time.frameCount = 41;
    GetParam().write();
    ASSERT_TRUE(trace->Close());
    const auto lines = test::ReadTraceLines(dir / "run.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Both sides are compared as parsed JSON, so the order of keys and the spacing in the table do
    // not matter, but a missing or additional field fails.
    json expected = json::parse(GetParam().expected);
    expected["frame"] = 41;
    EXPECT_EQ(lines[0], expected);
}

// Some cases pin down the edges: 4294967295 is the largest 32-bit unsigned seed and must not turn
// negative, an absent time step or winner becomes null, and so does infinite damage or health, as
// JSON has no infinity. Fractions such as 12.5 and 1.5 are exact in binary, so a float written out
// and read back equals them. The lambda at the end turns each case's name into the test's name, so
// the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Trace, TraceEvent,
    testing::Values(
        EventCase{"Start", [] { Trace::Start(7, 0.02, "0.1.0"); },
                  R"({"event":"start","seed":7,"fixed_dt":0.02,"version":"0.1.0"})"},
        EventCase{"StartWithRealFrameTimes", [] { Trace::Start(4294967295u, {}, "0.1.0"); },
                  R"({"event":"start","seed":4294967295,"fixed_dt":null,"version":"0.1.0"})"},
        EventCase{"SceneLoaded", [] { Trace::SceneLoaded(5, "Mountains"); },
                  R"({"event":"scene_loaded","index":5,"name":"Mountains"})"},
        EventCase{"CharacterBuilt",
                  [] {
                      // The three item fields come out as one array in the order back, front,
                      // holster, and an empty name becomes null, which keeps the places: Pistol,
                      // null, Sword.
                      Trace::CharacterBuilt({.character = FighterSide::Right,
                                             .name = "Computer",
                                             .player = false,
                                             .pose = 6,
                                             .skin = 19,
                                             .material = 8,
                                             .gemLimb = "Chest",
                                             .backItem = "Pistol",
                                             .frontItem = "",
                                             .holsterItem = "Sword"});
                  },
                  R"({"event":"character_built","character":"right","name":"Computer",
                      "player":false,"pose":6,"skin":19,"material":8,"gem_limb":"Chest",
                      "items":["Pistol",null,"Sword"]})"},
        EventCase{"Ragdoll", [] { Trace::Ragdoll(FighterSide::Left); },
                  R"({"event":"ragdoll","character":"left"})"},
        EventCase{"Jump", [] { Trace::Jump(FighterSide::Right); },
                  R"({"event":"jump","character":"right"})"},
        EventCase{"LimbDamaged",
                  [] { Trace::LimbDamaged(FighterSide::Left, "Front Forearm", 12.5f, 37.5f); },
                  R"({"event":"limb_damaged","character":"left","limb":"Front Forearm",
                      "damage":12.5,"health":37.5})"},
        EventCase{"LimbDamagedBeyondNumbers",
                  [] { Trace::LimbDamaged(FighterSide::Left, "Head", INFINITY, -INFINITY); },
                  R"({"event":"limb_damaged","character":"left","limb":"Head",
                      "damage":null,"health":null})"},
        EventCase{"LimbBroken", [] { Trace::LimbBroken(FighterSide::Right, "Back Shin"); },
                  R"({"event":"limb_broken","character":"right","limb":"Back Shin"})"},
        EventCase{"Defeat", [] { Trace::Defeat(FighterSide::Left); },
                  R"({"event":"defeat","character":"left"})"},
        EventCase{"SoulArrived", [] { Trace::SoulArrived(FighterSide::Left); },
                  R"({"event":"soul_arrived","character":"left"})"},
        EventCase{"Souls", [] { Trace::Souls(42); }, R"({"event":"souls","value":42})"},
        EventCase{"FightDecided", [] { Trace::FightDecided(FighterSide::Right); },
                  R"({"event":"fight_decided","winner":"right"})"},
        EventCase{"FightDecidedWithoutAWinner", [] { Trace::FightDecided(std::nullopt); },
                  R"({"event":"fight_decided","winner":null})"},
        EventCase{"SlowMotion", [] { Trace::SlowMotion(true); },
                  R"({"event":"slow_motion","on":true})"},
        EventCase{"Goal", [] { Trace::Goal("Bazookus", 360); },
                  R"({"event":"goal","record":"Bazookus","price":360})"},
        EventCase{"Unlocked", [] { Trace::Unlocked("Sir Don Digidon Costume", 10); },
                  R"({"event":"unlocked","record":"Sir Don Digidon Costume","souls":10})"},
        EventCase{"Shot", [] { Trace::Shot(FighterSide::Left, "Boomboster", 6); },
                  R"({"event":"shot","character":"left","item":"Boomboster","projectiles":6})"},
        EventCase{"Hit", [] { Trace::Hit(FighterSide::Right, "Kunaidur", "Chest", 1.5f); },
                  R"({"event":"hit","character":"right","item":"Kunaidur","target":"Chest",
                      "damage":1.5})"},
        EventCase{"ItemDropped", [] { Trace::ItemDropped(FighterSide::Left, "Pulalker"); },
                  R"({"event":"item_dropped","character":"left","item":"Pulalker"})"},
        EventCase{"Quit", [] { Trace::Quit(); }, R"({"event":"quit"})"},
        EventCase{"AnyEvent",
                  [] {
                      Trace::Write("custom", {{"n", 1}, {"s", "x"}});
                  },
                  R"({"event":"custom","n":1,"s":"x"})"}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST(Trace, WithoutATraceEveryCallIsANoOp) {
    // The open trace is shared state, so this holds only if every test run before in the same
    // process has closed its own.
    ASSERT_FALSE(Trace::IsOpen());
    Trace::SceneLoaded(1, "GDPR");
    Trace::CharacterBuilt({.name = "Player"});
    Trace::Defeat(FighterSide::Right);
    Trace::Quit();
    EXPECT_FALSE(Trace::IsOpen());
}

TEST(Trace, ClosingEndsTheTraceForGameCode) {
    test::TempDirectory dir;
    engine::Host host;
    auto trace = Trace::Open(host, dir / "run.jsonl", nullptr);
    ASSERT_TRUE(trace);
    EXPECT_TRUE(Trace::IsOpen());
    Trace::Jump(FighterSide::Left);
    EXPECT_TRUE(trace->Close());
    EXPECT_FALSE(Trace::IsOpen());
    Trace::Jump(FighterSide::Right);
    // Destroying a trace that is already closed must add nothing: the one line in the file is the
    // first jump, as the second came after closing.
    trace.reset();
    EXPECT_EQ(test::ReadTraceLines(dir / "run.jsonl").size(), 1u);
}

TEST(Trace, EveryLoadTheHostAnnouncesIsTraced) {
    test::TempDirectory dir;
    engine::Host host;
    // Building the first scene asks for the second, so a load requested during another load has to
    // be reported as well.
    host.scenes.Register(0, "First", [](engine::Host& h) { h.scenes.LoadSceneAsync(1); });
    host.scenes.Register(1, "Second", [](engine::Host&) {});
    auto trace = Trace::Open(host, dir / "run.jsonl", nullptr);
    ASSERT_TRUE(trace);
    host.scenes.LoadSceneAsync(0);
    host.Frame(0.02);
    // Both lines below carry frame 1, so the chained load is done within the first frame, and this
    // second frame must add nothing.
    host.Frame(0.02);
    ASSERT_TRUE(trace->Close());
    const auto lines = test::ReadTraceLines(dir / "run.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              json::parse(R"({"frame":1,"event":"scene_loaded","index":0,"name":"First"})"));
    EXPECT_EQ(lines[1],
              json::parse(R"({"frame":1,"event":"scene_loaded","index":1,"name":"Second"})"));
}

}  // namespace
