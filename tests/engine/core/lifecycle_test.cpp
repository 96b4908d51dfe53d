/*
 * Pins down when the host calls component hooks and when objects come and go. Most cases attach a
 * component that records its hooks in a journal or counts them, drive the host with frames of
 * known length, and compare the result. Adding a component to an active object wakes it at once,
 * while Start and the updates wait for a frame, and an ActivationBatch postpones the waking until
 * it closes. Destruction is marked first and carried out by a later frame or by Shutdown. A
 * journal must be declared before its Host, since recorders keep a reference to it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/host.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Host;

// Records every hook into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(Lifecycle, HooksRunInFrameOrder) {
    std::vector<std::string> journal;  // outlives the host, whose end still records
    Host host;
    host.time.fixedDeltaTime = 0.02f;
    host.CreateObject("a").AddComponent<Recorder>(journal, "a");
    // Both hooks ran inside AddComponent, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    journal.clear();
    // The frame lasts exactly one fixed step, so FixedUpdate appears once.
    host.Frame(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, DeactivationDisablesSubtreeAndActivationWakesOnce) {
    std::vector<std::string> journal;
    Host host;
    GameObject& parent = host.CreateObject("parent");
    GameObject& child = host.CreateObject("child", &parent.transform());
    // The child is never switched off itself; an inactive parent is enough to keep its components
    // asleep.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty()) << "an inactive object's component must not wake";
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake is missing here because it runs once in a component's life, while OnEnable follows
    // each activation.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST(Lifecycle, DestructionIsDeferredAndHandlesReadNone) {
    std::vector<std::string> journal;
    Host host;
    GameObject& parent = host.CreateObject("parent");
    GameObject& child = host.CreateObject("child", &parent.transform());
    auto& rec = child.AddComponent<Recorder>(journal, "c");
    engine::Handle<GameObject> parentHandle(&parent);
    engine::Handle<Recorder> recHandle(&rec);
    // Gets Start out of the way, so that the journal holds only what follows the destroy request.
    host.Frame(0.016);
    journal.clear();

    host.Destroy(parent);
    EXPECT_TRUE(parentHandle) << "destruction waits for the end of the frame";
    host.Frame(0.016);
    EXPECT_FALSE(parentHandle);
    // Only the parent was named in Destroy; the child and its component go with it, and handles to
    // them turn empty.
    EXPECT_FALSE(recHandle);
    EXPECT_TRUE(recHandle == nullptr);
    // The child updated during the frame, then was disabled and destroyed at its end.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "c:OnDisable");
    EXPECT_EQ(journal.back(), "c:OnDestroy");
    EXPECT_EQ(host.objectCount(), 0u);
}

TEST(Lifecycle, ComponentDestroyedAloneLeavesObject) {
    std::vector<std::string> journal;
    Host host;
    GameObject& o = host.CreateObject("o");
    auto& rec = o.AddComponent<Recorder>(journal, "r");
    host.Destroy(rec);
    // The lookup skips a marked component at once, before the frame that removes it from the
    // object's list.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr)
        << "a component marked for destruction is not found";
    host.Frame(0.016);
    EXPECT_EQ(o.components().size(), 0u);
    EXPECT_EQ(host.objectCount(), 1u);
}

TEST(Lifecycle, DelayedDestroyFollowsGameTime) {
    Host host;
    GameObject& o = host.CreateObject("o");
    engine::Handle<GameObject> h(&o);
    // The delay counts scaled time: at half speed each 0.1 s frame adds 0.05, so ten frames reach
    // 0.5 and the object must still be there.
    host.Destroy(o, 1.0f);
    host.time.timeScale = 0.5f;
    for (int i = 0; i < 10; ++i) host.Frame(0.1);  // 0.5 game seconds
    EXPECT_TRUE(h);
    // Twenty-one frames make 1.05 game seconds; the one beyond twenty keeps rounding from deciding
    // whether the delay of 1 has passed.
    for (int i = 0; i < 11; ++i) host.Frame(0.1);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal;
        bool spawned = false;
        void Update() override {
            // Without this guard the second frame would create another object and its wake-up
            // hooks would join the journal.
            if (spawned) return;
            spawned = true;
            host().CreateObject("late").AddComponent<Recorder>(*journal, "late");
        }
    };
    std::vector<std::string> journal;
    Host host;
    host.CreateObject("s").AddComponent<Spawner>().journal = &journal;
    host.Frame(0.016);
    // Woken at once, but no Start or updates until the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    journal.clear();
    host.Frame(0.016);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Start", "late:FixedUpdate", "late:Update",
                                                 "late:LateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Host host;
    host.time.fixedDeltaTime = 0.02f;
    auto& c = host.CreateObject("c").AddComponent<Counter>();
    for (int i = 0; i < 50; ++i) host.Frame(0.02);
    // Each frame is as long as one fixed step, so the count is exact.
    EXPECT_EQ(c.steps, 50);
    host.time.timeScale = 0.5f;
    for (int i = 0; i < 50; ++i) host.Frame(0.02);
    // At half speed fifty frames give 0.5 game seconds, or 25 more steps on top of 50. Accumulated
    // rounding may shift the last one, hence the tolerance.
    EXPECT_NEAR(c.steps, 75, 1);
    // A zero scale adds no game time, so no further steps fall due.
    host.time.timeScale = 0.0f;
    for (int i = 0; i < 50; ++i) host.Frame(0.02);
    EXPECT_NEAR(c.steps, 75, 1);
}

TEST(Lifecycle, ShutdownCallsQuitThenDestroys) {
    struct Quitter : Component {
        std::vector<std::string>* journal;
        void OnApplicationQuit() override { journal->push_back("quit"); }
        void OnDestroy() override { journal->push_back("destroy"); }
    };
    std::vector<std::string> journal;
    {
        Host host;
        host.CreateObject("q").AddComponent<Quitter>().journal = &journal;
        host.Frame(0.016);
        host.Shutdown();
    }
    // Compared after the host itself is gone, so a second quit or destroy from its destructor
    // would show up here as well.
    EXPECT_EQ(journal, (std::vector<std::string>{"quit", "destroy"}));
}

}  // namespace

namespace {

TEST(ActivationBatch, ObjectsWakeWhenTheBatchClosesWithTheirFieldsSet) {
    struct Configured : engine::Component {
        int value = 0;
        // Differs from the default of value, so a component that has not woken can be told from
        // one that woke before its field was set.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    std::vector<std::string> journal;
    engine::Host host;
    engine::GameObject& existing = host.CreateObject("existing");
    auto& existingRecorder = existing.AddComponent<Recorder>(journal, "old");
    (void)existingRecorder;
    journal.clear();
    Configured* made = nullptr;
    {
        engine::Host::ActivationBatch batch(host);
        engine::GameObject& o = host.CreateObject("made");
        made = &o.AddComponent<Configured>();
        made->value = 7;  // as a template sets its fields
        host.CreateObject("child", &o.transform()).AddComponent<Recorder>(journal, "child");
        existing.AddComponent<Recorder>(journal, "added");
        existing.SetActive(false);
        EXPECT_EQ(made->seenInAwake, -1) << "nothing wakes inside the batch";
        // Even the OnDisable of the recorder that was already awake waits, although its object has
        // just been switched off.
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(made->seenInAwake, 7);
    // The added component's object was switched off in the batch: it never woke; the old one
    // was disabled; the child woke.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child:Awake", "child:OnEnable", "old:OnDisable"}));
}

}  // namespace

namespace {

// A builder that gives an item and then calls into it must find it awake, even while the scene
// around it is still being built.
TEST(ActivationBatch, EachInstantiatedTreeWakesBeforeItIsReturned) {
    struct Item : engine::Component {
        int damage = 0;
        int ready = -1;
        void Awake() override { ready = damage; }
    };
    engine::Host host;
    auto instantiate = [&host](int damage) -> Item& {
        // Closes as the lambda returns: damage is already set, and the caller receives an item
        // that is awake. An enclosing batch does not hold this one back.
        engine::Host::ActivationBatch batch(host);  // as a template loads whole
        auto& item = host.CreateObject("item").AddComponent<Item>();
        item.damage = damage;
        return item;
    };
    // Stays open to the end of the test, so the loose item is still asleep at the last check.
    // Declared after the host, it also closes before the host is destroyed.
    engine::Host::ActivationBatch scene(host);
    engine::GameObject& loose = host.CreateObject("loose");
    auto& looseItem = loose.AddComponent<Item>();
    Item& given = instantiate(12);
    EXPECT_EQ(given.ready, 12) << "woke when its own batch closed";
    EXPECT_EQ(looseItem.ready, -1) << "what the outer batch made still waits for it";
}

}  // namespace

namespace {

class StepCounter : public Component {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

}  // namespace

// However large the time scale or long the frame, one frame runs a bounded number of fixed
// steps and drops the rest of its debt; the next frame starts afresh.
TEST(Lifecycle, AFrameCatchesUpABoundedNumberOfFixedSteps) {
    struct Case {
        float timeScale;
        double frame;
        int steps;  // in each of two frames
    };
    // maximumDeltaTime 1/3 over steps of 0.01: 34 steps at most.
    const Case cases[] = {{1.0f, 0.02, 2},
                          {2.0f, 0.1, 20},
                          {2.0f, 1.0, 34},
                          {1e30f, 1.0 / 60.0, 34},
                          {std::numeric_limits<float>::infinity(), 1.0 / 60.0, 34}};
    // The bound applies to scaled time. Scale 2 over 0.1 s owes 0.2 s, or 20 steps. Scale 2 over 1
    // s would still owe 0.667 s, about 66 steps, if only the real frame were cut to 1/3, yet 34
    // are expected. The last two cases owe a huge or infinite time, which must neither keep the
    // loop running nor be carried over.
    for (const Case& c : cases) {
        // A fresh host for each case, so no leftover time passes from one to the next.
        Host host;
        host.time.fixedDeltaTime = 0.01f;
        auto& counter = host.CreateObject("counter").AddComponent<StepCounter>();
        host.time.timeScale = c.timeScale;
        host.Frame(c.frame);
        EXPECT_EQ(counter.steps, c.steps) << c.timeScale << " " << c.frame;
        counter.steps = 0;
        host.time.timeScale = 1.0f;
        // Back at normal speed, 0.015 s lies midway between one step and two, so rounding cannot
        // change the count, while a leftover debt of 0.005 s or more would add a step.
        host.Frame(0.015);
        EXPECT_EQ(counter.steps, 1) << "the debt of the frame before is gone";
    }
}
