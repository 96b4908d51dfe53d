#pragma once
// A thick line through points, in world space (or the object's space), with width and colour
// blending from the first point to the last.
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int numCapVertices = 0;  // above zero rounds the ends
    ImagePtr texture;        // optional, stretched along the line

    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color c) { startColor = endColor = c; }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vec2 position);
    Vec2 GetPosition(int index) const;
    void SetPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }
    const std::vector<Vec2>& positions() const { return positions_; }

    void Draw(RenderContext& context, const Camera& camera) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    std::vector<Vec2> positions_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
