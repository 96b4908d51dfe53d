/*
 * Checks the region list, its lookups in both directions and its JSON form, and the waiting times
 * between reconnection attempts. Lookups report a miss by an empty result instead of row 0, and
 * reading JSON either replaces the whole list or leaves it untouched.
 */
#include "game/settings/region_table.hpp"

#include <gtest/gtest.h>

#include "game/online/reconnect_backoff.hpp"

namespace {

using Brawlmere::DefaultRegions;
using Brawlmere::GetIndexByToken;
using Brawlmere::GetTokenByIndex;
using Json = nlohmann::ordered_json;

TEST(RegionTable, TokensFindTheirRowsCutAtTheFirstSlash) {
    const auto regions = DefaultRegions();
    ASSERT_EQ(regions.size(), 11u);
    EXPECT_EQ(GetIndexByToken(regions, "eu"), 3);
    EXPECT_EQ(GetIndexByToken(regions, "eu/west-2"), 3);
    EXPECT_EQ(GetIndexByToken(regions, "usw"), 10);
    // Unknown tokens are not taken for the first row.
    EXPECT_EQ(GetIndexByToken(regions, "mars"), std::nullopt);
    EXPECT_EQ(GetIndexByToken(regions, ""), std::nullopt);
    EXPECT_EQ(GetTokenByIndex(regions, 10), "usw");
    // There are 11 rows, so 10 is the last index and 11 is the first one past the end.
    EXPECT_EQ(GetTokenByIndex(regions, 11), "");
    EXPECT_EQ(regions[9].name, "USA, East");
}

TEST(RegionTable, TheSettingsFormReadsBackAndRefusesBadRows) {
    auto regions = DefaultRegions();
    regions[3].address = "203.0.113.5:7777";
    std::vector<Brawlmere::Region> read;
    std::string why;
    ASSERT_TRUE(Brawlmere::ReadRegions(Brawlmere::WriteRegions(regions), read, &why)) << why;
    EXPECT_EQ(read, regions);

    // Covers the wrong container, an empty list, a missing token, an empty name, an upper-case
    // token, two unusable addresses and a repeated token.
    const char* bad[] = {
        R"({})",
        R"([])",
        R"([{"name": "Europe"}])",
        R"([{"name": "", "token": "eu"}])",
        R"([{"name": "Europe", "token": "EU"}])",
        R"([{"name": "Europe", "token": "eu", "address": "nowhere"}])",
        R"([{"name": "Europe", "token": "eu", "address": 7}])",
        R"([{"name": "A", "token": "eu"}, {"name": "B", "token": "eu"}])",
    };
    for (const char* text : bad) {
        auto kept = DefaultRegions();
        EXPECT_FALSE(Brawlmere::ReadRegions(Json::parse(text), kept, &why)) << text;
        EXPECT_EQ(kept, DefaultRegions()) << "left as it was: " << text;
    }
}

TEST(ReconnectBackoff, DoublesFromOneSecondToThirtyAndStartsAgainAfterAConnection) {
    Brawlmere::ReconnectBackoff backoff;
    std::vector<double> delays;
    for (int i = 0; i < 7; ++i) delays.push_back(backoff.Next());
    // The sixth wait would be 32 seconds by doubling, so the cap makes it 30, and it stays there.
    EXPECT_EQ(delays, (std::vector<double>{1, 2, 4, 8, 16, 30, 30}));
    EXPECT_EQ(backoff.attempts(), 7);
    backoff.Reset();
    EXPECT_EQ(backoff.Next(), 1.0);
}

}  // namespace
