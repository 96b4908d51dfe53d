#pragma once
// A CPU-side RGBA8 picture. Procedural art draws into images; backends upload them to textures
// and re-upload when the version changes.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// Shared ownership (ImagePtr) lets texture caches notice when an image is gone.
class Image : public std::enable_shared_from_this<Image> {
public:
    Image(int width, int height)
        : width_(std::max(0, width)),
          height_(std::max(0, height)),
          pixels_(size_t(width_) * size_t(height_) * 4, 0),
          id_(NextId()) {}
    // A copy is a different picture: it gets its own id so caches never confuse the two.
    Image(const Image& o)
        : std::enable_shared_from_this<Image>(),
          width_(o.width_),
          height_(o.height_),
          pixels_(o.pixels_),
          id_(NextId()) {}
    Image& operator=(const Image& o) {
        if (this != &o) {
            width_ = o.width_;
            height_ = o.height_;
            pixels_ = o.pixels_;
            Touch();
        }
        return *this;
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
    static uint64_t NextId() {
        static std::atomic<uint64_t> nextId{1};
        return nextId++;
    }
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint32_t version_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
