// A preference file that cannot be read is kept aside and the game starts fresh; the window must
// say so, over every screen, until the player dismisses it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/screens/preferences_notice.hpp"
#include "support/game_session.hpp"
#include "support/log_capture.hpp"

namespace {

// Null means either that no notice is in the scene or that it has no text object called "Message";
// callers treat both as no notice shown.
engine::Text* NoticeText(test::GameSession& session) {
    engine::GameObject* notice = session.host().Find("Preferences Notice");
    if (!notice) return nullptr;
    for (engine::Text* text : notice->GetComponentsInChildren<engine::Text>())
        if (text->gameObject().name() == "Message") return text;
    return nullptr;
}

// The rest of the name is not known beforehand, so the folder of the preference file is searched
// by prefix and the first match is returned. An empty string means nothing was put aside.
std::string AsideName(const test::GameSession& session) {
    for (const auto& entry :
         std::filesystem::directory_iterator(session.prefsFile().parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.json.corrupt-", 0) == 0) return name;
    }
    return {};
}

TEST(PreferencesNotice, NamesTheAsideFileAcrossScenesUntilDismissed) {
    // The braces around the stream close it before Start, so the whole text is on disk when the
    // game reads it. The JSON stops inside an open object and cannot be parsed.
    test::GameSession session;
    { std::ofstream(session.prefsFile()) << "{\"int\": {\"Souls\": 120,"; }
    test::LogCapture log;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.RunUntil([&] { return session.scene().name == "GDPR"; }, 2.0));
    session.Frames(2);
    engine::Text* text = NoticeText(session);
    ASSERT_NE(text, nullptr) << "no notice in the window";
    const std::string aside = AsideName(session);
    // An empty name would be found in any text at position 0, so this has to hold before the
    // search below proves anything.
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(text->text.find(aside), std::string::npos) << text->text;

    engine::GameObject* dismiss = session.host().Find("Dismiss");
    ASSERT_NE(dismiss, nullptr);
    // The click event is raised directly, without a pointer; the two frames leave time for the
    // notice to go.
    dismiss->GetComponent<engine::Button>()->onClick.Raise();
    session.Frames(2);
    EXPECT_EQ(session.host().Find("Preferences Notice"), nullptr);
}

TEST(PreferencesNotice, StaysOnTheMenuAfterConsent) {
    test::GameSession session;
    { std::ofstream(session.prefsFile()) << "garbage"; }
    test::LogCapture log;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.RunUntil([&] { return session.scene().name == "GDPR"; }, 2.0));
    // Consent goes into the running store and Startup is loaded by hand, so the notice has to
    // outlive a scene change with nobody dismissing it.
    session.store().SetInt("result_gdpr", 1);
    session.host().scenes.LoadSceneAsync("Startup");
    ASSERT_TRUE(session.RunUntil([&] { return session.scene().name == "Startup"; }, 3.0));
    session.Frames(2);
    EXPECT_NE(NoticeText(session), nullptr);
}

TEST(PreferencesNotice, SaysItInBothLanguagesWithTheFileName) {
    // The path has a folder so that the loop can tell the bare file name from the full path.
    const std::filesystem::path aside = "/data/prefs.json.corrupt-20260101T000000Z";
    for (const char* language : {"English", "Russian"}) {
        const std::string text = Brawlmere::PreferencesNotice::Message(aside, language);
        EXPECT_NE(text.find("prefs.json.corrupt-20260101T000000Z"), std::string::npos) << text;
        EXPECT_EQ(text.find("/data/"), std::string::npos) << text;
        // A "{file}" left in the text would mean the name was never filled in.
        EXPECT_EQ(text.find("{file}"), std::string::npos) << text;
    }
    // The loop alone would also pass if both languages gave the same text.
    EXPECT_NE(Brawlmere::PreferencesNotice::Message(aside, "English"),
              Brawlmere::PreferencesNotice::Message(aside, "Russian"));
}

TEST(PreferencesNotice, AGoodFileShowsNone) {
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("Souls", 3); });
    ASSERT_TRUE(session.Start());
    // There is no event to wait for when nothing should appear, so a fixed run of frames gives a
    // late notice its chance.
    session.Frames(30);
    EXPECT_EQ(session.host().Find("Preferences Notice"), nullptr);
}

}  // namespace
