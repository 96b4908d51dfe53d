/*
 * Sizes a sprite to the main camera's view in Start, then copies the camera's position in
 * LateUpdate, after the frame's updates have run.
 */
#include "game/props/sprite_stretcher.hpp"

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace Brawlmere {

void SpriteStretcher::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::main(host());
    if (!camera || !spriteRenderer || !spriteRenderer->sprite.valid()) return;
    const auto& screen = host().screen;
    // The orthographic size is half the view's height: 5 on a 1920 by 1080 screen gives 10 by
    // about 17.8 units.
    worldScreenHeight = 2.0f * camera->orthographicSize;
    worldScreenWidth =
        worldScreenHeight / static_cast<float>(screen.height) * static_cast<float>(screen.width);
    const engine::Vec2 size = spriteRenderer->sprite.size();
    // Replaces the existing scale; a sprite 4 units high in a view of 10 gets 2.5.
    transform().SetLocalScale({worldScreenWidth / size.x, worldScreenHeight / size.y});
}

void SpriteStretcher::LateUpdate() {
    if (const engine::Camera* camera = engine::Camera::main(host()))
        transform().SetPosition(camera->transform().position());
}

}  // namespace Brawlmere
