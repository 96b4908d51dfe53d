#pragma once
// The colours of the game's card screens (the consent question, the pause menu): one look for
// every screen drawn as a card over the game.
#include "engine/core/math.hpp"

namespace Brawlmere::palette {

inline constexpr engine::Color kCard = engine::Color::Hex(0x2A3550);
inline constexpr engine::Color kText = engine::Color::Hex(0xEEF2FA);
inline constexpr engine::Color kMuted = engine::Color::Hex(0xA9B4CC);
inline constexpr engine::Color kConfirm = engine::Color::Hex(0x3FA55B);  // go on, agree
inline constexpr engine::Color kAction = engine::Color::Hex(0x4A6FA5);
inline constexpr engine::Color kLink = engine::Color::Hex(0x3A4666);
inline constexpr engine::Color kQuit = engine::Color::Hex(0x8E3B46);

}  // namespace Brawlmere::palette
