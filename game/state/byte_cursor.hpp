/*
 * Walks a borrowed span with one offset that only moves forward, and only once the bounds check of
 * a read has passed. The bytes must outlive the cursor and the spans that ReadBytes hands out,
 * since nothing is copied.
 */
#pragma once
// Reads little-endian values from a byte buffer and never past its end: a read that does not
// fit fails, returns false and leaves the position where it was.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Brawlmere {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t offset() const { return offset_; }
    // Cannot wrap below zero, because the offset never passes the size.
    size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

    [[nodiscard]] bool ReadU8(uint8_t& out) {
        if (remaining() < 1) return false;
        out = bytes_[offset_++];
        return true;
    }
    [[nodiscard]] bool ReadU32(uint32_t& out) {
        if (remaining() < 4) return false;
        out = 0;
        // Built by shifts, so the result is the same on any host: 01 02 00 00 gives 1 + 2 * 256 =
        // 513.
        for (int i = 0; i < 4; ++i) out |= uint32_t{bytes_[offset_ + i]} << (8 * i);
        offset_ += 4;
        return true;
    }
    [[nodiscard]] bool ReadI32(int32_t& out) {
        uint32_t bits = 0;
        if (!ReadU32(bits)) return false;
        out = static_cast<int32_t>(bits);
        return true;
    }
    [[nodiscard]] bool ReadF32(float& out) {
        uint32_t bits = 0;
        if (!ReadU32(bits)) return false;
        // Keeps the bits as they are: 00 00 80 3F reads as 1.0.
        out = std::bit_cast<float>(bits);
        return true;
    }
    [[nodiscard]] bool ReadBytes(size_t count, std::span<const uint8_t>& out) {
        // Comparing with what remains avoids adding count to the offset, which could overflow. A
        // count of 0 succeeds even at the end.
        if (remaining() < count) return false;
        out = bytes_.subspan(offset_, count);
        offset_ += count;
        return true;
    }
    [[nodiscard]] bool Skip(size_t count) {
        if (remaining() < count) return false;
        offset_ += count;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

}  // namespace Brawlmere
