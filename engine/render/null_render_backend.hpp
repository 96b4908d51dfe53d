#pragma once
// Draws nothing: headless runs, tests and benchmarks skip all drawing work.
#include "engine/render/render_backend.hpp"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    bool drawsAnything() const override { return false; }
    void Begin(int, int, Color) override {}
    void DrawTriangles(const Image*, const Vertex*, int, const int*, int) override {}
    void SetClip(const Rect*) override {}
    void End() override {}
};

}  // namespace engine
