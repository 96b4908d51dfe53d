/*
 * Joins the host's RenderService on enable and leaves it on disable, destroy or destruction;
 * service_ is null while not registered, so leaving again does nothing.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/host.hpp"
#include "engine/render/render_service.hpp"

namespace engine {

Renderer::~Renderer() {
    if (service_) service_->Unregister(this);
}

void Renderer::OnEnable() {
    if (auto* service = host().GetService<RenderService>()) service->Register(this);
}

void Renderer::OnDisable() {
    if (service_) service_->Unregister(this);
}

void Renderer::OnDestroy() {
    if (service_) service_->Unregister(this);
}

}  // namespace engine
