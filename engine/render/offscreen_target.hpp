#pragma once
// A picture in memory to draw into: SDL's software renderer on an RGBA surface. Needs no display
// and no SDL video initialisation, so screenshots and render tests work headless.
#include <memory>
#include <string>

#include "engine/render/image.hpp"
#include "engine/render/render_backend.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderBackend;

class OffscreenTarget {
public:
    static constexpr int kMaxSide = 16384;

    // Sides outside 1..kMaxSide, or a failure to create the surface, leave it invalid (logged);
    // an invalid target's backend draws nothing.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    RenderBackend& backend() { return *backend_; }

    // What has been drawn so far; null when invalid.
    ImagePtr ReadPixels() const;
    // Writes a PNG through a temporary file, so a failed write leaves no half picture behind.
    bool SavePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
};

}  // namespace engine
