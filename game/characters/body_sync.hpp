#pragma once
// Keeps the other peer's copy of a fighter where its owner has it. The owner sends the poses and
// velocities of the living body parts unreliably, 20 times a real second, once the fighter is a
// ragdoll (before that both peers play the same pose) and at once after a kick; the copy steers
// each body toward the latest state, carried on by its velocity, and jumps there when it is too far
// off to steer.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/net/net_value.hpp"
#include "engine/net/network_behaviour.hpp"
#include "game/characters/body_plan.hpp"

namespace Brawlmere {

class Character;

class BodySync : public engine::NetworkBehaviour {
public:
    static constexpr std::string_view kStateMethod = "BodyState";
    static constexpr float kSendInterval = 0.05f;  // real seconds
    static constexpr float kSnapDistance = 1.0f;   // metres
    static constexpr float kSnapAngle = 90.0f;     // degrees
    // The share of the distance a body makes up in a second, on top of the sent velocity.
    static constexpr float kSteerRate = 12.0f;
    // A change of the chest's velocity this large (a hit, a jump) is sent at once, not at the next
    // tick, so the copy does not fly on the old course meanwhile.
    static constexpr float kKickSpeed = 2.0f;  // metres a second
    // A state older than this is not carried on any further.
    static constexpr float kMostExtrapolation = 0.25f;

    // One state in its network form: [sequence, then per living part: part, position,
    // rotation, velocity, angular velocity].
    engine::NetValueList WriteState() const;
    // Applies a state from the owner (a newer one than the last); false when it is malformed.
    bool ReadState(const engine::NetValueList& state);
    size_t lastSentBytes() const { return lastSentBytes_; }

    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReceiveState(engine::NetValueList state);

    struct Target {
        bool known = false;
        engine::Vec2 position, velocity;
        float rotation = 0.0f, angularVelocity = 0.0f;
        double at = 0.0;  // real time it arrived
    };
    Character* character_ = nullptr;
    std::array<Target, kBodyPartCount> targets_{};
    double nextSend_ = 0.0;
    int32_t sequence_ = 0;
    int32_t lastReceived_ = -1;
    size_t lastSentBytes_ = 0;
    engine::Vec2 lastSentChestVelocity_;
};

}  // namespace Brawlmere
