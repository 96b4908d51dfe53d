/*
 * Checks the caption table from several sides: its numbering, its contents, the choice of language
 * and the lookups outside its range. The static asserts pin a sample of Word numbers while
 * compiling, and the tests then read the table row by row and through the functions callers use.
 * WordText turns a word and a language name into plain text, while CaptionText also takes the
 * shaking setting and may return nothing. The last test covers the language picked on the first
 * start. None of the tests change state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "game/settings/languages.hpp"
#include "game/settings/localization_table.hpp"

namespace {

using Brawlmere::CaptionText;
using Brawlmere::Word;
using Brawlmere::WordText;

// Scene data stores these numbers: a shifted entry would show the wrong caption everywhere.
static_assert(static_cast<int32_t>(Word::Credits) == 0);
// The pins are spread out so that an insertion or removal breaks the next pin after it. With
// implicitly numbered entries, one word added between Hair (12) and Tutorial_greeting (18) would
// move the latter to 19 and stop the build.
static_assert(static_cast<int32_t>(Word::Turn_on_off_shaking) == 2);
static_assert(static_cast<int32_t>(Word::Hair) == 12);
static_assert(static_cast<int32_t>(Word::Tutorial_greeting) == 18);
static_assert(static_cast<int32_t>(Word::Credits_text) == 43);
static_assert(static_cast<int32_t>(Word::Brawlmere) == 60);
static_assert(static_cast<int32_t>(Word::Opponent_Mode_Slider_Description) == 71);
static_assert(static_cast<int32_t>(Word::Agree_to_privacy_poilcy) == 76);
static_assert(static_cast<int32_t>(Word::Agree_to_privacy_poilcy_no) == 80);
static_assert(static_cast<int32_t>(Word::Disagree_to_privacy_poilcy_yes) == 84);
static_assert(static_cast<int32_t>(Word::Head) == 88);
static_assert(static_cast<int32_t>(Word::SlowMotioinField) == 101);
static_assert(static_cast<int32_t>(Word::Materials) == 102);
// The count is one more than the last pinned number, 102. That makes 103 the first number outside
// the table, which the out-of-range test below relies on.
static_assert(Brawlmere::kWordCount == 103);

// Returns the opening and closing size tags in the order they appear, each with its full text.
// Since the number stays in the string, comparing two lists compares the sizes too:
// "<size=80>LOSING</size>" gives "<size=80>" and "</size>".
std::vector<std::string> SizeTags(std::string_view text) {
    // Static, so the expression is compiled once and not again for both texts of every row.
    static const std::regex tag("</?size(=[0-9]+)?>");
    std::vector<std::string> tags;
    // The iterator keeps pointing into the string it searches, and sregex_iterator needs
    // std::string iterators, so this copy has to live as long as the loop.
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), tag); it != std::sregex_iterator();
         ++it) {
        tags.push_back(it->str());
    }
    return tags;
}

// Counts bytes, not letters. That is exact for '\n' in UTF-8 text, because an ASCII byte never
// occurs inside a multi-byte Cyrillic letter.
size_t Count(std::string_view text, char c) {
    size_t n = 0;
    for (char ch : text) n += ch == c;
    return n;
}

// A row's own word must equal its index, so two swapped rows fail here even though the table size
// is still right. The trace adds the index to a failure, which would otherwise not say which row
// is wrong.
TEST(WordTable, EveryEntryIsInPlaceAndHasBothTexts) {
    const auto table = Brawlmere::WordTable();
    for (int32_t i = 0; i < Brawlmere::kWordCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<int32_t>(table[i].word), i);
        EXPECT_FALSE(table[i].english.empty());
        EXPECT_FALSE(table[i].russian.empty());
    }
}

TEST(WordTable, TranslationsKeepTheLinesAndSizeTagsOfTheEnglishText) {
    for (const auto& entry : Brawlmere::WordTable()) {
        SCOPED_TRACE(static_cast<int32_t>(entry.word));
        // Only the number of line breaks has to agree; the lines themselves may differ in length
        // and may break at other places in the sentence.
        EXPECT_EQ(Count(entry.english, '\n'), Count(entry.russian, '\n'));
        const auto tags = SizeTags(entry.english);
        // Compares number, order and sizes of the tags in one go, so a translation that changes 80
        // to 60 fails as surely as one that drops a tag.
        EXPECT_EQ(tags, SizeTags(entry.russian));
        // Tags come in open/close pairs, never nested.
        ASSERT_EQ(tags.size() % 2, 0u);
        // Steps over pairs: four tags are checked as 0 with 1 and 2 with 3. The even count
        // asserted above is what keeps tags[t + 1] inside the list.
        for (size_t t = 0; t < tags.size(); t += 2) {
            EXPECT_NE(tags[t], "</size>");
            EXPECT_EQ(tags[t + 1], "</size>");
        }
        // A line break written out as the two characters \ and n is a transcription fault.
        for (std::string_view text : {entry.english, entry.russian}) {
            // The searched text is a backslash followed by the letter n. The "\\o/" in the
            // shooting line is a backslash followed by o and therefore passes.
            EXPECT_EQ(text.find("\\n"), std::string_view::npos) << text;
        }
    }
}

struct ExactEntry {
    Word word;
    std::string_view english;
    std::string_view russian;
};

// Compares whole texts byte for byte, so double spaces, and the space before a line break in the
// Russian jumping text, are part of what is expected. Hair (12) and Head (88) are separate rows
// that carry the same texts; changing one does not change the other.
TEST(WordTable, EntriesReadExactlyAsTheGameWritesThem) {
    const ExactEntry cases[] = {
        {Word::Hair, "Head", "Голова"},
        {Word::Head, "Head", "Голова"},
        {Word::Brawlmere, "Brawlmere", "Броулмир"},
        {Word::Tutorial_shooting_accept, "My finger is a weapon now? Praise the gun!  \\o/",
         "Мой палец теперь оружие? Слава орудиям!  \\o/"},
        {Word::Tutorial_jumping,
         "Now, see these arrows at the bottom of the screen?\n"
         "\n"
         "They will make your character jump\n"
         "<  to the left  or  to the right  >\n"
         "\n"
         "Just tap one of them",
         "Видите эти стрелки внизу экрана?\n"
         "\n"
         "При помощи них Ваш персонаж может прыгнуть \n"
         "<  влево  или  вправо  >\n"
         "\n"
         "Нажмите одну из них"},
        {Word::Tutorial_losing,
         "<size=80>LOSING</size>\n"
         "\n"
         "Your opponent just broke your soul gem, what a pity,\n"
         "that means, that you've lost the battle and your soul,\n"
         "buy you may change difficulty on the gameplay settings screen",
         "<size=80>ПРОИГРЫШ</size>\n"
         "\n"
         "Ваш оппонент только что разбил кристалл душ Вашего персонажа,\n"
         "это значит, что Вы потеряли душу, но Вы можете\n"
         "изменить сложность на экране настроек игрового процесса"},
        {Word::Opponent_Mode_Slider_Description,
         "opponent type\n"
         "1 - custom  |  2 - copycat  |  3 - random",
         "тип оппонента\n"
         "1 - свой  |  2 - кривляка  |  3 - случайный"},
        {Word::Agree_to_privacy_poilcy,
         "By pressing this button I confirm, that I've read and agree to the above terms and "
         "conditions",
         "Нажимая эту кнопку я подтверждаю, что прочитал(а) и соглашаюсь с описанными выше "
         "условиями"},
        {Word::Agree_to_privacy_poilcy_no,
         "I've read and agree with the terms and conditions of the policy, but I do not want this "
         "app to use my device data for personalized ads experience",
         "С вышеуказанными условиями соглашаюсь, но не разрешаю приложению использовать данные "
         "моего устройства для получения персонализированной рекламы"},
        {Word::Agree_to_privacy_poilcy_yes,
         "I've read and agree with the terms and conditions of the policy, and I want this app to "
         "use my device data, so I can receive personalized ads",
         "С вышеуказанными условиями соглашаюсь и разрешаю приложению использовать данные моего "
         "устройства для получения персонализированной рекламы"},
        {Word::Check_privacy, "Change Consent", "Изменить согласие"},
        {Word::Request_shared_data, "Request shared device data that has been sent",
         "Запросить отправленные данные устройства"},
        {Word::Disagree_to_privacy_poilcy_yes,
         "Quit (I'm under 16 years old / I don't fully understand the text above / I disagree "
         "with the policy terms and conditions)",
         "Выйти (мне меньше 16 лет / я плохо понимаю текст выше / я не согласен с условиями "
         "использования приложения)"},
        {Word::SlowMotioinField,
         "Here you may control time, enter a number from 0.00 to 2.00 (e.g. 0.01) and then press "
         "the hourglass at right",
         "Здесь можно менять ход времени, введите число от 0.00 до 2.00 (например 0.01) и "
         "нажмите на песочные часы справа"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.word));
        // Goes through WordText instead of the table, so each case covers the lookup by number and
        // the choice of language together.
        EXPECT_EQ(WordText(c.word, "English"), c.english);
        EXPECT_EQ(WordText(c.word, "Russian"), c.russian);
    }
}

// The language name is compared exactly: a lower-case first letter, a trailing space or a short
// form all lead to the English text. Both lookup functions are tried with each name so that they
// cannot drift apart in this rule.
TEST(WordTable, RussianOnlyForExactlyRussianEnglishForAnythingElse) {
    struct Case {
        std::string_view language;
        bool russian;
    };
    const Case cases[] = {{"Russian", true},  {"English", false},  {"German", false}, {"", false},
                          {"russian", false}, {"Russian ", false}, {"RU", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language));
        EXPECT_EQ(WordText(Word::Continue, c.language), c.russian ? "Продолжить" : "Continue");
        EXPECT_EQ(CaptionText(Word::Quit, c.language, true),
                  std::optional<std::string_view>(c.russian ? "Выйти" : "Quit"));
    }
}

// The flag is the present state of shaking, and the caption offers the opposite: with shaking on
// (true) it reads "Turn Off Shaking". The German case shows that the fallback to English holds for
// this special caption as well.
TEST(WordTable, ShakingCaptionNamesWhatTheButtonWillDo) {
    EXPECT_EQ(CaptionText(Word::Turn_on_off_shaking, "English", true), "Turn Off Shaking");
    EXPECT_EQ(CaptionText(Word::Turn_on_off_shaking, "English", false), "Turn On Shaking");
    EXPECT_EQ(CaptionText(Word::Turn_on_off_shaking, "Russian", true), "Выключить тряску");
    EXPECT_EQ(CaptionText(Word::Turn_on_off_shaking, "Russian", false), "Включить тряску");
    EXPECT_EQ(CaptionText(Word::Turn_on_off_shaking, "German", false), "Turn On Shaking");
    // Other captions ignore the setting.
    EXPECT_EQ(CaptionText(Word::Credits, "English", false),
              CaptionText(Word::Credits, "English", true));
}

TEST(WordTable, WordOutsideTheTableLeavesTheCaptionAlone) {
    // The values -1 and 103 lie directly beside the valid range 0 to 102, and the two extremes
    // would expose a range check that overflows.
    for (int32_t value : {-1, 103, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(value);
        const auto word = static_cast<Word>(value);
        EXPECT_EQ(Brawlmere::FindWordEntry(word), nullptr);
        // An empty optional tells the caller to keep the caption it has, which an empty text could
        // not express. WordText has no such signal and returns an empty view.
        EXPECT_EQ(CaptionText(word, "English", true), std::nullopt);
        EXPECT_TRUE(WordText(word, "Russian").empty());
    }
    // The last valid number, 102, must still give a caption; together with 103 above this fixes
    // the upper limit from both sides.
    EXPECT_NE(CaptionText(Word::Materials, "English", true), std::nullopt);
}

TEST(WordTable, SupportEntryEndsWithTheSameAddressInBothLanguages) {
    const std::string_view english = WordText(Word::Support, "English");
    const std::string_view russian = WordText(Word::Support, "Russian");
    // Exactly one line break is required before the split below. Without any, find would return
    // npos, npos + 1 wraps to 0, and the whole text would be taken for the address.
    ASSERT_EQ(Count(english, '\n'), 1u);
    EXPECT_TRUE(english.starts_with("support email\n"));
    EXPECT_TRUE(russian.starts_with("почта поддержки\n"));
    const std::string_view address = english.substr(english.find('\n') + 1);
    EXPECT_NE(address.find('@'), std::string_view::npos);
    // The line break is put in front so that the address has to be the whole last line of the
    // Russian text, not just the end of a longer one.
    EXPECT_TRUE(russian.ends_with(std::string("\n").append(address)));
}

// Only the exact system name "Russian" selects Russian; systems in related languages such as
// Ukrainian and Belarusian start in English too.
TEST(Languages, FirstStartIsRussianOnlyOnARussianSystem) {
    EXPECT_EQ(Brawlmere::FirstStartLanguage("Russian"), "Russian");
    for (std::string_view system : {"English", "Ukrainian", "Belarusian", "German", ""}) {
        EXPECT_EQ(Brawlmere::FirstStartLanguage(system), "English") << system;
    }
}

}  // namespace
