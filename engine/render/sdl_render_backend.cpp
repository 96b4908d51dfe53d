/*
 * Draws textured or flat-coloured triangle lists through an SDL renderer, keeping the textures
 * made from images between frames. A frame is Begin, then draws and clips, then End; when
 * unchanged frames are skipped, these calls are recorded, and End either drops the frame because
 * it equals the one last drawn or replays it through Direct into the Now methods. The Now methods
 * share one batch of vertices and indices, which is flushed before a change of texture, clip or
 * frame so that drawing order holds. Upright textured quads bypass the batch as copies or filled
 * rectangles. With SDL's software renderer, large textured triangles are cut up and scaled
 * pictures are cached.
 */
#include "engine/render/sdl_render_backend.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/render/image.hpp"

namespace engine {
namespace {

// Software rasterizing works in fixed point; far-off vertices would overflow it.
constexpr float kCoordinateLimit = 1 << 20;

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. NaN and both infinities become 0,
// which means that positive infinity does not saturate to 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

// Looks at the fourth byte of each texel, its alpha. An image without texels would count as
// opaque, but TextureFor turns empty sizes away before asking.
bool IsOpaque(const Image& image) {
    const uint8_t* p = image.data();
    const size_t bytes = size_t(image.width()) * size_t(image.height()) * 4;
    for (size_t i = 3; i < bytes; i += 4)
        if (p[i] != 255) return false;
    return true;
}

// Compares each texel with the first, so a 1x1 image is uniform. No texels gives false, which
// keeps TextureFor from copying a first texel that does not exist.
bool IsUniform(const Image& image) {
    const uint8_t* p = image.data();
    const size_t bytes = size_t(image.width()) * size_t(image.height()) * 4;
    for (size_t i = 4; i < bytes; i += 4)
        if (std::memcmp(p, p + i, 4) != 0) return false;
    return bytes > 0;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, std::shared_ptr<void> keepAlive)
    : renderer_(renderer), keepAlive_(std::move(keepAlive)) {
    // Without a renderer no event watch is added, and the destructor makes the same test before
    // removing one.
    if (!renderer_) return;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
        software_ = info.name && std::string_view(info.name) == "software";
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // SDL keeps this raw pointer and hands it back with each event, so the object must stay at its
    // address until the destructor removes the watch.
    SDL_AddEventWatch(&SdlRenderBackend::WatchEvents, this);
}

// The watch goes first, so no event can reach an object being torn down. Textures are destroyed in
// the body because keepAlive_, like the other members, is released only after it.
SdlRenderBackend::~SdlRenderBackend() {
    if (renderer_) SDL_DelEventWatch(&SdlRenderBackend::WatchEvents, this);
    DropTextures();
}

// SDL may call this from whichever thread adds the event, so it touches no renderer or texture and
// only raises flags that End and BeginNow act on later.
int SDLCALL SdlRenderBackend::WatchEvents(void* self, SDL_Event* event) {
    auto* backend = static_cast<SdlRenderBackend*>(self);
    switch (event->type) {
        case SDL_RENDER_DEVICE_RESET:
            backend->deviceReset_ = true;
            // Needed along with deviceReset_: that flag is handled in BeginNow, which a skipped
            // frame never reaches, so an unchanging picture would otherwise keep its lost
            // textures.
            backend->redrawNext_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            backend->redrawNext_ = true;
            break;
        case SDL_WINDOWEVENT:
            // What the window system shows may be lost or stale: the next frame is drawn whole.
            switch (event->window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    backend->redrawNext_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // SDL ignores the result of an event watch; 0 does not filter the event out.
    return 0;
}

// Draws at once: what a recorded frame is replayed into.
class SdlRenderBackend::Direct : public RenderBackend {
public:
    // Forwards to the Now methods rather than the public ones, because the public Begin could
    // start recording again into the very record being replayed. The reference is not owned; End
    // and StopRecording create this object on the stack for one replay.
    explicit Direct(SdlRenderBackend& to) : to_(to) {}
    bool drawsAnything() const override { return to_.drawsAnything(); }
    void Begin(int width, int height, Color clear) override { to_.BeginNow(width, height, clear); }
    void DrawTriangles(const Image* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        to_.DrawTrianglesNow(texture, vertices, vertexCount, indices, indexCount);
    }
    void SetClip(const Rect* clip) override { to_.SetClipNow(clip); }
    void End() override { to_.EndNow(); }

private:
    SdlRenderBackend& to_;
};

// May be called in the middle of a frame: what was recorded so far is drawn first and the rest of
// that frame goes out directly. Forgetting the shown record and setting redrawNext_ makes the next
// recorded frame draw whatever it holds.
void SdlRenderBackend::SkipUnchangedFrames(bool skip) {
    if (recording_) StopRecording();
    skipsUnchanged_ = skip;
    shownRecord_.Clear();
    redrawNext_ = true;
}

// Returns 0 when there is no renderer or window, when the query fails, or when SDL does not know
// the rate, so callers need their own fallback for 0.
int SdlRenderBackend::displayRefreshRate() const {
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    SDL_DisplayMode mode{};
    if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
    return std::max(0, mode.refresh_rate);
}

// The batch goes out first because it holds a raw pointer to one of these textures. Images still
// in use are uploaded again by TextureFor at their next draw.
void SdlRenderBackend::DropTextures() {
    if (renderer_) FlushBatch();
    DropScaledCopies(false);
    for (auto& [id, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
}

void SdlRenderBackend::Begin(int width, int height, Color clear) {
    if (!renderer_) return;
    if (recording_) StopRecording();  // a frame never ended: draw it as it stands
    // Stays true unless End finds the frame equal to the one shown.
    frameChanged_ = true;
    if (skipsUnchanged_) {
        recording_ = true;
        frameRecord_.Begin(width, height, clear);
        return;
    }
    BeginNow(width, height, clear);
}

// While recording, a draw is stored and nothing reaches SDL. If the record refuses it, recording
// ends for this frame, and the remaining draws and End take the direct path.
void SdlRenderBackend::DrawTriangles(const Image* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    if (recording_ &&
        frameRecord_.AddTriangles(texture, vertices, vertexCount, indices, indexCount))
        return;
    // Replays the earlier draws before this one is made, so it still lands on top of them.
    if (recording_) StopRecording();
    DrawTrianglesNow(texture, vertices, vertexCount, indices, indexCount);
}

// Clips are recorded in sequence with the draws, so a replay applies each one to the same
// triangles.
void SdlRenderBackend::SetClip(const Rect* clip) {
    if (recording_) {
        frameRecord_.AddClip(clip);
        return;
    }
    SetClipNow(clip);
}

void SdlRenderBackend::End() {
    if (!renderer_) return;
    if (!recording_) {
        EndNow();
        return;
    }
    recording_ = false;
    // The exchange comes first so that the flag is consumed on each recorded frame, and when it
    // was set the comparison is not even made. An event arriving after this point raises the flag
    // again and forces the following frame.
    if (!redrawNext_.exchange(false) && frameRecord_.SameAs(shownRecord_)) {
        frameChanged_ = false;
        return;
    }
    Direct direct(*this);
    frameRecord_.Replay(direct);
    // Only a frame that was really drawn becomes the one to compare with; a skipped frame leaves
    // shownRecord_ as it was. Swapping avoids copying the record.
    std::swap(frameRecord_, shownRecord_);
    shownRecord_.ReleasePictures();  // kept to compare with, not to keep pictures alive
    frameRecord_.Clear();
}

void SdlRenderBackend::StopRecording() {
    // A picture that may not outlive the frame: what was recorded is drawn now, the rest as it
    // comes, and the next frame is drawn whatever it holds.
    recording_ = false;
    Direct direct(*this);
    // The frame is still open here: with recording_ off, its later calls go straight to the Now
    // methods, and End finishes it through EndNow.
    frameRecord_.Replay(direct, false);
    frameRecord_.Clear();
    // Part of this frame will never be in a record, so no record describes what ends up on screen
    // and there is nothing to compare the next frame with.
    shownRecord_.Clear();
    redrawNext_ = true;
}

void SdlRenderBackend::BeginNow(int width, int height, Color clear) {
    if (!renderer_) return;
    // Textures do not survive a device reset, so the cached ones must go before a draw can pick
    // one up. The flag is cleared before the work, so a reset reported meanwhile is kept for the
    // next frame.
    if (deviceReset_) {
        log::Warning("Render: the graphics device was reset; textures are uploaded again");
        deviceReset_ = false;
        DropTextures();
    }
    FlushBatch();
    // The clock for the caches: textures and scaled copies store this number when used, and their
    // age is measured against it.
    ++frame_;
    width_ = width;
    height_ = height;
    clippedOut_ = false;
    // A clip left over from an earlier frame would otherwise cut this frame's draws.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(renderer_);
    // Flat-coloured geometry blends by the draw mode; textures carry their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Finds or makes the texture for an image. A cached one is good only while id, version and size
// all match; a new version of the same size is uploaded into the existing texture. The cache owns
// the result, and null means the image cannot be drawn.
SDL_Texture* SdlRenderBackend::TextureFor(const Image& image) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return nullptr;
    auto it = textures_.find(image.id());
    if (it != textures_.end() && it->second.version == image.version() && it->second.width == w &&
        it->second.height == h) {
        it->second.lastUsedFrame = frame_;
        return it->second.texture;
    }
    // An image that failed once is turned away quietly, so the error is not logged on each draw.
    // Evict empties this set when it grows large.
    if (failedImages_.count(image.id())) return nullptr;
    // A limit of 0 or less is taken as no known limit.
    if ((maxTextureWidth_ > 0 && w > maxTextureWidth_) ||
        (maxTextureHeight_ > 0 && h > maxTextureHeight_)) {
        log::Error("Render: a ", w, "x", h, " image exceeds the largest texture (",
                   maxTextureWidth_, "x", maxTextureHeight_, "); not drawn");
        failedImages_.insert(image.id());
        return nullptr;
    }
    // Triangles waiting to be drawn may show this image's old pixels.
    FlushBatch();
    // Works on a copy of the entry; the map is updated only at the end, once the texture exists
    // and its facts are filled in.
    CachedTexture entry = it != textures_.end() ? it->second : CachedTexture{};
    if (entry.texture && (entry.width != w || entry.height != h)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!entry.texture) {
            log::Error("Render: cannot create a ", w, "x", h, " texture: ", SDL_GetError());
            failedImages_.insert(image.id());
            // Getting here with an old entry means its texture was destroyed above for having
            // another size, so the entry must not stay behind with a dangling pointer.
            if (it != textures_.end()) textures_.erase(it);
            return nullptr;
        }
        // Images hold straight alpha, which is what SDL's blend mode expects.
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    if (SDL_UpdateTexture(entry.texture, nullptr, image.data(), w * 4) != 0)
        log::Warning("Render: texture upload failed: ", SDL_GetError());
    ++uploads_;
    // Scanned once per upload, so TryDrawAsCopy can choose its cheaper paths on each draw without
    // reading pixels.
    entry.opaque = IsOpaque(image);
    entry.uniform = IsUniform(image);
    if (entry.uniform) std::memcpy(entry.texel, image.data(), 4);
    entry.version = image.version();
    entry.width = w;
    entry.height = h;
    entry.owner = image.weak_from_this();
    // An image not owned by a shared_ptr gives a weak pointer that is expired from the start.
    // Remembering this stops Evict from taking such an image for a destroyed one; it leaves by
    // idle age alone.
    entry.tracked = !entry.owner.expired();
    entry.lastUsedFrame = frame_;
    textures_[image.id()] = entry;
    return entry.texture;
}

// Tries the quad shortcut, then appends converted vertices to the batch and keeps only the
// triangles worth drawing. A null texture means flat colour; null indices mean that the vertices
// are taken three by three in order.
void SdlRenderBackend::DrawTrianglesNow(const Image* texture, const Vertex* vertices,
                                        int vertexCount, const int* indices, int indexCount) {
    if (!renderer_ || clippedOut_ || !vertices || vertexCount <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = TextureFor(*texture);
        if (!sdlTexture) return;
    }
    if (sdlTexture && TryDrawAsCopy(sdlTexture, *texture, vertices, vertexCount, indexCount))
        return;
    // Triangles of one texture in a row go out in one call; anything else drawn in between
    // (a copy, another texture, a clip) sends them first, so the order stays exact.
    if (sdlTexture != batchTexture_) FlushBatch();
    // The caller's indices count from its own first vertex, while the batch is shared. With 8
    // vertices already waiting, this call's index 2 is stored as 10.
    const size_t base = sdlVertices_.size();
    // Marks where this call's triangles begin, both to see whether any were kept and to limit
    // PrepareForSoftware to them.
    const size_t firstIndex = sdlIndices_.size();
    sdlVertices_.resize(base + static_cast<size_t>(vertexCount));
    // Stays empty until a vertex with a non-finite position turns up, so ordinary meshes pay
    // nothing for it. It is a member so that its storage is reused.
    std::vector<bool>& bad = badVertices_;
    bad.clear();
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = sdlVertices_[base + static_cast<size_t>(i)];
        const bool finite = std::isfinite(v.position.x) && std::isfinite(v.position.y);
        if (!finite) {
            if (bad.empty()) bad.assign(static_cast<size_t>(vertexCount), false);
            bad[static_cast<size_t>(i)] = true;
        }
        // The 0 given to a non-finite position is only a filler, since triangles using that vertex
        // are dropped below. A non-finite texture coordinate becomes 0 and its triangle is kept.
        s.position = {
            finite ? std::clamp(v.position.x, -kCoordinateLimit, kCoordinateLimit) : 0.0f,
            finite ? std::clamp(v.position.y, -kCoordinateLimit, kCoordinateLimit) : 0.0f};
        s.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        s.tex_coord = {std::isfinite(v.uv.x) ? v.uv.x : 0.0f,
                       std::isfinite(v.uv.y) ? v.uv.y : 0.0f};
    }
    // Keep the triangles that are whole, valid and touch the target.
    const int count = indices ? indexCount : vertexCount;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const auto at = [&](int i) -> const SDL_Vertex& {
        return sdlVertices_[base + static_cast<size_t>(i)];
    };
    // Leaves out an incomplete triangle at the end: with a count of 7, t takes 0 and 3 and the
    // seventh index is ignored.
    for (int t = 0; t + 2 < count; t += 3) {
        int tri[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            tri[k] = indices ? indices[t + k] : t + k;
            // The range tests must come before the lookup in bad, which has just vertexCount
            // elements.
            if (tri[k] < 0 || tri[k] >= vertexCount ||
                (!bad.empty() && bad[static_cast<size_t>(tri[k])]))
                ok = false;
        }
        if (!ok) continue;
        const SDL_FPoint& a = at(tri[0]).position;
        const SDL_FPoint& b = at(tri[1]).position;
        const SDL_FPoint& c = at(tri[2]).position;
        // Drops a triangle only when all three corners lie beyond the same edge. On a target 800
        // wide, corners at x 801, 850 and 900 go, while one at exactly 800 keeps the triangle.
        // Some triangles off a corner of the target still pass, which costs time but changes no
        // pixel.
        if ((a.x < 0 && b.x < 0 && c.x < 0) || (a.y < 0 && b.y < 0 && c.y < 0) ||
            (a.x > w && b.x > w && c.x > w) || (a.y > h && b.y > h && c.y > h))
            continue;
        // With alpha 0 at all corners it is 0 everywhere between them, so blending would leave the
        // target as it is.
        if (at(tri[0]).color.a == 0 && at(tri[1]).color.a == 0 && at(tri[2]).color.a == 0) continue;
        for (const int k : tri) sdlIndices_.push_back(static_cast<int>(base) + k);
    }
    // No triangle was kept, so this call's vertices are taken back out and earlier triangles in
    // the batch stay untouched.
    if (sdlIndices_.size() == firstIndex) {
        sdlVertices_.resize(base);
        return;
    }
    // Runs before another call can append, because the cutting depends on this call's texture size
    // and largest triangle.
    if (software_ && sdlTexture)
        PrepareForSoftware(texture->width(), texture->height(), firstIndex);
    batchTexture_ = sdlTexture;
}

// Sends the waiting triangles and empties the batch even when SDL refuses them, so a failing batch
// is not sent again. Failures are logged once, through a flag shared with TryDrawAsCopy, rather
// than on each frame.
void SdlRenderBackend::FlushBatch() {
    if (!sdlIndices_.empty()) {
        ++drawCalls_;
        if (SDL_RenderGeometry(renderer_, batchTexture_, sdlVertices_.data(),
                               static_cast<int>(sdlVertices_.size()), sdlIndices_.data(),
                               static_cast<int>(sdlIndices_.size())) != 0 &&
            !reportedDrawFailure_) {
            log::Error("Render: drawing triangles failed: ", SDL_GetError());
            reportedDrawFailure_ = true;
        }
    }
    sdlVertices_.clear();
    sdlIndices_.clear();
    batchTexture_ = nullptr;
}

// Draws a quad as one copy or filled rectangle when the result can stand in for its two triangles.
// True means the quad is dealt with, even if nothing of it is visible; false leaves it to the
// batch, with nothing drawn or changed.
bool SdlRenderBackend::TryDrawAsCopy(SDL_Texture* texture, const Image& image, const Vertex* v,
                                     int vertexCount, int indexCount) {
    if (vertexCount != 4 || indexCount != 6) return false;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 0; i < 4; ++i) {
        // A copy has a single colour and alpha for the whole picture, so corners that differ need
        // real triangles.
        if (!(v[i].color == v[0].color)) return false;
        if (!std::isfinite(v[i].position.x) || !std::isfinite(v[i].position.y) ||
            !std::isfinite(v[i].uv.x) || !std::isfinite(v[i].uv.y))
            return false;
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    if (maxX - minX < 1e-3f || maxY - minY < 1e-3f) return false;
    // Every corner must sit on the rectangle's corners, with u following x alone and v y alone.
    constexpr float kEps = 1e-3f;
    float uAtMinX = 0, uAtMaxX = 0, vAtMinY = 0, vAtMaxY = 0;
    bool seenMinX = false, seenMaxX = false, seenMinY = false, seenMaxY = false;
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5f; };
    for (int i = 0; i < 4; ++i) {
        const bool atMinX = std::fabs(v[i].position.x - minX) <= kEps;
        const bool atMaxX = std::fabs(v[i].position.x - maxX) <= kEps;
        const bool atMinY = std::fabs(v[i].position.y - minY) <= kEps;
        const bool atMaxY = std::fabs(v[i].position.y - maxY) <= kEps;
        if (!(atMinX || atMaxX) || !(atMinY || atMaxY)) return false;
        // Each corner writes to the slot of the side it lies on, and a second corner on that side
        // must agree. A texture turned by 90 degrees fails here, because its two left corners have
        // u 0 and 1.
        float& u = atMinX ? uAtMinX : uAtMaxX;
        bool& seenU = atMinX ? seenMinX : seenMaxX;
        if (seenU && !same(u, v[i].uv.x)) return false;
        u = v[i].uv.x;
        seenU = true;
        float& t = atMinY ? vAtMinY : vAtMaxY;
        bool& seenV = atMinY ? seenMinY : seenMaxY;
        if (seenV && !same(t, v[i].uv.y)) return false;
        t = v[i].uv.y;
        seenV = true;
    }
    if (!(seenMinX && seenMaxX && seenMinY && seenMaxY)) return false;

    const float texW = static_cast<float>(image.width()), texH = static_cast<float>(image.height());
    // Coordinates beyond 0 to 1 ask for a repeated texture, which one source rectangle cannot
    // express.
    if (std::min(uAtMinX, uAtMaxX) < -kEps || std::min(vAtMinY, vAtMaxY) < -kEps ||
        std::max(uAtMinX, uAtMaxX) > 1 + kEps || std::max(vAtMinY, vAtMaxY) > 1 + kEps)
        return false;  // wrapping
    // Edges snap to whole pixels each on its own, so pieces that share an edge (nine-sliced
    // panels, tiles) meet without a gap or an overlap.
    const float x0 = std::round(minX), x1 = std::round(maxX), y0 = std::round(minY),
                y1 = std::round(maxY);
    // With the rounding above, a piece from 10.4 to 20.6 covers 10 to 21, and a neighbour starting
    // at 20.6 starts at 21. A piece from 10.1 to 10.4 ends up empty.
    if (x1 <= x0 || y1 <= y0) return true;  // thinner than a pixel: nothing to show
    // Clip to the target here: SDL's software scaler misbehaves on pictures reaching far past it.
    const float cx0 = std::max(x0, 0.0f), cx1 = std::min(x1, static_cast<float>(width_));
    const float cy0 = std::max(y0, 0.0f), cy1 = std::min(y1, static_cast<float>(height_));
    if (cx1 <= cx0 || cy1 <= cy0) return true;  // off the target
    // Maps a clipped edge back into the texture so that the visible part keeps its scale. A
    // picture from x -100 to 300 with u from 0 to 1 has u 0.25 at x 0, so a texture 200 wide is
    // read from texel 50.
    const auto uAt = [&](float x) { return uAtMinX + (uAtMaxX - uAtMinX) * (x - x0) / (x1 - x0); };
    const auto vAt = [&](float y) { return vAtMinY + (vAtMaxY - vAtMinY) * (y - y0) / (y1 - y0); };
    // In a mirrored picture u falls as x grows. The source rectangle is always given in rising
    // order, and the flip flags below restore the direction.
    const float su0 = std::min(uAt(cx0), uAt(cx1)) * texW,
                su1 = std::max(uAt(cx0), uAt(cx1)) * texW;
    const float sv0 = std::min(vAt(cy0), vAt(cy1)) * texH,
                sv1 = std::max(vAt(cy0), vAt(cy1)) * texH;
    SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)), 0, 0};
    // Under strong magnification the visible part may lie within one texel and round to no width,
    // so at least one texel is read.
    src.w = std::max(1, static_cast<int>(std::lround(su1)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(sv1)) - src.y);
    // Rounding can put the start at the image's very end; it is pulled back to the last texel, and
    // then the size is cut to what remains from there.
    src.x = std::clamp(src.x, 0, image.width() - 1);
    src.y = std::clamp(src.y, 0, image.height() - 1);
    src.w = std::min(src.w, image.width() - src.x);
    src.h = std::min(src.h, image.height() - src.y);
    const SDL_FRect dst{cx0, cy0, cx1 - cx0, cy1 - cy0};
    int flip = SDL_FLIP_NONE;
    if (uAtMinX > uAtMaxX) flip |= SDL_FLIP_HORIZONTAL;
    if (vAtMinY > vAtMaxY) flip |= SDL_FLIP_VERTICAL;
    // Waiting triangles were issued earlier and belong below this picture, so they go out before
    // it.
    FlushBatch();
    ++drawCalls_;
    const Color c = v[0].color;
    // An opaque picture drawn at full alpha covers what is below: copied without blending, which
    // is the same result and, in software, a far cheaper one (backdrops fill the screen).
    const auto cached = textures_.find(image.id());
    // The test is on the rounded byte, so an alpha of 0.999 also counts as full.
    const bool replace = ToByte(c.a) == 255 && cached != textures_.end() && cached->second.opaque;
    // With one colour throughout, neither the source rectangle nor a flip can change the result,
    // so both are ignored.
    if (cached != textures_.end() && cached->second.uniform) {
        // One colour all over (a tint, a flat panel): a filled rectangle of the colour the copy
        // would blend, modulated as SDL modulates texels. The same pixels, and a fraction of the
        // cost where pixels are drawn on the CPU (SDL's software blitter, a software OpenGL:
        // the arena's tint covers the screen), since no texel is read.
        const uint8_t* t = cached->second.texel;
        const auto mod = [](uint8_t texel, float m) {
            // The integer division drops the fraction: texel 200 at 0.5 gives 200 * 128 / 255,
            // which is 100.
            return static_cast<Uint8>(texel * ToByte(m) / 255);
        };
        SDL_SetRenderDrawColor(renderer_, mod(t[0], c.r), mod(t[1], c.g), mod(t[2], c.b),
                               mod(t[3], c.a));
        SDL_SetRenderDrawBlendMode(renderer_, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int filled = SDL_RenderFillRectF(renderer_, &dst);
        // Flat-coloured batches count on the blending draw mode that BeginNow set, so it is put
        // back.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (filled != 0 && !reportedDrawFailure_) {
            log::Error("Render: drawing a picture failed: ", SDL_GetError());
            reportedDrawFailure_ = true;
        }
        return true;
    }
    SDL_Texture* from = texture;
    // Scaled copies are looked up by source and size, not by flip, so mirrored pictures keep to
    // the original texture.
    if (software_ && flip == SDL_FLIP_NONE) {
        if (SDL_Texture* scaled = ScaledCopyOf(texture, image, src, dst)) {
            from = scaled;
            // The scaled texture holds just the wanted part, so all of it is read. The casts are
            // exact because dst lies on whole pixels.
            src = {0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
        }
    }
    SDL_SetTextureColorMod(from, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(from, ToByte(c.a));
    SDL_SetTextureBlendMode(from, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int result = SDL_RenderCopyExF(renderer_, from, &src, &dst, 0.0, nullptr,
                                         static_cast<SDL_RendererFlip>(flip));
    // This state belongs to the texture, not to the call. Left in place, the colour would be baked
    // into a copy later made by ScaledCopyOf, and a replacing mode would make later batches with
    // this texture overwrite instead of blend.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    if (result != 0 && !reportedDrawFailure_) {
        log::Error("Render: drawing a picture failed: ", SDL_GetError());
        reportedDrawFailure_ = true;
    }
    return true;
}

// Null tells the caller to use the original texture. The first draw at a size only notes it; a
// draw at that size in the next frame, or again in the same one, makes the copy. The entry owns
// the texture.
SDL_Texture* SdlRenderBackend::ScaledCopyOf(SDL_Texture* texture, const Image& image,
                                            const SDL_Rect& src, const SDL_FRect& dst) {
    // The software renderer scales a picture into a new surface of the target's size on every
    // copy, then blends that. A picture drawn at the same size two frames running (a backdrop
    // under a still camera) keeps that scaled surface instead; what is blended is the same.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // An unscaled picture has no scaling to save.
    if (src.w == w && src.h == h) return nullptr;
    const auto same = [&](const ScaledCopy& e) {
        return e.imageId == image.id() && e.version == image.version() && e.src.x == src.x &&
               e.src.y == src.y && e.src.w == src.w && e.src.h == src.h && e.width == w &&
               e.height == h;
    };
    auto it = std::find_if(scaledCopies_.begin(), scaledCopies_.end(), same);
    if (it == scaledCopies_.end()) {
        scaledCopies_.push_back({image.id(), image.version(), src, w, h, nullptr, frame_});
        return nullptr;
    }
    // Must be read before the next line overwrites the frame. An entry last used in frame 10
    // passes in frame 11 but not in frame 12.
    const bool seenBefore = it->lastUsedFrame + 1 >= frame_;
    it->lastUsedFrame = frame_;
    if (it->texture || !seenBefore) return it->texture;
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    // Without a texture the picture is still drawn from the original, and a later draw tries
    // again.
    if (!scaled) return nullptr;
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    SDL_Rect clip{};
    // The clip is read before the render target changes and put back afterwards, so the following
    // draws stay clipped as SetClipNow left them.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    const SDL_Rect whole{0, 0, w, h};
    // Texels must arrive with their own alpha, not mixed with whatever the new texture holds.
    // Blending happens once, when the copy itself is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const bool ok = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
                    SDL_RenderCopy(renderer_, texture, &src, &whole) == 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    it->texture = scaled;
    return scaled;
}

// With idleOnly, entries used in the current frame stay and the others go. EndNow calls it that
// way, so the list never outgrows the sizes drawn in one frame.
void SdlRenderBackend::DropScaledCopies(bool idleOnly) {
    std::erase_if(scaledCopies_, [&](const ScaledCopy& e) {
        const bool drop = !idleOnly || e.lastUsedFrame < frame_;
        if (drop && e.texture) SDL_DestroyTexture(e.texture);
        return drop;
    });
}

void SdlRenderBackend::PrepareForSoftware(int textureWidth, int textureHeight, size_t firstIndex) {
    // SDL's software rasterizer multiplies a triangle's fixed-point area by texel coordinates
    // in 32 bits: big textured triangles overflow and read outside the texture. Cut every
    // triangle of the call into n x n smaller ones (exact: the mapping is affine). All use the
    // same n and edge points are computed from the edge's lower-numbered end, so neighbours
    // still meet without cracks.
    const auto area = [&](int a, int b, int c) {
        const SDL_FPoint pa = sdlVertices_[static_cast<size_t>(a)].position;
        const SDL_FPoint pb = sdlVertices_[static_cast<size_t>(b)].position;
        const SDL_FPoint pc = sdlVertices_[static_cast<size_t>(c)].position;
        return std::fabs(double(pb.x - pa.x) * (pc.y - pa.y) -
                         double(pc.x - pa.x) * (pb.y - pa.y)) *
               0.5;
    };
    // Only this call's triangles (from firstIndex on) are cut, with this call's n.
    double largest = 0.0;
    for (size_t t = firstIndex; t + 2 < sdlIndices_.size(); t += 3)
        largest = std::max(largest, area(sdlIndices_[t], sdlIndices_[t + 1], sdlIndices_[t + 2]));
    const double texels = std::max(textureWidth, textureHeight) + 1.0;
    // Cutting into n x n parts divides the area by n squared, hence the square root. A triangle of
    // area 500000 with a 1024x512 texture gives 500000 * 1025 / 2097152, about 244, and n becomes
    // 16. The cap of 64 limits one triangle to 4096 pieces.
    constexpr double kSafeAreaTexels = double(1 << 21);
    const int n = std::clamp(
        static_cast<int>(std::ceil(std::sqrt(largest * texels / kSafeAreaTexels))), 1, 64);
    if (n > 1) {
        // The index list is rewritten in place, so the original triangles are copied first.
        // Vertices are only appended, which keeps the corner indices valid.
        const std::vector<int> source(sdlIndices_.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                                      sdlIndices_.end());
        sdlIndices_.resize(firstIndex);
        std::vector<int> grid;
        for (size_t t = 0; t + 2 < source.size(); t += 3) {
            const int corner[3] = {source[t], source[t + 1], source[t + 2]};
            // grid(i, j): weight i/n on corner 1, j/n on corner 2, the rest on corner 0.
            grid.assign(static_cast<size_t>((n + 1) * (n + 1)), -1);
            // Only cells with i + j up to n are filled, and the loops below read no others; the
            // rest keep -1.
            const auto at = [&](int i, int j) -> int& {
                return grid[static_cast<size_t>(i * (n + 1) + j)];
            };
            for (int i = 0; i <= n; ++i) {
                for (int j = 0; i + j <= n; ++j) {
                    const int k = n - i - j;
                    // The three corners reuse their existing vertices, so they stay exactly where
                    // they were.
                    if (i == n) {
                        at(i, j) = corner[1];
                        continue;
                    }
                    if (j == n) {
                        at(i, j) = corner[2];
                        continue;
                    }
                    if (k == n) {
                        at(i, j) = corner[0];
                        continue;
                    }
                    SDL_Vertex v;
                    const auto mix = [&](int p, int q, int step) {
                        // Along edge p-q, from the lower index so both sides agree bit for bit.
                        if (p > q) {
                            // For an edge from vertex 7 to vertex 4 with n 4, step 1 becomes step
                            // 3 from 4 to 7: the same point, computed as the neighbour computes
                            // it.
                            std::swap(p, q);
                            step = n - step;
                        }
                        const float tq = static_cast<float>(step) / static_cast<float>(n);
                        const SDL_Vertex& a = sdlVertices_[static_cast<size_t>(p)];
                        const SDL_Vertex& b = sdlVertices_[static_cast<size_t>(q)];
                        const auto lerp = [tq](float x, float y) { return x + (y - x) * tq; };
                        const auto lerp8 = [tq](Uint8 x, Uint8 y) {
                            return static_cast<Uint8>(std::lround(x + (y - x) * tq));
                        };
                        return SDL_Vertex{
                            {lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y)},
                            {lerp8(a.color.r, b.color.r), lerp8(a.color.g, b.color.g),
                             lerp8(a.color.b, b.color.b), lerp8(a.color.a, b.color.a)},
                            {lerp(a.tex_coord.x, b.tex_coord.x),
                             lerp(a.tex_coord.y, b.tex_coord.y)}};
                    };
                    const float fn = static_cast<float>(n);
                    // One weight of 0 puts the point on an edge, where mix must be used; the
                    // three-corner blend below could round differently from the neighbour's
                    // result.
                    if (k == 0) {
                        v = mix(corner[1], corner[2], j);
                    } else if (j == 0) {
                        v = mix(corner[0], corner[1], i);
                    } else if (i == 0) {
                        v = mix(corner[0], corner[2], j);
                    } else {
                        const SDL_Vertex& a = sdlVertices_[static_cast<size_t>(corner[0])];
                        const SDL_Vertex& b = sdlVertices_[static_cast<size_t>(corner[1])];
                        const SDL_Vertex& c = sdlVertices_[static_cast<size_t>(corner[2])];
                        const float wb = static_cast<float>(i) / fn,
                                    wc = static_cast<float>(j) / fn;
                        const float wa = 1.0f - wb - wc;
                        const auto blend = [&](float x, float y, float z) {
                            return x * wa + y * wb + z * wc;
                        };
                        const auto blend8 = [&](Uint8 x, Uint8 y, Uint8 z) {
                            // Rounding errors in the weights can push a channel just outside a
                            // byte, which would wrap round without the clamp.
                            return static_cast<Uint8>(
                                std::clamp(std::lround(x * wa + y * wb + z * wc), 0L, 255L));
                        };
                        v = {{blend(a.position.x, b.position.x, c.position.x),
                              blend(a.position.y, b.position.y, c.position.y)},
                             {blend8(a.color.r, b.color.r, c.color.r),
                              blend8(a.color.g, b.color.g, c.color.g),
                              blend8(a.color.b, b.color.b, c.color.b),
                              blend8(a.color.a, b.color.a, c.color.a)},
                             {blend(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
                              blend(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
                    }
                    // The index is taken before the push, when the size equals the place the new
                    // vertex will have.
                    at(i, j) = static_cast<int>(sdlVertices_.size());
                    sdlVertices_.push_back(v);
                }
            }
            for (int i = 0; i < n; ++i) {
                for (int j = 0; i + j < n; ++j) {
                    sdlIndices_.insert(sdlIndices_.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                    // Each cell has one upright triangle, and an inverted one only where the far
                    // corner is still inside. For n 2 that makes 3 + 1 = 4 triangles, or n
                    // squared.
                    if (i + j + 1 < n)
                        sdlIndices_.insert(sdlIndices_.end(),
                                           {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
                }
            }
        }
    }
    // Runs for n 1 too, since uncut triangles can form such a rectangle just as well.
    for (size_t t = firstIndex; t + 2 < sdlIndices_.size(); t += 3)
        BreakSoftwareRectangle(&sdlIndices_[t]);
}

void SdlRenderBackend::BreakSoftwareRectangle(const int tri[3]) {
    // SDL's software renderer draws two triangles forming an upright rectangle as a plain copy
    // from the corners' texture coordinates, which loses a texture turned by 90 degrees. When the
    // mapping from screen to texture is turned, move one corner a hair so no exact rectangle forms.
    const SDL_Vertex& v0 = sdlVertices_[static_cast<size_t>(tri[0])];
    SDL_Vertex& v1 = sdlVertices_[static_cast<size_t>(tri[1])];
    const SDL_Vertex& v2 = sdlVertices_[static_cast<size_t>(tri[2])];
    const float ex1 = v1.position.x - v0.position.x, ey1 = v1.position.y - v0.position.y;
    const float ex2 = v2.position.x - v0.position.x, ey2 = v2.position.y - v0.position.y;
    const float det = ex1 * ey2 - ex2 * ey1;
    // A triangle without area has no mapping from screen to texture, and det is the divisor below.
    if (std::fabs(det) < 1e-12f) return;
    const float du1 = v1.tex_coord.x - v0.tex_coord.x, dv1 = v1.tex_coord.y - v0.tex_coord.y;
    const float du2 = v2.tex_coord.x - v0.tex_coord.x, dv2 = v2.tex_coord.y - v0.tex_coord.y;
    // Jacobian d(uv)/d(xy).
    const float dudx = (du1 * ey2 - du2 * ey1) / det, dudy = (du2 * ex1 - du1 * ex2) / det;
    const float dvdx = (dv1 * ey2 - dv2 * ey1) / det, dvdy = (dv2 * ex1 - dv1 * ex2) / det;
    const float straight = std::fabs(dudx) + std::fabs(dvdy);
    const float turned = std::fabs(dudy) + std::fabs(dvdx);
    // An upright mapping has turned at 0 or close to it and is left alone. The shift is applied to
    // the shared vertex, so triangles using the same index move with it.
    if (turned > 1e-4f * straight) v1.position.x += 1.0f / 64.0f;
}

void SdlRenderBackend::SetClipNow(const Rect* clip) {
    if (!renderer_) return;
    // Waiting triangles were issued under the old clip and must be drawn with it.
    FlushBatch();
    if (!clip) {
        clippedOut_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const float left = std::clamp(clip->x, -kCoordinateLimit, kCoordinateLimit);
    const float top = std::clamp(clip->y, -kCoordinateLimit, kCoordinateLimit);
    const float right = std::clamp(clip->x + clip->width, -kCoordinateLimit, kCoordinateLimit);
    const float bottom = std::clamp(clip->y + clip->height, -kCoordinateLimit, kCoordinateLimit);
    // Infinite edges were already clamped to the limit, so only NaN fails here. All edges then
    // become 0, which makes the clip empty and hides everything.
    const bool finite =
        std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
    const int x0 = finite ? static_cast<int>(std::lround(left)) : 0;
    const int y0 = finite ? static_cast<int>(std::lround(top)) : 0;
    const int x1 = finite ? static_cast<int>(std::lround(right)) : 0;
    const int y1 = finite ? static_cast<int>(std::lround(bottom)) : 0;
    // SDL reads an empty clip rectangle as "no clipping"; here it means nothing shows.
    clippedOut_ = !(x1 > x0 && y1 > y0);
    // SDL keeps its previous clip; DrawTrianglesNow draws nothing while clippedOut_ is set, until
    // a new clip or the frame's end or start resets it.
    if (clippedOut_) return;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Hands the frame's remaining work to SDL but does not present it. The batch is flushed before the
// caches are trimmed, so no waiting triangle refers to a texture destroyed here.
void SdlRenderBackend::EndNow() {
    if (!renderer_) return;
    FlushBatch();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clippedOut_ = false;
    SDL_RenderFlush(renderer_);
    DropScaledCopies(true);
    Evict();
}

// Frees the textures of images that no longer exist, and those not drawn for more than
// kIdleFramesBeforeEviction frames. An idle image that is drawn again is simply uploaded anew.
void SdlRenderBackend::Evict() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        const CachedTexture& e = it->second;
        const bool gone = e.tracked && e.owner.expired();
        const bool idle = frame_ - e.lastUsedFrame > kIdleFramesBeforeEviction;
        if (gone || idle) {
            SDL_DestroyTexture(e.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Nothing removes single ids from this set, so emptying it bounds its size. Images that still
    // fail are tried and logged once more.
    if (failedImages_.size() > 4096) failedImages_.clear();
}

}  // namespace engine
