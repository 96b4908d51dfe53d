#pragma once
// Sample frames made on demand for a streamed clip (music): each playback opens its own stream,
// so two playbacks of one clip never share a read position.
#include <cstdint>

namespace engine {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // The next frame to read. Seeking to 0 right after the last frame is a loop wrap: a stream
    // may keep its echo tails across it so the loop is seamless.
    virtual void Seek(int64_t frame) = 0;
    // Fills `frames` interleaved frames from the current position and moves past them; frames
    // beyond the clip's end are silence.
    virtual void Read(float* interleaved, int frames) = 0;
};

}  // namespace engine
