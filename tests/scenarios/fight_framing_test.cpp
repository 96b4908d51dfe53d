// The camera frames the fight: both fighters in the window and clear of the controls in every
// listed frame of whole autoplayed fights, and large when they stand near each other; on a
// landscape, a wide and a portrait screen. The fighters' boxes come from the trace's `ui` events,
// as a tool outside would read them. Set BRAWLMERE_FRAMING_LOOK to a folder to get a picture of
// each run's last frame there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/character.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "support/file_contents.hpp"
#include "support/game_session.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;

struct Box {
    float x, y, w, h;
};

Box BoxOf(const nlohmann::json& rect) {
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool InAFight(test::GameSession& session) {
    const auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
    const auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
    return scene && gameplay && !scene->isLoading &&
           scene->currentSceneIndex >= Brawlmere::BuildIndex::kFirstArena &&
           gameplay->leftCharacter && gameplay->rightCharacter;
}

struct Screen {
    int width, height;
};

std::string Name(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Lists the controls and the fighters every tenth frame from `from` on.
std::string ListEveryTenthFrame(int from, int to) {
    std::string script;
    for (int f = from; f < to; f += 10)
        script += "{\"frame\":" + std::to_string(f) + ",\"list_ui\":true}\n";
    return script;
}

// A run on a screen of this size: the game starts landscape as a phone does, then the screen is
// turned to the size once the fight is there.
struct FramedRun {
    test::TempDirectory dir;
    test::GameSession session;

    bool Start(const Screen& screen, uint32_t seed, bool autoplay, int frames,
               const std::string& picture) {
        session.Prefill([](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
            // A shake moves the framed view for a moment on purpose: the framing is checked
            // without it.
            s.SetInt("Shaking", 0);
        });
        test::WriteFile(dir / "input.jsonl", ListEveryTenthFrame(30, frames));
        session.TraceTo(dir / "run.jsonl");
        const char* look = std::getenv("BRAWLMERE_FRAMING_LOOK");
        session.Configure([&](Brawlmere::CommandLine& c) {
            c.play = true;
            c.autoplay = autoplay;
            c.input = dir / "input.jsonl";
            if (look) c.screenshot = std::filesystem::path(look) / (picture + ".png");
        });
        if (!session.Start(seed) || !session.RunUntil([&] { return InAFight(session); }))
            return false;
        session.host().screen.width = screen.width;
        session.host().screen.height = screen.height;
        return true;
    }
    std::vector<nlohmann::json> UiEvents() {
        return test::ReadTraceEvents(dir / "run.jsonl", "ui");
    }
};

class FightFraming : public ::testing::TestWithParam<Screen> {};

// Whole fights, hits, knock-backs and flights included: never a fighter out of the window or
// under a control. The frame an arena appears in (behind the veil) is not framed yet.
TEST_P(FightFraming, BothFightersStayInTheWindowAndClearOfTheControls) {
    const Screen screen = GetParam();
    for (const uint32_t seed : {7u, 8u}) {
        FramedRun run;
        ASSERT_TRUE(run.Start(screen, seed, true, 1500,
                              "fight " + Name(screen) + " seed " + std::to_string(seed)));
        run.session.Frames(1500);
        ASSERT_EQ(run.session.Quit(), 0);
        const auto loads = test::ReadTraceEvents(run.dir / "run.jsonl", "scene_loaded");
        auto justLoaded = [&](int64_t frame) {
            for (const auto& load : loads)
                if (frame - load.at("frame").get<int64_t>() < 2 &&
                    frame >= load.at("frame").get<int64_t>())
                    return true;
            return false;
        };
        int checked = 0;
        for (const auto& ui : run.UiEvents()) {
            const int64_t frame = ui.at("frame").get<int64_t>();
            const auto& fighters = ui.at("fighters");
            if (fighters.size() != 2 || justLoaded(frame)) continue;
            ++checked;
            for (const auto& fighter : fighters) {
                const Box f = BoxOf(fighter.at("rect"));
                const std::string who = fighter.at("character").get<std::string>() + " at frame " +
                                        std::to_string(frame) + " seed " + std::to_string(seed);
                EXPECT_GE(f.x, -1.0f) << who;
                EXPECT_GE(f.y, -1.0f) << who;
                EXPECT_LE(f.x + f.w, screen.width + 1.0f) << who;
                EXPECT_LE(f.y + f.h, screen.height + 1.0f) << who;
                for (const auto& control : ui.at("elements"))
                    EXPECT_FALSE(Overlap(f, BoxOf(control.at("rect"))))
                        << who << " under " << control.at("name");
            }
        }
        EXPECT_GT(checked, 50) << "the fight was listed";
    }
}

// Before the player's first action the opponent sleeps and both stand posed where they were
// built; moved close together (as a melee fight brings them), each is at least a fifth of the
// window's height, and larger where the screen leaves room.
TEST_P(FightFraming, FightersStandingNearEachOtherAreLarge) {
    const Screen screen = GetParam();
    FramedRun run;
    ASSERT_TRUE(run.Start(screen, 7, false, 200, "near " + Name(screen)));
    auto* gameplay = run.session.host().Locate<Brawlmere::ManagerGameplay>();
    Brawlmere::Character& left = *gameplay->leftCharacter;
    Brawlmere::Character& right = *gameplay->rightCharacter;
    ASSERT_FALSE(left.isRagdoll);
    ASSERT_FALSE(right.isRagdoll);
    const engine::Vec2 at = right.transform().position();
    right.transform().SetPosition({left.transform().position().x + 1.2f, at.y});
    run.session.Frames(200);
    ASSERT_EQ(run.session.Quit(), 0);
    const auto events = run.UiEvents();
    ASSERT_FALSE(events.empty());
    const auto& last = events.back();
    ASSERT_EQ(last.at("fighters").size(), 2u);
    for (const auto& fighter : last.at("fighters")) {
        const Box f = BoxOf(fighter.at("rect"));
        EXPECT_GE(f.h, screen.height / 5.0f) << fighter.at("character") << " " << Name(screen);
        EXPECT_GE(f.y, 0.0f);
        EXPECT_LE(f.y + f.h, static_cast<float>(screen.height));
    }
}

// list_ui also lists where the fighters are drawn: both sides, each box around that fighter's
// head as the camera shows it in that frame, in window pixels from the top left.
TEST(FightFramingTrace, TheUiEventListsEachFightersBoxOnTheScreen) {
    FramedRun run;
    ASSERT_TRUE(run.Start({1280, 720}, 3, false, 200, "listed"));
    engine::Host& host = run.session.host();
    while (host.time.frameCount < 120) run.session.Frames(1);
    ASSERT_EQ(host.time.frameCount, 120);
    const auto* camera = engine::Camera::main(host);
    ASSERT_NE(camera, nullptr);
    auto* gameplay = run.session.host().Locate<Brawlmere::ManagerGameplay>();
    std::vector<engine::Vec2> heads;
    for (const Brawlmere::Character* c :
         {gameplay->leftCharacter.get(), gameplay->rightCharacter.get()}) {
        const engine::Vec2 p = camera->WorldToScreenPoint(c->Part(BodyPart::Head)->position());
        heads.push_back({p.x, 720.0f - p.y});
    }
    ASSERT_EQ(run.session.Quit(), 0);
    const auto events = run.UiEvents();
    const auto listed = std::find_if(events.begin(), events.end(),
                                     [](const auto& e) { return e.at("frame") == 120; });
    ASSERT_NE(listed, events.end());
    const auto& fighters = listed->at("fighters");
    ASSERT_EQ(fighters.size(), 2u);
    EXPECT_EQ(fighters[0].at("character"), "left");
    EXPECT_EQ(fighters[1].at("character"), "right");
    for (size_t i = 0; i < 2; ++i) {
        const Box f = BoxOf(fighters[i].at("rect"));
        EXPECT_GT(f.w, 10.0f);
        EXPECT_GT(f.h, 10.0f);
        EXPECT_TRUE(heads[i].x > f.x && heads[i].x < f.x + f.w && heads[i].y > f.y &&
                    heads[i].y < f.y + f.h)
            << "the head " << heads[i].x << "," << heads[i].y << " is in "
            << fighters[i].at("rect");
    }
    EXPECT_LT(BoxOf(fighters[0].at("rect")).x, BoxOf(fighters[1].at("rect")).x);
}

INSTANTIATE_TEST_SUITE_P(Screens, FightFraming,
                         ::testing::Values(Screen{1280, 720}, Screen{2400, 1080},
                                           Screen{720, 1280}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
