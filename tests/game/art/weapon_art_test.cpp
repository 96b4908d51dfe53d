/*
 * Checks the weapon pictures against the frames that describe them. The first test takes the
 * frames alone and holds their numbers to the flags in the weapon table. The second draws each
 * weapon's picture from the shared registry, reads its pixels back and compares what is opaque
 * with the frame, then does the same for its shot and checks that a container picture exists just
 * when the frame has a container size. The last test wakes the content and checks that the item
 * records point at these same pictures. Sizes are in world units, with pixel counts divided by
 * kBodyPixelsPerUnit.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/art/art_registry.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/content_art.hpp"
#include "game/art/weapon_art.hpp"
#include "game/content/content_fixture.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"
#include "support/sprite_pixels.hpp"

namespace {

using Brawlmere::ArtRegistry;
using Brawlmere::WeaponFrame;
using Brawlmere::WeaponFrameOf;
namespace N = Brawlmere::ContentNames;

std::span<const Brawlmere::WeaponRow> Weapons() {
    return Brawlmere::WeaponTable().subspan(1);  // 0 is no weapon at all
}

bool Has(uint8_t flags, uint8_t flag) {
    return (flags & flag) != 0;
}

// Whether the sprite has an opaque pixel within `radius` world units of the local point `at`.
bool OpaqueNear(const engine::Sprite& sprite, const engine::Image& pixels, engine::Vec2 at,
                float radius) {
    const engine::Rect local = sprite.localBounds();
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            // Takes the middle of the pixel, hence the half. Image rows run downwards while local
            // y runs upwards, so y is measured from the top edge. At 100 pixels per unit, pixel
            // (0, 0) lies 0.005 in from the left and 0.005 below the top.
            const engine::Vec2 p{local.x + (x + 0.5f) / sprite.pixelsPerUnit,
                                 local.y + local.height - (y + 0.5f) / sprite.pixelsPerUnit};
            if (engine::Vec2::Distance(p, at) <= radius && pixels.GetPixel(x, y).a >= 0.5f)
                return true;
        }
    return false;
}

// The box of the pixels at least half opaque, in the sprite's local units.
engine::Rect OpaqueBox(const engine::Sprite& sprite, const engine::Image& pixels) {
    const engine::Rect local = sprite.localBounds();
    // The box starts inside out, so the first opaque pixel sets all four sides. A picture with no
    // such pixel returns a hugely negative size, which fails the comparisons made with it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.GetPixel(x, y).a >= 0.5f) {
                const float px = local.x + static_cast<float>(x) / sprite.pixelsPerUnit;
                // Row y has its lower edge at y + 1 rows below the top, so this is the bottom of
                // the pixel. With the widths added below, the box encloses whole pixels and not
                // only their middles.
                const float py =
                    local.y + local.height - static_cast<float>(y + 1) / sprite.pixelsPerUnit;
                x0 = std::min(x0, px), y0 = std::min(y0, py);
                x1 = std::max(x1, px + 1 / sprite.pixelsPerUnit);
                y1 = std::max(y1, py + 1 / sprite.pixelsPerUnit);
            }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(WeaponArt, EveryWeaponHasAFrameSizedToTheFightersHand) {
    const float hand = 16.0f / Brawlmere::kBodyPixelsPerUnit;
    for (const auto& row : Weapons()) {
        SCOPED_TRACE(row.unlockName);
        const std::optional<WeaponFrame> frame = WeaponFrameOf(row.unlockName);
        // An ASSERT, since the lines below dereference the frame.
        ASSERT_TRUE(frame);
        // No smaller than the hand that holds it, no longer than the fighter is tall.
        EXPECT_GE(std::max(frame->size.x, frame->size.y), hand);
        // The limit comes to 166.4 body pixels, 0.65 of 256. Only the length along x is limited
        // here.
        EXPECT_LE(frame->size.x, 256.0f / Brawlmere::kBodyPixelsPerUnit * 0.65f);
        const bool melee = Has(row.flags, Brawlmere::kMelee);
        if (melee) {
            // A melee weapon fires nothing, so its shot size and its flash must both be zero. The
            // picture test relies on a zero shot size to mean there is no shot picture.
            EXPECT_EQ(frame->projectileSize, engine::Vec2{});
            EXPECT_EQ(frame->muzzleFlashScale, 0.0f);
        }
        if (Has(row.flags, Brawlmere::kTwoHanded))
            EXPECT_GT(frame->grip.x, hand) << "the second hand holds it ahead of the first";
        else
            EXPECT_EQ(frame->grip, engine::Vec2{});
        // Ranged weapons without a flash are left out, so their muzzle may lie anywhere.
        if (!melee && frame->muzzleFlashScale > 0) {
            EXPECT_GT(frame->muzzle.x, frame->centre.x) << "guns fire forward";
        }
    }
    EXPECT_FALSE(WeaponFrameOf("Nothing"));
    // The lookup wants the exact name: a trailing space is not trimmed away.
    EXPECT_FALSE(WeaponFrameOf("Pulalker "));
}

TEST(WeaponArt, EveryWeaponsPicturesAreDrawnAboutTheHandAndEachDiffers) {
    ArtRegistry& art = ArtRegistry::Game();
    std::set<uint64_t> weapons;
    for (const auto& row : Weapons()) {
        SCOPED_TRACE(row.unlockName);
        const WeaponFrame frame = *WeaponFrameOf(row.unlockName);
        const Brawlmere::PictureRef picture = art.Get(N::WeaponPicture(row.unlockName));
        ASSERT_TRUE(picture);
        const engine::Sprite& sprite = picture->sprite;
        ASSERT_TRUE(sprite.valid());
        const engine::Image pixels = test::SpritePixels(sprite);
        // Collects one print per distinct picture. Two weapons that share a picture add only one
        // entry, and the count after the loop then falls short.
        weapons.insert(test::PixelPrint(pixels));

        // The picture covers its frame, and the points the templates take from it lie on it.
        const engine::Rect local = sprite.localBounds();
        // The frame is kept as a centre and a size, so its corners lie half a size away. A centre
        // of (1, 0) with size (2, 1) runs from (0, -0.5) to (2, 0.5).
        const engine::Vec2 low = frame.centre - frame.size * 0.5f;
        const engine::Vec2 high = frame.centre + frame.size * 0.5f;
        EXPECT_LE(local.x, low.x);
        EXPECT_LE(local.y, low.y);
        EXPECT_GE(local.x + local.width, high.x);
        EXPECT_GE(local.y + local.height, high.y);
        // What is drawn is the frame's body with its ink round it, so colliders fit the picture.
        const engine::Rect drawn = OpaqueBox(sprite, pixels);
        // Room for the ink, 3.5 body pixels on each side. A picture that overshoots or falls short
        // of its frame by more than that fails.
        const float slack = 3.5f / Brawlmere::kBodyPixelsPerUnit;
        EXPECT_NEAR(drawn.x, low.x, slack);
        EXPECT_NEAR(drawn.y, low.y, slack);
        EXPECT_NEAR(drawn.x + drawn.width, high.x, slack);
        EXPECT_NEAR(drawn.y + drawn.height, high.y, slack);
        // A zero point means the weapon has no such point, so it is skipped; a one-handed weapon,
        // for example, has a zero grip.
        for (const engine::Vec2 point : {frame.muzzle, frame.ejector, frame.grip})
            if (point != engine::Vec2{}) {
                EXPECT_TRUE(local.Contains(point));
            }
        // The hand sits at the sprite's local origin, and 8 body pixels is half the 16 that the
        // first test takes as the hand's size.
        EXPECT_TRUE(OpaqueNear(sprite, pixels, {}, 8.0f / Brawlmere::kBodyPixelsPerUnit))
            << "the hand holds something";

        const Brawlmere::PictureRef shot =
            art.Get(Brawlmere::WeaponProjectilePicture(row.unlockName));
        // Checked both ways: a shot size without a picture fails, and so does a picture without a
        // shot size.
        EXPECT_EQ(shot != nullptr, frame.projectileSize.x > 0);
        if (shot) {
            const engine::Vec2 drawn = shot->sprite.size();
            EXPECT_GE(drawn.x, frame.projectileSize.x);
            EXPECT_GE(drawn.y, frame.projectileSize.y);
            EXPECT_TRUE(OpaqueNear(shot->sprite, test::SpritePixels(shot->sprite), {},
                                   std::max(frame.projectileSize.x, frame.projectileSize.y)))
                << "a shot turns about its middle";
        }
        const Brawlmere::PictureRef container =
            art.Get(Brawlmere::WeaponContainerPicture(row.unlockName));
        EXPECT_EQ(container != nullptr, frame.containerSize.x > 0);
    }
    EXPECT_EQ(weapons.size(), Weapons().size());
    const Brawlmere::PictureRef flash = art.Get(Brawlmere::kMuzzleFlashPicture);
    ASSERT_TRUE(flash);
    // The left edge has to be at the pivot, so that a flash placed at the muzzle spreads forward
    // from it.
    EXPECT_NEAR(flash->sprite.localBounds().x, 0.0f, 0.05f) << "the flash starts at the muzzle";
}

// The customization and goal screens show a weapon by its record's picture: the one it is held by.
using WeaponTiles = test::ContentTest;

TEST_F(WeaponTiles, TheCataloguesWeaponRecordsShowTheWeaponsOwnPictures) {
    Brawlmere::RegisterWeaponArt(art);  // over the stand-ins
    Brawlmere::ManagerContent& content = Wake();
    // Row 0 gets a record too, so record i and table row i share an index and the weapons start at
    // 1.
    ASSERT_EQ(content.items.size(), Brawlmere::WeaponTable().size());
    EXPECT_FALSE(content.items[0]->sprite) << "no weapon, no picture";
    for (size_t i = 1; i < content.items.size(); ++i) {
        const auto& record = *content.items[i];
        SCOPED_TRACE(record.unlockName);
        ASSERT_TRUE(record.sprite);
        EXPECT_EQ(record.sprite, art.Get(N::WeaponPicture(record.unlockName)));
        // Strictly wider, because the ink is drawn outside the frame.
        EXPECT_GT(record.sprite->sprite.size().x, WeaponFrameOf(record.unlockName)->size.x);
    }
}

}  // namespace
