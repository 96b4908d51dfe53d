// A contact sheet of every weapon to look at: set BRAWLMERE_WEAPON_SHEET to a folder and it gets
// weapons_1.png to weapons_4.png (each weapon with its shot, container and points, over the six
// arenas in turn, at the pictures' own size) and weapons_small.png (the same at a quarter of it, as
// a phone shows a fighter). Without the variable there is nothing to look at and the test skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_context.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/weapon_art.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
namespace N = Brawlmere::ContentNames;

constexpr int kColumns = 4;
constexpr float kCellWidth = 360, kCellHeight = 150;

struct Sheet {
    engine::OffscreenTarget target;
    engine::RenderContext context;
    float scale;  // screen pixels per picture pixel

    Sheet(int rows, float scale_)
        : target(static_cast<int>(kColumns * kCellWidth * scale_),
                 static_cast<int>(rows * kCellHeight * scale_)),
          context(target.backend(), target.width(), target.height()),
          scale(scale_) {}

    // Draws a sprite with its pivot at `at` (screen pixels), `perUnit` screen pixels a world
    // unit, turned by `degrees`.
    void Put(const Brawlmere::PictureRef& picture, Vec2 at, float perUnit, float degrees = 0) {
        if (!picture) return;
        const engine::Sprite& s = picture->sprite;
        const Rect local = s.localBounds();
        const float c = std::cos(degrees * engine::kDeg2Rad),
                    n = std::sin(degrees * engine::kDeg2Rad);
        Vec2 corners[4] = {{local.x, local.y},
                           {local.x + local.width, local.y},
                           {local.x + local.width, local.y + local.height},
                           {local.x, local.y + local.height}};
        for (Vec2& p : corners) p = at + Vec2{p.x * c - p.y * n, p.x * n + p.y * c} * perUnit;
        context.DrawQuad(s.texture.get(), corners, s.uv(), Color::White());
    }
    void Dot(Vec2 at, Color color, float radius = 2.5f) {
        context.FillRect({at.x - radius, at.y - radius, radius * 2, radius * 2}, color);
    }
};

// Weapons [first, first + count) of the list, after the empty entry.
void DrawSheet(const std::string& path, float scale, size_t first = 0, size_t count = 52) {
    const Brawlmere::ArtRegistry& art = Brawlmere::ArtRegistry::Game();
    const auto all = Brawlmere::WeaponTable().subspan(1);
    const auto weapons = all.subspan(first, std::min(count, all.size() - first));
    const auto arenas = Brawlmere::ArenaTable();
    const std::string_view material = Brawlmere::MaterialTable()[0].unlockName;
    const int rows = (static_cast<int>(weapons.size()) + kColumns - 1) / kColumns;
    Sheet sheet(rows, scale);
    ASSERT_TRUE(sheet.target.valid());
    sheet.target.backend().Begin(sheet.target.width(), sheet.target.height(), Color::Black());
    // Picture pixels per world unit: the sheet shows weapons at their painted size.
    const float perUnit = Brawlmere::kBodyPixelsPerUnit * 2.0f * scale;
    for (size_t i = 0; i < weapons.size(); ++i) {
        const std::string_view name = weapons[i].unlockName;
        const int column = static_cast<int>(i) % kColumns;
        const int row = rows - 1 - static_cast<int>(i) / kColumns;
        const Rect cell{column * kCellWidth * scale, row * kCellHeight * scale, kCellWidth * scale,
                        kCellHeight * scale};
        const Brawlmere::PictureRef backdrop =
            art.Get(N::ArenaPicture(arenas[(first + i) % arenas.size()].unlockName));
        if (backdrop)
            sheet.context.DrawRect(backdrop->sprite.texture.get(), cell, backdrop->sprite.uv(),
                                   Color::White());
        const Brawlmere::WeaponFrame frame = *Brawlmere::WeaponFrameOf(name);
        const Vec2 hand{cell.x + 14 * scale - (frame.centre.x - frame.size.x * 0.5f) * perUnit,
                        cell.y + cell.height * 0.62f};
        // The fighter's forearm reaching in from the left, the hand over the weapon as a fight
        // draws it, and a second hand on the grip of a two-handed weapon.
        const float wrist = 5.0f / Brawlmere::kBodyPixelsPerUnit * perUnit;
        const float elbow = 36.0f / Brawlmere::kBodyPixelsPerUnit * perUnit;
        sheet.Put(art.Get(N::BodyPartPicture(material, "Front Forearm")),
                  hand - Vec2{wrist + elbow, 0}, perUnit, 90);
        sheet.Put(art.Get(N::WeaponPicture(name)), hand, perUnit);
        for (const Vec2 at : {Vec2{}, frame.grip})
            if (at == Vec2{} || frame.grip.x > 0)
                sheet.Put(art.Get(N::BodyPartPicture(material, "Front Hand")),
                          hand + at * perUnit - Vec2{wrist, 0}, perUnit, 90);
        if (scale >= 1) {
            if (frame.muzzleFlashScale > 0)
                sheet.Dot(hand + frame.muzzle * perUnit, Color::Hex(0xFF3030));
            if (frame.containerSize.x > 0)
                sheet.Dot(hand + frame.ejector * perUnit, Color::Hex(0x30FF30));
        }
        const Vec2 below{cell.x + 40 * scale, cell.y + 28 * scale};
        sheet.Put(art.Get(Brawlmere::WeaponProjectilePicture(name)), below, perUnit);
        sheet.Put(art.Get(Brawlmere::WeaponContainerPicture(name)), below + Vec2{110 * scale, 0},
                  perUnit);
        if (frame.muzzleFlashScale > 0)
            sheet.Put(art.Get(Brawlmere::kMuzzleFlashPicture), below + Vec2{170 * scale, 0},
                      perUnit * frame.muzzleFlashScale);
    }
    sheet.target.backend().End();
    EXPECT_TRUE(sheet.target.SavePng(path));
}

TEST(WeaponArtSheet, DrawsEveryWeaponForALook) {
    const char* folder = std::getenv("BRAWLMERE_WEAPON_SHEET");
    if (!folder) GTEST_SKIP() << "set BRAWLMERE_WEAPON_SHEET to a folder to get the sheets";
    // Pages of sixteen at full size, all of them small.
    for (size_t page = 0; page < 4; ++page)
        DrawSheet(std::string(folder) + "/weapons_" + std::to_string(page + 1) + ".png", 1.0f,
                  page * 16, 16);
    DrawSheet(std::string(folder) + "/weapons_small.png", 0.25f);
}

}  // namespace
