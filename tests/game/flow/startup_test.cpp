/*
 * Starts the game on an empty or prepared preference store and checks which scene it reaches and
 * which settings it stores on the way. Without a stored consent answer it stops at the GDPR scene;
 * with one it goes on through the Startup scene to a demo arena. The consent cases press a real
 * button and follow the answer into the store. The last test needs no session: it calls
 * PrepareStore directly and builds a record from the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/loading.hpp"
#include "game/screens/gdpr.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::GDPR;
using Brawlmere::SaveDataBundle;

bool InScene(test::GameSession& s, const char* name) {
    return s.scene().name == name;
}

TEST(Startup, FreshInstallRepairsTheStoreAndAsksForConsent) {
    test::GameSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.RunUntil([&] { return InScene(session, "GDPR"); }, 2.0));
    auto& store = session.store();
    EXPECT_EQ(store.GetInt("Settings Quick Fix"), 1);
    EXPECT_EQ(store.GetInt("Settings Quick Fix 3"), 1);
    // The default of -1 makes a missing key fail, where a default of 0 would look like the
    // repaired value.
    EXPECT_EQ(store.GetInt("Difficulty", -1), 0);
    EXPECT_EQ(store.GetFloat("Boundaries Bounce"), 2.0f);
    EXPECT_EQ(store.GetFloat("Projectiles Knockback"), 100.0f);
    EXPECT_EQ(store.GetInt("Talking"), 1);
    EXPECT_EQ(store.GetInt("Read New Legal Docs 4"), 1);
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(session.host()),
              (SettingsFromJson{false, 60, 2, 0, 5}));
    // Still there a few seconds later: nothing moves on without an answer.
    session.Seconds(3.0);
    EXPECT_TRUE(InScene(session, "GDPR"));
    EXPECT_TRUE(session.host().screen.isPortrait());
}

TEST(Startup, StoredRemoteValuesAndEarlierRepairsAreKept) {
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) {
        // The mark of an earlier repair: with it set, the stored difficulty of 2 is kept, whereas
        // a fresh install ends up with 0.
        s.SetInt("Settings Quick Fix", 1);
        s.SetInt("Difficulty", 2);
        s.SetInt("is_online_only", 1);
        s.SetInt("seconds_before_ad", 90);
        s.SetInt("max_souls_reward", 9);
        s.SetInt("result_gdpr", 1);
    });
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.RunUntil([&] { return InScene(session, "Startup"); }, 2.0));
    EXPECT_EQ(session.store().GetInt("Difficulty"), 2);
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).difficulty, 2);
    // The three stored values replace the first, second and last field; the 2 and the 0 between
    // them are the same defaults that a fresh install gets.
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(session.host()), (SettingsFromJson{true, 90, 2, 0, 9}));
}

TEST(Startup, AnsweredConsentGoesStraightToTheMenuAndItsDemo) {
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    ASSERT_TRUE(session.Start());
    bool sawConsent = false;
    ASSERT_TRUE(session.RunUntil(
        [&] {
            // Collected over the frames of the wait, because a consent screen shown only briefly
            // would be gone by the time the arena is reached.
            sawConsent |= InScene(session, "GDPR");
            return session.scene().buildIndex >= 4;
        },
        5.0));
    EXPECT_FALSE(sawConsent);
    EXPECT_FALSE(session.host().screen.isPortrait());
}

// One answer to the consent question: the name of the button object to press, the value then
// expected under result_gdpr_sdk, and the name of the panel object that must exist afterwards.
struct ConsentCase {
    const char* button;
    int sdk;
    const char* panel;
};

class ConsentAnswer : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentAnswer, IsStoredAndTheScreenDoesNotReturn) {
    const ConsentCase c = GetParam();
    test::GameSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.RunUntil([&] { return InScene(session, "GDPR"); }, 2.0));
    session.Frames(2);
    auto* gdpr = session.host().FindObjectOfType<GDPR>();
    ASSERT_NE(gdpr, nullptr);
    EXPECT_NE(gdpr->mainText->text.find("Brawlmere personalizes"), std::string::npos);

    // Press and release the button where it is drawn, as a player would.
    auto* button = session.host().Find(c.button);
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = engine::GetOrAddRectTransform(*button).screenRect().Center();
    // Press and release are queued in separate frames, so the button sees the pointer go down
    // before it comes up.
    session.host().input.QueuePointerButton(at, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(at, false);
    session.Frames(1);

    // This key says only that the question was answered, so it is 1 for No as well; the answer
    // itself is in result_gdpr_sdk, 1 for Yes and 0 for No.
    EXPECT_EQ(session.store().GetInt("result_gdpr"), 1);
    EXPECT_EQ(session.store().GetInt("result_gdpr_sdk", -1), c.sdk);
    EXPECT_FALSE(gdpr->mainPanel->activeSelf());
    EXPECT_TRUE(session.host().Find(c.panel) != nullptr);

    gdpr->onCloseClick();
    // Startup moves on to the demo by itself, so an arena is accepted too.
    ASSERT_TRUE(session.RunUntil(
        [&] { return InScene(session, "Startup") || session.scene().buildIndex >= 4; }, 3.0));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswer,
                         ::testing::Values(ConsentCase{"Yes", 1, "Yes Panel"},
                                           ConsentCase{"No", 0, "No Panel"}));

TEST(Startup, RepairsRunBeforeTheRecordReadsThem) {
    engine::PreferenceStore store;
    store.SetInt("Talking", 0);
    SettingsFromJson remote;
    // The repair has to come before the record is built, because the record takes its values from
    // the store as it is constructed. Here the stored Talking of 0 becomes true in the record, and
    // the bounce and knockback, absent until now, come out as 2 and 100.
    Brawlmere::loading::PrepareStore(store, remote);
    const Brawlmere::SaveData record(store);
    EXPECT_TRUE(record.talking);
    EXPECT_EQ(record.bounciness, 2.0f);
    EXPECT_EQ(record.projectilesKnockback, 100.0f);
    EXPECT_EQ(record.difficulty, 0);
}

}  // namespace
