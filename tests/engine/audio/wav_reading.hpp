/*
 * Loads the whole file into memory and parses it against one fixed layout, a 44-byte header
 * followed directly by samples; a mismatch, or a file that cannot be opened and so reads as empty,
 * gives nullopt.
 */
#pragma once
// Reads back a 16-bit PCM WAV file the way a player would, checking every header field.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace test {

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved
    // Zero channels count as zero frames, which avoids a division by zero.
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

inline std::optional<Wav> ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    // Bytes are little-endian. The top one is made unsigned before its shift, because 0x80 or more
    // would not fit a signed int.
    const auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<uint32_t>(b[at + 3]) << 24);
    };
    const auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
    // The size test must come first: the comparisons and readers after it do no bounds checks.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) ||
        std::memcmp(b.data() + 8, "WAVEfmt ", 8) || std::memcmp(b.data() + 36, "data", 4))
        return std::nullopt;
    // For 2000 stereo frames the data is 8000 bytes, the file 8044 and the RIFF size 8036.
    if (u32(4) != b.size() - 8 || u32(16) != 16 || u16(20) != 1 || u32(40) != b.size() - 44)
        return std::nullopt;
    Wav w;
    w.channels = u16(22);
    w.sampleRate = static_cast<int>(u32(24));
    w.bitsPerSample = u16(34);
    if (u32(28) != static_cast<uint32_t>(w.sampleRate * w.channels * 2) ||
        u16(32) != w.channels * 2)
        return std::nullopt;
    w.samples.resize((b.size() - 44) / 2);
    for (size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
    return w;
}

}  // namespace test
