#pragma once
// An orthographic 2D camera. It looks from its transform's position (rotation is honoured,
// scale is not); orthographicSize is half the height of the view in world units. Screen points
// are pixels with the origin at the bottom left; the viewport runs 0..1 over the screen.
#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class RenderService;

class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Hex(0x314D79);
    // Cameras draw in increasing depth; the first one's background clears the frame.
    float depth = 0.0f;
    // Object layers this camera draws, one bit per layer.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // A world box that counts as seen though it is not drawn (what becomes invisible is judged by
    // the view and this box): a view zoomed in on part of a scene still "sees" the whole of it.
    std::optional<Rect> alsoSees;

    bool Sees(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1u << static_cast<unsigned>(layer)));
    }

    // The enabled camera tagged "MainCamera", else the first enabled one; null without any.
    static Camera* main(const Host& host);

    // On the host's screen.
    float aspect() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;

    // On a surface of an explicit pixel size (screenshots at another size).
    Affine2 WorldToScreenMatrix(int width, int height) const;
    Vec2 WorldToScreenPoint(Vec2 world, int width, int height) const;
    Vec2 ScreenToWorldPoint(Vec2 screen, int width, int height) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport, int width, int height) const;
    // Box around the seen part of the world.
    Rect WorldViewBounds(int width, int height) const;
    // What counts as seen: the view's box joined with alsoSees.
    Rect VisibilityBounds(int width, int height) const;
    // Screen pixels per world unit.
    float PixelsPerUnit(int height) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderService;
    float HalfHeight() const;
    Affine2 CameraToWorld() const;
    RenderService* service_ = nullptr;
    uint64_t serial_ = 0;
};

}  // namespace engine
