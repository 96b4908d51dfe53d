/*
 * Draws UI triangles into a CPU image so that tests can examine pixels. Begin makes a fresh image
 * and drops the recorded calls and the clip; SetClip then limits the DrawTriangles calls that
 * follow it. DrawTriangles records its input and passes three vertices at a time to Triangle,
 * which blends over what is already there, so draw order matters. CountDiffering and SavePng read
 * the resulting image.
 */
#include "raster_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace uitest {

using engine::Color;
using engine::Vertex;

void RasterBackend::Begin(int width, int height, Color clear) {
    target_ = std::make_unique<engine::Image>(width, height);
    target_->Fill(clear);
    calls.clear();
    clip_.reset();
}

void RasterBackend::SetClip(const engine::Rect* clip) {
    if (clip)
        clip_ = *clip;
    else
        clip_.reset();
}

void RasterBackend::DrawTriangles(const engine::Image* texture, const Vertex* vertices,
                                  int vertexCount, const int* indices, int indexCount) {
    // Vertices and indices are copied, but only the texture's address is kept, so the texture must
    // live as long as a test looks through the record.
    calls.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount),
                     std::vector<int>(indices, indices + indexCount)});
    for (int i = 0; i + 2 < indexCount; i += 3)
        Triangle(texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
}

void RasterBackend::Triangle(const engine::Image* texture, const Vertex& a, const Vertex& b,
                             const Vertex& c) {
    // Twice the signed area of p, q, r; the sign depends on the winding.
    auto edge = [](engine::Vec2 p, engine::Vec2 q, engine::Vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const float area = edge(a.position, b.position, c.position);
    if (std::fabs(area) < 1e-6f) return;
    float x0 = std::min({a.position.x, b.position.x, c.position.x});
    float x1 = std::max({a.position.x, b.position.x, c.position.x});
    float y0 = std::min({a.position.y, b.position.y, c.position.y});
    float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if (clip_) {
        x0 = std::max(x0, clip_->x);
        y0 = std::max(y0, clip_->y);
        x1 = std::min(x1, clip_->x + clip_->width);
        y1 = std::min(y1, clip_->y + clip_->height);
    }
    const int w = target_->width(), h = target_->height();
    // Pixels are written through a raw pointer, so the box must be cut to the image. A triangle
    // wholly outside leaves an empty range and the loops do not run.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int ix1 = std::min(w - 1, static_cast<int>(std::ceil(x1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int iy1 = std::min(h - 1, static_cast<int>(std::ceil(y1)));
    uint8_t* px = target_->data();
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            // Sampled a hair off the pixel centre, so that no centre lies exactly on the
            // diagonal two triangles of a quad share (it would be blended twice).
            const engine::Vec2 p{x + 0.5001f, y + 0.50017f};
            // The pixel range was rounded outward, so a pixel whose sample lies outside the clip
            // can still be in it.
            if (clip_ && !clip_->Contains(p)) continue;
            // Each weight is a sub-triangle's area over the whole. Dividing by the signed area
            // makes the weights positive inside for either winding. For (0, 0), (10, 0), (0, 10)
            // the point (2, 3) gets 50/100, 20/100 and the remaining 0.3.
            const float wa = edge(b.position, c.position, p) / area;
            const float wb = edge(c.position, a.position, p) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            Color src{a.color.r * wa + b.color.r * wb + c.color.r * wc,
                      a.color.g * wa + b.color.g * wb + c.color.g * wc,
                      a.color.b * wa + b.color.b * wb + c.color.b * wc,
                      a.color.a * wa + b.color.a * wb + c.color.a * wc};
            // An empty texture is left out as well, since clamp with an upper limit of -1 is
            // undefined.
            if (texture && texture->width() > 0 && texture->height() > 0) {
                const float u = a.uv.x * wa + b.uv.x * wb + c.uv.x * wc;
                const float v = a.uv.y * wa + b.uv.y * wb + c.uv.y * wc;
                // Nearest texel: with width 4, u = 0.5 gives column 2, and u = 1 gives 4, clamped
                // to 3.
                const int tx =
                    std::clamp(static_cast<int>(u * texture->width()), 0, texture->width() - 1);
                const int ty =
                    std::clamp(static_cast<int>(v * texture->height()), 0, texture->height() - 1);
                const Color t = texture->GetPixel(tx, ty);
                src = {src.r * t.r, src.g * t.g, src.b * t.b, src.a * t.a};
            }
            const float alpha = std::clamp(src.a, 0.0f, 1.0f);
            if (alpha <= 0) continue;
            uint8_t* d = px + (size_t(y) * w + x) * 4;
            const float rgb[3] = {src.r, src.g, src.b};
            for (int k = 0; k < 3; ++k) {
                const float blended =
                    std::clamp(rgb[k], 0.0f, 1.0f) * alpha + (d[k] / 255.0f) * (1 - alpha);
                d[k] = static_cast<uint8_t>(std::lround(blended * 255.0f));
            }
            const float outA = alpha + (d[3] / 255.0f) * (1 - alpha);
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

int RasterBackend::CountDiffering(engine::Rect screen, Color from) const {
    int count = 0;
    for (int y = static_cast<int>(screen.y); y < static_cast<int>(screen.y + screen.height); ++y)
        for (int x = static_cast<int>(screen.x); x < static_cast<int>(screen.x + screen.width);
             ++x) {
            const Color c = AtScreen(x, y);
            // Alpha is not compared, and 0.02 is about five steps of 255, so rounding in the blend
            // does not count as a difference.
            if (std::fabs(c.r - from.r) > 0.02f || std::fabs(c.g - from.g) > 0.02f ||
                std::fabs(c.b - from.b) > 0.02f)
                ++count;
        }
    return count;
}

bool RasterBackend::SavePng(const std::string& path) const {
    // The surface borrows the image's pixels without a copy, so freeing it leaves them alone. The
    // const_cast is there because SDL takes a non-const pointer; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(target_->data()), target_->width(), target_->height(), 32,
        target_->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace uitest
