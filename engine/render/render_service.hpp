#pragma once
// Draws a frame: every camera's world renderers sorted by sorting layer then order in layer,
// then the overlays (the UI) by their order. Layers are numbers once resolved, and the sorted
// order is kept from frame to frame: it is only sorted again when it no longer holds. With a null
// backend nothing is drawn at all; which renderers the cameras see is still tracked, so
// OnBecameInvisible behaves the same headless.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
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
    // A null backend stands for "draw nothing".
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    // Sorting layers, back to front. "Default" always exists; unknown names sort as "Default".
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
    int SortingLayerIndex(const std::string& name) const;

    // Renderers and cameras call these from OnEnable / OnDisable themselves.
    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void AddOverlay(Overlay* overlay);
    void RemoveOverlay(Overlay* overlay);

    Camera* mainCamera() const;  // the enabled camera tagged "MainCamera", else the first enabled
    size_t rendererCount() const { return renderers_.size(); }

    void Render(Host& host) override;
    // Draws the current state of the world into a given backend (a screenshot).
    void RenderTo(Host& host, RenderBackend& target, int width, int height);

private:
    struct Item {
        Renderer* renderer;
        Rect bounds;
        bool hasBounds;
    };
    void AdoptExisting(Host& host);
    void SortCameras();
    int LayerOf(Renderer& renderer) const;
    void SortRenderers();
    void CollectItems();
    void UpdateVisibility(int width, int height);
    void DrawFrame(Host& host, RenderBackend& target, int width, int height);
    void DispatchInvisible();

    std::unique_ptr<RenderBackend> backend_;
    std::vector<std::string> sortingLayers_{"Default"};
    int defaultLayerIndex_ = 0;
    uint64_t layersGeneration_ = 1;
    std::vector<Renderer*> renderers_;  // unordered; serials give the order
    std::vector<Renderer*> sorted_;     // back to front as of the last frame
    bool membershipChanged_ = false;
    std::vector<Camera*> cameras_;  // in registration order
    std::vector<Camera*> sortedCameras_;
    std::vector<Overlay*> overlays_;
    std::vector<Item> items_;
    std::vector<const Item*> drawList_;
    std::vector<Handle<Renderer>> becameInvisible_;
    uint64_t nextSerial_ = 1;
    bool adopted_ = false;
    bool drawing_ = false;
};

}  // namespace engine
