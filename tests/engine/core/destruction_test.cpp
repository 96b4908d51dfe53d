#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/host.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Host;

// A breaking limb that leaves something under itself as it goes: a new splash, or an object
// that already existed moved under it.
struct LeavesChildOnDestroy : Component {
    GameObject* adopt = nullptr;  // re-parented when set, else a new child is made
    Handle<GameObject>* left = nullptr;
    void OnDestroy() override {
        GameObject& child = adopt ? *adopt : host().CreateObject("splash");
        child.transform().SetParent(&transform(), false);
        *left = &child;
    }
};

TEST(Destruction, ChildLeftUnderADyingParentGoesWithIt) {
    for (const bool reparent : {false, true}) {
        Host host;
        GameObject& limb = host.CreateObject("limb");
        GameObject& bystander = host.CreateObject("bystander");
        Handle<GameObject> left;
        auto& c = limb.AddComponent<LeavesChildOnDestroy>();
        c.left = &left;
        if (reparent) c.adopt = &bystander;
        host.Destroy(limb);
        host.Frame(0.016);
        EXPECT_FALSE(left) << (reparent ? "re-parented" : "created") << " under the dying limb";
        host.Frame(0.016);  // nothing is left pointing at the freed limb
        EXPECT_EQ(host.objectCount(), reparent ? 0u : 1u);
    }
}

TEST(Destruction, DestroyedObjectGetsNoMoreUpdatesInItsFrame) {
    struct SelfDestructs : Component {
        int fixedUpdates = 0, updates = 0;
        void FixedUpdate() override {
            if (++fixedUpdates == 1) host().Destroy(gameObject());
        }
        void Update() override { ++updates; }
    };
    Host host;
    host.time.fixedDeltaTime = 0.02f;
    auto& o = host.CreateObject("bullet").AddComponent<SelfDestructs>();
    SelfDestructs* seen = &o;
    int fixed = 0, updates = 0;
    struct Watch : Component {
        SelfDestructs* s;
        int* fixed;
        int* updates;
        Watch(SelfDestructs* s, int* f, int* u) : s(s), fixed(f), updates(u) {}
        void OnDestroy() override {
            *fixed = s->fixedUpdates;
            *updates = s->updates;
        }
    };
    o.gameObject().AddComponent<Watch>(seen, &fixed, &updates);
    host.Frame(0.2);  // ten fixed steps
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(updates, 0);
}

// The order delayed destructions fall due in, not the order they were asked for.
TEST(Destruction, DelayedDestroysFallDueByTime) {
    Host host;
    std::vector<std::string> order;
    struct Note : Component {
        std::vector<std::string>* order;
        explicit Note(std::vector<std::string>* o) : order(o) {}
        void OnDestroy() override { order->push_back(gameObject().name()); }
    };
    for (const auto& [name, delay] : std::vector<std::pair<std::string, float>>{
             {"late", 0.5f}, {"early", 0.1f}, {"mid", 0.3f}}) {
        GameObject& o = host.CreateObject(name);
        o.AddComponent<Note>(&order);
        host.Destroy(o, delay);
    }
    host.Frame(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"early"}));
    host.Frame(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "mid"}));
    host.Frame(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "mid", "late"}));
    EXPECT_EQ(host.objectCount(), 0u);
}

}  // namespace

namespace {

// A weapon dropped by a fighter that dies this frame lives on; what was destroyed on its own
// account still goes.
TEST(Destruction, TakenAwayFromADyingParentBeforeTheFrameEndsItLivesOn) {
    struct Counts : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Host host;
    GameObject& fighter = host.CreateObject("fighter");
    GameObject& weapon = host.CreateObject("weapon", &fighter.transform());
    GameObject& bolt = host.CreateObject("bolt", &weapon.transform());
    GameObject& spent = host.CreateObject("spent", &weapon.transform());
    auto& counts = weapon.AddComponent<Counts>();
    Handle<GameObject> weaponHandle = &weapon, boltHandle = &bolt, spentHandle = &spent;
    host.Destroy(spent);
    host.Destroy(fighter);
    EXPECT_TRUE(weapon.destroyRequested());
    weapon.transform().SetParent(nullptr);
    EXPECT_FALSE(weapon.destroyRequested());
    host.Frame(0.016);
    EXPECT_TRUE(weaponHandle);
    EXPECT_TRUE(boltHandle);
    EXPECT_FALSE(spentHandle);
    EXPECT_EQ(counts.updates, 1);
}

}  // namespace
