/*
 * Edits one line of text held in text_, with caret_ and anchor_ as positions counted in
 * characters; the selection is what lies between them. Key presses, typed text and assignments
 * split the text into one string per character, change that list and put it back through
 * SetGlyphs, which also updates the shown text. Update handles keys only while the field is
 * focused. Events are raised after the text, caret and selection have been brought up to date, so
 * a handler sees the new state.
 */
#include "engine/ui/input_field.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` (0: none) and its code point.
size_t Sequence(std::string_view s, char32_t& cp) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty()) return 0;
    const unsigned char c = b(0);
    size_t n = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // C0 and C1 could only start overlong forms of ASCII, and lead bytes above F4 only values past
    // 0x10FFFF, so neither is accepted.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

// Yields one string per kept code point. The limit counts kept characters only: "a", a tab, "b",
// "c" with limit 2 gives "a" and "b". A limit of 0 or less means no limit.
std::vector<std::string> Split(std::string_view value, int limit) {
    std::vector<std::string> glyphs;
    while (!value.empty()) {
        char32_t cp = 0;
        const size_t n = Sequence(value, cp);
        if (n == 0) {  // a broken byte is dropped
            // Only one byte goes, so the scan picks up again at the next valid start: E2 82 41
            // loses two bytes and keeps the A.
            value.remove_prefix(1);
            continue;
        }
        if (!IsControl(cp)) {
            if (limit > 0 && static_cast<int>(glyphs.size()) >= limit) break;
            glyphs.emplace_back(value.substr(0, n));
        }
        value.remove_prefix(n);
    }
    return glyphs;
}

std::string Join(const std::vector<std::string>& glyphs, int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += glyphs[static_cast<size_t>(i)];
    return s;
}

}  // namespace

std::string InputField::Clean(std::string_view value, int limit) {
    const auto glyphs = Split(value, limit);
    return Join(glyphs, 0, static_cast<int>(glyphs.size()));
}

// text_ has already been through Split, so nothing is dropped here and the indices match caret_
// and anchor_.
std::vector<std::string> InputField::Glyphs() const {
    return Split(text_, 0);
}

void InputField::SetGlyphs(const std::vector<std::string>& glyphs) {
    text_ = Join(glyphs, 0, static_cast<int>(glyphs.size()));
    if (textComponent) textComponent->text = text_;
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    const auto glyphs = Split(value, characterLimit);
    SetGlyphs(glyphs);
    caret_ = anchor_ = static_cast<int>(glyphs.size());
    ShowCaretAndSelection();
}

void InputField::SetText(std::string_view value) {
    // Compared after cleaning, so a value that differs only in dropped characters raises nothing.
    const std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) onValueChanged.Raise(text_);
}

std::string InputField::selectedText() const {
    const auto glyphs = Glyphs();
    return Join(glyphs, std::min(caret_, anchor_), std::max(caret_, anchor_));
}

void InputField::ActivateInputField() {
    // A second tap on a focused field must not overwrite textBeforeEdit_, which Escape restores.
    if (focused_) return;
    focused_ = true;
    textBeforeEdit_ = text_;
    blinkStart_ = host().time.realtimeSinceStartup;
    ShowCaretAndSelection();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls this again returns at once instead of
    // raising onEndEdit twice.
    focused_ = false;
    anchor_ = caret_;
    repeat_ = {};
    ShowCaretAndSelection();
    onEndEdit.Raise(text_);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// Measures at the pixel size on screen and divides by the canvas scale, which gives canvas units.
// Without fonts or a text the width is 0.
float InputField::PrefixWidth(const std::vector<std::string>& glyphs, int count) const {
    const Text* t = textComponent.get();
    auto* ui = host().GetService<UiService>();
    if (!t || !ui || !ui->fonts().available() || count <= 0) return 0.0f;
    const auto* rect = t->GetComponent<RectTransform>();
    const float scale = rect ? std::max(1e-3f, rect->Layout().canvasScale) : 1.0f;
    const int pixelSize =
        PixelSizeOf({.size = static_cast<float>(t->fontSize), .bold = t->bold}, scale);
    return ui->fonts().Measure(Join(glyphs, 0, count), pixelSize, t->bold).x / scale;
}

// Finds the gap between characters nearest to the point, not the character under it. With gaps at
// 0, 10 and 20, x = 14 gives 1; at 15 the tie stays with the earlier gap.
int InputField::CharacterAt(Vec2 screenPoint) const {
    const Text* t = textComponent.get();
    const auto* rect = t ? t->GetComponent<RectTransform>() : nullptr;
    if (!rect) return static_cast<int>(Glyphs().size());
    const RectLayout layout = rect->Layout();
    // A transform squashed to nothing has no inverse, so the caret stays where it is.
    if (std::fabs(layout.toScreen.Determinant()) < 1e-12f) return caret_;
    const float x = layout.toScreen.Inverse().Apply(screenPoint).x - layout.rect.x;
    const auto glyphs = Glyphs();
    int best = 0;
    float bestDistance = std::fabs(x);
    for (int k = 1; k <= static_cast<int>(glyphs.size()); ++k) {
        const float d = std::fabs(PrefixWidth(glyphs, k) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    ActivateInputField();
    caret_ = anchor_ = CharacterAt(e.position);
    blinkStart_ = host().time.realtimeSinceStartup;
    ShowCaretAndSelection();
}

// Only caret_ moves; anchor_ stays where the press put it, and the selection grows between them.
void InputField::OnDrag(const PointerEventData& e) {
    if (!focused_) return;
    caret_ = CharacterAt(e.position);
    ShowCaretAndSelection();
}

void InputField::DeleteSelection(std::vector<std::string>& glyphs) {
    const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    glyphs.erase(glyphs.begin() + from, glyphs.begin() + to);
    caret_ = anchor_ = from;
}

void InputField::Changed() {
    blinkStart_ = host().time.realtimeSinceStartup;
    ShowCaretAndSelection();
    onValueChanged.Raise(text_);
}

void InputField::Insert(std::string_view typed) {
    auto glyphs = Glyphs();
    const auto added = Split(typed, 0);
    // Checked before DeleteSelection, so input made of control characters alone does not wipe the
    // selection.
    if (added.empty()) return;
    DeleteSelection(glyphs);
    for (const std::string& g : added) {
        // Typed characters beyond the limit are dropped; existing ones are not pushed off the end.
        // With limit 5, "abcd", the caret at 2 and "xyz" typed, the result is "abxcd".
        if (characterLimit > 0 && static_cast<int>(glyphs.size()) >= characterLimit) break;
        glyphs.insert(glyphs.begin() + caret_, g);
        ++caret_;
    }
    anchor_ = caret_;
    SetGlyphs(glyphs);
    Changed();
}

void InputField::Press(Key key, bool shift) {
    auto glyphs = Glyphs();
    const int count = static_cast<int>(glyphs.size());
    const bool hasSelection = caret_ != anchor_;
    switch (key) {
        case Key::Backspace:
        case Key::Delete:
            if (hasSelection) {
                DeleteSelection(glyphs);
            } else if (key == Key::Backspace && caret_ > 0) {
                glyphs.erase(glyphs.begin() + --caret_);
                anchor_ = caret_;
            } else if (key == Key::Delete && caret_ < count) {
                glyphs.erase(glyphs.begin() + caret_);
            } else {
                return;
            }
            SetGlyphs(glyphs);
            Changed();
            return;
        case Key::Left:
        case Key::Right:
            // An arrow without Shift first collapses a selection to its edge on that side: caret
            // 5, anchor 2 and Left give 2, not 4.
            if (hasSelection && !shift)
                caret_ = key == Key::Left ? std::min(caret_, anchor_) : std::max(caret_, anchor_);
            else
                caret_ = std::clamp(caret_ + (key == Key::Left ? -1 : 1), 0, count);
            if (!shift) anchor_ = caret_;
            blinkStart_ = host().time.realtimeSinceStartup;
            ShowCaretAndSelection();
            return;
        default:
            return;
    }
}

// Down fires at once; held, it fires again after the delay and then at every interval.
bool InputField::KeyFires(Key key) {
    const Input& input = host().input;
    const double now = host().time.realtimeSinceStartup;
    if (input.GetKeyDown(key)) {
        // One slot holds the repeating key, so a newly pressed key ends the repeat of the earlier
        // one.
        repeat_ = {key, now + repeatDelay};
        return true;
    }
    if (repeat_.key != key) return false;
    if (!input.GetKey(key)) {
        repeat_ = {};
        return false;
    }
    if (now + 1e-9 < repeat_.nextAt) return false;
    // Counted from the planned time, not from now, so late frames do not slow the rate: pressed at
    // 10.0, a key is due at 10.5, 10.55, 10.6. One call fires at most once.
    repeat_.nextAt += repeatInterval;
    return true;
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) {
        ShowCaretAndSelection();
        return;
    }
    const Input& input = host().input;
    // A tap anywhere else ends the edit.
    if (input.pointerPressed()) {
        const auto* rect = GetComponent<RectTransform>();
        if (!rect || !rect->ContainsScreenPoint(input.pointerPressPosition())) {
            DeactivateInputField();
            return;
        }
    }
    if (input.GetKeyDown(Key::Escape)) {
        SetTextWithoutNotify(textBeforeEdit_);
        onValueChanged.Raise(text_);
        DeactivateInputField();
        return;
    }
    if (input.GetKeyDown(Key::Return)) {
        DeactivateInputField();
        return;
    }
    const bool control = input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl);
    // Ctrl+A takes the place of typed text for this frame, so a letter arriving with it does not
    // replace the new selection.
    if (control && input.GetKeyDown(Key::A)) {
        anchor_ = 0;
        caret_ = static_cast<int>(Glyphs().size());
        ShowCaretAndSelection();
    } else if (!input.textThisFrame().empty()) {
        Insert(input.textThisFrame());
    }
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    for (const Key key : {Key::Backspace, Key::Delete, Key::Left, Key::Right})
        if (KeyFires(key)) Press(key, shift);
    ShowCaretAndSelection();
}

void InputField::ShowCaretAndSelection() {
    if (placeholder) {
        const bool on = text_.empty() && !focused_;
        if (placeholder->enabled() != on) placeholder->SetEnabled(on);
    }
    const auto glyphs = focused_ ? Glyphs() : std::vector<std::string>{};
    const Text* t = textComponent.get();
    const auto* textRect = t ? t->GetComponent<RectTransform>() : nullptr;
    // The caret and the selection are anchored at the field's left edge, as the text is inset.
    const float left = textRect ? textRect->offsetMin().x : 0.0f;
    const auto show = [](Component& c, bool on) {
        if (c.enabled() != on) c.SetEnabled(on);
    };
    if (UiImage* c = caret.get()) {
        const double elapsed = host().time.realtimeSinceStartup - blinkStart_;
        // The first half of each cycle is lit: at 0.85 blinks a second a cycle lasts about 1.18 s
        // and the caret shows for 0.59 s. Resetting blinkStart_ therefore shows it at once.
        const bool on = focused_ && std::fmod(elapsed * caretBlinkRate, 1.0) < 0.5;
        show(*c, on);
        if (auto* rect = c->GetComponent<RectTransform>())
            rect->anchoredPosition.x = left + PrefixWidth(glyphs, caret_);
    }
    if (UiImage* s = selection.get()) {
        const bool on = focused_ && caret_ != anchor_;
        show(*s, on);
        if (on)
            if (auto* rect = s->GetComponent<RectTransform>()) {
                const float a = PrefixWidth(glyphs, std::min(caret_, anchor_));
                const float b = PrefixWidth(glyphs, std::max(caret_, anchor_));
                rect->anchoredPosition.x = left + a;
                rect->sizeDelta.x = b - a;
            }
    }
}

}  // namespace engine
