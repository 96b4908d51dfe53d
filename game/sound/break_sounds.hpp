#pragma once
// Sounds of things breaking and of the soul gems: glass and wooden props shattering, a gem
// bursting, a freed soul arriving at the winner's gem, and the interface's click.
#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

engine::AudioClips GlassBreaks(int variants);
engine::AudioClips WoodBreaks(int variants);
engine::AudioClips GemBreaks(int variants);
engine::AudioClips SoulArrivals(int variants);
engine::AudioClipPtr InterfaceClick();

}  // namespace Brawlmere::sound
