#pragma once
// A ribbon left behind a moving object: points are dropped as it moves and fade out after
// `time` seconds of game time. Width and colour run from the head (start) to the tail (end).
#include <deque>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;                // how long a point lives
    float minVertexDistance = 0.05f;  // movement before a new point is dropped
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = {1, 1, 1, 0};
    int numCapVertices = 0;
    bool emitting = true;
    ImagePtr texture;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    void Draw(RenderContext& context, const Camera& camera) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    struct Point {
        Vec2 position;
        double born;
    };
    void DropOld(double now);
    std::deque<Point> points_;  // oldest first
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
