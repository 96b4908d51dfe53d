/*
 * Checks how the player's settings file is laid over the game's defaults. A test builds defaults,
 * from the shipped data or from a fixed address, passes a JSON document through Load on a
 * temporary file or through Apply as a string, and compares the resulting fields and the logged
 * warnings. A usable member replaces its default, a null or absent one keeps it quietly, and an
 * unusable one keeps it with a single warning. The log capture has to exist before the call whose
 * lines it counts. The last tests hand the resulting pages to a URL opener, which has to be told
 * of the local ones before it opens them.
 */
#include "game/settings/game_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/file_url.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/shipped_data.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/services/ad_service.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"

namespace {

using Brawlmere::GameSettings;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that is flushed and closed at the end of the statement, so the whole
// text is on disk before Load reads it.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Sets just the fetch address and leaves the other members as GameSettings builds them. The path
// need not exist, since the tests using it only compare the address.
GameSettings SomeDefaults() {
    GameSettings defaults;
    defaults.remoteSettingsUrl = "file:///opt/game/data/remote_settings.json";
    return defaults;
}

// Counts the warnings whose text contains has, each match adding 1. Comparing the result with 1u
// rejects both a silent refusal and one reported twice.
size_t Warnings(const test::LogCapture& log, const std::string& has) {
    size_t n = 0;
    for (const auto& line : log.lines)
        n += line.level == engine::LogLevel::Warning && line.text.find(has) != std::string::npos;
    return n;
}

TEST(GameSettings, TheShippedDocumentIsFoundAndIsTheDefaultSource) {
    const engine::ShippedData shipped = engine::ShippedData::Locate();
    ASSERT_TRUE(shipped.found());
    const auto document = shipped.File(GameSettings::kShippedRemoteSettings);
    ASSERT_TRUE(document && fs::is_regular_file(*document));
    const GameSettings defaults = GameSettings::Defaults(shipped);
    EXPECT_EQ(defaults.remoteSettingsUrl, engine::HttpClient::FileUrl(*document));
    EXPECT_TRUE(engine::HttpClient::IsAllowedUrl(defaults.remoteSettingsUrl));
    EXPECT_EQ(defaults.remoteSettingsTimeoutSeconds, 10.0);
    // Without the data folder there is nothing to fetch.
    EXPECT_TRUE(GameSettings::Defaults(engine::ShippedData()).remoteSettingsUrl.empty());
}

TEST(GameSettings, FirstStartWritesEveryMemberUnsetSoTheDefaultsFollowTheGame) {
    test::TempDirectory dir;
    const auto file = dir / GameSettings::kFileName;
    const GameSettings loaded = GameSettings::Load(file, SomeDefaults());
    EXPECT_EQ(loaded.remoteSettingsUrl, SomeDefaults().remoteSettingsUrl);
    ASSERT_TRUE(fs::exists(file));
    const std::string text = ReadAll(file);
    // A default written out here would pin the game's present location, and after a move the file
    // would still name the old folder. The second half of the test plays that move through.
    EXPECT_EQ(text.find("file://"), std::string::npos) << text;
    const auto document = nlohmann::json::parse(text);
    // at throws on an absent member, so each of these names must be written out as null and not
    // merely be missing.
    for (const char* member :
         {"remote_settings_url", "remote_settings_timeout_seconds", "ad_service_privacy_url",
          "terms_url_english", "privacy_url_russian", "zuv_store_url", "ads", "ads_app_key",
          "ads_reward_souls", "ads_most_reward_souls", "house_ads_url"})
        EXPECT_TRUE(document.at(member).is_null()) << member;

    // The game moved: the shipped document is elsewhere, and the file follows it.
    GameSettings moved;
    moved.remoteSettingsUrl = "file:///home/player/games/brawlmere/data/remote_settings.json";
    moved.remoteSettingsTimeoutSeconds = 4.0;
    const GameSettings again = GameSettings::Load(file, moved);
    EXPECT_EQ(again.remoteSettingsUrl, moved.remoteSettingsUrl);
    EXPECT_EQ(again.remoteSettingsTimeoutSeconds, 4.0);
    EXPECT_EQ(ReadAll(file), text);
    // A single entry in the directory means that neither Load left a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(GameSettings, AFirstStartWithoutTheDataFolderDoesNotTurnTheFetchOffForGood) {
    test::TempDirectory dir;
    const auto file = dir / GameSettings::kFileName;
    // Defaults without a data folder have an empty address. Had this first Load saved it, the
    // second would read it as the player's wish to turn the fetch off; null leaves the choice to
    // the defaults of each start.
    EXPECT_TRUE(GameSettings::Load(file, GameSettings::Defaults(engine::ShippedData()))
                    .remoteSettingsUrl.empty());
    EXPECT_EQ(GameSettings::Load(file, SomeDefaults()).remoteSettingsUrl,
              SomeDefaults().remoteSettingsUrl);
}

TEST(GameSettings, LeftoversOfAnInterruptedWriteAreRemoved) {
    test::TempDirectory dir;
    const auto file = dir / GameSettings::kFileName;
    // A half-written document under a temporary name, with no finished file beside it, so Load
    // meets the leftover and a first start together.
    Write(dir / "settings.json.tmp-Ab12Cd", "{\"remote_");
    GameSettings::Load(file, SomeDefaults());
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp-Ab12Cd"));
}

TEST(GameSettings, EditedMembersApplyAndAbsentOnesKeepTheirDefaults) {
    test::TempDirectory dir;
    const auto file = dir / GameSettings::kFileName;
    Write(file, R"({"remote_settings_url": "https://config.example.com/brawlmere.json",
                    "remote_settings_timeout_seconds": 2.5})");
    const GameSettings loaded = GameSettings::Load(file, SomeDefaults());
    EXPECT_EQ(loaded.remoteSettingsUrl, "https://config.example.com/brawlmere.json");
    EXPECT_EQ(loaded.remoteSettingsTimeoutSeconds, 2.5);
    EXPECT_EQ(loaded.adServicePrivacyUrl, SomeDefaults().adServicePrivacyUrl);
}

TEST(GameSettings, TheAdsMembersApply) {
    test::TempDirectory dir;
    const auto file = dir / GameSettings::kFileName;
    Write(file,
          R"({"ads": "none", "ads_app_key": "00112233445566778899aabbccddeeff0011223344556677",
                    "ads_reward_souls": 3.5, "ads_most_reward_souls": 3,
                    "house_ads_url": "https://promo.example.com/cards.json"})");
    const GameSettings loaded = GameSettings::Load(file, SomeDefaults());
    EXPECT_EQ(loaded.adsBackend, "none");
    EXPECT_EQ(loaded.adsAppKey, "00112233445566778899aabbccddeeff0011223344556677");
    EXPECT_EQ(loaded.adsRewardSouls, 3.5);
    EXPECT_EQ(loaded.adsMostRewardSouls, 3);
    EXPECT_EQ(loaded.houseAdsUrl, "https://promo.example.com/cards.json");
    EXPECT_TRUE(engine::IsAdAppKey(GameSettings().adsAppKey));
}

TEST(GameSettings, ABrokenFileLeavesTheDefaultsAndIsKeptAsItIs) {
    // Four kinds of unusable content: JSON cut off after a colon, valid JSON that is not an
    // object, raw bytes, and 70 * 1024 = 71680 spaces with no value in them. The byte string is
    // given its length of 3, since its leading zero would otherwise end it at once.
    for (const std::string& text :
         {std::string("{\"remote_settings_url\": "), std::string("[1, 2]"),
          std::string("\0\x01\x02", 3), std::string(70 * 1024, ' ')}) {
        test::TempDirectory dir;
        const auto file = dir / GameSettings::kFileName;
        Write(file, text);
        test::LogCapture log;
        const GameSettings loaded = GameSettings::Load(file, SomeDefaults());
        EXPECT_EQ(loaded.remoteSettingsUrl, SomeDefaults().remoteSettingsUrl);
        EXPECT_EQ(Warnings(log, "the default settings apply"), 1u) << text.substr(0, 20);
        EXPECT_EQ(ReadAll(file), text);
    }
    // A directory where the file should be.
    test::TempDirectory dir;
    fs::create_directory(dir / GameSettings::kFileName);
    test::LogCapture log;
    EXPECT_EQ(GameSettings::Load(dir / GameSettings::kFileName, SomeDefaults()).remoteSettingsUrl,
              SomeDefaults().remoteSettingsUrl);
    EXPECT_EQ(Warnings(log, "the default settings apply"), 1u);
}

// name becomes part of the test's name, so it may hold only letters, digits and underscores. json
// is one member without braces, which the test sets behind a good member, and warningHas is a
// piece of the expected warning.
struct MemberCase {
    const char* name;
    const char* json;
    const char* warningHas;
};

std::ostream& operator<<(std::ostream& out, const MemberCase& c) {
    return out << c.name;
}

class UnusableMember : public testing::TestWithParam<MemberCase> {};

TEST_P(UnusableMember, IsIgnoredWithALineWhileTheRestApplies) {
    test::TempDirectory dir;
    const auto file = dir / GameSettings::kFileName;
    Write(file, std::string("{\"ad_service_privacy_url\": \"https://example.com/p\", ") +
                    GetParam().json + "}");
    test::LogCapture log;
    const GameSettings loaded = GameSettings::Load(file, SomeDefaults());
    EXPECT_EQ(loaded.adServicePrivacyUrl, "https://example.com/p");
    EXPECT_EQ(loaded.remoteSettingsUrl, SomeDefaults().remoteSettingsUrl);
    EXPECT_EQ(loaded.remoteSettingsTimeoutSeconds, 10.0);
    // The two counts work together: one warning has the expected words, and no other warning was
    // logged beside it.
    EXPECT_EQ(Warnings(log, GetParam().warningHas), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Some cases miss by one rule alone: the key in capitals has the full 48 digits and fails on case,
// while the short one has 8. A timeout has to be above 0 and at most 600, so 0 and 1e9 fall
// outside on either side. A misspelled member name is reported too, not passed over.
INSTANTIATE_TEST_SUITE_P(
    GameSettings, UnusableMember,
    testing::Values(
        MemberCase{"UrlNotAString", R"("remote_settings_url": 5)",
                   "\"remote_settings_url\" ignored"},
        MemberCase{"UrlOfAnotherScheme", R"("remote_settings_url": "ftp://x.example/a")",
                   "only http, https and file"},
        MemberCase{"TimeoutAsString", R"("remote_settings_timeout_seconds": "10")", "not a number"},
        MemberCase{"TimeoutZero", R"("remote_settings_timeout_seconds": 0)", "above 0"},
        MemberCase{"TimeoutEndless", R"("remote_settings_timeout_seconds": 1e9)", "at most 600"},
        MemberCase{"UnknownMember", R"("remote_setings_url": "https://a.example/")",
                   "unknown member"},
        MemberCase{"AdsOfAnUnknownBackend", R"("ads": "admob")", "neither"},
        MemberCase{"AppKeyInCapitals",
                   R"("ads_app_key": "5F0C3A9E7D21B64C8E93A1F07B5D2C6E4A8F19D3B07E62C5")",
                   "48 lowercase hexadecimal"},
        MemberCase{"AppKeyTooShort", R"("ads_app_key": "5f0c3a9e")", "48 lowercase hexadecimal"},
        MemberCase{"RewardOfNothing", R"("ads_reward_souls": 0)", "above 0"},
        MemberCase{"MostRewardAFraction", R"("ads_most_reward_souls": 2.5)", "whole number"},
        MemberCase{"FeedOfAnotherScheme", R"("house_ads_url": "ftp://promo.example/cards.json")",
                   "\"house_ads_url\" ignored"}),
    [](const testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

TEST(GameSettings, NullMembersKeepTheirDefaultsWithoutALine) {
    GameSettings settings = SomeDefaults();
    test::LogCapture log;
    ASSERT_TRUE(
        settings.Apply(R"({"remote_settings_url": null, "remote_settings_timeout_seconds": 3})"));
    EXPECT_EQ(settings.remoteSettingsUrl, SomeDefaults().remoteSettingsUrl);
    EXPECT_EQ(settings.remoteSettingsTimeoutSeconds, 3.0);
    // Nothing may be logged at any level: a first start writes its members as null, so a warning
    // here would greet players who changed nothing.
    EXPECT_TRUE(log.lines.empty());
}

// Pairs a JSON name with the field it fills, held as a pointer to member, so one loop can check
// each page alike.
struct PageCase {
    const char* member;
    std::string GameSettings::*field;
};

// Every page the pause menu opens takes only what the URL opener would open: a bad address is
// refused with a line naming it, and the page stays the one before.
TEST(GameSettings, APageAddressTheOpenerWouldRefuseIsIgnoredWithALine) {
    const PageCase pages[] = {
        {"terms_url_english", &GameSettings::termsUrlEnglish},
        {"terms_url_russian", &GameSettings::termsUrlRussian},
        {"privacy_url_english", &GameSettings::privacyUrlEnglish},
        {"privacy_url_russian", &GameSettings::privacyUrlRussian},
        {"twitter_url", &GameSettings::twitterUrl},
        {"blog_url", &GameSettings::blogUrl},
        {"chat_url_english", &GameSettings::chatUrlEnglish},
        {"chat_url_russian", &GameSettings::chatUrlRussian},
        {"tarn_store_url", &GameSettings::tarnStoreUrl},
        {"zuv_store_url", &GameSettings::zuvStoreUrl},
        {"dunespoke_store_url", &GameSettings::dunespokeStoreUrl},
    };
    // These are JSON values with their quotes included, which lets the number 7 stand among the
    // strings; it makes the document {"terms_url_english": 7}.
    const char* refused[] = {"\"javascript:alert(1)\"", "\"file:///etc/passwd\"",
                             "\"https://a.example/x y\"", "\"; rm -rf ~\"", "7"};
    for (const PageCase& page : pages) {
        for (const char* value : refused) {
            SCOPED_TRACE(std::string(page.member) + " = " + value);
            GameSettings settings = SomeDefaults();
            test::LogCapture log;
            // Apply still returns true: its result is about the document as a whole, while a
            // refused member shows in the log and in the unchanged field.
            ASSERT_TRUE(settings.Apply(std::string("{\"") + page.member + "\": " + value + "}"));
            EXPECT_EQ(settings.*page.field, SomeDefaults().*page.field);
            EXPECT_EQ(Warnings(log, std::string("\"") + page.member + "\" ignored"), 1u);
        }
        // A good address must land in the same field. Without this, a row pairing a name with the
        // wrong field would pass the refusals above, as an untouched field stays at its default.
        GameSettings settings = SomeDefaults();
        ASSERT_TRUE(
            settings.Apply(std::string("{\"") + page.member + "\": \"https://pages.example/ok\"}"));
        EXPECT_EQ(settings.*page.field, "https://pages.example/ok");
    }
}

TEST(GameSettings, AnEmptyUrlTurnsTheFetchOff) {
    GameSettings settings = SomeDefaults();
    // An empty string counts as a value and replaces the default, whereas null would keep it.
    ASSERT_TRUE(settings.Apply(R"({"remote_settings_url": ""})"));
    EXPECT_TRUE(settings.remoteSettingsUrl.empty());
}

// The legal documents ship with the game in both languages and open from the disk; the pages
// nobody has an address for are unset, so their links are hidden.
TEST(GameSettings, TheShippedLegalDocumentsAreTheDefaultsAndTheOtherPagesAreUnset) {
    const engine::ShippedData shipped = engine::ShippedData::Locate();
    ASSERT_TRUE(shipped.found());
    const GameSettings defaults = GameSettings::Defaults(shipped);
    std::vector<std::string> opened;
    // The callback takes the place of really opening a page: it notes the address and reports
    // success.
    engine::UrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Has to come before the first Open, so the opener knows which local documents belong to these
    // settings.
    defaults.AllowLocalPages(opener, shipped);
    struct Document {
        const std::string& url;
        const char* lang;
        const char* heading;
    };
    const Document documents[] = {
        {defaults.TermsUrl("English"), "en", "Terms of Use"},
        {defaults.TermsUrl("Russian"), "ru", "Пользовательское соглашение"},
        {defaults.PrivacyUrl("English"), "en", "Privacy Policy"},
        {defaults.PrivacyUrl("Russian"), "ru", "Политика конфиденциальности"},
        // Without an ad service of its own, the game's policy is the ad service's too.
        {defaults.AdServicePrivacyUrl("English"), "en", "Privacy Policy"},
        {defaults.AdServicePrivacyUrl("Russian"), "ru", "Политика конфиденциальности"},
    };
    for (const Document& d : documents) {
        SCOPED_TRACE(d.url);
        const auto path = engine::FileUrlPath(d.url);
        ASSERT_TRUE(path);
        ASSERT_TRUE(fs::is_regular_file(*path));
        const std::string text = ReadAll(*path);
        EXPECT_NE(text.find(std::string("<html lang=\"") + d.lang + "\">"), std::string::npos);
        EXPECT_NE(text.find(d.heading), std::string::npos);
        EXPECT_TRUE(opener.Open(d.url));
    }
    // Six rows make six calls: the two ad service rows open the privacy policies a second time,
    // and repeats are not dropped.
    EXPECT_EQ(opened.size(), std::size(documents));
    for (const std::string* unset :
         {&defaults.adServicePrivacyUrl, &defaults.twitterUrl, &defaults.blogUrl,
          &defaults.chatUrlEnglish, &defaults.chatUrlRussian, &defaults.tarnStoreUrl,
          &defaults.zuvStoreUrl})
        EXPECT_TRUE(unset->empty()) << *unset;
    EXPECT_TRUE(defaults.ChatUrl("Russian").empty());
    // Without the data folder no document is linked.
    EXPECT_TRUE(GameSettings::Defaults(engine::ShippedData()).TermsUrl("English").empty());
}

// The player may point a page at a document of their own, and hide a link with "".
TEST(GameSettings, APlayersOwnDocumentIsAcceptedAndOpensAndAnEmptyAddressHidesALink) {
    test::TempDirectory dir;
    Write(dir / "rules.html", "<p>house rules</p>");
    Write(dir / "rules.sh", "echo no");
    const engine::ShippedData shipped = engine::ShippedData::Locate();
    GameSettings settings = GameSettings::Defaults(shipped);
    const std::string own = engine::FileUrl(dir / "rules.html");
    test::LogCapture log;
    // One document with four outcomes: the .html file is taken, the .sh file is refused and the
    // shipped Russian terms stay, the empty address replaces its default, and a chat is set for
    // Russian only.
    ASSERT_TRUE(settings.Apply("{\"terms_url_english\": \"" + own +
                               "\", \"terms_url_russian\": \"" + engine::FileUrl(dir / "rules.sh") +
                               "\", \"privacy_url_english\": \"\", \"chat_url_russian\": "
                               "\"https://chat.example/ru\"}"));
    EXPECT_EQ(settings.termsUrlEnglish, own);
    EXPECT_EQ(settings.termsUrlRussian, GameSettings::Defaults(shipped).termsUrlRussian);
    EXPECT_EQ(Warnings(log, "\"terms_url_russian\" ignored"), 1u);
    EXPECT_TRUE(settings.privacyUrlEnglish.empty());
    // The chat of the other language stands in.
    EXPECT_EQ(settings.ChatUrl("English"), "https://chat.example/ru");

    std::vector<std::string> opened;
    engine::UrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    settings.AllowLocalPages(opener, shipped);
    EXPECT_TRUE(opener.Open(own));
    EXPECT_FALSE(opener.Open(engine::FileUrl(dir / "rules.sh")));
    // The script's address went straight to the opener here, past the settings, and was refused
    // there as well; the list shows that the callback did not run for it.
    EXPECT_EQ(opened, std::vector<std::string>{own});
}

}  // namespace
