#pragma once
// Keeps the sound libraries' own console chatter out of a normal start: a machine without a
// sound device is an ordinary case, which the audio service reports once in the game's words.

namespace engine {

// OpenAL Soft logs nothing unless the player asked for its log (ALSOFT_LOGLEVEL already set).
// Must run before the first OpenAL call of the process; later calls do nothing.
void QuietOpenAlLog();

// While it lives, ALSA's error messages are dropped (OpenAL probes ALSA while opening a device
// and ALSA prints its failures itself); afterwards ALSA reports as usual.
class ScopedQuietAlsa {
public:
    ScopedQuietAlsa();
    ~ScopedQuietAlsa();
    ScopedQuietAlsa(const ScopedQuietAlsa&) = delete;
    ScopedQuietAlsa& operator=(const ScopedQuietAlsa&) = delete;

private:
    void* library_ = nullptr;
};

}  // namespace engine
