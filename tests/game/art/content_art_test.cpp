/*
 * Checks the catalogue pictures and the registry that hands them out. The first test builds
 * picture keys from the content tables, fetches each from the game's shared registry, and compares
 * its solid area with limits for its group and its pixels with the others. The second uses a
 * registry of its own with a counting painter, so it can replace and remove entries without
 * touching the shared one.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/art/art_registry.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "support/sprite_pixels.hpp"

namespace {

using Brawlmere::ArtRegistry;
namespace N = Brawlmere::ContentNames;

// Share of pixels that are at least half opaque.
double Coverage(const engine::Image& image) {
    size_t solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) solid += image.GetPixel(x, y).a >= 0.5f ? 1 : 0;
    return static_cast<double>(solid) / (static_cast<double>(image.width()) * image.height());
}

TEST(ContentArt, TheCataloguesOwnPicturesAreDrawnAndEachDiffers) {
    ArtRegistry& art = ArtRegistry::Game();
    struct Group {
        std::vector<std::string> keys;
        double minCoverage;
        double maxCoverage;
    };
    std::vector<Group> groups(4);
    for (const auto& r : Brawlmere::ArenaTable())
        groups[0].keys.push_back(N::ArenaPicture(r.unlockName));
    // Equal limits demand that every pixel be solid; a single clear one brings the share below 1.
    groups[0].minCoverage = groups[0].maxCoverage = 1.0;  // a view of the arena, edge to edge
    for (const auto& r : Brawlmere::PoseTable())
        groups[1].keys.push_back(N::PosePicture(r.unlockName));
    // The braces copy the keys gathered above into a new group along with the limits; leaving them
    // out would empty the list.
    groups[1] = {groups[1].keys, 0.05, 0.4};  // a figure on a clear background
    for (const auto& r : Brawlmere::GemTable())
        groups[2].keys.push_back(N::GemPicture(r.unlockName));
    groups[2] = {groups[2].keys, 0.2, 0.7};
    for (const auto& r : Brawlmere::MaterialTable())
        groups[3].keys.push_back(N::MaterialPicture(r.unlockName));
    groups[3] = {groups[3].keys, 0.6, 0.9};  // a tile with rounded corners

    for (const Group& group : groups) {
        std::set<uint64_t> distinct;
        for (const std::string& key : group.keys) {
            SCOPED_TRACE(key);
            const Brawlmere::PictureRef picture = art.Get(key);
            ASSERT_TRUE(picture);
            ASSERT_TRUE(picture->sprite.valid());
            EXPECT_EQ(picture->name, key);
            EXPECT_EQ(art.Get(key), picture) << "drawn once, then shared";
            const engine::Image pixels = test::SpritePixels(picture->sprite);
            const double coverage = Coverage(pixels);
            EXPECT_GE(coverage, group.minCoverage);
            EXPECT_LE(coverage, group.maxCoverage);
            distinct.insert(test::PixelPrint(pixels));
        }
        // A set keeps one of each print, so two identical pictures among six would leave five.
        EXPECT_EQ(distinct.size(), group.keys.size()) << group.keys.front();
    }
}

TEST(ArtRegistry, PaintsOnFirstRequestAndForgetsWhatIsReplaced) {
    ArtRegistry art;
    int paints = 0;
    // The first string is the key to ask by, the second the name the picture carries.
    art.Register("Skin/Cowboy/Face", "Face", [&paints] {
        ++paints;
        auto image = std::make_shared<engine::Image>(4, 4);
        image->Fill(engine::Color::White());
        return engine::Sprite::FromImage(image);
    });
    EXPECT_EQ(paints, 0);
    const auto face = art.Get("Skin/Cowboy/Face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->name, "Face");
    EXPECT_EQ(art.Get("Skin/Cowboy/Face"), face);
    EXPECT_EQ(paints, 1);

    // Registering the key again drops the picture already painted. A painter that returns an
    // invalid sprite makes Get return an empty reference.
    art.Register("Skin/Cowboy/Face", [] { return engine::Sprite{}; });  // draws nothing
    EXPECT_FALSE(art.Get("Skin/Cowboy/Face"));
    EXPECT_TRUE(face->sprite.valid()) << "whoever holds the old picture keeps it";
    art.Unregister("Skin/Cowboy/Face");
    EXPECT_FALSE(art.Has("Skin/Cowboy/Face"));
    // An unknown key also gives an empty reference.
    EXPECT_FALSE(art.Get("Nothing here"));
}

}  // namespace
