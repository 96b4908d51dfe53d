#pragma once
// A host with a render service and a camera looking at the origin: 200x100 pixels showing
// 20x10 world units, so one unit is ten pixels.
#include <memory>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace render_test {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

inline engine::ImagePtr SolidImage(int w, int h, engine::Color c) {
    auto image = std::make_shared<engine::Image>(w, h);
    image->Fill(c);
    return image;
}

// A 10x10 picture: left half `left`, right half `right`.
inline engine::ImagePtr SplitImage(engine::Color left, engine::Color right) {
    auto image = std::make_shared<engine::Image>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) image->SetPixel(x, y, x < 5 ? left : right);
    image->Touch();
    return image;
}

// A picture whose every pixel differs from its neighbours, so any shift, bleed or change of
// filtering shows; translucent ones vary their alpha too.
inline engine::ImagePtr PatternImage(int w, int h, uint32_t seed, bool opaque) {
    auto image = std::make_shared<engine::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->SetPixel(x, y,
                            {float((x * 37 + seed) % 256) / 255.0f, float((y * 53) % 256) / 255.0f,
                             float((x + y + seed) % 7) / 6.0f,
                             opaque ? 1.0f : float((x * y + seed) % 9) / 8.0f});
    image->Touch();
    return image;
}

struct Scene {
    engine::Host host;
    engine::RenderService* service = nullptr;
    engine::Camera* camera = nullptr;

    Scene() {
        host.screen.width = kWidth;
        host.screen.height = kHeight;
        service = &host.AddService(
            std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
        auto& cameraObject = host.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::Black();
    }

    // A sprite of `image` one unit (10 pixels) per 10 image pixels.
    engine::SpriteRenderer& AddSprite(const char* name, engine::ImagePtr image, engine::Vec2 at,
                                      engine::Transform* parent = nullptr) {
        auto& object = host.CreateObject(name, parent);
        object.transform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::FromImage(std::move(image), 10.0f);
        return renderer;
    }

    engine::ImagePtr Shoot(int w = kWidth, int h = kHeight) {
        engine::OffscreenTarget target(w, h);
        service->RenderTo(host, target.backend(), w, h);
        return target.ReadPixels();
    }
};

// The pixel showing world point p in a shot of the scene's default size.
inline engine::Color At(const engine::Image& shot, engine::Vec2 world) {
    const float sx = kWidth * 0.5f + world.x * 10.0f;
    const float sy = kHeight * 0.5f + world.y * 10.0f;
    return shot.GetPixel(static_cast<int>(sx), shot.height() - 1 - static_cast<int>(sy));
}

}  // namespace render_test
