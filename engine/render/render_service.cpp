/*
 * Keeps the lists of renderers, cameras and overlays and turns them into frames. Render sorts the
 * cameras, gathers the sorted renderers with their bounds into items_, updates visibility from
 * those, draws if the backend draws, and last tells components that their renderer went out of
 * view. RenderTo shares the sorting, gathering and drawing but leaves visibility alone, so a
 * screenshot raises no events. The steps depend on that order: culling and visibility read the
 * bounds in items_ and the cameras in sortedCameras_.
 */
#include "engine/render/render_service.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

// Touching edges count as overlap: a box spanning 0 to 10 overlaps one starting at 10, but not one
// starting at 10.5. A box of zero width or height can therefore still be seen.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

}  // namespace

RenderService::RenderService(std::unique_ptr<RenderBackend> backend) {
    SetBackend(std::move(backend));
}

// Renderers and cameras are not owned here and may outlive the service, so their pointers back to
// it are cleared.
RenderService::~RenderService() {
    for (Renderer* r : renderers_) {
        r->service_ = nullptr;
        r->isVisible_ = false;
    }
    for (Camera* c : cameras_) c->service_ = nullptr;
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

// Keeps the first of any repeated name and puts "Default" at the very back if it is absent:
// {"Back", "Front", "Back"} becomes {"Default", "Back", "Front"}.
void RenderService::SetSortingLayers(std::vector<std::string> names) {
    std::vector<std::string> layers;
    for (std::string& n : names)
        if (std::find(layers.begin(), layers.end(), n) == layers.end())
            layers.push_back(std::move(n));
    if (std::find(layers.begin(), layers.end(), "Default") == layers.end())
        layers.insert(layers.begin(), "Default");
    sortingLayers_ = std::move(layers);
    defaultLayerIndex_ =
        static_cast<int>(std::find(sortingLayers_.begin(), sortingLayers_.end(), "Default") -
                         sortingLayers_.begin());
    // Makes the layer number cached in each renderer stale, so LayerOf looks it up again.
    ++layersGeneration_;
}

int RenderService::SortingLayerIndex(const std::string& name) const {
    for (size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return defaultLayerIndex_;
}

// A renderer belongs to one service at a time. Its serial is new on each registration, so one that
// leaves and rejoins sorts after its equals in layer and order.
void RenderService::Register(Renderer* renderer) {
    if (!renderer || renderer->service_ == this) return;
    if (renderer->service_) renderer->service_->Unregister(renderer);
    renderer->service_ = this;
    renderer->serial_ = nextSerial_++;
    // Zero never matches the service's generation, which starts at 1 and only grows, so a layer
    // number cached under another service is not reused.
    renderer->layersGeneration_ = 0;
    renderers_.push_back(renderer);
    membershipChanged_ = true;
}

// The last entry fills the gap, which is fine as serials carry the order. membershipChanged_ makes
// SortRenderers replace sorted_ before reading it, since it still holds the removed pointer.
void RenderService::Unregister(Renderer* renderer) {
    if (!renderer || renderer->service_ != this) return;
    auto it = std::find(renderers_.begin(), renderers_.end(), renderer);
    if (it != renderers_.end()) {
        *it = renderers_.back();
        renderers_.pop_back();
    }
    membershipChanged_ = true;
    renderer->service_ = nullptr;
    renderer->isVisible_ = false;
}

void RenderService::Register(Camera* camera) {
    if (!camera || camera->service_ == this) return;
    if (camera->service_) camera->service_->Unregister(camera);
    camera->service_ = this;
    camera->serial_ = nextSerial_++;
    cameras_.push_back(camera);
}

// Erases in place rather than swapping, because registration order decides both the fallback main
// camera and ties in depth.
void RenderService::Unregister(Camera* camera) {
    if (!camera || camera->service_ != this) return;
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
    sortedCameras_.erase(std::remove(sortedCameras_.begin(), sortedCameras_.end(), camera),
                         sortedCameras_.end());
    camera->service_ = nullptr;
}

void RenderService::AddOverlay(Overlay* overlay) {
    if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
        overlays_.push_back(overlay);
}

void RenderService::RemoveOverlay(Overlay* overlay) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

Camera* RenderService::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderService::AdoptExisting(Host& host) {
    // Renderers enabled before the service was added never found it.
    if (adopted_) return;
    adopted_ = true;
    for (Camera* c : host.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && !c->service_) Register(c);
    for (Renderer* r : host.FindObjectsOfType<Renderer>())
        if (r->isActiveAndEnabled() && !r->service_) Register(r);
}

// The lowest depth draws first; cameras of equal depth keep their registration order.
void RenderService::SortCameras() {
    sortedCameras_ = cameras_;
    std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// Looks the name up only when the service's layers or the renderer's own layer name changed, which
// spares the sort's comparisons a string search.
int RenderService::LayerOf(Renderer& r) const {
    if (r.layersGeneration_ != layersGeneration_ ||
        r.layerNameChanges_ != r.sortingLayerName.changes()) {
        r.layerIndex_ = SortingLayerIndex(r.sortingLayerName);
        r.layerNameChanges_ = r.sortingLayerName.changes();
        r.layersGeneration_ = layersGeneration_;
    }
    return r.layerIndex_;
}

// Serials are unique within the service, so no two renderers tie and the result does not depend on
// the shuffled order of renderers_.
void RenderService::SortRenderers() {
    const auto before = [this](Renderer* a, Renderer* b) {
        const int la = LayerOf(*a), lb = LayerOf(*b);
        if (la != lb) return la < lb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial_ < b->serial_;
    };
    if (membershipChanged_) {
        sorted_ = renderers_;
        membershipChanged_ = false;
    } else if (std::is_sorted(sorted_.begin(), sorted_.end(), before)) {
        return;  // the usual frame: nothing moved between layers or orders
    }
    std::sort(sorted_.begin(), sorted_.end(), before);
}

// Bounds are asked for once here and reused for every camera. Renderers without bounds stay in the
// list so that UpdateVisibility can still mark them unseen.
void RenderService::CollectItems() {
    SortRenderers();
    items_.clear();
    items_.reserve(sorted_.size());
    for (Renderer* r : sorted_) {
        Item item{r, {}, false};
        item.hasBounds = r->GetWorldBounds(item.bounds);
        items_.push_back(item);
    }
}

// views[i] belongs to sortedCameras_[i]. Only a change from seen to unseen is queued, and as
// Unregister clears the flag, a renderer disabled while in view is not reported.
void RenderService::UpdateVisibility(int width, int height) {
    std::vector<Rect> views;
    views.reserve(sortedCameras_.size());
    for (const Camera* c : sortedCameras_) views.push_back(c->VisibilityBounds(width, height));
    for (const Item& item : items_) {
        bool visible = false;
        if (item.hasBounds) {
            const int layer = item.renderer->gameObject().layer();
            for (size_t i = 0; i < views.size() && !visible; ++i)
                visible = sortedCameras_[i]->Sees(layer) && Overlaps(item.bounds, views[i]);
        }
        if (item.renderer->isVisible_ && !visible) becameInvisible_.emplace_back(item.renderer);
        item.renderer->isVisible_ = visible;
    }
}

void RenderService::DrawFrame(Host& host, RenderBackend& target, int width, int height) {
    if (drawing_) {
        log::Warning("Render: a frame was requested while one is being drawn; skipped");
        return;
    }
    drawing_ = true;
    // The target is cleared once, with the colour of the rearmost camera; the others draw over it.
    const Color clear =
        sortedCameras_.empty() ? Color::Black() : sortedCameras_.front()->backgroundColor;
    target.Begin(width, height, clear);
    RenderContext context(target, width, height);
    for (const Camera* camera : std::vector<Camera*>(sortedCameras_)) {
        const Rect view = camera->WorldViewBounds(width, height);
        drawList_.clear();
        // drawList_ points into items_, so items_ must not be refilled until this camera's
        // renderers have drawn.
        for (const Item& item : items_) {
            if (item.hasBounds && camera->Sees(item.renderer->gameObject().layer()) &&
                Overlaps(item.bounds, view))
                drawList_.push_back(&item);
        }
        context.SetClip(nullptr);
        context.SetCamera(*camera);
        for (const Item* item : drawList_) item->renderer->Draw(context, *camera);
    }
    // Drawn in the order they were added, from a copy, so an overlay may add or remove others
    // while drawing. One added now waits for the next frame.
    for (Overlay* overlay : std::vector<Overlay*>(overlays_)) {
        // An overlay removed by an earlier one this frame is not drawn.
        if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) continue;
        context.SetClip(nullptr);
        overlay->DrawOverlay(host, context);
    }
    context.SetClip(nullptr);
    target.End();
    drawing_ = false;
}

void RenderService::DispatchInvisible() {
    // After drawing: handlers may destroy, disable or create renderers.
    std::vector<Handle<Renderer>> pending;
    // Swapped out first, so the loop does not walk a member that handlers could cause to grow.
    pending.swap(becameInvisible_);
    for (const Handle<Renderer>& h : pending) {
        Renderer* r = h.get();
        if (!r) continue;
        // Held by handle, since one component's handler may destroy the components after it.
        std::vector<Handle<Component>> targets;
        for (Component* c : r->gameObject().GetComponents<Component>()) targets.emplace_back(c);
        for (const Handle<Component>& c : targets)
            if (Component* live = c.get()) live->OnBecameInvisible();
    }
}

// Visibility and its events are handled even when nothing is drawn, whether for a null backend or
// a screen of zero size.
void RenderService::Render(Host& host) {
    AdoptExisting(host);
    const int width = host.screen.width;
    const int height = host.screen.height;
    SortCameras();
    CollectItems();
    UpdateVisibility(width, height);
    if (backend_->drawsAnything() && width > 0 && height > 0)
        DrawFrame(host, *backend_, width, height);
    DispatchInvisible();
}

void RenderService::RenderTo(Host& host, RenderBackend& target, int width, int height) {
    if (width <= 0 || height <= 0 || !target.drawsAnything()) return;
    // Tested before CollectItems, which would refill items_ while the running frame still holds
    // pointers into it.
    if (drawing_) {
        log::Warning("Render: a screenshot was requested while a frame is being drawn; skipped");
        return;
    }
    AdoptExisting(host);
    SortCameras();
    CollectItems();
    DrawFrame(host, target, width, height);
}

}  // namespace engine
