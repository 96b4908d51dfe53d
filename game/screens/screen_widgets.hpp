#pragma once
// Builders shared by the menu and the progression screens, over ui_factory's.
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/art/art_registry.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/localization_word.hpp"
#include "game/settings/screen_texts.hpp"

namespace Brawlmere::ui {

// The screens' colours.
inline constexpr engine::Color kPanelColor = engine::Color{0.08f, 0.09f, 0.13f, 0.88f};
inline constexpr engine::Color kTileColor = engine::Color{0.20f, 0.22f, 0.30f, 1.0f};
inline constexpr engine::Color kAccent = engine::Color::Hex(0xE8A33D);
inline constexpr engine::Color kAccentText = engine::Color::Hex(0x2B1A08);
inline constexpr engine::Color kPlainButton = engine::Color{0.30f, 0.34f, 0.46f, 1.0f};
inline constexpr engine::Color kLightText = engine::Color::Hex(0xFFF4E0);

// A picture between two anchors, fitted into its rectangle with its shape kept.
engine::UiImage& MakePicture(engine::Host& host, std::string name, engine::Transform& parent,
                             engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                             const PictureRef& picture);

// A button whose caption follows the language (a word of the table or a screen text).
engine::Button& MakeWordButton(engine::Host& host, std::string name, engine::Transform& parent,
                               Word word, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                               engine::Color face, std::function<void()> onClick,
                               const TextStyle& style = {});
engine::Button& MakeScreenTextButton(engine::Host& host, std::string name,
                                     engine::Transform& parent, ScreenText text,
                                     engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                     engine::Color face, std::function<void()> onClick,
                                     const TextStyle& style = {});

// A caption following the language.
engine::Text& MakeWordText(engine::Host& host, std::string name, engine::Transform& parent,
                           Word word, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           const TextStyle& style);
engine::Text& MakeScreenText(engine::Host& host, std::string name, engine::Transform& parent,
                             ScreenText text, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                             const TextStyle& style);

// The caption text of a button made above.
engine::Text* CaptionOf(engine::Button& button);

}  // namespace Brawlmere::ui
