#pragma once
// Base of everything drawn in the world. Enabled renderers on active objects join the host's
// RenderService, which sorts them by sorting layer, then sortingOrder, then the order they joined.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sorting_layer_name.hpp"

namespace engine {

class Camera;
class RenderContext;
class RenderService;

class Renderer : public Component {
public:
    ~Renderer() override;

    SortingLayerName sortingLayerName;
    int sortingOrder = 0;

    // Seen by some camera at the last rendered frame. When that stops, every component of the
    // object gets OnBecameInvisible.
    bool isVisible() const { return isVisible_; }

    // Draws in screen space as the camera sees it.
    virtual void Draw(RenderContext& context, const Camera& camera) = 0;
    // Box around what Draw covers, in world units; false when there is nothing to draw.
    virtual bool GetWorldBounds(Rect& bounds) const = 0;

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderService;
    RenderService* service_ = nullptr;
    uint64_t serial_ = 0;  // registration order, for a stable sort
    // The sorting layer's number, valid while neither the name nor the service's layers change.
    int layerIndex_ = 0;
    uint32_t layerNameChanges_ = 0;
    uint64_t layersGeneration_ = 0;
    bool isVisible_ = false;
};

}  // namespace engine
