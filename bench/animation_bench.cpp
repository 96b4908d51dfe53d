// What animating posed fighters costs: the animation pass alone (every part of every fighter
// keyed, one event a pass) and whole frames of fighters whose parts are kinematic bodies that
// follow the animation through the physics layer, against the same fighters held still with
// their animators off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_service.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Part {
    const char* name;
    int parent;  // index into the table, -1 for the root
    engine::Vec2 local;
};

// Fifteen parts, five deep at the hands.
const std::vector<Part> kParts = {
    {"Hips", -1, {0, 0}},
    {"Spine", 0, {0, 0.3f}},
    {"Chest", 1, {0, 0.3f}},
    {"Neck", 2, {0, 0.3f}},
    {"Head", 3, {0, 0.2f}},
    {"Back Upper Arm", 2, {-0.2f, 0.2f}},
    {"Back Forearm", 5, {0, -0.3f}},
    {"Back Hand", 6, {0, -0.3f}},
    {"Front Upper Arm", 2, {0.2f, 0.2f}},
    {"Front Forearm", 8, {0, -0.3f}},
    {"Front Hand", 9, {0, -0.3f}},
    {"Back Thigh", 0, {-0.1f, -0.3f}},
    {"Back Shin", 11, {0, -0.4f}},
    {"Front Thigh", 0, {0.1f, -0.3f}},
    {"Front Shin", 13, {0, -0.4f}},
};

std::string PathOf(size_t i) {
    std::string path = kParts[i].name;
    for (int p = kParts[i].parent; p >= 0; p = kParts[p].parent)
        path = kParts[p].name + ("/" + path);
    return "Body/" + path;
}

// An idle sway: every part turns through five smooth keys, the hips bob, one event a pass.
std::shared_ptr<const engine::AnimationClip> IdleClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Idle", true);
    for (size_t i = 0; i < kParts.size(); ++i) {
        const float a = 5.0f + static_cast<float>(i);
        clip->SetLocalRotation(PathOf(i),
                               {{0.0f, 0.0f}, {0.25f, a}, {0.5f, 0.0f}, {0.75f, -a}, {1.0f, 0.0f}},
                               engine::Interpolation::Smooth);
    }
    clip->SetLocalPosition("Body/Hips", {{0.0f, {0, 0}}, {0.5f, {0, 0.05f}}, {1.0f, {0, 0}}});
    clip->AddEvent(0.5f, "Breathe");
    return clip;
}

struct Fighters {
    engine::Host host;
    engine::AnimationService& animation;
    std::vector<engine::Animator*> animators;

    Fighters(int count, bool bodies)
        : animation(host.AddService(std::make_unique<engine::AnimationService>())) {
        if (bodies) {
            host.AddService(std::make_unique<engine::Physics2D>()).gravity = {0, 0};
            host.time.fixedDeltaTime = kFrame;
        }
        const auto clip = IdleClip();
        for (int f = 0; f < count; ++f) {
            engine::GameObject& root = host.CreateObject("Fighter");
            root.transform().SetPosition(
                {static_cast<float>(f % 20) * 2.0f, static_cast<float>(f / 20) * 3.0f});
            engine::GameObject& body = host.CreateObject("Body", &root.transform());
            std::vector<engine::GameObject*> made;
            for (const Part& p : kParts) {
                engine::Transform* parent =
                    p.parent < 0 ? &body.transform() : &made[p.parent]->transform();
                engine::GameObject& o = host.CreateObject(p.name, parent);
                o.transform().SetLocalPosition(p.local);
                if (bodies) {
                    auto& rb = o.AddComponent<engine::Rigidbody2D>();
                    rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
                    o.AddComponent<engine::BoxCollider2D>().SetSize({0.1f, 0.25f});
                }
                made.push_back(&o);
            }
            auto& animator = root.AddComponent<engine::Animator>();
            animator.AddState("Idle", clip);
            animator.Play("Idle", static_cast<float>(f % 7) / 7.0f);
            animators.push_back(&animator);
        }
        host.Frame(kFrame);
    }
};

void BM_AnimationPass(benchmark::State& state) {
    Fighters fighters(static_cast<int>(state.range(0)), false);
    fighters.host.time.deltaTime = kFrame;
    for (auto _ : state) fighters.animation.AfterUpdate(fighters.host);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["parts"] = static_cast<double>(state.range(0) * kParts.size());
}
BENCHMARK(BM_AnimationPass)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Whole frames of 100 posed fighters with 15 kinematic bodies each: animated (1) or held (0).
void BM_PosedFightersFrame(benchmark::State& state) {
    Fighters fighters(100, true);
    const bool animated = state.range(0) != 0;
    for (engine::Animator* a : fighters.animators) a->SetEnabled(animated);
    for (auto _ : state) fighters.host.Frame(kFrame);
    state.SetLabel(animated ? "animated" : "held still");
}
BENCHMARK(BM_PosedFightersFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
