/*
 * Checks that a template, a function that fills in a root object, is run to its end before any
 * component in the new tree wakes. Crate builds a small tree, and the Probe on each of its objects
 * records in Awake what was already there, so the order can be read off afterwards. The tests then
 * vary the parent, the active state and the registration. Instantiating also creates temporary
 * holder objects, which the object and child counts show to be gone again.
 */
#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "game/templates/template_registry.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::TemplateRegistry;

// Remembers what it saw when it woke, as a component whose template sets its fields would.
class Probe : public engine::Component {
public:
    int setting = 0;
    // Starts at -1 so that three outcomes stay apart: -1 for never woken, 0 for woken before the
    // template set the field, and the template's value for woken in time.
    int settingAtAwake = -1;
    int childrenAtAwake = -1;
    int awakes = 0;
    void Awake() override {
        // Counted rather than flagged, so a second wake on activation or reparenting would show.
        ++awakes;
        settingAtAwake = setting;
        childrenAtAwake = static_cast<int>(transform().childCount());
    }
};

void Crate(engine::GameObject& root) {
    root.SetTag("Item");
    root.transform().SetLocalScale({2.0f, 2.0f});
    auto& probe = root.AddComponent<Probe>();
    probe.setting = 7;  // set after the component was added, as templates set fields
    // The lid is added after the root's probe. A root woken as soon as its component was added
    // would see no children, so childrenAtAwake tells the two orders apart.
    engine::GameObject& lid = root.host().CreateObject("Lid", &root.transform());
    lid.transform().SetLocalPosition({0.0f, 0.5f});
    lid.AddComponent<Probe>().setting = 3;
}

TEST(TemplateRegistry, InstantiateBuildsTheWholeTreeBeforeAnythingWakes) {
    engine::Host host;
    TemplateRegistry registry;
    registry.Register("Crate", Crate);

    engine::GameObject* crate = registry.Instantiate(host, "Crate", {3.0f, -1.0f}, 90.0f);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->templateName(), "Crate");
    EXPECT_EQ(crate->tag(), "Item");
    EXPECT_EQ(crate->transform().parent(), nullptr);
    // The template sets no position or rotation on its root; the pose comes from the arguments,
    // while the scale set by the template survives.
    EXPECT_EQ(crate->transform().position(), (engine::Vec2{3.0f, -1.0f}));
    EXPECT_FLOAT_EQ(crate->transform().rotation(), 90.0f);
    EXPECT_EQ(crate->transform().localScale(), (engine::Vec2{2.0f, 2.0f}));

    auto* probe = crate->GetComponent<Probe>();
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->settingAtAwake, 7);
    EXPECT_EQ(probe->childrenAtAwake, 1);
    auto* lid = crate->transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->gameObject().GetComponent<Probe>()->settingAtAwake, 3);
    EXPECT_TRUE(lid->gameObject().activeInHierarchy());

    // A clone is the template run again: a second, independent tree.
    engine::GameObject* again = registry.Instantiate(host, crate->templateName());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, crate);
    EXPECT_EQ(again->transform().position(), (engine::Vec2{}));
    // Removal of the holders is only expected once a frame has run, so the lookup and the count
    // come after it.
    host.Frame(0.0);
    EXPECT_EQ(host.Find("Crate"), crate) << "the holders it was built under are gone";
    // Two crates with a lid each make four; a leftover holder would raise the count.
    EXPECT_EQ(host.objectCount(), 4u);
}

TEST(TemplateRegistry, UnderAParentTheWorldPoseIsKeptAndAnInactiveParentKeepsItAsleep) {
    engine::Host host;
    TemplateRegistry registry;
    registry.Register("Crate", Crate);
    engine::GameObject& shelf = host.CreateObject("Shelf");
    shelf.transform().SetPosition({10.0f, 0.0f});
    shelf.transform().SetRotation(90.0f);
    shelf.SetActive(false);

    engine::GameObject* crate =
        registry.Instantiate(host, "Crate", {10.0f, 4.0f}, 0.0f, &shelf.transform());
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().parent(), &shelf.transform());
    // The pose passed in is a world pose, although a parent is given. The crate is 4 above the
    // shelf, and undoing the shelf's quarter turn brings the offset (0, 4) to local (4, 0). The
    // tolerance allows for rounding in the rotation.
    EXPECT_NEAR(crate->transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(crate->transform().position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(crate->transform().localPosition().x, 4.0f, 1e-5f) << "the parent is turned";
    // The inactive shelf holds back the wake of the finished crate, and activating it delivers
    // exactly one.
    EXPECT_EQ(crate->GetComponent<Probe>()->awakes, 0);
    shelf.SetActive(true);
    EXPECT_EQ(crate->GetComponent<Probe>()->awakes, 1);
    // Just the crate is left under the shelf, with no holder between them or beside it.
    EXPECT_EQ(shelf.transform().childCount(), 1u);
}

TEST(TemplateRegistry, ATemplateMayLeaveItsRootInactive) {
    engine::Host host;
    TemplateRegistry registry;
    registry.Register("Hidden", [](engine::GameObject& root) {
        root.AddComponent<Probe>();
        // Switched off inside the template, which must not be undone when the finished object is
        // released: it stays asleep until someone activates it.
        root.SetActive(false);
    });
    engine::GameObject* hidden = registry.Instantiate(host, "Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->GetComponent<Probe>()->awakes, 0);
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<Probe>()->awakes, 1);
}

TEST(TemplateRegistry, AnUnknownNameMakesNothingAndSaysWhich) {
    engine::Host host;
    TemplateRegistry registry;
    registry.Register("Crate", Crate);
    // Taken before the name is registered again, so it holds the first template and not the empty
    // one that follows.
    const auto kept = registry.Find("Crate");
    registry.Register("Crate", [](engine::GameObject&) {});  // replaced
    registry.Unregister("Crate");
    // Unregistering removes the name altogether; the template that was replaced doesn't come back.
    EXPECT_FALSE(registry.Has("Crate"));
    ASSERT_TRUE(kept) << "a record that holds the old template keeps it";
    EXPECT_EQ(kept->Instantiate(host).GetComponent<Probe>()->settingAtAwake, 7);

    test::LogCapture log;
    // Counted after the object made through kept, so the comparison covers the failed call alone
    // and shows that it leaves no root or holder behind.
    const size_t before = host.objectCount();
    EXPECT_EQ(registry.Instantiate(host, "Crate"), nullptr);
    EXPECT_EQ(host.objectCount(), before);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("\"Crate\""), std::string::npos);
}

}  // namespace
