/*
 * Checks how coroutines started on a component run inside the Host's frame. StartCoroutine runs a
 * routine at once up to its first wait, and Host::Frame then resumes it when that wait is met:
 * frame waits between Update and LateUpdate, end-of-frame waits after LateUpdate. Journals and
 * counters record what resumed and when. A routine belongs to the component that started it and
 * ends when that component stops it or is destroyed, or when its object is deactivated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/host.hpp"

namespace {

using engine::Component;
using engine::Host;
using engine::Routine;

// The routines write to one journal, so its order shows how they interleave with each other and
// with LateUpdate.
struct Runner : Component {
    std::vector<std::string> journal;

    Routine GameWait(float s) {
        journal.push_back("begin");
        co_await engine::WaitForSeconds{s};
        journal.push_back("game");
    }
    Routine RealWait(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        journal.push_back("real");
    }
    Routine Frames() {
        co_await engine::NextFrame{};
        journal.push_back("frame1");
        co_await engine::NextFrame{};
        journal.push_back("frame2");
    }
    Routine EndOfFrameRoutine() {
        co_await engine::EndOfFrame{};
        journal.push_back("eof");
    }
    Routine Child() {
        journal.push_back("child begin");
        co_await engine::NextFrame{};
        journal.push_back("child end");
    }
    Routine Parent() {
        journal.push_back("parent begin");
        // Awaiting a routine starts it immediately, and the parent goes on only once the child has
        // finished.
        co_await Child();
        journal.push_back("parent end");
    }
    bool flag = false;
    Routine Until() {
        // The condition captures this and reads flag whenever it is checked, so a test can release
        // the wait from outside.
        co_await engine::WaitUntil{[this] { return flag; }};
        journal.push_back("until");
    }
    Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
    // Marks where LateUpdate falls in each frame, which gives the frame waits something to be
    // ordered against.
    void LateUpdate() override { journal.push_back("late"); }
};

struct RoutineTest : ::testing::Test {
    Host host;
    // The initializer uses host, so host has to be declared before runner.
    Runner* runner = &host.CreateObject("r").AddComponent<Runner>();
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) host.Frame(dt);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(runner->journal.begin(), runner->journal.end(), entry));
    }
};

TEST_F(RoutineTest, GameSecondsFollowTimeScaleAndRealSecondsDoNot) {
    host.time.timeScale = 0.0f;  // paused
    runner->StartCoroutine(runner->GameWait(0.5f));
    runner->StartCoroutine(runner->RealWait(0.5f));
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"begin"}))
        << "runs at once up to its first wait";
    // Six frames make 0.6 real seconds, past the 0.5 wait, while the paused game clock has not
    // moved.
    Frames(6);
    EXPECT_EQ(Count("real"), 1);
    EXPECT_EQ(Count("game"), 0);
    host.time.timeScale = 1.0f;
    // Four frames reach only 0.4 game seconds; the two after them make 0.6 and release the wait.
    Frames(4);
    EXPECT_EQ(Count("game"), 0);
    Frames(2);
    EXPECT_EQ(Count("game"), 1);
}

TEST_F(RoutineTest, FrameWaitsResumeAfterUpdateBeforeLateUpdate) {
    runner->StartCoroutine(runner->Frames());
    Frames(1);
    // A routine started before the frame resumes within it, not one frame later.
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"frame1", "late"}));
    Frames(1);
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"frame1", "late", "frame2", "late"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    runner->StartCoroutine(runner->EndOfFrameRoutine());
    Frames(1);
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(RoutineTest, NestedRoutineRunsBeforeParentContinues) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"parent begin", "child begin"}));
    Frames(1);
    // Child and parent finish in the same frame: the parent does not wait another frame after the
    // child ends.
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"parent begin", "child begin", "child end",
                                                         "parent end", "late"}));
}

TEST_F(RoutineTest, StopsOnStopDeactivationAndDestruction) {
    const auto id = runner->StartCoroutine(runner->Until());
    runner->StopCoroutine(id);
    // The flag is raised only after the stop, so a routine that was still waiting would resume and
    // be counted.
    runner->flag = true;
    Frames(2);
    EXPECT_EQ(Count("until"), 0);

    runner->flag = false;
    runner->StartCoroutine(runner->Until());
    // Turning the object off and straight on again is enough to end the routine; reactivation does
    // not bring it back.
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    runner->flag = true;
    Frames(2);
    EXPECT_EQ(Count("until"), 0) << "deactivating the object stops its routines";

    runner->flag = false;
    runner->StartCoroutine(runner->Until());
    host.Destroy(runner->gameObject());
    // Destruction happens at the end of this frame and takes the waiting routine with it.
    Frames(1);
    EXPECT_EQ(host.runningRoutines(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndFailingRoutine) {
    runner->StartCoroutine(runner->Until());
    runner->StartCoroutine(runner->Throws());
    // Throws fails in the first of these frames. The exception must not escape Frame or disturb
    // the routine still waiting on flag.
    Frames(3);
    EXPECT_EQ(Count("until"), 0);
    runner->flag = true;
    Frames(1);
    EXPECT_EQ(Count("until"), 1);
    EXPECT_EQ(host.runningRoutines(), 0u) << "a throwing routine ends with a log line";
}

TEST_F(RoutineTest, StopAllFromInsideARoutine) {
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await engine::NextFrame{};
            // The routine is still executing when it stops itself, so its state has to last until
            // the next co_await, from which it never resumes.
            StopAllCoroutines();
            co_await engine::NextFrame{};
            ++after;
        }
    };
    auto& s = host.CreateObject("s").AddComponent<SelfStopper>();
    s.StartCoroutine(s.Run());
    Frames(3);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(host.runningRoutines(), 0u);
}

}  // namespace

namespace {

// Routines stopped or destroyed while they wait on a condition leave nothing behind (the
// sanitizer build checks for double frees and leaks).
TEST(RoutineWaits, ConditionWaitsSurviveEarlyStops) {
    struct Owner : engine::Component {
        int limit = 3;
        engine::Routine Waits() {
            // With limit at 3 and bound at 1000 this never becomes true, so the wait can end only
            // by being stopped. The lambda carries bound as state of its own, which must be
            // released with the routine.
            co_await engine::WaitUntil{[this, bound = 1000] { return limit > bound; }};
        }
        engine::Routine WaitsWhile() {
            // Stays true for the same limit, so this wait does not end by itself either.
            co_await engine::WaitWhile{[this] { return limit < 1000; }};
        }
    };
    engine::Host host;
    auto& owner = host.CreateObject("o").AddComponent<Owner>();
    owner.StartCoroutine(owner.Waits());
    owner.StartCoroutine(owner.WaitsWhile());
    host.Frame(0.016);
    owner.StopAllCoroutines();
    // Covers the second way out, where the owner is destroyed while its routine waits.
    owner.StartCoroutine(owner.Waits());
    host.Destroy(owner.gameObject());
    host.Frame(0.016);
    EXPECT_EQ(host.runningRoutines(), 0u);
}

}  // namespace

namespace {

// Each component stops its own routines and nobody else's.
TEST(RoutineOwners, StoppingOneComponentLeavesTheOthersRunning) {
    struct Ticker : engine::Component {
        int ticks = 0;
        engine::Routine Tick() {
            for (;;) {
                co_await engine::NextFrame{};
                ++ticks;
            }
        }
        void Start() override {
            // Two routines for each component, so a stop has to find all those of one owner and
            // not just the first.
            StartCoroutine(Tick());
            StartCoroutine(Tick());
        }
    };
    engine::Host host;
    auto& object = host.CreateObject("o");
    auto& first = object.AddComponent<Ticker>();
    auto& second = object.AddComponent<Ticker>();
    auto& elsewhere = host.CreateObject("p").AddComponent<Ticker>();
    host.Frame(0.016);
    host.Frame(0.016);
    // Three components with two routines each.
    EXPECT_EQ(host.runningRoutines(), 6u);
    first.StopAllCoroutines();
    // Destroys this component alone; its routines end with it when the next frame closes.
    host.Destroy(elsewhere);
    host.Frame(0.016);
    // What remains are the two routines of second, which shares its object with first.
    EXPECT_EQ(host.runningRoutines(), 2u);
    const int firstTicks = first.ticks;
    host.Frame(0.016);
    EXPECT_EQ(first.ticks, firstTicks);
    // Four frames have run, but routines started in Start first resume in the following frame, so
    // each has ticked three times.
    EXPECT_EQ(second.ticks, 2 * 3);
}

}  // namespace
