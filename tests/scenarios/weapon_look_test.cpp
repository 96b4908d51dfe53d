// Every weapon in a real fight, to look at and to listen to. Set BRAWLMERE_WEAPON_LOOK to a folder
// and each weapon in turn is given to both fighters of an autoplayed fight. The folder gets
// look_1.png … look_13.png, four weapons a page in catalogue order, one a row; a weapon shows
// five pictures side by side: the left and the right (mirrored) fighter standing with it as the
// fight begins, both again as the first shot leaves, and that shot or throw in flight (melee
// weapons: both fighters in the fight and the left one a second later). The pictures
// are cut from frames of twice 1920×1080, unscaled (BRAWLMERE_WEAPON_LOOK_ZOOM=4: four times). The
// fight's sound goes to sound/<weapon>.wav as --audio-out records it, and its firing sound alone
// (one take) to sound/<weapon> shot.wav, its clip's name in sound/<weapon> shot.txt.
// BRAWLMERE_WEAPON_LOOK_ONLY="Name,Name" limits the run to
// those weapons. Without the folder there is nothing to look at and the test skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/wav_file_writer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/render_service.hpp"
#include "engine/ui/canvas.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/props/eater.hpp"
#include "game/props/item.hpp"
#include "game/props/lightning_hitter.hpp"
#include "game/props/projectile.hpp"
#include "game/props/weapon_templates.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::ManagerGameplay;
using engine::Color;
using engine::Rect;
using engine::Vec2;

// Frames at twice a 1080p screen (BRAWLMERE_WEAPON_LOOK_ZOOM times), so the hand and the
// weapon's details are there to judge.
int zoom = 2;
int FrameWidth() {
    return 1920 * zoom;
}
int FrameHeight() {
    return 1080 * zoom;
}
constexpr float kCutWidth = 360, kCutHeight = 270;
constexpr int kPerPage = 4, kPerRow = 1, kCutsPerWeapon = 5;

struct Cut {
    engine::ImagePtr frame;
    Vec2 centre;  // screen pixels, bottom-left origin
};

struct Page {
    engine::OffscreenTarget target{static_cast<int>(kPerRow * kCutsPerWeapon * kCutWidth),
                                   static_cast<int>(kPerPage / kPerRow * kCutHeight)};
    engine::RenderContext context{target.backend(), target.width(), target.height()};
    std::vector<Cut> cuts;
};

Character* Fighter(test::GameSession& session, bool left) {
    auto* g = session.host().Locate<Brawlmere::ManagerGameplay>();
    if (!g) return nullptr;
    return left ? g->leftCharacter.get() : g->rightCharacter.get();
}

bool FightReady(test::GameSession& session) {
    auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
    Character* l = Fighter(session, true);
    Character* r = Fighter(session, false);
    return scene && !scene->isLoading && scene->currentSceneIndex >= 4 && l && r && l->backArm &&
           r->backArm && l->backArm->hasItem() && r->backArm->hasItem();
}

// The whole scene as it is now, and where each world point of `at` falls in it.
std::vector<Cut> Grab(test::GameSession& session, std::initializer_list<Vec2> at) {
    engine::Host& host = session.host();
    engine::OffscreenTarget target(FrameWidth(), FrameHeight());
    // The black veil of the scene's arrival is lifted for the picture: the weapons are drawn
    // before the first one is thrown.
    engine::Canvas* veil = session.host().Locate<Brawlmere::ManagerScene>()
                               ? session.host().Locate<Brawlmere::ManagerScene>()->fadeCanvas.get()
                               : nullptr;
    const bool veiled = veil && veil->enabled();
    if (veiled) veil->SetEnabled(false);
    if (auto* render = host.GetService<engine::RenderService>())
        render->RenderTo(host, target.backend(), FrameWidth(), FrameHeight());
    if (veiled) veil->SetEnabled(true);
    const engine::ImagePtr frame = target.ReadPixels();
    const engine::Camera* camera = engine::Camera::main(host);
    std::vector<Cut> cuts;
    for (const Vec2 world : at) {
        const Vec2 p =
            camera ? camera->WorldToScreenPoint(world, FrameWidth(), FrameHeight()) : Vec2{};
        // The cut stays inside the frame.
        cuts.push_back(
            {frame,
             {std::clamp(p.x, kCutWidth / 2, static_cast<float>(FrameWidth()) - kCutWidth / 2),
              std::clamp(p.y, kCutHeight / 2,
                         static_cast<float>(FrameHeight()) - kCutHeight / 2)}});
    }
    return cuts;
}

Vec2 HandOf(test::GameSession& session, bool left) {
    Character* c = Fighter(session, left);
    return c && c->Part(BodyPart::BackHand) ? c->Part(BodyPart::BackHand)->position() : Vec2{};
}

// Where the weapon's first live shot is: its projectile (by its item, or by its template once a
// one-throw item is gone), the lightning gun's field or the eater gun's critter.
std::optional<Vec2> ShotPosition(test::GameSession& session, const std::string& name) {
    engine::Host& host = session.host();
    for (auto* p : host.FindObjectsOfType<Brawlmere::Projectile>())
        if (!p->gameObject().destroyRequested() &&
            (p->item ? p->item->unlockName == name
                     : p->gameObject().name() == Brawlmere::WeaponShotTemplate(name)))
            return p->transform().position();
    for (auto* field : host.FindObjectsOfType<Brawlmere::LightningHitter>())
        return field->transform().position();
    for (auto* eater : host.FindObjectsOfType<Brawlmere::Eater>())
        return eater->transform().position();
    return std::nullopt;
}

// The weapon's firing sound as the item holds it (its first take).
void WriteFiringSound(test::GameSession& session, const std::filesystem::path& file) {
    Character* c = Fighter(session, true);
    if (!c || !c->backArm || !c->backArm->item || c->backArm->item->actionSound.empty()) return;
    const engine::AudioClip& take = *c->backArm->item->actionSound.front();
    std::vector<int16_t> samples;
    for (const float v : take.data())
        samples.push_back(static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    std::string error;
    auto writer = engine::WavFileWriter::Open(file, take.frequency(), 1, &error);
    ASSERT_TRUE(writer) << error;
    writer->Append(samples);
    EXPECT_TRUE(writer->Finish(&error)) << error;
    // Which clip it is, beside the file: "Pulalker shot.txt" holds "Pistol Shot 1".
    std::ofstream(std::filesystem::path(file).replace_extension(".txt")) << take.name() << "\n";
}

void LookAt(const std::string& name, int place, bool melee, const std::filesystem::path& folder,
            Page& page) {
    test::GameSession session;
    session.Prefill([&](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("result_gdpr_sdk", 0);
        s.SetInt("Saw Tutorial", 1);
        // A melee weapon rides at the holster until the fighter, unarmed otherwise, draws it.
        s.SetInt("Selected B Item", melee ? 0 : place);
        s.SetInt("Selected F Item", 0);
        s.SetInt("Selected Melee Item", melee ? place : 0);
        s.SetInt("Opponent Setting", 1);
        s.SetInt("Selected Opponent B Item", melee ? 0 : place);
        s.SetInt("Selected Opponent F Item", 0);
        s.SetInt("Selected Opponent Melee Item", melee ? place : 0);
        s.SetInt("Unlocked " + name, 1);
    });
    std::filesystem::create_directories(folder / "sound");
    const std::filesystem::path wav = folder / "sound" / (name + ".wav");
    session.Configure([wav](Brawlmere::CommandLine& c) {
        c.autoplay = true;
        c.audioOut = wav;
    });
    ASSERT_TRUE(session.Start(7)) << name;
    ASSERT_TRUE(test::PlayFirstFight(session)) << name << ": no fight";
    ASSERT_TRUE(melee || FightReady(session)) << name << ": not in both fighters' hands";
    WriteFiringSound(session, folder / "sound" / (name + " shot.wav"));
    const auto keep = [&page](std::vector<Cut> cuts) {
        page.cuts.insert(page.cuts.end(), cuts.begin(), cuts.end());
    };
    session.Seconds(0.3);
    keep(Grab(session, {HandOf(session, true), HandOf(session, false)}));
    if (melee) {
        session.Seconds(1.2);
        keep(Grab(session, {HandOf(session, true), HandOf(session, false)}));
        session.Seconds(1.0);
        keep(Grab(session, {HandOf(session, true)}));
    } else {
        // A weapon fires when its arm's aim completes: both arms are up then.
        const bool fired =
            session.RunUntil([&] { return ShotPosition(session, name).has_value(); }, 15.0);
        EXPECT_TRUE(fired) << name << " was never fired";
        keep(Grab(session, {HandOf(session, true), HandOf(session, false)}));
        session.Seconds(0.2);
        keep(Grab(session, {ShotPosition(session, name).value_or(HandOf(session, true))}));
    }
    // A few more seconds of the fight to listen to: shots, hits, swings.
    session.Seconds(3.0);
    EXPECT_EQ(session.Quit(), 0) << name;
    EXPECT_GT(std::filesystem::file_size(wav), 44u) << name << ": nothing recorded";
}

void Flush(Page& page, const std::filesystem::path& file) {
    if (page.cuts.empty()) return;
    page.target.backend().Begin(page.target.width(), page.target.height(), Color::Black());
    const float rows = static_cast<float>(kPerPage / kPerRow);
    for (size_t i = 0; i < page.cuts.size(); ++i) {
        const Cut& cut = page.cuts[i];
        if (!cut.frame) continue;
        const size_t weapon = i / kCutsPerWeapon;
        const float column =
            static_cast<float>(weapon % kPerRow * kCutsPerWeapon + i % kCutsPerWeapon);
        const float row = rows - 1 - static_cast<float>(weapon / kPerRow);
        const float w = static_cast<float>(FrameWidth()), h = static_cast<float>(FrameHeight());
        const Rect uv{(cut.centre.x - kCutWidth / 2) / w, (h - cut.centre.y - kCutHeight / 2) / h,
                      kCutWidth / w, kCutHeight / h};
        page.context.DrawRect(cut.frame.get(),
                              {column * kCutWidth, row * kCutHeight, kCutWidth, kCutHeight}, uv,
                              Color::White());
        // A thin line between weapons.
        if (i % kCutsPerWeapon == 0)
            page.context.FillRect({column * kCutWidth, row * kCutHeight, 2, kCutHeight},
                                  Color::Hex(0xFFFFFF));
    }
    page.target.backend().End();
    EXPECT_TRUE(page.target.SavePng(file.string()));
    page.cuts.clear();
}

TEST(WeaponLook, EveryWeaponHeldAndFiredInAFight) {
    const char* folder = std::getenv("BRAWLMERE_WEAPON_LOOK");
    if (!folder) GTEST_SKIP() << "set BRAWLMERE_WEAPON_LOOK to a folder to get the pictures";
    const char* only = std::getenv("BRAWLMERE_WEAPON_LOOK_ONLY");
    if (const char* z = std::getenv("BRAWLMERE_WEAPON_LOOK_ZOOM"))
        zoom = std::clamp(std::atoi(z), 1, 8);
    std::string wanted = ",";
    if (only) wanted.append(only).append(",");
    const auto weapons = Brawlmere::WeaponTable();
    Page page;
    int pageNumber = 0, onPage = 0;
    for (size_t place = 1; place < weapons.size(); ++place) {
        const std::string name(weapons[place].unlockName);
        if (only && wanted.find(std::string(",").append(name).append(",")) == std::string::npos)
            continue;
        LookAt(name, static_cast<int>(place), (weapons[place].flags & Brawlmere::kMelee) != 0,
               folder, page);
        if (++onPage == kPerPage) {
            Flush(page, std::filesystem::path(folder) /
                            ("look_" + std::to_string(++pageNumber) + ".png"));
            onPage = 0;
        }
    }
    Flush(page, std::filesystem::path(folder) / ("look_" + std::to_string(++pageNumber) + ".png"));
}

}  // namespace
