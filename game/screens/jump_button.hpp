#pragma once
// The one look of every jump button of a fight, the two arrows and the extra pair a charged gem
// gives: a translucent rounded square with a white arrow pointing where it throws the fighter.
#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"

namespace engine {
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere::ui {

// The side of a jump button, in canvas units.
inline constexpr float kJumpButtonSide = 150.0f;
// How far the two arrows stand in from the bottom corners.
inline constexpr float kJumpButtonInset = 40.0f;

// A jump button named `name` at `anchor` (a bottom corner), moved in from it by `inset` (its x
// taken toward the middle of the screen); `left` points its arrow left.
engine::Button& MakeJumpButton(engine::Host& host, const char* name, engine::Transform& parent,
                               bool left, engine::Vec2 anchor, engine::Vec2 inset);

}  // namespace Brawlmere::ui
