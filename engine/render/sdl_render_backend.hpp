#pragma once
// Draws through an SDL_Renderer (a window's, or a software one on a surface). Images become
// textures on first use, are uploaded again when their version changes and are dropped once
// the image is gone or has not been drawn for a while.
#include <SDL.h>

#include <atomic>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/draw_record.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    // keepAlive is held for as long as the backend lives: whatever owns the renderer.
    explicit SdlRenderBackend(SDL_Renderer* renderer, std::shared_ptr<void> keepAlive = {});
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    bool drawsAnything() const override { return renderer_ != nullptr; }
    void Begin(int width, int height, Color clear) override;
    void DrawTriangles(const Image* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void SetClip(const Rect* clip) override;
    void End() override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // A window's backend: a frame that asks for exactly what the frame on screen drew is not
    // drawn again (frameChanged() is then false and the window need not present it). The window
    // being exposed, resized, shown or restored, or the device reset, draws the next frame anew.
    void SkipUnchangedFrames(bool skip);
    // Whether the last frame drew anything new (always, unless unchanged frames are skipped).
    bool frameChanged() const { return frameChanged_; }
    // The next frame is drawn whatever it holds.
    void RedrawNextFrame() { redrawNext_ = true; }
    // Presenting waits for the display's refresh (the renderer says so).
    bool presentsInVsync() const { return vsync_; }
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int displayRefreshRate() const;
    // Frees every texture; images are uploaded again when next drawn. Happens by itself when
    // the device is reset (SDL_RENDER_DEVICE_RESET).
    void DropTextures();
    size_t cachedTextureCount() const { return textures_.size(); }
    uint64_t uploadCount() const { return uploads_; }
    // Pictures kept scaled to the size they are drawn at (software renderer only).
    size_t scaledCopyCount() const {
        size_t n = 0;
        for (const auto& e : scaledCopies_) n += e.texture ? 1 : 0;
        return n;
    }
    // SDL drawing calls made so far (geometry batches and copies).
    uint64_t drawCallCount() const { return drawCalls_; }

    // Frames a texture may go undrawn before it is freed (its image is uploaded again if needed).
    static constexpr uint64_t kIdleFramesBeforeEviction = 600;

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
        std::weak_ptr<const Image> owner;
        bool tracked = false;  // owner is meaningful (the image is held by a shared_ptr)
        bool opaque = false;   // every pixel's alpha is 255
        bool uniform = false;  // every pixel is texel
        uint8_t texel[4] = {0, 0, 0, 0};
        uint64_t lastUsedFrame = 0;
    };
    class Direct;
    static int SDLCALL WatchEvents(void* self, SDL_Event* event);
    void BeginNow(int width, int height, Color clear);
    void DrawTrianglesNow(const Image* texture, const Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount);
    void SetClipNow(const Rect* clip);
    void EndNow();
    // Draws what was recorded of this frame so far, and the rest of it at once.
    void StopRecording();
    SDL_Texture* TextureFor(const Image& image);
    void Evict();
    void FlushBatch();
    // A copy of a picture's region scaled to w x h, kept while it is drawn every frame.
    SDL_Texture* ScaledCopyOf(SDL_Texture* texture, const Image& image, const SDL_Rect& src,
                              const SDL_FRect& dst);
    void DropScaledCopies(bool idleOnly);
    void PrepareForSoftware(int textureWidth, int textureHeight, size_t firstIndex);
    void BreakSoftwareRectangle(const int tri[3]);
    // An upright textured rectangle of one colour as a plain copy: exact texel mapping, where
    // triangles would each round their own way and show a seam along the diagonal.
    bool TryDrawAsCopy(SDL_Texture* texture, const Image& image, const Vertex* vertices,
                       int vertexCount, int indexCount);

    SDL_Renderer* renderer_;
    std::shared_ptr<void> keepAlive_;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::unordered_set<uint64_t> failedImages_;  // logged once each
    struct ScaledCopy {
        uint64_t imageId;
        uint32_t version;
        SDL_Rect src;
        int width;
        int height;
        SDL_Texture* texture;  // none until seen two frames running
        uint64_t lastUsedFrame;
    };
    std::vector<ScaledCopy> scaledCopies_;
    // The batch: triangles of one texture (or none) not yet handed to SDL.
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> sdlIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<bool> badVertices_;
    int maxTextureWidth_ = 0;
    int maxTextureHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
    uint64_t drawCalls_ = 0;
    bool software_ = false;
    std::atomic<bool> deviceReset_ = false;
    // Skipping unchanged frames: this frame as asked for, and the frame on screen.
    bool skipsUnchanged_ = false;
    bool recording_ = false;
    DrawRecord frameRecord_;
    DrawRecord shownRecord_;
    bool frameChanged_ = true;
    std::atomic<bool> redrawNext_ = true;
    bool vsync_ = false;
    bool clippedOut_ = false;
    bool reportedDrawFailure_ = false;
};

}  // namespace engine
