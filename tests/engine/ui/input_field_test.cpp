/*
 * Drives a text field through queued keys, text and taps, and checks its text, selection, focus
 * and end-of-edit event. The fixture builds a 400 by 60 field limited to eight characters and taps
 * it, so each fixture test starts with the field focused. Type and Key queue input and then run a
 * frame, which is when the field takes it in. Clean is tested on its own, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::InputField;
using engine::Key;

class InputFieldTest : public ::testing::Test, public uitest::UiFixture {
protected:
    InputFieldTest() {
        auto& canvas = MakeCanvas("Canvas");
        auto& box = MakeImage("Field", canvas, {0, 0}, {400, 60});
        auto& textObject = engine::CreateUiObject(host, "Text", &box.transform());
        engine::GetOrAddRectTransform(textObject).StretchToParent(10, 0, 10, 0);
        auto& text = textObject.AddComponent<engine::Text>();
        text.fontSize = 24;
        field = &box.gameObject().AddComponent<InputField>();
        field->textComponent = &text;
        field->characterLimit = 8;
        field->onEndEdit.Subscribe([this](const std::string& t) { ended = t; });
        Frame();
        Tap({640, 360});  // focus
    }
    void Type(std::string_view text) {
        host.input.QueueText(text);
        Frame();
    }
    // This name hides the enum inside the class, hence engine::Key for the parameter. Key::Left
    // still works in the tests because lookup before :: skips functions.
    void Key(engine::Key key, bool down) {
        host.input.QueueKey(key, down);
        Frame();
    }

    InputField* field = nullptr;
    // A marker no test types, so an edit ended with empty text can be told from no event at all.
    std::string ended = "(none)";
};

TEST(InputFieldClean, ControlCharactersAndBrokenBytesNeverGetInAndTheLimitCuts) {
    // A limit of 0 means no cut. The limit counts characters, not bytes: 9 keeps the nine letters
    // of the first Cyrillic word, which take 18 bytes.
    struct Case {
        std::string in;
        int limit;
        std::string out;
    } cases[] = {
        {"Bob", 0, "Bob"},
        {"Bo\nb\t\x1b[31m", 0, "Bob[31m"},
        {"Вася\x7f Пупкин", 0, "Вася Пупкин"},
        {"Александр Македонский", 9, "Александр"},
        {"ab\xff\xc3(cd", 0, "ab(cd"},
        {std::string("a\0b", 3), 0, "ab"},
        {"\xe2\x80\xa8line", 0, "line"},
    };
    for (const Case& c : cases) EXPECT_EQ(InputField::Clean(c.in, c.limit), c.out) << c.in;
}

TEST_F(InputFieldTest, TypedTextGoesInAtTheCaretUpToTheLimitCyrillicIncluded) {
    ASSERT_TRUE(field->isFocused());
    Type("Вася");
    Type(" Cat\n");
    EXPECT_EQ(field->text(), "Вася Cat");
    Type("more");
    EXPECT_EQ(field->text(), "Вася Cat") << "eight characters at most";
    // One step left puts the caret before t, so Backspace takes the a and the next letter goes
    // between C and t.
    Key(Key::Left, true);
    Key(Key::Left, false);
    Key(Key::Backspace, true);
    Key(Key::Backspace, false);
    EXPECT_EQ(field->text(), "Вася Ct");
    Type("ы");
    EXPECT_EQ(field->text(), "Вася Cыt");
}

TEST_F(InputFieldTest, BackspaceHeldRepeatsAfterTheDelay) {
    Type("abcdefgh");
    Key(Key::Backspace, true);
    EXPECT_EQ(field->text(), "abcdefg");
    // Held: nothing more until the delay has passed, then one every interval.
    for (int i = 0; i < 25; ++i) Frame();  // ~0.42 s
    EXPECT_EQ(field->text(), "abcdefg");
    for (int i = 0; i < 12; ++i) Frame();  // past 0.5 s, then every 0.05 s
    // Seven letters were left, so fewer than six means at least two repeats; 37 held frames are
    // about 0.62 s.
    EXPECT_LT(field->text().size(), 6u);
    const std::string left = field->text();
    Key(Key::Backspace, false);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(field->text(), left) << "released: no more repeats";
}

TEST_F(InputFieldTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
    Type("abcd");
    // Queued without a frame, so Shift is already down in the frame that takes the first Left.
    host.input.QueueKey(Key::LeftShift, true);
    Key(Key::Left, true);
    Key(Key::Left, false);
    Key(Key::Left, true);
    Key(Key::Left, false);
    host.input.QueueKey(Key::LeftShift, false);
    EXPECT_EQ(field->selectedText(), "cd");
    Type("X");
    EXPECT_EQ(field->text(), "abX");
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndEscapeGivesTheOldTextBack) {
    Type("Zed");
    Key(Key::Return, true);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "Zed");
    Key(Key::Return, false);
    Tap({640, 360});
    Type("dy");
    EXPECT_EQ(field->text(), "Zeddy");
    Key(Key::Escape, true);
    // Escape goes back to the text at the second focus, not to the empty text of the first.
    EXPECT_EQ(field->text(), "Zed");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEdit) {
    Type("Hi");
    Tap({20, 20});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "Hi");
    Type("ignored");
    EXPECT_EQ(field->text(), "Hi");
}

}  // namespace
