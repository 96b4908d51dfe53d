/*
 * Checks a list of languages: cleaning the names it is given, stepping through them with
 * wrap-around, and switching the current one. LogCapture swaps the global log sink while a test
 * runs, so tests can count the lines logged for dropped or refused names.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/services/language_list.hpp"

namespace {

// Captures warnings and errors for the length of a test.
class LogCapture {
public:
    LogCapture() {
        engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) lines.emplace_back(line);
        });
    }
    // An empty sink replaces the lambda, which holds this; left in place, it would write into a
    // destroyed vector on the next warning.
    ~LogCapture() { engine::log::SetSink({}); }
    std::vector<std::string> lines;
};

TEST(LanguageList, DropsEmptyAndRepeatedNamesAndStartsWithTheFirst) {
    LogCapture log;
    engine::LanguageList list({"English", "", "Russian", "English"});
    EXPECT_EQ(list.languages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(list.currentLanguage(), "English");
    EXPECT_EQ(list.IndexOf("Russian"), 1);
    EXPECT_EQ(list.IndexOf("German"), -1);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(LanguageList, StepsWrapAtBothEnds) {
    const engine::LanguageList list({"English", "Russian", "German"});
    struct Case {
        int index, steps, expected;
    };
    // From a bad index, a step forward or of zero gives the first entry and a step back gives the
    // last. The INT_MAX step must not overflow: 2147483647 leaves 1 when divided by 3, so from 2
    // the result is 3, wrapped to 0.
    const Case cases[] = {
        {0, 1, 1},   {2, 1, 0},  {0, -1, 2},      {1, -1, 0},      {1, 0, 1},
        {0, 7, 1},   {0, -7, 2}, {-1, 1, 0},      {-1, -1, 2},     {3, 1, 0},
        {99, -1, 2}, {-1, 0, 0}, {2, INT_MAX, 0}, {0, INT_MIN, 1}, {INT_MAX, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.Step(c.index, c.steps), c.expected) << c.index << " " << c.steps;
    }
    EXPECT_EQ(list.At(list.Step(list.IndexOf("German"), 1)), "English");
    EXPECT_EQ(list.At(3), "");
    EXPECT_EQ(list.At(-1), "");
}

TEST(LanguageList, SwitchIsAnnouncedOnceAndUnknownLanguagesAreRefused) {
    LogCapture log;
    engine::LanguageList list({"English", "Russian"});
    std::vector<std::string> announced;
    list.OnLanguageChanged.Subscribe([&](const std::string& l) { announced.push_back(l); });

    EXPECT_TRUE(list.SetCurrentLanguage("Russian"));
    EXPECT_TRUE(list.SetCurrentLanguage("Russian"));  // no change, no announcement
    EXPECT_FALSE(list.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(list.currentLanguage(), "Russian");
    EXPECT_EQ(announced, (std::vector<std::string>{"Russian"}));
    // The single line comes from the refused Klingon.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(LanguageList, EmptyListAnswersWithoutCrashing) {
    LogCapture log;
    engine::LanguageList list({});
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.currentLanguage(), "");
    // With no entries there is no valid index, and a remainder by a count of zero would be
    // undefined.
    EXPECT_EQ(list.Step(0, 1), -1);
    EXPECT_EQ(list.At(0), "");
    EXPECT_FALSE(list.SetCurrentLanguage("English"));
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
