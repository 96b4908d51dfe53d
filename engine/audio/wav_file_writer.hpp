#pragma once
// Writes 16-bit PCM as a WAV file while sound is rendered. The samples go to "<file>.part" as
// they come; Finish writes the sizes into the header and renames it into place, so the named
// file only ever appears complete. Dropped unfinished, the partial file is removed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

class WavFileWriter {
public:
    // Null with *error when the file cannot be made.
    static std::unique_ptr<WavFileWriter> Open(const std::filesystem::path& path, int sampleRate,
                                               int channels, std::string* error);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    void Append(std::span<const int16_t> interleaved);
    // False with *error when the file could not be completed (it is then removed).
    bool Finish(std::string* error);

    int64_t framesWritten() const { return frames_; }
    const std::filesystem::path& path() const { return path_; }

private:
    WavFileWriter() = default;
    bool WriteHeader(uint32_t dataBytes);

    std::filesystem::path path_;
    std::filesystem::path partPath_;
    std::FILE* file_ = nullptr;
    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    bool failed_ = false;
    bool full_ = false;
};

}  // namespace engine
