#pragma once
// The sandbox's lines in the trace (none when the run writes no trace).
#include "game/trace/trace.hpp"

namespace Brawlmere::SandboxTrace {

inline void BrainSpawned(const engine::Host& host, engine::Vec2 at) {
    if (Trace* trace = Trace::Of(host)) trace->Write("brain_spawned", {{"x", at.x}, {"y", at.y}});
}
inline void ZombieSpawned(const engine::Host& host, engine::Vec2 at) {
    if (Trace* trace = Trace::Of(host)) trace->Write("zombie_spawned", {{"x", at.x}, {"y", at.y}});
}
// A brain burst: bitten to nothing by a zombie, or else shot or smashed.
inline void BrainEaten(const engine::Host& host, bool bitten) {
    if (Trace* trace = Trace::Of(host)) trace->Write("brain_eaten", {{"bitten", bitten}});
}
inline void ZombieDead(const engine::Host& host) {
    if (Trace* trace = Trace::Of(host)) trace->Write("zombie_dead");
}

}  // namespace Brawlmere::SandboxTrace
