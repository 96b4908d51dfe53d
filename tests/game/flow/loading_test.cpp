// The startup screen's work on the store before the save record is built: the remote document
// rebuilt from its stored keys, and the one-time repairs.
#include "game/flow/loading.hpp"

#include <gtest/gtest.h>

#include "engine/platform/preference_store.hpp"
#include "game/settings/manager_settings.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::loading;
using Brawlmere::ManagerSettings;

// One stored key with the whole document expected from it. The expected values stand in the order
// online only, seconds before an ad, price multiplier, price addition and largest reward.
struct StoredCase {
    const char* name;
    const char* key;
    int stored;
    SettingsFromJson expected;
    size_t warnings;
};

std::ostream& operator<<(std::ostream& out, const StoredCase& c) {
    return out << c.name;
}

class StoredRemoteValue : public testing::TestWithParam<StoredCase> {};

// The fetch refuses these values; read back at start they must be refused the same way.
TEST_P(StoredRemoteValue, OutsideTheFetchRangeFallsBackToItsDefault) {
    engine::PreferenceStore store;
    store.SetInt(GetParam().key, GetParam().stored);
    // The reward is stored as 7 in every case that does not test it. As its default is 5, an
    // expected 7 proves that refusing one key leaves the other stored values in use.
    store.SetInt("max_souls_reward",
                 GetParam().key == std::string("max_souls_reward") ? GetParam().stored : 7);
    test::LogCapture log;
    SettingsFromJson remote;
    loading::PrepareStore(store, remote);
    SettingsFromJson expected = GetParam().expected;
    EXPECT_EQ(remote, expected);
    // Each refused value is logged once; accepted ones log nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), GetParam().warnings);
}

// Limits are inclusive: a multiplier of 1000 is kept and 1001 falls back to 2, an addition of
// -1000000 is kept and -1000001 falls back to 0. A refused value is replaced by its default, not
// moved to the nearest limit.
INSTANTIATE_TEST_SUITE_P(
    Loading, StoredRemoteValue,
    testing::Values(
        StoredCase{"NegativeMultiplier", "prices_multiplier", -5, {false, 60, 2, 0, 7}, 1},
        StoredCase{"HugeMultiplier", "prices_multiplier", 1001, {false, 60, 2, 0, 7}, 1},
        StoredCase{"LargestMultiplier", "prices_multiplier", 1000, {false, 60, 1000, 0, 7}, 0},
        StoredCase{"NegativeAdInterval", "seconds_before_ad", -1, {false, 60, 2, 0, 7}, 1},
        StoredCase{"AdIntervalOverADay", "seconds_before_ad", 86401, {false, 60, 2, 0, 7}, 1},
        StoredCase{"AdditionBelowRange", "prices_addition", -1000001, {false, 60, 2, 0, 7}, 1},
        StoredCase{"AdditionInRange", "prices_addition", -1000000, {false, 60, 2, -1000000, 7}, 0},
        StoredCase{"ZeroReward", "max_souls_reward", 0, {false, 60, 2, 0, 5}, 1},
        StoredCase{"RewardTooHigh", "max_souls_reward", 1001, {false, 60, 2, 0, 5}, 1},
        StoredCase{"OnlineOnly", "is_online_only", 1, {true, 60, 2, 0, 7}, 0}),
    [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// The repairs run once per store. With the marks set beforehand, PrepareStore has to treat these
// values as the player's own choice and leave them alone.
TEST(Loading, MarkedRepairsLeaveThePlayersSettingsAlone) {
    engine::PreferenceStore store;
    store.SetInt("Difficulty", 2);
    store.SetInt("Talking", 0);
    store.SetFloat("Boundaries Bounce", 0.5f);
    store.SetFloat("Projectiles Knockback", 30.0f);
    loading::MarkRepairsDone(store);
    SettingsFromJson remote;
    loading::PrepareStore(store, remote);
    EXPECT_EQ(store.GetInt("Difficulty"), 2);
    // The fallback of -1 tells a stored 0 from a key that has been deleted.
    EXPECT_EQ(store.GetInt("Talking", -1), 0);
    EXPECT_EQ(store.GetFloat("Boundaries Bounce"), 0.5f);
    EXPECT_EQ(store.GetFloat("Projectiles Knockback"), 30.0f);
}

}  // namespace
