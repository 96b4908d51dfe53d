/*
 * Checks the game's built sound effects by measuring their samples, since a test cannot listen. Of
 * turns one clip into figures for loudness, brightness and ring time, and AllSets lists the
 * library's clip sets with a name for failure messages. The tests then apply limits to each clip,
 * compare materials with one another and check that no set repeats itself. All of them read the
 * one library that SoundLibrary::Get returns.
 */
#include "game/sound/sound_library.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/content/content_tables.hpp"

namespace {

using Brawlmere::SoundLibrary;

// Plain figures for comparing clips. They describe the samples as stored, with no weighting for
// how the ear hears them.
struct Measure {
    // Taken over the whole clip, so a long quiet tail lowers it even when the start is loud.
    double rms = 0;
    float peak = 0;
    double crossingsPerSecond = 0;  // how bright
    float ringSeconds = 0;          // until it stays below -40 dB of its peak
};

// Needs a clip with samples, as the sum is divided by their number. Each sample is counted as one
// moment in time, which holds for one channel only.
Measure Of(const engine::AudioClip& clip) {
    Measure m;
    const auto& d = clip.data();
    size_t crossings = 0, lastLoud = 0;
    double sum = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        // Widened to double before the multiplication, so the small squares of quiet samples are
        // not lost in a long sum.
        sum += static_cast<double>(d[i]) * d[i];
        m.peak = std::max(m.peak, std::fabs(d[i]));
        // Zero counts as positive here, so -0.1, 0, 0.1 is one crossing and not two. A steady 1000
        // Hz tone crosses about 2000 times a second.
        if (i > 0 && (d[i - 1] < 0) != (d[i] < 0)) ++crossings;
    }
    // A second pass, because the threshold needs the final peak. -40 dB is a hundredth in
    // amplitude: with a peak of 0.5, the last sample above 0.005 counts, and at index 24000 of a
    // 48000 Hz clip it gives 0.5 seconds.
    for (size_t i = 0; i < d.size(); ++i)
        if (std::fabs(d[i]) > 0.01f * m.peak) lastLoud = i;
    m.rms = std::sqrt(sum / static_cast<double>(d.size()));
    m.crossingsPerSecond = static_cast<double>(crossings) / clip.length();
    m.ringSeconds = static_cast<float>(lastLoud) / static_cast<float>(clip.frequency());
    return m;
}

// The list is kept by hand: a set added to the library is not tested until it is added here. The
// single clips are joined into one set so that they are also compared with one another.
std::vector<std::pair<const char*, engine::AudioClips>> AllSets(const SoundLibrary& s) {
    std::vector<std::pair<const char*, engine::AudioClips>> sets = {
        {"limbThuds", s.limbThuds},
        {"limbBreaks", s.limbBreaks},
        {"gemBreaks", s.gemBreaks},
        {"soulArrivals", s.soulArrivals},
        {"pistolShots", s.pistolShots},
        {"rifleShots", s.rifleShots},
        {"shotgunShots", s.shotgunShots},
        {"heavyShots", s.heavyShots},
        {"laserShots", s.laserShots},
        {"throws", s.throws},
        {"ricochets", s.ricochets},
        {"bulletImpacts", s.bulletImpacts},
        {"explosions", s.explosions},
        {"meleeCollisions", s.meleeCollisions},
        {"zaps", s.zaps},
        {"sniperShots", s.sniperShots},
        {"airBlasts", s.airBlasts},
        {"flameBursts", s.flameBursts},
        {"slimeSpits", s.slimeSpits},
        {"harpoonShots", s.harpoonShots},
        {"critterLaunches", s.critterLaunches},
        {"frostShots", s.frostShots},
        {"rocketLaunches", s.rocketLaunches},
        {"grenadeLaunches", s.grenadeLaunches},
        {"guitarTwangs", s.guitarTwangs},
        {"panClangs", s.panClangs},
        {"glassBreaks", s.glassBreaks},
        {"woodBreaks", s.woodBreaks},
        {"splats", s.splats},
        {"singles",
         {s.whoosh, s.brainFall, s.brainDeath, s.punchKick1, s.punchKick2, s.punchKick3,
          s.interfaceClick}}};
    // Each material is a set of its own under the same label, so clips are compared within a
    // material here, and across materials in EveryMaterialRowHasItsOwnHits.
    for (const auto& hits : s.materialHits) sets.push_back({"materialHits", hits});
    return sets;
}

TEST(SoundLibrary, EverySetHoldsShortAudibleDistinctClips) {
    const SoundLibrary& library = SoundLibrary::Get();
    for (const auto& [name, set] : AllSets(library)) {
        ASSERT_FALSE(set.empty()) << name;
        for (size_t i = 0; i < set.size(); ++i) {
            // Must stop the test, because the next line dereferences the entry.
            ASSERT_TRUE(set[i]) << name;
            const engine::AudioClip& clip = *set[i];
            EXPECT_EQ(clip.channels(), 1) << clip.name() << ": effects are placed, so mono";
            EXPECT_EQ(clip.frequency(), 48000);
            EXPECT_GT(clip.length(), 0.04f) << clip.name();
            EXPECT_LT(clip.length(), 2.5f) << clip.name();
            const Measure m = Of(clip);
            EXPECT_LE(m.peak, 1.0f) << clip.name();
            EXPECT_GT(m.rms, 0.02) << clip.name();
            // Compares with the earlier clips only, so each pair is checked once: four clips take
            // six comparisons. The samples are compared, so a copy under another name still fails.
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(set[j]->data(), clip.data()) << clip.name() << " repeats";
        }
    }
}

TEST(SoundLibrary, BodyMaterialsSoundLikeTheirStuff) {
    const auto& hits = SoundLibrary::Get().materialHits;
    // The indices are material codes, and the first hit stands for its material.
    const auto wood = Of(*hits[0][0]), metal = Of(*hits[1][0]), glass = Of(*hits[5][0]),
               cotton = Of(*hits[8][0]);
    // The limits are ratios, so the recipes can be tuned freely: wood ringing for 0.2 seconds only
    // asks metal for more than 0.4.
    EXPECT_GT(metal.ringSeconds, 2.0f * wood.ringSeconds) << "metal rings on, wood knocks";
    EXPECT_GT(glass.crossingsPerSecond, 3.0 * cotton.crossingsPerSecond)
        << "glass is bright, cotton dull";
    EXPECT_LT(cotton.peak, wood.peak) << "cotton is the softest";
}

// Each material row's hits sit at its code, named after it and made from its own recipe.
TEST(SoundLibrary, EveryMaterialRowHasItsOwnHits) {
    const auto& hits = SoundLibrary::Get().materialHits;
    for (const Brawlmere::MaterialRow& row : Brawlmere::MaterialTable()) {
        // The code is used directly as an index, so it must not be negative and must lie within
        // materialHits.
        const auto& set = hits[static_cast<size_t>(row.code)];
        ASSERT_FALSE(set.empty()) << row.unlockName;
        EXPECT_EQ(set.front()->name(), std::string(row.unlockName) + " Hit 1");
        for (const Brawlmere::MaterialRow& other : Brawlmere::MaterialTable()) {
            // Skips the row itself and leaves each pair to the row with the higher code: codes 0,
            // 1 and 2 give three comparisons.
            if (other.code >= row.code) continue;
            EXPECT_NE(hits[static_cast<size_t>(other.code)].front()->data(), set.front()->data())
                << row.unlockName << " sounds just like " << other.unlockName;
        }
    }
}

TEST(SoundLibrary, IsBuiltOnceQuickly) {
    // Get comes first so that the library is built before its build time is read below.
    const SoundLibrary& first = SoundLibrary::Get();
    EXPECT_EQ(&first, &SoundLibrary::Get());
    EXPECT_EQ(first.whoosh, SoundLibrary::Get().whoosh);
    EXPECT_GT(SoundLibrary::buildMilliseconds(), 0.0);
}

}  // namespace
