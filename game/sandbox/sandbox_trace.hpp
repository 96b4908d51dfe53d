#pragma once
// The sandbox's lines in the trace.
#include "game/trace/trace.hpp"

namespace Brawlmere::SandboxTrace {

inline void BrainSpawned(engine::Vec2 at) {
    Trace::Write("brain_spawned", {{"x", at.x}, {"y", at.y}});
}
inline void ZombieSpawned(engine::Vec2 at) {
    Trace::Write("zombie_spawned", {{"x", at.x}, {"y", at.y}});
}
// A brain burst: bitten to nothing by a zombie, or else shot or smashed.
inline void BrainEaten(bool bitten) {
    Trace::Write("brain_eaten", {{"bitten", bitten}});
}
inline void ZombieDead() {
    Trace::Write("zombie_dead");
}

}  // namespace Brawlmere::SandboxTrace
