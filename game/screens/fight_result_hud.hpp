#pragma once
// The piece of the fight's HUD that tells how a fight ended: the result line on its card and the
// souls change under it, wired to FightResultFeedback.
namespace engine {
class Canvas;
class Host;
class Text;
class Transform;
}  // namespace engine

namespace Brawlmere {

class FightResultFeedback;

// Under `parent` (the HUD, stretched over `canvas`); a win's souls fly into `soulsCounter`.
FightResultFeedback& BuildFightResultFeedback(engine::Host& host, engine::Transform& parent,
                                              engine::Canvas& canvas, engine::Text& soulsCounter);

}  // namespace Brawlmere
