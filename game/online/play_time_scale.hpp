#pragma once
// The time scale the game should play at, set without undoing a pause: while the pause menu (the
// time manager's pause) or the no-network window holds the game at 0, the scale goes to what
// each of them gives back when it ends, and the game stays frozen until then.
namespace engine {
class Host;
}

namespace Brawlmere {

void SetPlayTimeScale(engine::Host& host, float scale);

}  // namespace Brawlmere
