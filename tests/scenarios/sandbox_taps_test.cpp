// A control the replay lists is one a tap can press: in the sandbox's restart, the fade that
// follows it covers the buttons, and a button is listed again only once a tap on it acts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/interactable_elements.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/sandbox/brain.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/screens/ui_sandbox.hpp"
#include "support/game_session.hpp"

namespace {

const engine::InteractableElement* Listed(test::GameSession& session, const std::string& name,
                                          std::vector<engine::InteractableElement>& controls) {
    const auto* ui = session.host().GetService<engine::UiService>();
    controls =
        engine::InteractableElements(*ui, {static_cast<float>(session.host().screen.width),
                                           static_cast<float>(session.host().screen.height)});
    const auto found = std::find_if(controls.rbegin(), controls.rend(),
                                    [&](const auto& e) { return e.name == name; });
    return found == controls.rend() ? nullptr : &*found;
}

// A returning player's game, started in the sandbox (--sandbox).
bool StartInTheSandbox(test::GameSession& session) {
    session.Prefill([](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("Saw Tutorial", 1);
    });
    session.Configure([](Brawlmere::CommandLine& o) { o.sandbox = true; });
    return session.Start(5);
}

void Press(test::GameSession& session, const engine::InteractableElement& control) {
    session.host().input.QueuePointerButton(control.screenRect.Center(), true);
    session.host().input.QueuePointerButton(control.screenRect.Center(), false);
    session.Frames(1);
}

TEST(SandboxTaps, AfterRestartAButtonIsListedOnlyOnceATapOnItActs) {
    test::GameSession session;
    ASSERT_TRUE(StartInTheSandbox(session));
    session.Frames(60);
    std::vector<engine::InteractableElement> controls;
    const auto* restart = Listed(session, "Restart", controls);
    ASSERT_TRUE(restart);
    Press(session, *restart);

    // Frame by frame through the restart's fade: the first frame the button is listed again,
    // a tap on it starts a spawn (the hint to tap where it goes shows).
    int frames = 0;
    const engine::InteractableElement* spawn = nullptr;
    for (; frames < 600 && !(spawn = Listed(session, "Spawn Zombie", controls)); ++frames)
        session.Frames(1);
    ASSERT_TRUE(spawn) << "listed again within ten seconds";
    EXPECT_GT(frames, 1) << "the fade covers the buttons for a while";
    Press(session, *spawn);
    session.Frames(1);
    auto* sandbox = session.host().Locate<Brawlmere::UISandbox>();
    ASSERT_TRUE(sandbox && sandbox->TapAnywhereText);
    EXPECT_TRUE(sandbox->TapAnywhereText->activeSelf()) << "the tap acted";
    EXPECT_EQ(session.Quit(), 0);
}

// The spawn control pressed twice waits for one tap: the second press on the control is no tap
// that places, and both brains come where the arena is tapped.
TEST(SandboxTaps, TheSpawnControlPressedTwicePlacesBothBrainsAtTheTap) {
    test::GameSession session;
    ASSERT_TRUE(StartInTheSandbox(session));
    std::vector<engine::InteractableElement> controls;
    ASSERT_TRUE(session.RunUntil([&] { return Listed(session, "Spawn Brain", controls); }));
    const engine::InteractableElement spawn = *Listed(session, "Spawn Brain", controls);
    Press(session, spawn);
    session.Frames(2);
    Press(session, spawn);
    session.Frames(2);
    auto* registry = session.host().GetService<Brawlmere::BrainRegistry>();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->Live().empty()) << "a press on the control places nothing";
    const engine::Vec2 tap{static_cast<float>(session.host().screen.width) * 0.5f,
                           static_cast<float>(session.host().screen.height) * 0.45f};
    session.host().input.QueuePointerButton(tap, true);
    session.host().input.QueuePointerButton(tap, false);
    session.Frames(2);
    ASSERT_EQ(registry->Live().size(), 2u);
    EXPECT_EQ(registry->Live()[0]->transform().position(),
              registry->Live()[1]->transform().position());
    EXPECT_EQ(session.Quit(), 0);
}

}  // namespace
