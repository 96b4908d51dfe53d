#pragma once
// A host with the UI service, a screen of a chosen size and helpers to build UI and drive the
// pointer frame by frame.
#include <memory>
#include <string>

#include "engine/core/host.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"
#include "raster_backend.hpp"

namespace uitest {

class UiFixture {
public:
    explicit UiFixture(int width = 1280, int height = 720) {
        host.screen.width = width;
        host.screen.height = height;
        ui = &host.AddService(std::make_unique<engine::UiService>(host));
    }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& o = engine::CreateUiObject(host, name, nullptr);
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // An image of a colour at a fixed place: anchored at the parent's centre, pivot centred.
    engine::UiImage& MakeImage(const std::string& name, engine::Component& parent,
                               engine::Vec2 position, engine::Vec2 size,
                               engine::Color color = engine::Color::White()) {
        engine::GameObject& o = engine::CreateUiObject(host, name, &parent.transform());
        auto& rt = *o.GetComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        auto& image = o.AddComponent<engine::UiImage>();
        image.color = color;
        return image;
    }
    engine::UiImage& MakeFullScreenImage(const std::string& name, engine::Component& parent,
                                         engine::Color color = engine::Color::White()) {
        auto& image = MakeImage(name, parent, {}, {});
        image.GetComponent<engine::RectTransform>()->StretchToParent();
        image.color = color;
        return image;
    }

    void Frame() { host.Frame(1.0 / 60.0); }
    void Press(engine::Vec2 p) {
        host.input.QueuePointerButton(p, true);
        Frame();
    }
    void Release(engine::Vec2 p) {
        host.input.QueuePointerButton(p, false);
        Frame();
    }
    void Move(engine::Vec2 p) {
        host.input.QueuePointerMove(p);
        Frame();
    }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }

    // Draws the UI alone over a clear colour at the host's screen size.
    void Draw(engine::Color clear = engine::Color::Black()) {
        backend.Begin(host.screen.width, host.screen.height, clear);
        engine::RenderContext context(backend, host.screen.width, host.screen.height);
        ui->DrawOverlay(host, context);
        backend.End();
    }

    engine::Host host;
    engine::UiService* ui = nullptr;
    RasterBackend backend;
};

}  // namespace uitest
