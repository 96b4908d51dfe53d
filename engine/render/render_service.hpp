#pragma once
// Draws a frame: every camera's world renderers sorted by sorting layer then order in layer,
// then the overlays (the UI) by their order. With a null backend nothing is drawn at all.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/service.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

class Camera;
class Renderer;

// Something drawn over the world in screen space (the UI service is one).
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void DrawOverlay(Host& host, RenderContext& context) = 0;
};

class RenderService : public Service {
public:
    explicit RenderService(std::unique_ptr<RenderBackend> backend);
    ~RenderService() override;

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

    // Sorting layers, back to front. "Default" always exists; unknown names sort as "Default".
    void SetSortingLayers(std::vector<std::string> names);
    int SortingLayerIndex(const std::string& name) const;

    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void AddOverlay(Overlay* overlay);
    void RemoveOverlay(Overlay* overlay);

    Camera* mainCamera() const;  // the enabled camera tagged "MainCamera", else the first enabled

    void Render(Host& host) override;
    // Draws the current state of the world into a given backend (a screenshot).
    void RenderTo(Host& host, RenderBackend& target, int width, int height);

private:
    std::unique_ptr<RenderBackend> backend_;
    std::vector<std::string> sortingLayers_{"Default"};
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Overlay*> overlays_;
};

}  // namespace engine
