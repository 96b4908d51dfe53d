#pragma once
// A PNG from bytes that came from elsewhere (a download): checked to be a PNG of a bounded size
// before it is decoded, and decoded as pixels only.
#include <string>
#include <string_view>

#include "engine/render/image.hpp"

namespace engine {

// The picture, or null with *why: not a PNG, undecodable, or a side over `maxSide` pixels.
ImagePtr DecodePng(std::string_view bytes, int maxSide, std::string* why = nullptr);

}  // namespace engine
