#pragma once
// Glass weapons (the bottle, the flame cocktail) are built from shards: hidden pieces cut from the
// weapon's own picture, let loose by a Disassembler when a shot meets the weapon or its flight
// ends. Only those rules break it: a hard knock on its own would end the shot before it could
// wound what it hit.
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Brawlmere {

class Disassembler;

// Cuts `whole` (its picture where it has one, else the box of `size` about `centre`) into shards
// below `root` and gives `root` the Disassembler that throws them; `weapon` is the unlock name
// the trace reports.
Disassembler& AddWeaponShards(engine::GameObject& root, const engine::SpriteRenderer& whole,
                              engine::Vec2 size, engine::Vec2 centre, std::string_view weapon,
                              const engine::AudioClips& sounds);

}  // namespace Brawlmere
