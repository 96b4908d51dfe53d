#pragma once
// The little-endian fields both wire forms (the game's packets, the room server's control
// messages) are made of. The writer appends; the reader never reads past the end, and its first
// refusal sticks: every later read yields zero, so a decoder reads on and checks once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WireWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) U8(static_cast<uint8_t>(v >> shift));
    }
    void Append(const void* data, size_t n) {
        if (n == 0) return;
        const size_t at = bytes_.size();
        bytes_.resize(at + n);
        std::memcpy(bytes_.data() + at, data, n);
    }
    size_t size() const { return bytes_.size(); }

protected:
    std::vector<uint8_t> bytes_;
};

class WireReader {
public:
    explicit WireReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at byte " + std::to_string(at_);
    }
    bool Need(size_t n) {
        if (failed()) return false;
        if (bytes_.size() - at_ < n) {
            Fail(what_ + " ends early");
            return false;
        }
        return true;
    }
    uint8_t U8() { return Need(1) ? bytes_[at_++] : 0; }
    uint16_t U16() {
        if (!Need(2)) return 0;
        const auto v = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        return v;
    }
    std::string Bytes(size_t n) {
        if (!Need(n)) return {};
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return s;
    }
    std::span<const uint8_t> Rest() {
        if (failed()) return {};
        auto rest = bytes_.subspan(at_);
        at_ = bytes_.size();
        return rest;
    }
    void End() {
        if (!failed() && at_ != bytes_.size()) Fail("trailing bytes");
    }

protected:
    // What the bytes are, for the refusal of a short read ("the packet", "the message").
    void Names(std::string what) { what_ = std::move(what); }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    std::string error_;
    std::string what_ = "the packet";
};

}  // namespace engine
