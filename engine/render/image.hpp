#pragma once
// A CPU-side RGBA8 picture. Procedural art draws into images; backends upload them to textures
// and re-upload when the version changes.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Image {
public:
    Image(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {
        static std::atomic<uint64_t> nextId{1};
        id_ = nextId++;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    void Touch() { ++version_; }  // call after changing pixels

    // Row 0 is the top row. Bytes are R, G, B, A, straight (not premultiplied) alpha.
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);

private:
    int width_;
    int height_;
    uint64_t id_ = 0;
    uint32_t version_ = 0;
    std::vector<uint8_t> pixels_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
