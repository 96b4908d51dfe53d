#pragma once
namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace Brawlmere {

struct BackdropArt;

// The arena's floor, "Solid Surface": its top at the ground line, drawn with the arena's ground.
engine::GameObject& BuildArenaFloor(engine::Host& host, const BackdropArt& art);

}  // namespace Brawlmere
