/*
 * Runs the settings manager in a bare engine host and checks what its creation, its first frame
 * and its remote fetch do to the stored preferences and the live document. A test fills the
 * preference store and the game settings first, then creates the manager, then drives frames. The
 * fetch starts on creation and finishes over later frames, while the physics step and the talking
 * flag change only on the first frame. Results are read from three places: the remote document
 * kept on the host, the preference store, and the captured log.
 */
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/host.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/shipped_data.hpp"
#include "game/settings/game_settings.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/local_http_server.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::ManagerSettings;
using Brawlmere::SaveDataBundle;
using Clock = std::chrono::steady_clock;

// Names under which a fetched document is stored. Tests that only ask whether anything was stored
// walk this list.
constexpr const char* kRemoteKeys[] = {"is_online_only", "seconds_before_ad", "prices_multiplier",
                                       "prices_addition", "max_souls_reward"};

// A host with the services the settings use and, on demand, the managers' two first components.
class ManagerSettingsTest : public testing::Test {
protected:
    // The host owns the services and the raw pointers only borrow them, so they must not be used
    // once the host has shut down. Everything is registered before Create(), because the manager
    // starts its fetch as soon as it is added.
    ManagerSettingsTest() {
        store = &host.AddService(std::make_unique<engine::PreferenceStore>());
        settings = &host.AddService(std::make_unique<Brawlmere::GameSettings>());
        http = &host.AddService(std::make_unique<engine::HttpClient>(host.mainThread));
        display = &host.AddService(std::make_unique<engine::DisplaySettings>());
    }
    ~ManagerSettingsTest() override { host.Shutdown(); }

    // The bundle goes in before the manager, which copies volumes from the record on creation.
    // Preferences and settings a test wants seen must therefore be written before this call. The
    // returned reference is good only until the object is destroyed.
    ManagerSettings& Create() {
        auto& o = host.CreateObject("Managers");
        o.AddComponent<SaveDataBundle>();
        return o.AddComponent<ManagerSettings>();
    }

    // Frames as the game runs them, paced in real time, until the fetch is over.
    bool RunUntilFetched(ManagerSettings& manager, double maxSeconds = 10.0) {
        const auto start = Clock::now();
        // The body comes before the time check, so at least one frame runs even with a limit of
        // zero. The limit counts real seconds, not the 1/60 second steps handed to the host.
        do {
            const auto frameStart = Clock::now();
            host.Frame(1.0 / 60.0);
            // Only the time inside Frame() is measured, since the sleep comes afterwards. The
            // maximum is kept for the whole test and is not reset between calls.
            longestFrame = std::max(
                longestFrame, std::chrono::duration<double>(Clock::now() - frameStart).count());
            if (!manager.isFetchingRemoteSettings()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::duration<double>(Clock::now() - start).count() < maxSeconds);
        return false;
    }

    engine::Host host;
    engine::PreferenceStore* store = nullptr;
    Brawlmere::GameSettings* settings = nullptr;
    engine::HttpClient* http = nullptr;
    engine::DisplaySettings* display = nullptr;
    double longestFrame = 0.0;
};

// One server reply and what should follow from it. A server error or a timeout keeps the old
// document silently, while a body that arrives but can't be used keeps it and logs one line.
struct RemoteCase {
    const char* name;
    test::LocalHttpServer::Reply reply;
    double timeoutSeconds;
    bool replaces;         // the fetched document becomes the current one
    bool logsBadDocument;  // "Couldn't deserialize the remote json!"
};

// Lets GoogleTest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const RemoteCase& c) {
    return out << c.name;
}

class RemoteSettingsFetch : public ManagerSettingsTest,
                            public testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteSettingsFetch, ReplacesAndStoresTheDocumentOnlyWhenItArrivesWhole) {
    const RemoteCase& c = GetParam();
    test::LocalHttpServer server(c.reply);
    ASSERT_TRUE(server.running());
    settings->remoteSettingsUrl = server.url();
    settings->remoteSettingsTimeoutSeconds = c.timeoutSeconds;
    // What the startup screen rebuilt from the keys of an earlier fetch.
    const SettingsFromJson earlier{true, 90, 3, 1, 7};
    // The earlier values go into both the store and the live document, and all five differ from
    // the defaults (false, 60, 2, 0, 5). A failed fetch that fell back to defaults in either place
    // would show up.
    Brawlmere::StoreSettingsFromJson(earlier, *store);
    Brawlmere::RemoteSettings::Ensure(host).document = earlier;

    test::LogCapture log;
    auto& manager = Create();
    EXPECT_TRUE(manager.isFetchingRemoteSettings());
    ASSERT_TRUE(RunUntilFetched(manager));
    // Exactly one request, also after an error status or a timeout: a failed fetch is not
    // repeated.
    EXPECT_EQ(server.requests(), 1);
    // The limit is below the shortest timeout used, 0.3 seconds, so a frame that blocked until the
    // TooSlow case timed out would fail here.
    EXPECT_LT(longestFrame, 0.25) << "a frame waited for the network";

    // Members absent from the reply take their defaults, not the earlier values: a body with only
    // seconds_before_ad 30 gives a multiplier of 2, although 3 was stored before.
    const SettingsFromJson expected = c.replaces ? SettingsFromJson{false, 30, 2, 0, 5} : earlier;
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(host), expected);
    // The fallback of -1 is none of the expected values, so a missing key can't pass for a stored
    // one. The flag is stored as 0 or 1.
    EXPECT_EQ(store->GetInt("is_online_only", -1), expected.online_only ? 1 : 0);
    EXPECT_EQ(store->GetInt("seconds_before_ad", -1), expected.seconds_before_ad);
    EXPECT_EQ(store->GetInt("prices_multiplier", -1), expected.prices_multiplier);
    EXPECT_EQ(store->GetInt("prices_addition", -1), expected.prices_addition);
    EXPECT_EQ(store->GetInt("max_souls_reward", -1), expected.max_souls_reward);

    size_t badDocumentLines = 0;
    for (const auto& line : log.lines)
        badDocumentLines +=
            line.text.find("Couldn't deserialize the remote json!") != std::string::npos;
    EXPECT_EQ(badDocumentLines, c.logsBadDocument ? 1u : 0u);
}

// The oversized body is still valid JSON, padded with 71,680 spaces, so its length alone gets it
// refused. The slow reply is held back for 20 seconds against a limit of 0.3.
INSTANTIATE_TEST_SUITE_P(
    ManagerSettings, RemoteSettingsFetch,
    testing::Values(
        RemoteCase{"OneMember", {200, R"({"seconds_before_ad": 30})"}, 10.0, true, false},
        RemoteCase{"ServerError", {500, R"({"seconds_before_ad": 30})"}, 10.0, false, false},
        RemoteCase{"NotJson", {200, "<html>maintenance</html>", "text/html"}, 10.0, false, true},
        RemoteCase{
            "StringWhereAnIntBelongs", {200, R"({"seconds_before_ad": "30"})"}, 10.0, false, true},
        RemoteCase{"Oversized",
                   {200, "{\"seconds_before_ad\": 30" + std::string(70 * 1024, ' ') + "}"},
                   10.0,
                   false,
                   true},
        RemoteCase{"TooSlow",
                   {200, R"({"seconds_before_ad": 30})", "application/json", 20.0},
                   0.3,
                   false,
                   false}),
    [](const testing::TestParamInfo<RemoteCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerSettingsTest, WithNoNetworkOnTheFirstStartTheDocumentHoldsTheDefaults) {
    settings->remoteSettingsUrl =
        "http://127.0.0.1:1/remote_settings.json";  // nothing listens there
    auto& manager = Create();
    ASSERT_TRUE(RunUntilFetched(manager));
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(host), (SettingsFromJson{false, 60, 2, 0, 5}));
    // Defaults that come from a failed fetch stay in memory only; writing them would make the keys
    // look fetched.
    for (const char* key : kRemoteKeys) EXPECT_FALSE(store->HasKey(key)) << key;
}

TEST_F(ManagerSettingsTest, TheShippedDocumentIsFetchedForReal) {
    *settings = Brawlmere::GameSettings::Defaults(engine::ShippedData::Locate());
    // Seeded with values unlike the defaults, so the comparison below holds only if the fetch
    // really replaced the document. The stored keys then confirm that it succeeded.
    Brawlmere::RemoteSettings::Ensure(host).document = {true, 1, 1, 1, 1};
    auto& manager = Create();
    ASSERT_TRUE(RunUntilFetched(manager));
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(host), SettingsFromJson{});
    for (const char* key : kRemoteKeys) EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_F(ManagerSettingsTest, DestroyedDuringAFetchCancelsIt) {
    test::LocalHttpServer server({200, R"({"seconds_before_ad": 30})", "application/json", 0.3});
    settings->remoteSettingsUrl = server.url();
    auto& manager = Create();
    host.Frame(1.0 / 60.0);
    ASSERT_EQ(http->pending(), 1u);
    host.Destroy(manager.gameObject());
    // Destruction is carried through by the next frame, and that is when the pending request goes
    // away.
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(http->pending(), 0u);
    const auto start = Clock::now();
    // The reply is held back for 0.3 seconds, so frames run for 0.6 to give a late answer the
    // chance to arrive and be wrongly applied.
    while (std::chrono::duration<double>(Clock::now() - start).count() < 0.6) {
        host.Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(host), SettingsFromJson{});
    EXPECT_FALSE(store->HasKey("seconds_before_ad"));
}

struct PhysicsCase {
    // Empty means the preference is not written at all, which is different from storing zero: the
    // first gives the default step quietly, the second gives it with a warning.
    std::optional<float> stored;
    float step;
    bool warns;
};

class PhysicsStep : public ManagerSettingsTest, public testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsStep, FollowsPhysicsQualityOnTheFirstFrame) {
    settings->remoteSettingsUrl.clear();
    if (GetParam().stored) store->SetFloat("Physics Quality", *GetParam().stored);
    test::LogCapture log;
    Create();
    EXPECT_EQ(host.time.fixedDeltaTime, 0.02f) << "the host's own step until the first frame";
    host.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(host.time.fixedDeltaTime, GetParam().step);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), GetParam().warns ? 1u : 0u);
    EXPECT_EQ(display->targetFrameRate, 60);
}

// Steps of 0.005 and 0.02 are accepted, while 0.001 and 0.05 are replaced by 0.01 with a warning.
// A tiny step matters most: at 1e-7 a single 1/60 second frame would need about 166,667 physics
// steps.
INSTANTIATE_TEST_SUITE_P(
    ManagerSettings, PhysicsStep,
    testing::Values(PhysicsCase{std::nullopt, 0.01f, false}, PhysicsCase{0.02f, 0.02f, false},
                    PhysicsCase{0.005f, 0.005f, false}, PhysicsCase{0.0f, 0.01f, true},
                    PhysicsCase{-0.02f, 0.01f, true}, PhysicsCase{1e-7f, 0.01f, true},
                    PhysicsCase{3.0f, 0.01f, true}, PhysicsCase{0.001f, 0.01f, true},
                    PhysicsCase{0.05f, 0.01f, true}));

TEST_F(ManagerSettingsTest, TalkingIsTurnedBackOnOnceAndThenLeftAlone) {
    settings->remoteSettingsUrl.clear();
    store->SetInt("Talking", 0);
    {
        auto& manager = Create();
        EXPECT_FALSE(ManagerSettings::Of(host).talking());
        host.Frame(1.0 / 60.0);
        EXPECT_TRUE(ManagerSettings::Of(host).talking());
        // This marker is what makes the correction happen once. Without it the next start would
        // override the player's choice again.
        EXPECT_EQ(store->GetInt("Talking Is Back Fix"), 1);
        ManagerSettings::Of(host).talking(false);
        // The record must be saved before the manager goes, because the second start sees only
        // what is in the store.
        Brawlmere::SaveRecord::Of(host).Save(*store);
        host.Destroy(manager.gameObject());
        host.Frame(1.0 / 60.0);
    }
    // The next start (a new bundle reads the record again): the key is there, the player's
    // choice stays.
    Create();
    host.Frame(1.0 / 60.0);
    EXPECT_FALSE(ManagerSettings::Of(host).talking());
}

TEST_F(ManagerSettingsTest, CreationCopiesTheRecordsVolumes) {
    settings->remoteSettingsUrl.clear();
    store->SetFloat("Sounds Volume", -12.5f);
    store->SetFloat("Music Volume", -30.0f);
    const ManagerSettings& manager = Create();
    EXPECT_EQ(manager.soundsVolume, Brawlmere::SaveRecord::Of(host).soundsVolume);
    EXPECT_EQ(manager.musicVolume, Brawlmere::SaveRecord::Of(host).musicVolume);
    // Comparing with the literal shows that the record itself was read from the store; the checks
    // above would also pass if both sides held the same default.
    EXPECT_EQ(manager.soundsVolume, -12.5f);
}

// The rest of the game reaches the settings through the host, only while they are there.
TEST_F(ManagerSettingsTest, TheHostFindsTheSettingsWhileTheyLive) {
    settings->remoteSettingsUrl.clear();
    EXPECT_EQ(host.Locate<ManagerSettings>(), nullptr);
    ManagerSettings& manager = Create();
    EXPECT_EQ(host.Locate<ManagerSettings>(), &manager);
    host.Destroy(manager.gameObject());
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(host.Locate<ManagerSettings>(), nullptr);
}

// The record keeps the language as an optional. The getter turns an unset one into an empty
// string, and the setter writes straight through to the record.
TEST_F(ManagerSettingsTest, LanguageReadsEmptyWhenTheRecordHoldsNone) {
    Brawlmere::SaveRecord::Of(host).chosenLanguage.reset();
    EXPECT_EQ(ManagerSettings::Of(host).language(), "");
    ManagerSettings::Of(host).language("Russian");
    EXPECT_EQ(Brawlmere::SaveRecord::Of(host).chosenLanguage, "Russian");
}

}  // namespace
