#pragma once
// One frame's drawing, kept as it was asked for: the size, the clear colour, and every batch of
// triangles (with its picture's id and version) and clip in order. A window compares a frame
// with the one on screen and draws it only when they differ; Replay sends it to a backend.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/render_backend.hpp"

namespace engine {

class DrawRecord {
public:
    void Begin(int width, int height, Color clear);
    // False, with nothing kept, for a picture no shared_ptr holds: it may be gone by the time
    // the record is replayed.
    bool AddTriangles(const Image* texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    void AddClip(const Rect* clip);
    void Clear();
    // Lets go of the pictures: the record can still be compared, no longer replayed.
    void ReleasePictures();

    bool empty() const { return !begun_; }
    // The same pixels would come out: same size, clear colour, pictures (id and version),
    // vertices, indices and clips, in the same order.
    bool SameAs(const DrawRecord& other) const;
    // Begin, every call in order, then End unless the frame is to go on drawing.
    void Replay(RenderBackend& backend, bool end = true) const;

private:
    struct Call {
        std::shared_ptr<const Image> texture;  // none for flat colour or a clip
        uint64_t textureId = 0;
        uint32_t textureVersion = 0;
        bool isClip = false;
        bool hasClip = false;  // a clip call that sets a rectangle (else it clears the limit)
        Rect clip{};
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = -1;  // -1: no index list
        bool SameAs(const Call& o) const;
    };

    bool begun_ = false;
    int width_ = 0;
    int height_ = 0;
    Color clear_{};
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
