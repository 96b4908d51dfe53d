/*
 * Owns a software renderer over a memory surface and copies out or saves what was drawn there. The
 * constructor either sets up surface, renderer and SDL backend together or falls back to a null
 * backend, so backend() has an object to return either way. ReadPixels and SavePng both test
 * renderer_ first, then flush it before reading the surface.
 */
#include "engine/render/offscreen_target.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/durable_replace.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/sdl_render_backend.hpp"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log::Error("Render: offscreen size ", width, "x", height, " is outside 1..", kMaxSide);
    } else {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) log::Error("Render: cannot create an offscreen renderer: ", SDL_GetError());
    }
    if (renderer_) {
        width_ = width;
        height_ = height;
        backend_ = std::make_unique<SdlRenderBackend>(renderer_);
    } else {
        // A surface left without a renderer is released at once, and width_ and height_ stay 0.
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        backend_ = std::make_unique<NullRenderBackend>();
    }
}

OffscreenTarget::~OffscreenTarget() {
    backend_.reset();  // its textures belong to the renderer
    // The renderer draws into the surface, so it is destroyed before the surface is freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

ImagePtr OffscreenTarget::ReadPixels() const {
    if (!renderer_) return nullptr;
    // SDL may batch draw calls; without the flush the latest ones could be absent from the pixels.
    SDL_RenderFlush(renderer_);
    auto image = std::make_shared<Image>(width_, height_);
    SDL_LockSurface(surface_);
    const auto* src = static_cast<const uint8_t*>(surface_->pixels);
    // Copied row by row because the surface's pitch may exceed the width_ * 4 bytes of a packed
    // image row.
    for (int y = 0; y < height_; ++y)
        std::memcpy(image->data() + size_t(y) * width_ * 4, src + size_t(y) * surface_->pitch,
                    size_t(width_) * 4);
    SDL_UnlockSurface(surface_);
    image->Touch();
    return image;
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    if (!renderer_) {
        log::Error("Render: cannot save ", path, ": the offscreen target is not valid");
        return false;
    }
    SDL_RenderFlush(renderer_);
    // Encoding to a neighbour, shot.png.tmp for shot.png, leaves an existing picture untouched
    // until the new one is complete.
    const std::string temp = path + ".tmp";
    if (IMG_SavePNG(surface_, temp.c_str()) != 0) {
        log::Error("Render: cannot write ", path, ": ", IMG_GetError());
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing.
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::string error;
    if (!DurableMove(temp, path, &error)) {
        log::Error("Render: cannot write ", path, ": ", error);
        return false;
    }
    return true;
}

}  // namespace engine
