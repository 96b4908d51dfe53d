/*
 * Streams interleaved 16-bit samples to disk behind a header whose sizes are unknown until the
 * end. Open reserves the header's place with zero sizes, Append adds samples and counts whole
 * frames, and Finish turns that count into a byte size, rewrites the header and moves the part
 * file to its final name. The file pointer carries the state: once it is null, Append does nothing
 * and the destructor leaves the disk alone. A failed write makes Finish fail, while a full file is
 * still completed with what fitted.
 */
#include "engine/audio/wav_file_writer.hpp"

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/durable_replace.hpp"

namespace engine {

namespace {
constexpr uint32_t kHeaderBytes = 44;
// The RIFF size field is 32 bits: the data stops short of it.
constexpr uint64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - kHeaderBytes;

// Lowest byte first, whatever the machine's own order: 0x0102 is stored as 02 01 00 00.
void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

std::unique_ptr<WavFileWriter> WavFileWriter::Open(const std::filesystem::path& path,
                                                   int sampleRate, int channels,
                                                   std::string* error) {
    auto writer = std::unique_ptr<WavFileWriter>(new WavFileWriter());
    writer->path_ = path;
    writer->partPath_ = path;
    writer->partPath_ += ".part";
    writer->sampleRate_ = sampleRate;
    writer->channels_ = channels;
    writer->file_ = std::fopen(writer->partPath_.c_str(), "wb");
    if (!writer->file_) {
        if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // On failure the returned null destroys the writer, whose destructor closes and deletes the
    // part file.
    if (!writer->WriteHeader(0)) {
        if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return writer;
}

WavFileWriter::~WavFileWriter() {
    if (!file_) return;
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::remove(partPath_, ec);
}

bool WavFileWriter::WriteHeader(uint32_t dataBytes) {
    uint8_t h[kHeaderBytes];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own tag and size field, 8 of the 44 bytes. The cap on the data
    // keeps this sum within 32 bits.
    PutU32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1);  // PCM
    PutU16(h + 22, static_cast<uint16_t>(channels_));
    PutU32(h + 24, static_cast<uint32_t>(sampleRate_));
    // Bytes per second: 48000 Hz in stereo gives 192000.
    PutU32(h + 28, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    PutU16(h + 32, static_cast<uint16_t>(channels_ * 2));
    PutU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
    // Writing from offset 0 leaves the position just past the header, which is where the first
    // Append continues.
    return std::fseek(file_, 0, SEEK_SET) == 0 &&
           std::fwrite(h, 1, kHeaderBytes, file_) == kHeaderBytes;
}

void WavFileWriter::Append(std::span<const int16_t> interleaved) {
    if (!file_ || failed_ || full_ || interleaved.empty()) return;
    const uint64_t bytesSoFar =
        static_cast<uint64_t>(frames_) * static_cast<uint64_t>(channels_) * 2;
    // Counts whole frames only: 5 stereo samples make 2 frames, and the fifth sample is dropped.
    const size_t frameCount = interleaved.size() / static_cast<size_t>(channels_);
    size_t take = frameCount;
    if (bytesSoFar + take * static_cast<size_t>(channels_) * 2 > kMaxDataBytes) {
        // Rounds down to whole frames: in stereo the 4294967251 bytes allowed hold 1073741812
        // frames.
        take = static_cast<size_t>((kMaxDataBytes - bytesSoFar) /
                                   (static_cast<uint64_t>(channels_) * 2));
        full_ = true;
        log::Warning("the sound recording ", path_.string(), " is full; the rest is not recorded");
    }
    // WAV is little-endian, as is every machine the game builds on.
    uint8_t bytes[2 * 4096];
    size_t done = 0;
    const size_t samples = take * static_cast<size_t>(channels_);
    while (done < samples) {
        // Converted in pieces to fit the stack buffer: 10000 samples go out as 4096, 4096 and
        // 1808.
        const size_t n = std::min<size_t>(samples - done, 4096);
        for (size_t i = 0; i < n; ++i)
            PutU16(bytes + 2 * i, static_cast<uint16_t>(interleaved[done + i]));
        if (std::fwrite(bytes, 2, n, file_) != n) {
            failed_ = true;
            log::Error("writing the sound recording ", path_.string(),
                       " failed: ", std::strerror(errno));
            return;
        }
        done += n;
    }
    frames_ += static_cast<int64_t>(take);
}

bool WavFileWriter::Finish(std::string* error) {
    if (!file_) {
        if (error) *error = "the sound recording was already finished";
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(static_cast<uint64_t>(frames_) *
                                                 static_cast<uint64_t>(channels_) * 2);
    bool ok = !failed_ && WriteHeader(dataBytes) && std::fflush(file_) == 0;
    // The close comes first in the expression so that it runs even after a failure, and it must
    // precede the move.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::string why;
    // Only the move fills in a reason; after an earlier failure the message gives just the path.
    if (ok && !DurableMove(partPath_, path_, &why)) ok = false;
    if (!ok) {
        if (error) *error = "cannot write " + path_.string() + (why.empty() ? "" : ": " + why);
        std::error_code ec;
        std::filesystem::remove(partPath_, ec);
    }
    return ok;
}

}  // namespace engine
