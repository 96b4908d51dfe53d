/*
 * Writes events through a trace opened on a bare host, closes it, and compares the resulting JSON
 * lines with literal expectations. The parameterized part runs one event per case and checks the
 * complete object, so a renamed, missing or extra field fails. The remaining tests cover how the
 * trace relates to its host: how it is looked up, what happens after it is closed, and which lines
 * appear without a direct call. Each test that writes closes the trace before reading the file
 * back.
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

// One row of the table below: a call to make on an open trace and the JSON object it should
// produce. The frame number is left out here because the test adds the same one to every case.
struct EventCase {
    const char* name;
    std::function<void(Trace&)> write;
    const char* expected;  // the line without "frame"
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const EventCase& c) {
    return out << c.name;
}

// Holds no state; it exists to tie the parameter type to the test body and the list of cases.
class TraceEvent : public testing::TestWithParam<EventCase> {};

// The fields each event is documented with, spelled as the README spells them.
TEST_P(TraceEvent, IsWrittenWithItsDocumentedFields) {
    // Declared first so that it is destroyed last, after the trace that has a file open in it.
    test::TempDirectory dir;
    engine::Host host;
    std::string error;
    auto trace = Trace::Open(host, dir / "run.jsonl", &error);
    // On failure the pointer is empty and the message is shown with the assertion. Stopping here
    // keeps the code below from dereferencing it.
    ASSERT_TRUE(trace) << error;
    // Set by hand after opening, with no frame run. The line must therefore take the host's count
    // at that later moment, not the one it had when the trace was opened.
    host.time.frameCount = 41;
    GetParam().write(*trace);
    ASSERT_TRUE(trace->Close());
    const auto lines = test::ReadTraceLines(dir / "run.jsonl");
    // One call must produce exactly one line; this also protects the access to the first element.
    ASSERT_EQ(lines.size(), 1u);
    json expected = json::parse(GetParam().expected);
    // The order of keys plays no part in comparing JSON objects, so adding the frame last is fine.
    // Numbers compare by value, so 1.0 and 1 would count as equal.
    expected["frame"] = 41;
    EXPECT_EQ(lines[0], expected);
}

// Raw strings may run over several lines because the parser skips whitespace between tokens. The
// largest seed, 4294967295, would not survive a signed 32-bit field. An absent time step, an
// absent winner and infinite damage or health all become null, since JSON has no infinity. The
// lambda at the end uses the case name as the test's suffix, so names must be unique and contain
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Trace, TraceEvent,
    testing::Values(
        EventCase{"Start", [](Trace& trace) { trace.Start(7, 0.02, "0.1.0"); },
                  R"({"event":"start","seed":7,"fixed_dt":0.02,"version":"0.1.0"})"},
        EventCase{"StartWithRealFrameTimes",
                  [](Trace& trace) { trace.Start(4294967295u, {}, "0.1.0"); },
                  R"({"event":"start","seed":4294967295,"fixed_dt":null,"version":"0.1.0"})"},
        EventCase{"SceneLoaded", [](Trace& trace) { trace.SceneLoaded(5, "Mountains"); },
                  R"({"event":"scene_loaded","index":5,"name":"Mountains"})"},
        EventCase{"CharacterBuilt",
                  [](Trace& trace) {
                      // The three item fields become one array in the order back, front, holster.
                      // An empty name turns into null and keeps its place, so a reader can still
                      // tell the slots apart by index.
                      trace.CharacterBuilt({.character = FighterSide::Right,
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
        EventCase{"Ragdoll", [](Trace& trace) { trace.Ragdoll(FighterSide::Left); },
                  R"({"event":"ragdoll","character":"left"})"},
        EventCase{"Jump", [](Trace& trace) { trace.Jump(FighterSide::Right); },
                  R"({"event":"jump","character":"right"})"},
        EventCase{"LimbDamaged",
                  [](Trace& trace) {
                      // Leaves out the last three arguments, which must appear as cause "other"
                      // with a null item and a null attacker instead of being dropped from the
                      // line. 12.5 and 37.5 are exact in binary, so widening them from float to
                      // double does not disturb the comparison.
                      trace.LimbDamaged(FighterSide::Left, "Front Forearm", 12.5f, 37.5f);
                  },
                  R"({"event":"limb_damaged","character":"left","limb":"Front Forearm",
                      "damage":12.5,"health":37.5,"cause":"other","item":null,"from":null})"},
        EventCase{"LimbDamagedByAWeapon",
                  [](Trace& trace) {
                      // The first side is the fighter who was hit, and the last one is the fighter
                      // the damage came from, written as "from".
                      trace.LimbDamaged(FighterSide::Right, "Chest", 1.0f, 3.0f, "thrown", "Brick",
                                        FighterSide::Left);
                  },
                  R"({"event":"limb_damaged","character":"right","limb":"Chest","damage":1.0,
                      "health":3.0,"cause":"thrown","item":"Brick","from":"left"})"},
        EventCase{
            "LimbDamagedBeyondNumbers",
            [](Trace& trace) { trace.LimbDamaged(FighterSide::Left, "Head", INFINITY, -INFINITY); },
            R"({"event":"limb_damaged","character":"left","limb":"Head",
                      "damage":null,"health":null,"cause":"other","item":null,"from":null})"},
        EventCase{"LimbBroken",
                  [](Trace& trace) { trace.LimbBroken(FighterSide::Right, "Back Shin"); },
                  R"({"event":"limb_broken","character":"right","limb":"Back Shin"})"},
        EventCase{"Defeat", [](Trace& trace) { trace.Defeat(FighterSide::Left); },
                  R"({"event":"defeat","character":"left"})"},
        EventCase{"SoulArrived", [](Trace& trace) { trace.SoulArrived(FighterSide::Left); },
                  R"({"event":"soul_arrived","character":"left"})"},
        EventCase{"Souls", [](Trace& trace) { trace.Souls(42); },
                  R"({"event":"souls","value":42})"},
        EventCase{"FightDecided", [](Trace& trace) { trace.FightDecided(FighterSide::Right); },
                  R"({"event":"fight_decided","winner":"right"})"},
        EventCase{"FightDecidedWithoutAWinner",
                  [](Trace& trace) { trace.FightDecided(std::nullopt); },
                  R"({"event":"fight_decided","winner":null})"},
        EventCase{"SlowMotion", [](Trace& trace) { trace.SlowMotion(true); },
                  R"({"event":"slow_motion","on":true})"},
        EventCase{"TimeScale", [](Trace& trace) { trace.TimeScale(0.5f, "defeat"); },
                  R"({"event":"time_scale","value":0.5,"reason":"defeat"})"},
        EventCase{"ItemBroken", [](Trace& trace) { trace.ItemBroken("Bottle", true); },
                  R"({"event":"item_broken","item":"Bottle","thrown":true})"},
        EventCase{"Goal", [](Trace& trace) { trace.Goal("Bazookus", 360); },
                  R"({"event":"goal","record":"Bazookus","price":360})"},
        EventCase{"Unlocked", [](Trace& trace) { trace.Unlocked("Sir Don Digidon Costume", 10); },
                  R"({"event":"unlocked","record":"Sir Don Digidon Costume","souls":10})"},
        EventCase{"Shot", [](Trace& trace) { trace.Shot(FighterSide::Left, "Boomboster", 6); },
                  R"({"event":"shot","character":"left","item":"Boomboster","projectiles":6})"},
        EventCase{"Hit",
                  [](Trace& trace) { trace.Hit(FighterSide::Right, "Kunaidur", "Chest", 1.5f); },
                  R"({"event":"hit","character":"right","item":"Kunaidur","target":"Chest",
                      "damage":1.5})"},
        EventCase{"ItemDropped",
                  [](Trace& trace) { trace.ItemDropped(FighterSide::Left, "Pulalker"); },
                  R"({"event":"item_dropped","character":"left","item":"Pulalker"})"},
        EventCase{"Quit", [](Trace& trace) { trace.Quit(); }, R"({"event":"quit"})"},
        EventCase{"AnyEvent",
                  [](Trace& trace) {
                      // The general form: the given fields land at the top level beside the event
                      // name, not in a nested object.
                      trace.Write("custom", {{"n", 1}, {"s", "x"}});
                  },
                  R"({"event":"custom","n":1,"s":"x"})"}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

// Callers have to allow for a null result, as a host gets no trace unless one is added to it.
TEST(Trace, AHostWithoutATraceHasNone) {
    engine::Host host;
    EXPECT_EQ(Trace::Of(host), nullptr);
}

// Game code finds the trace through its host; once closed it writes nothing more.
TEST(Trace, ClosingEndsTheTraceForGameCode) {
    test::TempDirectory dir;
    engine::Host host;
    auto opened = Trace::Open(host, dir / "run.jsonl", nullptr);
    ASSERT_TRUE(opened);
    // Ownership moves to the host, and the reference stays usable for as long as the host keeps
    // the service.
    Trace& trace = host.AddService(std::move(opened));
    ASSERT_EQ(Trace::Of(host), &trace);
    EXPECT_TRUE(trace.IsOpen());
    Trace::Of(host)->Jump(FighterSide::Left);
    EXPECT_TRUE(trace.Close());
    EXPECT_FALSE(trace.IsOpen());
    // The closed trace is still registered, so game code can go on calling through the host
    // without asking whether it is open. These two calls are dropped, which leaves only the first
    // jump in the file.
    Trace::Of(host)->Jump(FighterSide::Right);
    Trace::Of(host)->CharacterBuilt({.name = "Player"});
    EXPECT_EQ(test::ReadTraceLines(dir / "run.jsonl").size(), 1u);
}

TEST(Trace, EveryLoadTheHostAnnouncesIsTraced) {
    test::TempDirectory dir;
    engine::Host host;
    // Building the first scene asks for the second, so one load is requested from inside another.
    // Both must be reported, in order.
    host.scenes.Register(0, "First", [](engine::Host& h) { h.scenes.LoadSceneAsync(1); });
    host.scenes.Register(1, "Second", [](engine::Host&) {});
    // Opened before any load is requested, and never added to the host as a service. Opening alone
    // is enough for it to hear about scene loads.
    auto trace = Trace::Open(host, dir / "run.jsonl", nullptr);
    ASSERT_TRUE(trace);
    host.scenes.LoadSceneAsync(0);
    host.Frame(0.02);
    host.Frame(0.02);
    ASSERT_TRUE(trace->Close());
    const auto lines = test::ReadTraceLines(dir / "run.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Both loads carry frame 1 even though two frames are run, so the chained load is reported
    // under the same count as the one that asked for it.
    EXPECT_EQ(lines[0],
              json::parse(R"({"frame":1,"event":"scene_loaded","index":0,"name":"First"})"));
    EXPECT_EQ(lines[1],
              json::parse(R"({"frame":1,"event":"scene_loaded","index":1,"name":"Second"})"));
}

}  // namespace
