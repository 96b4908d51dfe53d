/*
 * Checks the PNG signature, decodes the bytes through SDL_image and copies the pixels into a new
 * Image as packed RGBA rows. Each step that can fail returns through Fail, which gives null and
 * stores the reason only if the caller asked for one.
 */
#include "engine/render/png_decode.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

ImagePtr Fail(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return nullptr;
}

}  // namespace

ImagePtr DecodePng(std::string_view bytes, int maxSide, std::string* why) {
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return Fail(why, "not a PNG file");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return Fail(why, SDL_GetError());
    // The PNG reader alone: the bytes are never taken for another format.
    SDL_Surface* decoded = IMG_LoadPNG_RW(source);
    // Closed before the result is tested, so the success path and the failure path both release
    // it.
    SDL_RWclose(source);
    if (!decoded) return Fail(why, std::string("undecodable PNG: ") + IMG_GetError());
    if (decoded->w < 1 || decoded->h < 1 || decoded->w > maxSide || decoded->h > maxSide) {
        SDL_FreeSurface(decoded);
        return Fail(why, "a PNG of over " + std::to_string(maxSide) + " pixels a side");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return Fail(why, SDL_GetError());
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because an SDL surface may pad its rows (pitch above width * 4), while the
    // Image is addressed at exactly width * 4 bytes a row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    image->Touch();
    return image;
}

}  // namespace engine
