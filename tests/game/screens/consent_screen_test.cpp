// The consent screen as a new player meets it: in the system's language, the two answers of
// equal weight, the quit answer in reach, and links that say what they open.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/file_url.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/screens/gdpr.hpp"
#include "game/settings/localization_table.hpp"
#include "support/environment_guard.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::Word;
using Brawlmere::WordText;

// A fresh data directory started with only LANG set among the locale variables.
class ConsentQuestion : public testing::Test {
protected:
    // Gives false when the game does not start or the consent scene does not come up within two
    // seconds, so a test can stop there with an assert.
    bool StartWithLang(const char* lang) {
        // LC_ALL and LC_MESSAGES take precedence over LANG, and gettext prefers LANGUAGE, so one
        // left over from the machine running the tests could decide the language instead.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.Set(name, std::nullopt);
        env.Set("LANG", lang ? std::optional<std::string>(lang) : std::nullopt);
        if (!session.Start()) return false;
        if (!session.RunUntil([&] { return session.scene().name == "GDPR"; }, 2.0)) return false;
        session.Frames(2);
        return true;
    }
    // A missing object is recorded as a failure without stopping the test. As a reference must be
    // returned, the screen's root stands in for it.
    engine::GameObject& Find(const char* name) {
        engine::GameObject* found = session.host().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : *session.host().Find("Consent Screen");
    }
    // An object without a text gives an empty string, so the caller's comparison fails with a
    // readable message instead of a crash.
    std::string Caption(const char* name) {
        auto* text = Find(name).GetComponentInChildren<engine::Text>(true);
        return text ? text->text : std::string();
    }
    // Submits the button directly, without a pointer, so it does not prove that the button can be
    // reached where it is drawn.
    void Press(const char* name) {
        Find(name).GetComponent<engine::Button>()->OnSubmit();
        session.Frames(1);
    }

    // Declared before the session and so destroyed after it: the game is gone before the guard is.
    test::EnvironmentGuard env;
    test::GameSession session;
};

TEST_F(ConsentQuestion, SpeaksTheSystemsLanguageAtFirstStart) {
    struct Case {
        const char* lang;
        const char* language;
    };
    // "C" and no LANG at all name no language, and both must end in English.
    for (const Case c : {Case{"ru_RU.UTF-8", "Russian"}, Case{"C", "English"},
                         Case{"en_US.UTF-8", "English"}, Case{nullptr, "English"}}) {
        SCOPED_TRACE(c.lang ? c.lang : "LANG unset");
        // The language is chosen at a first start, so each case needs its own untouched data
        // directory; the fixture's session is not started here.
        test::GameSession fresh;
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.Set(name, std::nullopt);
        env.Set("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        ASSERT_TRUE(fresh.Start());
        ASSERT_TRUE(fresh.RunUntil([&] { return fresh.scene().name == "GDPR"; }, 2.0));
        fresh.Frames(2);
        for (const auto& [name, word] : {std::pair{"Yes", Word::Agree_to_privacy_poilcy_yes},
                                         std::pair{"No", Word::Agree_to_privacy_poilcy_no},
                                         std::pair{"Quit", Word::Disagree_to_privacy_poilcy_yes}}) {
            auto* button = fresh.host().Find(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->GetComponentInChildren<engine::Text>(true)->text,
                      WordText(word, c.language));
        }
        auto* gdpr = fresh.host().FindObjectOfType<Brawlmere::GDPR>();
        ASSERT_NE(gdpr, nullptr);
        const bool russian = std::string(c.language) == "Russian";
        // The text has to start with the sentence: rfind with position 0 gives 0 for a match there
        // and npos otherwise.
        EXPECT_EQ(gdpr->mainText->text.rfind(
                      russian ? "Brawlmere подбирает" : "Brawlmere personalizes", 0),
                  0u);
        // The menu that follows speaks it too: the record starts in the same language.
        gdpr->onYesClick();
        // The answer alone does not leave the screen; closing it does. The gameplay manager
        // turning up is the sign that the next scene has loaded.
        gdpr->onCloseClick();
        ASSERT_TRUE(
            fresh.RunUntil([&] { return fresh.host().Locate<Brawlmere::ManagerGameplay>(); }, 3.0));
        EXPECT_EQ(Brawlmere::ManagerSettings::Of(fresh.host()).language(), c.language);
    }
}

// Neither answer is "the" answer: the same rectangle, face, caption style and fitted text size
// in both languages and on several screens; the way out stays there.
TEST_F(ConsentQuestion, TheTwoAnswersWeighTheSame) {
    for (const char* lang : {"en_US.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(lang);
        test::GameSession fresh;
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.Set(name, std::nullopt);
        env.Set("LANG", std::string(lang));
        ASSERT_TRUE(fresh.Start());
        ASSERT_TRUE(fresh.RunUntil([&] { return fresh.scene().name == "GDPR"; }, 2.0));
        fresh.Frames(2);
        auto& yes = *fresh.host().Find("Yes");
        auto& no = *fresh.host().Find("No");
        auto& quit = *fresh.host().Find("Quit");
        auto* ui = fresh.host().GetService<engine::UiService>();
        for (const auto& [w, h] :
             {std::pair{720, 1280}, std::pair{1080, 2400}, std::pair{768, 1024}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            // The size is changed under the running screen, so the rectangles asked for below have
            // to follow it without a restart.
            fresh.host().screen.width = w;
            fresh.host().screen.height = h;
            const engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
            const engine::Rect a = engine::GetOrAddRectTransform(yes).screenRect();
            const engine::Rect b = engine::GetOrAddRectTransform(no).screenRect();
            EXPECT_FLOAT_EQ(a.width, b.width);
            EXPECT_FLOAT_EQ(a.height, b.height);
            EXPECT_FLOAT_EQ(a.y, b.y);  // side by side: neither above the other
            // Without fonts no text can be measured. Only the text checks for this size are
            // skipped; the rectangles above and the styles after the loop are still compared.
            if (!ui->fonts().available()) continue;
            int fitted[2] = {0, 0};
            engine::GameObject* answers[] = {&yes, &no};
            for (int i = 0; i < 2; ++i) {
                auto* text = answers[i]->GetComponentInChildren<engine::Text>(true);
                // The caption is laid out for the size under test and then rebuilt, as the fitted
                // size is known only after the rebuild.
                const auto layout = text->GetComponent<engine::RectTransform>()->Layout(size);
                const auto& laid = text->Rebuild(ui->fonts(), layout);
                EXPECT_FALSE(laid.brokeWords);
                // One pixel is allowed for rounding; beyond that the caption would run out of its
                // box.
                EXPECT_LE(text->renderedSize().y, layout.rect.height + 1.0f);
                fitted[i] = text->fittedPixelSize();
            }
            // Equal maximum sizes are not enough: the longer caption could be shrunk more than the
            // other, and the shorter answer would then look louder.
            EXPECT_EQ(fitted[0], fitted[1]);
            EXPECT_GE(fitted[0], 12);
        }
        const auto* yesFace = yes.GetComponent<engine::UiImage>();
        const auto* noFace = no.GetComponent<engine::UiImage>();
        EXPECT_EQ(yesFace->color, noFace->color);
        const auto* yesText = yes.GetComponentInChildren<engine::Text>(true);
        const auto* noText = no.GetComponentInChildren<engine::Text>(true);
        EXPECT_EQ(yesText->bold, noText->bold);
        EXPECT_EQ(yesText->color, noText->color);
        EXPECT_EQ(yesText->resizeTextMaxSize, noText->resizeTextMaxSize);
        EXPECT_TRUE(yes.GetComponent<engine::Button>()->interactable);
        EXPECT_TRUE(no.GetComponent<engine::Button>()->interactable);
        // The way out must be visible, usable and at least 100 high. The screen still has the last
        // size of the loop, 768x1024, when the height is read.
        EXPECT_TRUE(quit.activeInHierarchy());
        EXPECT_TRUE(quit.GetComponent<engine::Button>()->interactable);
        EXPECT_GE(engine::GetOrAddRectTransform(quit).screenRect().height, 100.0f);
    }
}

// The links under the explanation name what they open and open the shipped documents of the
// screen's language; the ad service's own policy has a link only when it has an address.
TEST_F(ConsentQuestion, LinksSayWhatTheyOpenAndOpenTheLocalDocuments) {
    ASSERT_TRUE(StartWithLang("ru_RU.UTF-8"));
    EXPECT_EQ(Caption("Terms"), "Пользовательское соглашение");
    EXPECT_EQ(Caption("Privacy"), "Политика конфиденциальности");
    // The settings name no address for the ad service's policy, so the link must be absent and not
    // merely dead.
    EXPECT_EQ(session.host().Find("Policy"), nullptr);
    Press("Terms");
    Press("Privacy");
    // The addresses stand in the order of the presses, terms first. The size is asserted before
    // the entries are read, as a missing one would be read out of bounds.
    const auto& opened = session.host().GetService<engine::UrlOpener>()->opened();
    ASSERT_EQ(opened.size(), 2u);
    for (const auto& [url, file] :
         {std::pair{opened[0], "terms_ru.html"}, std::pair{opened[1], "privacy_ru.html"}}) {
        const auto path = engine::FileUrlPath(url);
        ASSERT_TRUE(path) << url;
        EXPECT_EQ(path->filename(), file);
        // The right name is not enough; the document has to exist on disk, or the link would open
        // nothing.
        EXPECT_TRUE(std::filesystem::is_regular_file(*path));
    }
}

TEST_F(ConsentQuestion, AnAdServiceWithItsOwnPolicyGetsANamedLink) {
    // Written before the start, because the screen decides from the settings whether to build the
    // link.
    std::ofstream(session.settingsFile())
        << R"({"ad_service_privacy_url": "https://ads.example/privacy"})";
    ASSERT_TRUE(StartWithLang("en_US.UTF-8"));
    EXPECT_EQ(Caption("Policy"), "Ad service's privacy policy");
    Press("Policy");
    // Exactly one address, unchanged: pressing this link must not open the game's own documents
    // too.
    EXPECT_EQ(session.host().GetService<engine::UrlOpener>()->opened(),
              std::vector<std::string>{"https://ads.example/privacy"});
    // Its link sits in one row with the game's own documents, none wider than another.
    const float width = engine::GetOrAddRectTransform(Find("Policy")).screenRect().width;
    EXPECT_FLOAT_EQ(engine::GetOrAddRectTransform(Find("Terms")).screenRect().width, width);
    EXPECT_FLOAT_EQ(engine::GetOrAddRectTransform(Find("Privacy")).screenRect().width, width);
}

}  // namespace
