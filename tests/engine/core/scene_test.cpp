/*
 * Checks scene loading through host.scenes: builders are registered under an index and a name, and
 * a load asked for by either one completes during the next Frame. The builder runs as one batch,
 * so its objects wake together after it returns, and sceneLoaded is raised after that. Loading
 * another scene removes the previous scene's objects except those marked with DontDestroyOnLoad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/host.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Host;

struct Marker : Component {
    std::vector<std::string>* journal = nullptr;
    GameObject* peer = nullptr;  // wired by the builder, like a scene file reference
    std::string peerNameAtAwake;
    void Awake() override {
        // Both pointers are optional, so a marker that is not wired up wakes without recording.
        if (journal) journal->push_back("awake " + gameObject().name());
        if (peer) peerNameAtAwake = peer->name();
    }
};

TEST(Scenes, LoadCompletesAtEndOfFrameAndWakesObjectsTogether) {
    Host host;
    std::vector<std::string> journal;
    host.scenes.Register(0, "first", [&](Host& h) {
        auto& a = h.CreateObject("a");
        auto& m = a.AddComponent<Marker>();
        m.journal = &journal;
        journal.push_back("built a");
        auto& b = h.CreateObject("b");
        m.peer = &b;  // wired after the component was added: Awake must not have run yet
        b.AddComponent<Marker>().journal = &journal;
        journal.push_back("built b");
    });
    host.scenes.sceneLoaded.Subscribe([&](const engine::Scene& s) { journal.push_back("loaded " + s.name); });

    auto op = host.scenes.LoadSceneAsync(0);
    EXPECT_FALSE(op->isDone);
    host.Frame(0.016);
    EXPECT_TRUE(op->isDone);
    // The objects wake in the order they were created, and only after the whole builder has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"built a", "built b", "awake a", "awake b", "loaded first"}));
    // An early Awake would have found peer null and left this name empty.
    EXPECT_EQ(host.Find("a")->GetComponent<Marker>()->peerNameAtAwake, "b");
    EXPECT_EQ(host.scenes.activeScene().buildIndex, 0);
    EXPECT_EQ(host.scenes.activeScene().name, "first");
}

TEST(Scenes, LoadingReplacesSceneButKeepsPersistentObjects) {
    Host host;
    host.scenes.Register(0, "menu", [](Host& h) {
        auto& manager = h.CreateObject("manager");
        h.CreateObject("child of manager", &manager.transform());
        // Marking the manager also keeps its child, which the second load below confirms.
        h.DontDestroyOnLoad(manager);
        h.CreateObject("menu thing");
    });
    host.scenes.Register(1, "arena", [](Host& h) { h.CreateObject("arena thing"); });
    host.scenes.LoadSceneAsync("menu");
    host.Frame(0.016);
    // A handle can be tested after the object is gone, so it shows that this very object was
    // removed.
    engine::Handle<GameObject> menuThing(host.Find("menu thing"));
    ASSERT_TRUE(menuThing);
    host.scenes.LoadSceneAsync(1);
    host.Frame(0.016);
    EXPECT_FALSE(menuThing);
    EXPECT_NE(host.Find("manager"), nullptr);
    EXPECT_NE(host.Find("child of manager"), nullptr);
    EXPECT_NE(host.Find("arena thing"), nullptr);
    EXPECT_TRUE(host.Find("manager")->isPersistent());
}

TEST(Scenes, UnknownScenesFailWithoutLoading) {
    Host host;
    host.scenes.Register(0, "only", [](Host& h) { h.CreateObject("x"); });
    // An unknown index, an unknown name and a negative index each return an operation already
    // marked failed, before a frame runs.
    EXPECT_TRUE(host.scenes.LoadSceneAsync(5)->failed);
    EXPECT_TRUE(host.scenes.LoadSceneAsync("nope")->failed);
    EXPECT_TRUE(host.scenes.LoadSceneAsync(-1)->failed);
    host.Frame(0.016);
    // Zero objects after a frame shows that the registered builder was not run in place of the
    // unknown scenes.
    EXPECT_EQ(host.objectCount(), 0u);
    EXPECT_EQ(host.scenes.BuildIndexOf("only"), 0);
    EXPECT_EQ(host.scenes.sceneCountInBuildSettings(), 1);
}

}  // namespace
