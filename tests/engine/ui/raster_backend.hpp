#pragma once
// A software backend for UI tests: records every draw call and rasterizes it (nearest-texel
// sampling, straight alpha blending) into a CPU image, so tests can look at real pixels.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/render_backend.hpp"

namespace uitest {

class RasterBackend : public engine::RenderBackend {
public:
    struct Call {
        const engine::Image* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };

    std::vector<Call> calls;

    bool drawsAnything() const override { return true; }
    void Begin(int width, int height, engine::Color clear) override;
    void DrawTriangles(const engine::Image* texture, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override;
    void SetClip(const engine::Rect* clip) override;
    void End() override {}

    const engine::Image& target() const { return *target_; }
    // Pixel in top-left coordinates, as the image stores it.
    engine::Color At(int x, int y) const { return target_->GetPixel(x, y); }
    // Pixel in bottom-left screen coordinates, as the UI thinks of it.
    engine::Color AtScreen(int x, int y) const {
        return target_->GetPixel(x, target_->height() - 1 - y);
    }
    // Pixels in a bottom-left screen rectangle that differ from the colour given.
    int CountDiffering(engine::Rect screen, engine::Color from) const;
    bool SavePng(const std::string& path) const;

private:
    void Triangle(const engine::Image* texture, const engine::Vertex& a, const engine::Vertex& b,
                  const engine::Vertex& c);
    std::unique_ptr<engine::Image> target_ = std::make_unique<engine::Image>(1, 1);
    std::optional<engine::Rect> clip_;
};

}  // namespace uitest
