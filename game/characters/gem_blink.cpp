/*
 * Adds a flash sprite as a child of a gem holder and puts an animator on the holder itself. The
 * animator's two clips reach the child by its name, so the object and the clips share one constant
 * for it.
 */
#include "game/characters/gem_blink.hpp"

#include <memory>
#include <string>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace Brawlmere {

namespace {

constexpr const char* kBlinkPart = "Gem Blink";
constexpr float kBlinkSeconds = 0.4f;

struct BlinkClips {
    std::shared_ptr<const engine::AnimationClip> idle, blink;
};

// The function-local static builds both clips on the first call and returns the same pair
// afterwards, so the holders share them and a change to a clip would show on all of them.
const BlinkClips& Clips() {
    static const BlinkClips clips = [] {
        auto idle = std::make_shared<engine::AnimationClip>("Idle", false);
        idle->SetColor(kBlinkPart, {{0.0f, engine::Color::Clear()}});
        idle->SetLocalScale(kBlinkPart, {{0.0f, {1.0f, 1.0f}}});
        auto blink = std::make_shared<engine::AnimationClip>("Blink", false);
        blink->SetColor(kBlinkPart, {{0.0f, engine::Color::White()},
                                     {kBlinkSeconds, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}}});
        blink->SetLocalScale(kBlinkPart, {{0.0f, {1.0f, 1.0f}}, {kBlinkSeconds, {2.4f, 2.4f}}});
        return BlinkClips{idle, blink};
    }();
    return clips;
}

}  // namespace

void AddGemBlink(engine::GameObject& holder, std::string_view sortingLayer, int sortingOrder) {
    // A child that already has this name is reused; otherwise one is created under the holder.
    engine::Transform* part = holder.transform().Find(kBlinkPart);
    engine::GameObject& blink =
        part ? part->gameObject() : holder.host().CreateObject(kBlinkPart, &holder.transform());
    auto& flash = blink.AddComponent<engine::SpriteRenderer>();
    // Starts clear, so no flash shows before the animator writes its first colour.
    flash.color = engine::Color::Clear();
    flash.sortingLayerName = std::string(sortingLayer);
    flash.sortingOrder = sortingOrder;
    auto& animator = holder.AddComponent<engine::Animator>();
    animator.AddState("Idle", Clips().idle);
    animator.AddState("Blink", Clips().blink);
    animator.SetDefaultState("Idle");
}

}  // namespace Brawlmere
