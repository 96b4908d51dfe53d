/*
 * Registers the listener with the host's AudioService while enabled, and does nothing if the host
 * has none.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/core/host.hpp"

namespace engine {

void AudioListener::OnEnable() {
    if (auto* s = host().GetService<AudioService>()) s->Register(this);
}

void AudioListener::OnDisable() {
    if (auto* s = host().GetService<AudioService>()) s->Unregister(this);
}

}  // namespace engine
