/*
 * Checks the painted art for skins, materials, cracks and debris by its pixels as well as its
 * sizes and names. Keys built by ContentNames are looked up in the shared ArtRegistry, and the
 * sprites found are turned back into images whose visible pixels are counted or reduced to a print
 * for comparison. One test has worker threads and the main thread compete for pictures in a
 * registry of its own. The last starts a game session and checks that its content catalogue holds
 * a full set of sprites for every skin.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "game/art/art_registry.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/crack_art.hpp"
#include "game/art/debris_art.hpp"
#include "game/art/fighter_art.hpp"
#include "game/art/skin_clothing_art.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/manager_content.hpp"
#include "support/game_session.hpp"
#include "support/log_capture.hpp"
#include "support/sprite_pixels.hpp"

namespace {

using namespace Brawlmere;
namespace N = Brawlmere::ContentNames;

// Counts the pixels whose alpha reaches the threshold; callers lower it for art that is meant to
// be partly see-through.
size_t Opaque(const engine::Image& image, float alpha = 0.5f) {
    size_t n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.GetPixel(x, y).a >= alpha ? 1 : 0;
    return n;
}

// Stricter than a zero count from Opaque, because even the faintest alpha makes the image not
// clear.
bool Clear(const engine::Image& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.GetPixel(x, y).a > 0.0f) return false;
    return true;
}

// A missing picture is recorded as a failure and returned empty, so loops can skip it and go on to
// report the other keys.
PictureRef Get(const std::string& key) {
    PictureRef picture = ArtRegistry::Game().Get(key);
    EXPECT_TRUE(picture) << key;
    return picture;
}

// A picture in a part's frame: the frame's size, its pivot on the joint, the part's name.
void ExpectFramed(const PictureRef& picture, const SkinPartSlot& slot, const std::string& name) {
    const BodyPartFrame& frame = FrameOf(slot.part);
    EXPECT_EQ(picture->sprite.rect.width, frame.width()) << name;
    EXPECT_EQ(picture->sprite.rect.height, frame.height()) << name;
    EXPECT_EQ(picture->sprite.pivot, frame.pivot()) << name;
    EXPECT_EQ(picture->sprite.pixelsPerUnit, kBodyPixelsPerUnit) << name;
}

TEST(FighterArt, EverySkinDressesItsPartsAndLeavesTheEmptyOnesClear) {
    const auto skins = SkinTable();
    for (int skin = 0; skin < static_cast<int>(skins.size()); ++skin) {
        int dressed = 0;
        for (const SkinPartSlot& slot : SkinPartSlots()) {
            const std::string key = N::SkinPartPicture(skins[skin].unlockName, slot.pictureName);
            const PictureRef picture = Get(key);
            if (!picture) continue;
            EXPECT_EQ(picture->name, slot.pictureName) << key;
            ExpectFramed(picture, slot, key);
            const engine::Image pixels = test::SpritePixels(picture->sprite);
            // Skin 0 leaves every part bare; for the others, a part's bit in emptyParts marks it
            // as empty. An empty part still needs a picture of the right size, only a fully clear
            // one.
            const bool empty = skin == 0 || (skins[skin].emptyParts & PartMask(slot.part)) != 0;
            if (empty) {
                EXPECT_TRUE(Clear(pixels)) << key << " should draw nothing";
            } else {
                EXPECT_GE(Opaque(pixels), 12u) << key << " draws next to nothing";
                ++dressed;
            }
        }
        // Skin 0 is exempt because it dresses nothing; any other skin has to draw on at least one
        // part.
        if (skin > 0) {
            EXPECT_GT(dressed, 0) << skins[skin].unlockName;
        }
    }
}

TEST(FighterArt, NoTwoSkinsLookTheSameOnAPartBothDress) {
    // Costumes are told apart at a glance: the same part of two skins differs.
    const auto skins = SkinTable();
    for (const SkinPartSlot& slot : SkinPartSlots()) {
        // A new set for each part, so only skins on the same part are compared with one another.
        std::set<uint64_t> seen;
        for (int skin = 1; skin < static_cast<int>(skins.size()); ++skin) {
            // Parts left empty are skipped, since their clear pictures would all share one print
            // and count as repeats.
            if (!SkinDresses(skin, slot.part)) continue;
            const engine::Image pixels = test::SpritePixels(
                Get(N::SkinPartPicture(skins[skin].unlockName, slot.pictureName))->sprite);
            // The insert reports false when the print is already in the set, which means that an
            // earlier skin painted the same pixels.
            EXPECT_TRUE(seen.insert(test::PixelPrint(pixels)).second)
                << skins[skin].unlockName << " " << slot.pictureName << " repeats another skin";
        }
    }
}

TEST(FighterArt, EveryMaterialPaintsEveryBodyPartAndEachMaterialDiffers) {
    for (const SkinPartSlot& slot : SkinPartSlots()) {
        std::set<uint64_t> seen;
        for (const MaterialRow& row : MaterialTable()) {
            const std::string key = N::BodyPartPicture(row.unlockName, slot.pictureName);
            const PictureRef picture = Get(key);
            if (!picture) continue;
            EXPECT_EQ(picture->name, slot.pictureName) << key;
            ExpectFramed(picture, slot, key);
            const engine::Image pixels = test::SpritePixels(picture->sprite);
            // Looser than the check on skins, at alpha 0.25 and eight pixels, so that a
            // translucent material still counts as painted.
            EXPECT_GE(Opaque(pixels, 0.25f), 8u) << key;
            EXPECT_TRUE(seen.insert(test::PixelPrint(pixels)).second)
                << key << " repeats another material";
        }
    }
}

TEST(FighterArt, CracksAreNeutralInTheirPartsFrameAndWorsenByStage) {
    for (const SkinPartSlot& slot : SkinPartSlots()) {
        // Starts at zero for each part, so the first stage has to draw something and each later
        // one strictly more: 40 visible pixels followed by 40 would fail.
        size_t previous = 0;
        for (int stage = 1; stage <= kCrackStages; ++stage) {
            const std::string key = N::CrackPicture(slot.pictureName, stage);
            const PictureRef picture = Get(key);
            if (!picture) continue;
            ExpectFramed(picture, slot, key);
            const engine::Image pixels = test::SpritePixels(picture->sprite);
            // White, so the gem's colour tints them to itself.
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = 0; x < pixels.width(); ++x) {
                    const engine::Color c = pixels.GetPixel(x, y);
                    if (c.a > 0.2f) {
                        // If the smallest of the three channels is above 0.95, all of them are.
                        // Pixels with an alpha of 0.2 or less are left out of the check.
                        ASSERT_GT(std::min({c.r, c.g, c.b}), 0.95f) << key;
                    }
                }
            const size_t lit = Opaque(pixels, 0.2f);
            EXPECT_GT(lit, previous) << key << " is no worse than the stage before";
            previous = lit;
        }
    }
}

TEST(FighterArt, EveryMaterialHasItsDebris) {
    for (const MaterialRow& row : MaterialTable())
        for (int piece = 0; piece < kDebrisPieces; ++piece) {
            const std::string key = N::DebrisPicture(row.unlockName, piece);
            const PictureRef picture = Get(key);
            if (picture) {
                EXPECT_GE(Opaque(test::SpritePixels(picture->sprite), 0.3f), 10u) << key;
            }
        }
}

TEST(FighterArt, PartsJoinAtTheirJoints) {
    // A limb's far joint lies inside its picture, where the child's pivot goes.
    for (const BodyPartFrame& frame : kBodyPartFrames) {
        const engine::Vec2 pivot = frame.pivot();
        // Across its width the joint must lie strictly inside the frame, but along its height it
        // may sit right on an edge.
        EXPECT_GT(pivot.x, 0.0f);
        EXPECT_LT(pivot.x, 1.0f);
        EXPECT_GE(pivot.y, 0.0f);
        EXPECT_LE(pivot.y, 1.0f);
    }
    EXPECT_EQ(kBodyPartFrames.size(), SkinPartSlots().size());
    // Entry i has to describe the part whose value is i, so that a part's value can serve as its
    // index into the table.
    for (size_t i = 0; i < kBodyPartFrames.size(); ++i)
        EXPECT_EQ(kBodyPartFrames[i].part, static_cast<SkinPart>(i));
}

TEST(ArtRegistry, WarmingOnWorkersGivesTheSamePictureTheMainThreadWouldPaint) {
    // A registry of its own starts without pictures, so the threads really do compete to paint
    // them.
    ArtRegistry art(true);
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) {
        keys.push_back("Picture " + std::to_string(i));
        // Cycles through skins 1 to 19 and so avoids skin 0, which draws nothing. Keys 0 and 19
        // both paint skin 1, yet remain separate pictures.
        art.Register(keys.back(), [i] { return PaintSkinPart(1 + i % 19, SkinPart::Chest); });
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&art, &keys, t] {
            // Each worker starts at its own number and takes every second key, so workers 0 and 2
            // share the even keys, and 1 and 3 the odd ones. From key 2 on, each key is warmed by
            // two threads.
            for (size_t k = t; k < keys.size(); k += 2) art.Warm(keys[k]);
        });
    std::vector<PictureRef> got;
    // The main thread asks for the pictures before the workers are joined, so its calls can meet a
    // key that is still being painted.
    for (const std::string& key : keys) got.push_back(art.Get(key));
    for (std::thread& w : workers) w.join();
    for (size_t k = 0; k < keys.size(); ++k) {
        ASSERT_TRUE(got[k]) << keys[k];
        // A second Get has to return the same reference, and not merely an equal picture painted
        // again.
        EXPECT_EQ(art.Get(keys[k]), got[k]) << "painted once and shared";
        // Painted afresh outside the registry, as the reference for what the shared picture's
        // pixels should be.
        const engine::Image alone =
            test::SpritePixels(PaintSkinPart(1 + int(k) % 19, SkinPart::Chest));
        const engine::Image packed = test::SpritePixels(got[k]->sprite);
        EXPECT_EQ(test::PixelPrint(alone), test::PixelPrint(packed)) << keys[k];
    }
}

TEST(FighterArt, TheCatalogueGathersEverySkinSetWithoutAContentError) {
    // Declared before the session so that messages logged during its start are captured too.
    test::LogCapture log;
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(
        session.RunUntil([&] { return session.host().Locate<ManagerContent>() != nullptr; }));
    // Weapons and props come with their own templates; nothing about skins may be missing.
    for (const auto& line : log.lines)
        if (line.text.find("Content error") != std::string::npos) {
            EXPECT_EQ(line.text.find("skin"), std::string::npos) << line.text;
        }
    const ManagerContent& content = *session.host().Locate<ManagerContent>();
    ASSERT_EQ(content.skins.size(), SkinTable().size());
    // The count covers every part, including those a skin leaves empty, because these have clear
    // pictures of their own.
    for (const auto& skin : content.skins) EXPECT_EQ(skin->sprites.size(), SkinPartSlots().size());
}

}  // namespace
