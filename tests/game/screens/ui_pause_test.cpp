// The pause menu over a running game: each control writes the setting it names, the texts follow
// the language at once, the pages open from the settings file, and Russian captions fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::SaveData;

// Searches depth first, the root before its children, and returns the first object with that name,
// or null if there is none. Activity is not looked at, so controls on a closed panel are found
// too.
engine::GameObject* FindUnder(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (auto* found = FindUnder(child->gameObject(), name)) return found;
    return nullptr;
}

// Gives each test a session that has reached a game scene with the pause menu open in English. The
// helpers look controls up by object name under the menu's root, so renaming one in the menu
// breaks the tests that name it.
class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override {
        session.Prefill([](engine::PreferenceStore& store) {
            store.SetInt("result_gdpr", 1);
            store.SetInt("result_gdpr_sdk", 0);
            store.SetString("Language", "English");
        });
        session.TraceTo(trace);
        ASSERT_TRUE(session.Start());
        // Waits for the first scene with build index 4 or higher, up to the limit of 10. A failed
        // ASSERT in SetUp keeps the test's body from running on a half-started session.
        ASSERT_TRUE(session.RunUntil([&] { return session.scene().buildIndex >= 4; }, 10.0));
        session.Seconds(1.0);  // the veil has cleared
        session.host().Locate<Brawlmere::ManagerUserInterface>()->EnablePauseMenu();
        session.Frames(2);
        ASSERT_NE(session.host().Locate<Brawlmere::UIPause>(), nullptr);
    }

    // Looks the menu up on each call, also after it has closed: the tests read activeSelf from it
    // to learn that it was put away.
    engine::GameObject& Root() { return session.host().Locate<Brawlmere::UIPause>()->gameObject(); }
    // A missing name is recorded as a failure and the root stands in for it, so the caller gets a
    // valid reference and the test goes on.
    engine::GameObject& Control(std::string_view name) {
        engine::GameObject* found = FindUnder(Root(), name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : Root();
    }
    template <typename T>
    T& Get(std::string_view name) {
        T* component = Control(name).GetComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }
    // Submits the button directly, without pointer or key input, then runs one frame so the next
    // check sees what the press did.
    void Press(std::string_view name) {
        Get<engine::Button>(name).OnSubmit();
        session.Frames(1);
    }
    std::string Caption(std::string_view name) {
        auto* text = Control(name).GetComponentInChildren<engine::Text>(true);
        return text ? text->text : std::string();
    }
    SaveData& Record() { return Brawlmere::SaveRecord::Of(session.host()); }

    // trace is built from dir, so dir has to stay above it. Destruction runs in reverse order,
    // which ends the session before the directory that holds its trace goes.
    test::TempDirectory dir;
    std::filesystem::path trace = dir / "trace.jsonl";
    test::GameSession session;
};

// read fetches the stored value from the save record or the preference store, so the toggle's own
// state is not taken as proof that something was written.
struct ToggleCase {
    const char* toggle;
    const char* panel;  // the button that opens its panel
    std::function<bool(test::GameSession&)> read;
};

TEST_F(PauseMenu, EveryToggleWritesTheFieldItNames) {
    const ToggleCase cases[] = {
        {"soundsToggle", "OpenGameSettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).sounds; }},
        {"musicToggle", "OpenGameSettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).music; }},
        {"joystickToggle", "OpenGameSettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).joystick; }},
        {"muzzleFlashesToggle", "OpenGameSettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).muzzleFlashes; }},
        {"containersToggle", "OpenGameSettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).containers; }},
        {"chipsToggle", "OpenGameSettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).chips; }},
        {"garbageToggle", "OpenGameSettings",
         [](test::GameSession& s) {
             return Brawlmere::SaveRecord::Of(s.host()).garbageCollection;
         }},
        {"shakingToggle", "OpenGameSettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).screenShaking; }},
        {"fixedJoystick", "OpenGameSettings",
         [](test::GameSession& s) { return s.store().GetInt("Fixed Joystick", 0) == 1; }},
        {"ammoToggle", "OpenGameplaySettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).isUsingAmmo; }},
        {"destructibles", "OpenGameplaySettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).junk; }},
        {"juice", "OpenGameplaySettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).juice; }},
        {"talking", "OpenGameplaySettings",
         [](test::GameSession& s) { return Brawlmere::SaveRecord::Of(s.host()).talking; }},
        {"randomAIClothes", "OpenGameplaySettings",
         [](test::GameSession& s) {
             return Brawlmere::SaveRecord::Of(s.host()).opponentUsesRandomClothesParts;
         }},
        {"hasSoul", "OpenGameplaySettings",
         [](test::GameSession& s) {
             // The setting and the remembered copy the demo and the tutorial restore.
             const bool value = Brawlmere::SaveRecord::Of(s.host()).opponentHasSoul;
             // The fallback of -1 equals neither 0 nor 1, so a key that was not written fails the
             // check instead of passing as off.
             EXPECT_EQ(s.store().GetInt("Remembered Soul Setting", -1), value ? 1 : 0);
             return value;
         }},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.toggle);
        Press(c.panel);
        auto& toggle = Get<engine::Toggle>(c.toggle);
        ASSERT_TRUE(toggle.isActiveAndEnabled());
        EXPECT_EQ(c.read(session), toggle.isOn()) << "shown as stored";
        // Both values are worked out before the first pass. A toggle that starts off gives {true,
        // false}: the first submit turns it on and the second turns it off again, so both
        // directions are checked and the setting ends as it began.
        for (bool to : {!toggle.isOn(), toggle.isOn()}) {
            toggle.OnSubmit();  // as Enter or a click
            EXPECT_EQ(toggle.isOn(), to);
            EXPECT_EQ(c.read(session), to);
        }
        Press(std::string("Close") +
              (std::string(c.panel) == "OpenGameSettings" ? "GameSettings" : "GameplaySettings"));
    }
}

// value is what the test sets, shown what the slider should then hold. They differ where the
// slider snaps: 1.01 on sliderTime ends at 1, while 0.97 stays.
struct SliderCase {
    const char* slider;
    const char* panel;
    float value;
    float shown;  // where the slider ends up
    std::function<void(test::GameSession&)> check;
};

TEST_F(PauseMenu, EverySliderWritesTheFieldItNames) {
    // The rows run in order on one session and are not undone. The checks after the loop read what
    // was left behind: 0.97 for sliderTime, 2 for sliderDifficulty and 1 for opponentSetting, so
    // swapping the two sliderTime rows would break them.
    const SliderCase cases[] = {
        {"sliderDifficulty", "OpenGameplaySettings", 2, 2,
         [](test::GameSession& s) {
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).difficulty, 2);
         }},
        {"sliderTime", "OpenGameplaySettings", 1.01f, 1,
         [](test::GameSession& s) {
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).gameplaySpeed, 1.0f);
         }},
        {"sliderTime", "OpenGameplaySettings", 0.97f, 0.97f,
         [](test::GameSession& s) {
             EXPECT_FLOAT_EQ(Brawlmere::SaveRecord::Of(s.host()).gameplaySpeed, 0.97f);
         }},
        {"sliderMode", "OpenGameplaySettings", 1, 1,
         [&](test::GameSession& s) {
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).gameMode, 1);
             EXPECT_EQ(session.host().Locate<Brawlmere::ManagerGameplay>()->gameMode, 1);
         }},
        {"sliderBounce", "OpenGameplaySettings", 1, 1,
         [](test::GameSession& s) {
             // One slider drives two fields: position 1 stores bounciness 0 with knockback 25, and
             // position 2 stores 1 with 50.
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).bounciness, 0.0f);
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).projectilesKnockback, 25.0f);
         }},
        {"sliderBounce", "OpenGameplaySettings", 2, 2,
         [](test::GameSession& s) {
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).bounciness, 1.0f);
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).projectilesKnockback, 50.0f);
         }},
        {"sliderHealth", "OpenGameplaySettings", 7, 7,
         [](test::GameSession& s) {
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).limbsHealth, 7);
         }},
        {"opponentSetting", "OpenGameplaySettings", 1, 1,
         [](test::GameSession& s) {
             EXPECT_EQ(Brawlmere::SaveRecord::Of(s.host()).opponentSetting, 1);
         }},
        {"physicsQualitySlider", "OpenGameSettings", 0.015f, 0.015f,
         [](test::GameSession& s) {
             // This value lives in the preference store and must also take effect at once as the
             // length of the fixed step. The tolerance of 1e-6 absorbs the rounding of 0.015 as a
             // float.
             EXPECT_FLOAT_EQ(s.store().GetFloat("Physics Quality", 0), 0.015f);
             EXPECT_NEAR(s.host().time.fixedDeltaTime, 0.015, 1e-6);
         }},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " to " + std::to_string(c.value));
        Press(c.panel);
        auto& slider = Get<engine::Slider>(c.slider);
        ASSERT_TRUE(slider.isActiveAndEnabled());
        slider.SetValue(c.value);
        EXPECT_FLOAT_EQ(slider.value(), c.shown);
        c.check(session);
        Press(std::string(c.panel) == "OpenGameSettings" ? "CloseGameSettings"
                                                         : "CloseGameplaySettings");
    }
    EXPECT_EQ(Get<engine::Text>("sliderTime Value").text, "0.97");
    EXPECT_EQ(Get<engine::Text>("sliderDifficulty Value").text, "all");
    // The custom opponent's arrows show with the custom opponent only.
    EXPECT_TRUE(Control("Opponent Pose Arrows").activeSelf());

    session.Quit();
    int settings = 0;
    bool sawSpeed = false;
    for (const auto& line : test::ReadTraceLines(trace)) {
        if (line["event"] != "setting") continue;
        ++settings;
        // Looks for 1.0 and not the 1.01 that was asked for, so the trace has to carry the value
        // after snapping.
        if (line["field"] == "gameplaySpeed" && line["value"] == 1.0) sawSpeed = true;
    }
    EXPECT_TRUE(sawSpeed);
    // Nine rows ran and each is meant to change a setting, so nine lines is the floor. A row that
    // writes two fields may add more.
    EXPECT_GE(settings, 9);
}

TEST_F(PauseMenu, TheLanguageSwitchChangesTheOpenScreensTextsOnTheNextFrame) {
    EXPECT_EQ(Caption("Continue"), "Continue");
    Press("Language Next");
    EXPECT_EQ(Brawlmere::ManagerSettings::Of(session.host()).language(), "Russian");
    EXPECT_EQ(Caption("Continue"), "Продолжить");
    EXPECT_EQ(Caption("Quit"), "Выйти");
    EXPECT_EQ(Get<engine::Text>("Title").text, "Броулмир");
    EXPECT_EQ(Get<engine::Text>("Language Caption").text, "Сменить язык");
    Press("OpenGameplaySettings");
    EXPECT_EQ(Get<engine::Text>("sliderDifficulty Value").text, "нисколько");
    // Labels that code sets follow too.
    Press("Language Previous");
    // The panel stayed open across this switch, so the label has to change in place and not just
    // be filled in on opening.
    EXPECT_EQ(Brawlmere::ManagerSettings::Of(session.host()).language(), "English");
    EXPECT_EQ(Get<engine::Text>("sliderDifficulty Value").text, "none");
}

// With nothing set, the legal documents open from the game's own files, by language, and the
// pages that have no address have no button (pause_links_test has them set).
TEST_F(PauseMenu, PagesOpenFromTheSettingsByLanguage) {
    auto* opener = session.host().GetService<engine::UrlOpener>();
    ASSERT_NE(opener, nullptr);
    Press("Terms");
    Press("Language Next");
    Press("Policy");
    // Fatal, as the next lines index both entries. Terms was pressed in English and Policy after
    // the switch, so the order of presses decides each entry's language.
    ASSERT_EQ(opener->opened().size(), 2u);
    EXPECT_EQ(opener->opened()[0].substr(opener->opened()[0].rfind('/')), "/terms_en.html");
    EXPECT_EQ(opener->opened()[1].substr(opener->opened()[1].rfind('/')), "/privacy_ru.html");
    // Calls FindUnder and not Control, which would record a failure for the very absence wanted
    // here. An inactive button would still be found, so these objects must not exist at all.
    for (const char* hidden :
         {"JoinDiscord", "VisitTARN", "TARNButtonCover", "VisitZUV", "Twitter", "Blog"})
        EXPECT_EQ(FindUnder(Root(), hidden), nullptr) << hidden;
}

TEST_F(PauseMenu, TheAdServiceThisBuildLacksIsShownOutOfReach) {
    EXPECT_FALSE(Get<engine::Button>("WatchAdGetSouls").interactable);
    EXPECT_FALSE(Get<engine::Text>("WatchAdGetSouls Note").text.empty());
}

TEST_F(PauseMenu, CloudSaveOpensTheCloudPanelOverTheMenu) {
    EXPECT_TRUE(Get<engine::Button>("saveButton").interactable);
    Press("saveButton");
    EXPECT_TRUE(Control("SaveManagerUI").activeSelf());
    EXPECT_TRUE(Root().activeSelf());
}

TEST_F(PauseMenu, EscapeClosesAPanelThenTheMenuAndTimeRuns) {
    Press("OpenGameSettings");
    // Goes through the input queue, unlike Press, so the menu's key handling is exercised. Down
    // and up get a frame each; without the release, the second Escape would not come as a new
    // press.
    auto press = [&](engine::Key key) {
        session.host().input.QueueKey(key, true);
        session.Frames(1);
        session.host().input.QueueKey(key, false);
        session.Frames(1);
    };
    press(engine::Key::Escape);
    EXPECT_FALSE(Control("Game Settings").activeSelf());
    EXPECT_TRUE(Root().activeSelf());
    EXPECT_EQ(session.host().time.timeScale, 0.0f);
    press(engine::Key::Tab);
    // Tab must land on the main card again; focus left on a control of the closed panel would show
    // up here.
    EXPECT_EQ(session.host().GetService<engine::UiService>()->navigation().focused(),
              &Get<engine::Button>("Continue"));
    press(engine::Key::Escape);
    EXPECT_FALSE(Root().activeSelf());
    EXPECT_GT(session.host().time.timeScale, 0.0f);
}

TEST_F(PauseMenu, ContinueLoadsANewArenaOnlyWhenTheGameModeEndsUpChanged) {
    Press("OpenGameplaySettings");
    // This reference is kept while the menu closes and reopens, so it relies on the same slider
    // being shown again and not rebuilt.
    auto& mode = Get<engine::Slider>("sliderMode");
    const float before = mode.value();
    // Picks a value that differs from the current one: 1 becomes 2, anything else becomes 1.
    // Setting it back leaves a slider that has moved but a mode that is unchanged, so Continue has
    // to judge by the end result and not by the movement.
    mode.SetValue(before == 1 ? 2 : 1);
    mode.SetValue(before);  // and back
    Press("CloseGameplaySettings");
    Press("Continue");
    EXPECT_FALSE(Root().activeSelf());
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerScene>()->isLoading);

    session.host().Locate<Brawlmere::ManagerUserInterface>()->EnablePauseMenu();
    session.Frames(1);
    Press("OpenGameplaySettings");
    mode.SetValue(before == 1 ? 2 : 1);
    Press("CloseGameplaySettings");
    Press("Continue");
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerScene>()->isLoading);
}

struct Screen {
    int width, height;
};

// Every caption of every panel, in both languages, at a wide, a very wide and a 4:3 screen: laid
// out without its truncation, each fits its box without splitting a word and stays legible.
// With BRAWLMERE_SCREENSHOT_DIR set, each panel is also saved there as a PNG to look at.
TEST_F(PauseMenu, EveryCaptionFitsItsBoxInBothLanguagesOnEveryScreenShape) {
    auto* ui = session.host().GetService<engine::UiService>();
    if (!ui->fonts().available()) GTEST_SKIP() << "no font to measure with";
    const char* shots = std::getenv("BRAWLMERE_SCREENSHOT_DIR");
    // The two arrays run in parallel: the button at an index opens a panel and the closer at the
    // same index leaves it. The null at index 0 stands for the main card, which needs neither.
    const char* panels[] = {nullptr, "OpenGameplaySettings", "OpenGameSettings", "OpenCredits",
                            "Quit"};
    const char* closers[] = {nullptr, "CloseGameplaySettings", "CloseGameSettings", "CloseCredits",
                             "CancelQuit"};
    for (const char* language : {"English", "Russian"}) {
        session.host().Locate<Brawlmere::UIPause>()->ChangeLanguage(language);
        for (const Screen screen : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
            session.host().screen.width = screen.width;
            session.host().screen.height = screen.height;
            const engine::Vec2 size{static_cast<float>(screen.width),
                                    static_cast<float>(screen.height)};
            for (int panel = 0; panel < static_cast<int>(std::size(panels)); ++panel) {
                if (panels[panel]) Press(panels[panel]);
                // The main card has had no press, so this is its one frame to take up the new
                // language and size.
                session.Frames(1);
                const std::string where =
                    std::string(language) + " " + std::to_string(screen.width) + "x" +
                    std::to_string(screen.height) + " " + (panels[panel] ? panels[panel] : "main");
                for (engine::Text* text : Root().GetComponentsInChildren<engine::Text>()) {
                    if (text->text.empty()) continue;
                    SCOPED_TRACE(where + ": " + text->gameObject().name() + " \"" + text->text +
                                 "\"");
                    const engine::RectLayout layout =
                        text->GetComponent<engine::RectTransform>()->Layout(size);
                    const auto kept = text->verticalOverflow;
                    // Truncation would cut a text that is too tall down to its box and let it pass
                    // the height check.
                    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
                    const engine::TextLayoutResult& laid = text->Rebuild(ui->fonts(), layout);
                    EXPECT_FALSE(laid.brokeWords);
                    // One pixel of slack on each axis allows for rounding. The floor of 10 pixels
                    // below closes the other way out, a text shrunk until it fits but too small to
                    // read.
                    EXPECT_LE(text->renderedSize().x, layout.rect.width + 1.0f);
                    EXPECT_LE(text->renderedSize().y, layout.rect.height + 1.0f);
                    EXPECT_GE(text->fittedPixelSize(), 10);
                    // Put back before the screenshot and the next screen shape, so both use the
                    // menu's own setting.
                    text->verticalOverflow = kept;
                }
                if (shots) {
                    // The main card shows the keyboard's focus ring too.
                    if (!panels[panel])
                        ui->navigation().Focus(&Get<engine::Button>("EditCharacter"));
                    engine::OffscreenTarget target(screen.width, screen.height);
                    session.host().GetService<engine::RenderService>()->RenderTo(
                        session.host(), target.backend(), screen.width, screen.height);
                    // The trace label doubles as the file name, with dashes for spaces, as in
                    // English-1280x720-main.png.
                    std::string name = where;
                    for (char& c : name)
                        if (c == ' ') c = '-';
                    target.SavePng((std::filesystem::path(shots) / (name + ".png")).string());
                }
                if (closers[panel]) Press(closers[panel]);
            }
        }
    }
}

}  // namespace

namespace {

// Over a player fight: opening and closing the menu resets the hidden gesture's count and hides
// the characters finder meanwhile; a language change brings the goal and the HUD's word along.
TEST(PauseMenuOverAFight, ResetsTheGestureHidesTheFinderAndReloadsTheGoalInTheNewLanguage) {
    using Brawlmere::ManagerContent;
    using Brawlmere::UIGameplay;
    // Builds its own session, because the PauseMenu fixture starts one without the returning
    // player and the fight needed here.
    test::GameSession session;
    test::PrefillReturningPlayer(session);
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(test::PlayFirstFight(session));
    session.Frames(2);
    UIGameplay* hud = session.host().Locate<UIGameplay>();
    ASSERT_NE(hud, nullptr);
    engine::GameObject& finder = *hud->charactersFinder;
    ASSERT_TRUE(finder.activeSelf());
    session.host().Locate<ManagerContent>()->cheat = 7;
    session.host().Locate<Brawlmere::ManagerUserInterface>()->EnablePauseMenu();
    session.Frames(1);
    auto* pause = session.host().Locate<Brawlmere::UIPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(session.host().Locate<ManagerContent>()->cheat, 0);
    EXPECT_FALSE(finder.activeSelf());

    const std::string englishName = session.host().Locate<ManagerContent>()->goalNameToShow;
    pause->ChangeLanguage("Russian");
    // No frame runs between ChangeLanguage and these checks, so the call itself has to refill the
    // goal's texts.
    EXPECT_EQ(hud->goalDescription->text, "Души");
    // In UTF-8 the Russian letters begin with the byte D0 or D1, and neither occurs in ASCII text.
    // Finding one shows that the word is Cyrillic without fixing which category the fight has.
    EXPECT_NE(session.host().Locate<ManagerContent>()->goalGroupToShow.find_first_of("\xD0\xD1"),
              std::string::npos)
        << "the category word is Russian now: "
        << session.host().Locate<ManagerContent>()->goalGroupToShow;
    EXPECT_NE(session.host().Locate<ManagerContent>()->goalNameToShow, englishName);

    // Opening has already brought the count to 0, so it is raised again to show that closing
    // resets it too.
    session.host().Locate<ManagerContent>()->cheat = 5;
    pause->Continue();
    session.Frames(1);
    EXPECT_EQ(session.host().Locate<ManagerContent>()->cheat, 0);
    EXPECT_TRUE(finder.activeSelf());
}

}  // namespace
