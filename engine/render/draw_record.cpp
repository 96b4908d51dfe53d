/*
 * Copies a frame's draw calls so that they can be compared with another frame's or sent to a
 * backend later. Begin starts a frame, AddTriangles and AddClip append to one ordered list of
 * calls, and the vertices and indices of all batches sit in two shared arrays that the calls point
 * into by offset. SameAs and Replay work on a record only after Begin.
 */
#include "engine/render/draw_record.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Compares bit patterns, so 0.0 and -0.0 count as different; at worst a frame is drawn again.
// Empty vectors skip memcmp, since their data() may be null.
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void DrawRecord::Begin(int width, int height, Color clear) {
    // Clear also resets begun_, so it has to come before the flag is set.
    Clear();
    begun_ = true;
    width_ = width;
    height_ = height;
    clear_ = clear;
}

void DrawRecord::Clear() {
    begun_ = false;
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawRecord::ReleasePictures() {
    for (Call& call : calls_) call.texture.reset();
}

bool DrawRecord::AddTriangles(const Image* texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    // Nothing would be drawn either way.
    if (!vertices || vertexCount <= 0 || (indices && indexCount <= 0)) return true;
    Call call;
    if (texture) {
        // Takes a share in the picture so it lives until replay. This precedes any append, so a
        // refusal leaves the record as it was.
        call.texture = texture->weak_from_this().lock();
        if (!call.texture) return false;
        call.textureId = texture->id();
        call.textureVersion = texture->version();
    }
    // Offsets stay valid when the arrays grow, where pointers would not. After a batch of 4
    // vertices and 6 indices the next has firstVertex 4 and firstIndex 6, while its own indices
    // still count from its own first vertex.
    call.firstVertex = static_cast<int>(vertices_.size());
    call.vertexCount = vertexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices) {
        call.firstIndex = static_cast<int>(indices_.size());
        call.indexCount = indexCount;
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }
    calls_.push_back(std::move(call));
    return true;
}

void DrawRecord::AddClip(const Rect* clip) {
    Call call;
    call.isClip = true;
    call.hasClip = clip != nullptr;
    if (clip) call.clip = *clip;
    calls_.push_back(std::move(call));
}

bool DrawRecord::Call::SameAs(const Call& o) const {
    if (isClip != o.isClip) return false;
    if (isClip) return hasClip == o.hasClip && (!hasClip || SameRect(clip, o.clip));
    return textureId == o.textureId && textureVersion == o.textureVersion &&
           firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
           firstIndex == o.firstIndex && indexCount == o.indexCount;
}

// The cheap checks come first and the bulk data last. A record without Begin equals nothing, not
// even another empty one.
bool DrawRecord::SameAs(const DrawRecord& other) const {
    if (!begun_ || !other.begun_) return false;
    if (width_ != other.width_ || height_ != other.height_ || !(clear_ == other.clear_))
        return false;
    if (calls_.size() != other.calls_.size()) return false;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].SameAs(other.calls_[i])) return false;
    return SameBytes(vertices_, other.vertices_) && SameBytes(indices_, other.indices_);
}

void DrawRecord::Replay(RenderBackend& backend, bool end) const {
    if (!begun_) return;
    backend.Begin(width_, height_, clear_);
    for (const Call& call : calls_) {
        if (call.isClip) {
            backend.SetClip(call.hasClip ? &call.clip : nullptr);
            continue;
        }
        // A count of -1 becomes a null index pointer and a count of 0 for the backend.
        const int* indices = call.indexCount < 0 ? nullptr : indices_.data() + call.firstIndex;
        backend.DrawTriangles(call.texture.get(), vertices_.data() + call.firstVertex,
                              call.vertexCount, indices, std::max(call.indexCount, 0));
    }
    if (end) backend.End();
}

}  // namespace engine
