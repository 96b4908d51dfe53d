#pragma once
// A host with the animation service, stepped by frames of a chosen length, a small body tree
// ("Body", "Body/Arm Front", "Body/Arm Front/Hand", "Body/Head") under an animated "Fighter", and
// a component that records the messages its object receives.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_service.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/host.hpp"

namespace test {

// Frames of 1/8 s: every time below is exact in binary.
constexpr float kFrame = 0.125f;

class MessageLog : public engine::Component {
public:
    struct Entry {
        std::string message;
        int64_t frame;
    };
    void OnMessage(std::string_view message) override {
        entries.push_back({std::string(message), host().time.frameCount});
        if (onMessage) onMessage(message);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.message);
        return out;
    }
    std::vector<Entry> entries;
    std::function<void(std::string_view)> onMessage;
};

struct AnimationWorld {
    engine::Host host;
    engine::AnimationService& animation;
    engine::GameObject& fighter;
    engine::GameObject& body;
    engine::GameObject& arm;
    engine::GameObject& hand;
    engine::GameObject& head;
    engine::Animator& animator;
    MessageLog& log;

    AnimationWorld()
        : animation(host.AddService(std::make_unique<engine::AnimationService>())),
          fighter(host.CreateObject("Fighter")),
          body(host.CreateObject("Body", &fighter.transform())),
          arm(host.CreateObject("Arm Front", &body.transform())),
          hand(host.CreateObject("Hand", &arm.transform())),
          head(host.CreateObject("Head", &body.transform())),
          animator(fighter.AddComponent<engine::Animator>()),
          log(fighter.AddComponent<MessageLog>()) {
        host.time.maximumDeltaTime = 1000.0f;  // big steps pass whole
    }

    void Step(int frames = 1, float seconds = kFrame) {
        for (int i = 0; i < frames; ++i) host.Frame(seconds);
    }
};

inline std::shared_ptr<engine::AnimationClip> Clip(std::string name, bool loop = false) {
    return std::make_shared<engine::AnimationClip>(std::move(name), loop);
}

}  // namespace test
