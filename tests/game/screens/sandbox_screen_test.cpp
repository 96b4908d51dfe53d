// The sandbox screen's layout on the screens players have: the button columns keep clear of the
// fighters standing on the floor (right up to the arena's walls), and the hints sit on their
// plates apart from every control.
#include "game/screens/sandbox_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/screens/ui_sandbox.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::UISandbox;

// One window size to lay the screen out in. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct ScreenCase {
    const char* name;
    int width, height;
};

// GoogleTest prints a failing parameter through this; without it the struct would show as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

// The comparisons are strict, so rectangles that only touch do not overlap: with a from 0 to 10
// and b starting at 10, 10 < 10 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class SandboxScreenLayout : public testing::TestWithParam<ScreenCase> {
protected:
    // The window size and sandbox mode are options of the launch, so they are set before Start.
    // The wait then asks for the mode, the fighter, a visible screen and the end of loading
    // together, as the tests measure all of these at once.
    void SetUp() override {
        const ScreenCase& c = GetParam();
        test::PrefillReturningPlayer(session);
        session.Configure([c](Brawlmere::CommandLine& options) {
            options.sandbox = true;
            options.size = Brawlmere::WindowSize{c.width, c.height};
        });
        ASSERT_TRUE(session.Start(5));
        ASSERT_TRUE(session.RunUntil([&] {
            const auto* g = session.host().Locate<Brawlmere::ManagerGameplay>();
            const auto* screen = session.host().Locate<UISandbox>();
            return g && g->IsSandbox && g->leftCharacter && screen &&
                   screen->gameObject().activeInHierarchy() &&
                   !session.host().Locate<Brawlmere::ManagerScene>()->isLoading;
        }));
        session.Seconds(1.0);  // the fighter stands
    }

    // Searches the whole game rather than the sandbox screen alone, so the jump arrows are counted
    // too. Hidden buttons are left out, since they cover nothing.
    std::vector<engine::Button*> Controls() {
        std::vector<engine::Button*> controls;
        for (engine::Button* b : session.host().FindObjectsOfType<engine::Button>())
            if (b->gameObject().activeInHierarchy()) controls.push_back(b);
        return controls;
    }

    test::GameSession session;
};

TEST_P(SandboxScreenLayout, ColumnsEndAboveTheHeadsOfThoseStandingOnTheFloor) {
    const engine::Camera* camera = Brawlmere::SceneCamera(session.host());
    ASSERT_NE(camera, nullptr);
    const engine::Vec2 head = session.host()
                                  .Locate<Brawlmere::ManagerGameplay>()
                                  ->leftCharacter->Part(BodyPart::Head)
                                  ->position();
    // A little over the crown, and which way is up on the screen.
    const engine::Vec2 crown = camera->WorldToScreenPoint(head + engine::Vec2{0.0f, 0.25f});
    // The sign is found by comparing two points instead of being assumed. If the head is at y 400
    // and the point above it at 380, y grows downwards and up is -1.
    const float up = camera->WorldToScreenPoint(head).y > crown.y ? -1.0f : 1.0f;

    const auto buttons =
        session.host().Locate<UISandbox>()->gameObject().GetComponentsInChildren<engine::Button>();
    // An empty list would pass the loop without checking anything.
    ASSERT_GE(buttons.size(), 11u);
    for (const engine::Button* b : buttons) {
        SCOPED_TRACE(b->gameObject().name());
        const engine::Rect rect = engine::GetOrAddRectTransform(b->gameObject()).screenRect();
        // The edge nearest the floor: y plus height when y grows downwards, plain y when it grows
        // upwards.
        const float lowEdge = up < 0.0f ? rect.y + rect.height : rect.y;
        // Positive when the button ends above the crown, whichever way y runs. With up -1, a crown
        // at 380 and a button from 200 to 300 give (380 - 300) * 1 = 80; had the button reached
        // 400, the result would be -20.
        EXPECT_GT((crown.y - lowEdge) * -up, 0.0f)
            << "a fighter or zombie by the wall would stand behind it";
    }
}

TEST_P(SandboxScreenLayout, HintsStayClearOfEveryControl) {
    UISandbox& screen = *session.host().Locate<UISandbox>();
    screen.SpawnBrain();  // the tap hint shows while it waits
    session.Frames(1);
    // Both hints have to be on screen, or their rectangles would say nothing about what the player
    // sees.
    ASSERT_TRUE(screen.TapAnywhereText->activeInHierarchy());
    ASSERT_TRUE(screen.bottomText->gameObject().activeInHierarchy());
    // The bottom hint is measured by its plate, not its text, because the plate is what must stay
    // off the controls.
    const engine::Rect hints[] = {
        engine::GetOrAddRectTransform(*screen.TapAnywhereText).screenRect(),
        engine::GetOrAddRectTransform(screen.bottomTextPlate->gameObject()).screenRect()};
    const auto controls = Controls();
    ASSERT_GE(controls.size(), 13u) << "the sandbox's buttons and the two jump arrows";
    for (const engine::Button* b : controls) {
        SCOPED_TRACE(b->gameObject().name());
        const engine::Rect rect = engine::GetOrAddRectTransform(b->gameObject()).screenRect();
        for (const engine::Rect& hint : hints) EXPECT_FALSE(Overlap(hint, rect));
    }
    EXPECT_FALSE(screen.TapAnywhereText->GetComponent<engine::UiImage>()->raycastTarget)
        << "the plate must let the tap it asks for through";
}

// The shapes run from about 1.33 wide to high for the tablet, through 1.78, to 2.22 for the tall
// phone, so the layout is tried both narrow and wide.
INSTANTIATE_TEST_SUITE_P(Screens, SandboxScreenLayout,
                         testing::Values(ScreenCase{"Hd", 1280, 720},
                                         ScreenCase{"TallPhone", 2400, 1080},
                                         ScreenCase{"Tablet", 1024, 768}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             // Names the runs by screen, as in HintsStayClearOfEveryControl/Hd,
                             // where GoogleTest would otherwise number them.
                             return std::string(info.param.name);
                         });

}  // namespace
