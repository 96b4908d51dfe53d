/*
 * Passes a source's calls to the host's AudioService, which keeps the playback state; without that
 * service, calls do nothing and queries answer false or 0.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/core/host.hpp"

namespace engine {

AudioService* AudioSource::service() const {
    return host().GetService<AudioService>();
}

void AudioSource::Play() {
    if (auto* s = service(); s && isActiveAndEnabled()) s->Play(*this);
}

void AudioSource::Stop() {
    // Unlike Play this does not ask whether the source is enabled, since OnDisable relies on it.
    if (auto* s = service()) s->Stop(*this);
}

void AudioSource::Pause() {
    // The pause belongs to what is playing now; a later Play starts unpaused.
    if (auto* s = service()) s->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (auto* s = service()) s->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (auto* s = service(); s && isActiveAndEnabled())
        s->PlayOneShot(*this, std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
    const auto* s = service();
    return s && s->IsPlaying(*this);
}

float AudioSource::time() const {
    const auto* s = service();
    return s ? s->Time(*this) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
