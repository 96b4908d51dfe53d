#pragma once
// A one-line text input: a tap focuses it and puts the caret where it landed, a drag selects,
// typed text (SDL's text input, IME results included) goes in at the caret, Backspace and Delete
// remove (repeating while held), the arrows move the caret (with Shift they select), Ctrl+A
// selects everything, Return or a tap elsewhere ends the edit and Escape gives the old text back.
// The text is kept clean: control characters and broken UTF-8 never get in, and it is cut to
// characterLimit characters (code points).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Text;
class UiImage;

class InputField : public Selectable {
public:
    Handle<Text> textComponent;    // shows the text (one line, left aligned)
    Handle<Text> placeholder;      // shown while the text is empty
    Handle<UiImage> caret;         // a thin bar, placed and blinked by the field
    Handle<UiImage> selection;     // behind the text, over the selected characters
    int characterLimit = 0;        // 0: no limit
    float caretBlinkRate = 0.85f;  // blinks a second
    float repeatDelay = 0.5f;      // seconds a key is held before it repeats
    float repeatInterval = 0.05f;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cleaned and cut) without raising events; the caret goes to the end.
    void SetTextWithoutNotify(std::string_view value);
    void SetText(std::string_view value);
    // What the field would keep of a text: no control characters, no broken UTF-8, at most
    // `limit` characters (0: any number).
    static std::string Clean(std::string_view value, int limit);

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }  // in characters
    int selectionAnchor() const { return anchor_; }
    std::string selectedText() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    struct Repeat {
        Key key = Key::None;
        double nextAt = 0.0;
    };
    std::vector<std::string> Glyphs() const;  // one string per character
    void SetGlyphs(const std::vector<std::string>& glyphs);
    void Insert(std::string_view typed);
    void DeleteSelection(std::vector<std::string>& glyphs);
    void Press(Key key, bool shift);
    bool KeyFires(Key key);
    int CharacterAt(Vec2 screenPoint) const;
    float PrefixWidth(const std::vector<std::string>& glyphs, int count) const;
    void ShowCaretAndSelection();
    void Changed();

    std::string text_;
    std::string textBeforeEdit_;
    bool focused_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    double blinkStart_ = 0.0;
    Repeat repeat_;
};

}  // namespace engine
