#pragma once
// The game's four music tracks, each composed from its own style and streamed as it plays, so
// starting the game costs no synthesis. The first is "Nighttime Escape".
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "game/sound/music_style.hpp"

namespace Brawlmere {

struct MusicTrack {
    std::string name;
    engine::AudioClipPtr clip;
};

// The playlist in order; composed once per run on first use.
const std::vector<MusicTrack>& MusicTracks();

// The styles behind them, in the same order.
std::vector<music::MusicStyle> MusicStyles();

}  // namespace Brawlmere
