/*
 * Checks how the remote settings document is read and how its values are stored. Each case passes
 * one text to the parser and expects either a complete set of values or a refusal with a reason.
 * Members that are absent keep their defaults, while one bad member makes the parser reject the
 * whole document. The last test writes a parsed set to a store of its own and reads the keys back.
 */
#include "game/settings/settings_from_json.hpp"

#include <gtest/gtest.h>

#include "engine/platform/preference_store.hpp"

namespace {

// An empty expected value means the text must be refused. The reason is compared only then, so
// accepted cases can leave it out.
struct DocumentCase {
    const char* name;
    const char* text;
    std::optional<SettingsFromJson> expected;
    const char* whyHas = "";
};

std::ostream& operator<<(std::ostream& out, const DocumentCase& c) {
    return out << c.name;
}

class RemoteDocument : public testing::TestWithParam<DocumentCase> {};

TEST_P(RemoteDocument, ReadsKnownMembersOverTheDefaultsOrNothing) {
    const DocumentCase& c = GetParam();
    std::string why;
    const auto parsed = Brawlmere::ParseSettingsFromJson(c.text, &why);
    // Compares the optionals as a whole, which covers both the decision to accept and all the
    // values.
    EXPECT_EQ(parsed, c.expected);
    if (!c.expected) {
        // Looks for a fragment, so the rest of the message can be reworded without touching the
        // cases.
        EXPECT_NE(why.find(c.whyHas), std::string::npos) << why;
    }
}

// The pairs of cases mark the limits. 4.0 is accepted as 4 but 2.5 is refused; -10 is fine for
// prices_addition but -1 is outside the range of seconds_before_ad, and 0 is too small for
// max_souls_reward. Unknown members are skipped even when null, whereas null for a known one is an
// error. A leading byte order mark is tolerated.
INSTANTIATE_TEST_SUITE_P(
    SettingsFromJson, RemoteDocument,
    testing::Values(
        DocumentCase{"OneMember", R"({"seconds_before_ad": 30})",
                     SettingsFromJson{false, 30, 2, 0, 5}},
        DocumentCase{"Empty", "{}", SettingsFromJson{}},
        DocumentCase{"Whole",
                     R"({"online_only": true, "seconds_before_ad": 45, "prices_multiplier": 3,
                         "prices_addition": -10, "max_souls_reward": 9})",
                     SettingsFromJson{true, 45, 3, -10, 9}},
        DocumentCase{"UnknownMembersIgnored",
                     R"({"banner": [1, 2], "max_souls_reward": 7, "x": null})",
                     SettingsFromJson{false, 60, 2, 0, 7}},
        DocumentCase{"WholeNumberWrittenAsFloat", R"({"prices_multiplier": 4.0})",
                     SettingsFromJson{false, 60, 4, 0, 5}},
        DocumentCase{"ByteOrderMark", "\xEF\xBB\xBF{\"prices_addition\": 5}",
                     SettingsFromJson{false, 60, 2, 5, 5}},
        DocumentCase{"StringForInt", R"({"seconds_before_ad": "30"})", std::nullopt,
                     "\"seconds_before_ad\" is a string"},
        DocumentCase{"IntForBool", R"({"online_only": 1})", std::nullopt, "\"online_only\""},
        DocumentCase{"NullForInt", R"({"max_souls_reward": null})", std::nullopt, "null"},
        DocumentCase{"Fraction", R"({"prices_multiplier": 2.5})", std::nullopt, "2.5"},
        DocumentCase{"Huge", R"({"prices_multiplier": 99999999999999})", std::nullopt, "outside"},
        DocumentCase{"NegativeInterval", R"({"seconds_before_ad": -1})", std::nullopt, "outside"},
        DocumentCase{"NoSoulReward", R"({"max_souls_reward": 0})", std::nullopt, "outside"},
        DocumentCase{"NotJson", "<html>502 Bad Gateway</html>", std::nullopt, "not JSON"},
        DocumentCase{"Truncated", R"({"seconds_before_ad": 3)", std::nullopt, "not JSON"},
        DocumentCase{"EmptyText", "", std::nullopt, "not JSON"},
        DocumentCase{"Array", R"([{"seconds_before_ad": 30}])", std::nullopt, "not an object"}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });

TEST(SettingsFromJson, StoresTheFiveKeysWithTheFlagAsAnInt) {
    engine::PreferenceStore store;
    Brawlmere::StoreSettingsFromJson({true, 31, 4, -2, 8}, store);
    EXPECT_EQ(store.GetInt("is_online_only", -1), 1);
    EXPECT_EQ(store.GetInt("seconds_before_ad"), 31);
    EXPECT_EQ(store.GetInt("prices_multiplier"), 4);
    EXPECT_EQ(store.GetInt("prices_addition"), -2);
    EXPECT_EQ(store.GetInt("max_souls_reward"), 8);
    // Storing the defaults over the first set must turn the flag from 1 to 0. With -1 as the
    // fallback, a flag that was removed instead of written as 0 would fail.
    Brawlmere::StoreSettingsFromJson({}, store);
    EXPECT_EQ(store.GetInt("is_online_only", -1), 0);
}

}  // namespace
