/*
 * Adds pictures and language-following captions to ui_factory's plain builders. The four public
 * caption builders only forward to two templates, one for buttons and one for texts. A template
 * makes its widget with an empty caption and then passes the text and its key to Localize, which
 * supplies the words. The key's type, Word or ScreenText, selects the matching Localize overload,
 * so both kinds of key share the same code.
 */
#include "game/screens/screen_widgets.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "game/settings/localization.hpp"

namespace Brawlmere::ui {

engine::UiImage& MakePicture(engine::Host& host, std::string name, engine::Transform& parent,
                             engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                             const PictureRef& picture) {
    engine::GameObject& o = engine::CreateUiObject(host, std::move(name), &parent);
    auto& rect = engine::GetOrAddRectTransform(o);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // No size is added to the anchors' span, so the picture grows and shrinks with its parent.
    rect.sizeDelta = {0, 0};
    auto& image = o.AddComponent<engine::UiImage>();
    image.preserveAspect = true;
    // A picture laid over a button must not swallow its taps.
    image.raycastTarget = false;
    // An image without a sprite would show as a plain box, so it is made clear instead. Whoever
    // assigns a sprite later has to set the colour too, as the unlock banner does; otherwise the
    // picture stays invisible.
    if (picture)
        image.sprite = picture->sprite;
    else
        image.color = engine::Color::Clear();
    return image;
}

// Looks at direct children only and returns the first text among them. A text nested deeper isn't
// found, and a button without one gives null, so callers check.
engine::Text* CaptionOf(engine::Button& button) {
    for (engine::Transform* child : button.transform().children())
        if (auto* text = child->gameObject().GetComponent<engine::Text>()) return text;
    return nullptr;
}

namespace {

// A button or a text whose caption follows `key`: a word of the table or a screen text.
template <typename Key>
engine::Button& LocalizedButton(engine::Host& host, std::string name, engine::Transform& parent,
                                Key key, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                engine::Color face, std::function<void()> onClick,
                                const TextStyle& style) {
    // The caption is empty here because the words come from the key on the next line; text given
    // here would only be replaced.
    engine::Button& button = MakeButton(host, std::move(name), parent, "", anchorMin, anchorMax,
                                        face, std::move(onClick), style);
    // A button without a caption is still returned and works, just without words.
    if (engine::Text* caption = CaptionOf(button)) Localize(*caption, key);
    return button;
}

// Needs no null check, unlike the button version, because MakeText returns the text itself.
template <typename Key>
engine::Text& LocalizedText(engine::Host& host, std::string name, engine::Transform& parent,
                            Key key, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                            const TextStyle& style) {
    engine::Text& t = MakeText(host, std::move(name), parent, "", anchorMin, anchorMax, style);
    Localize(t, key);
    return t;
}

}  // namespace

// The callback and the name are moved all the way down to MakeButton, so neither may be used here
// after the call.
engine::Button& MakeWordButton(engine::Host& host, std::string name, engine::Transform& parent,
                               Word word, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                               engine::Color face, std::function<void()> onClick,
                               const TextStyle& style) {
    return LocalizedButton(host, std::move(name), parent, word, anchorMin, anchorMax, face,
                           std::move(onClick), style);
}

// A separate function, not a public template, so the templates can stay private to this file and
// callers are held to the two key types.
engine::Button& MakeScreenTextButton(engine::Host& host, std::string name,
                                     engine::Transform& parent, ScreenText text,
                                     engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                     engine::Color face, std::function<void()> onClick,
                                     const TextStyle& style) {
    return LocalizedButton(host, std::move(name), parent, text, anchorMin, anchorMax, face,
                           std::move(onClick), style);
}

// The style has no default here, unlike for the buttons: each caller has to choose one.
engine::Text& MakeWordText(engine::Host& host, std::string name, engine::Transform& parent,
                           Word word, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           const TextStyle& style) {
    return LocalizedText(host, std::move(name), parent, word, anchorMin, anchorMax, style);
}

// The same path as MakeWordText, with a key from the screen texts.
engine::Text& MakeScreenText(engine::Host& host, std::string name, engine::Transform& parent,
                             ScreenText text, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                             const TextStyle& style) {
    return LocalizedText(host, std::move(name), parent, text, anchorMin, anchorMax, style);
}

}  // namespace Brawlmere::ui
