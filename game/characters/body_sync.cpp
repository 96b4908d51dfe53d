/*
 * Sends an owned fighter's limb state over the network and steers the receiving copy's bodies with
 * it. On the owner, Update decides when to send and WriteState packs the values; on the copy,
 * ReceiveState hands them to ReadState, which stores a target for each part they name. FixedUpdate
 * then drives the dynamic bodies toward those targets until newer ones arrive. Both sides time
 * this by unscaled time, and without the Character found in Awake neither does anything.
 */
#include "game/characters/body_sync.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/net_packet.hpp"
#include "engine/net/network_view.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"

namespace Brawlmere {

namespace {

// Part, position, rotation, velocity and spin: WriteState and ReadState must keep the same five in
// the same order.
constexpr size_t kValuesPerPart = 5;
// Far beyond any arena, in metres and degrees (per second): anything past it is no body state.
constexpr float kFarthest = 10000.0f;
constexpr float kFastest = 100000.0f;

// NaN and infinities are refused as well; stored in a target they would reach the rigidbody
// through FixedUpdate.
bool Within(float v, float most) {
    return std::isfinite(v) && std::fabs(v) <= most;
}

bool Within(engine::Vec2 v, float most) {
    return Within(v.x, most) && Within(v.y, most);
}

// The shortest signed turn, from -180 to 180 degrees: from 350 to 10 the difference is -340, and
// adding 360 gives 20.
float AngleBetween(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void BodySync::Awake() {
    character_ = GetComponent<Character>();
}

void BodySync::DeclareRemoteMethods(engine::RemoteMethodTable& table) {
    table.Add(std::string(kStateMethod), *this, &BodySync::ReceiveState);
}

engine::NetValueList BodySync::WriteState() const {
    engine::NetValueList state{engine::NetValue(sequence_)};
    if (!character_) return state;
    for (int i = 0; i < kBodyPartCount; ++i) {
        engine::Transform* part = character_->parts[static_cast<size_t>(i)];
        if (!part) continue;
        const Limb* limb = character_->LimbOf(part);
        auto* body = part->gameObject().GetComponent<engine::Rigidbody2D>();
        // A dead or missing limb is left out, so the length varies: 17 living parts make 1 + 17 *
        // 5 = 86 values.
        if (!body || !limb || limb->isDeactivated) continue;
        state.emplace_back(int32_t{i});
        state.emplace_back(body->position());
        state.emplace_back(body->rotation());
        state.emplace_back(body->velocity());
        state.emplace_back(body->angularVelocity());
    }
    return state;
}

bool BodySync::ReadState(const engine::NetValueList& state) {
    // The empty check must come first, because size() - 1 would wrap around for an empty list.
    if (state.empty() || !state[0].Is<int32_t>() || (state.size() - 1) % kValuesPerPart != 0)
        return false;
    const int32_t sequence = *state[0].Get<int32_t>();
    // All parts are checked before the first is stored, so a bad last part leaves the targets and
    // lastReceived_ as they were. The range check also keeps the later write inside targets_.
    for (size_t at = 1; at < state.size(); at += kValuesPerPart) {
        const int32_t* part = state[at].Get<int32_t>();
        const engine::Vec2* position = state[at + 1].Get<engine::Vec2>();
        const float* rotation = state[at + 2].Get<float>();
        const engine::Vec2* velocity = state[at + 3].Get<engine::Vec2>();
        const float* spin = state[at + 4].Get<float>();
        if (!part || *part < 0 || *part >= kBodyPartCount || !position ||
            !Within(*position, kFarthest) || !rotation || !Within(*rotation, kFarthest) ||
            !velocity || !Within(*velocity, kFastest) || !spin || !Within(*spin, kFastest))
            return false;
    }
    // Unreliable states may come late or twice: only a newer one counts.
    if (sequence <= lastReceived_) return true;
    lastReceived_ = sequence;
    const double now = host().time.unscaledTime;
    for (size_t at = 1; at < state.size(); at += kValuesPerPart) {
        Target& target = targets_[static_cast<size_t>(*state[at].Get<int32_t>())];
        target = {true,
                  *state[at + 1].Get<engine::Vec2>(),
                  *state[at + 3].Get<engine::Vec2>(),
                  *state[at + 2].Get<float>(),
                  *state[at + 4].Get<float>(),
                  now};
    }
    return true;
}

void BodySync::ReceiveState(engine::NetValueList state) {
    if (!ReadState(state)) engine::log::Warning("A malformed body state was dropped");
}

void BodySync::Update() {
    if (!character_ || !isMine() || !character_->isRagdoll || character_->isDefeated) return;
    const double now = host().time.unscaledTime;
    const engine::Transform* chest = character_->Part(BodyPart::Chest);
    const auto* chestBody =
        chest ? chest->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    const engine::Vec2 chestVelocity = chestBody ? chestBody->velocity() : engine::Vec2{};
    // Measured against the chest velocity at the last send, so several small pushes can add up to
    // a kick. A kick restarts the send interval too.
    const bool kicked = (chestVelocity - lastSentChestVelocity_).Length() > kKickSpeed;
    if (now < nextSend_ && !kicked) return;
    nextSend_ = now + kSendInterval;
    lastSentChestVelocity_ = chestVelocity;
    auto* view = networkView();
    if (!view) return;
    ++sequence_;
    engine::NetValueList arguments{engine::NetValue(WriteState())};
    // This packet is built just to measure its size; the call below does the sending and must come
    // second, because it moves the arguments away.
    lastSentBytes_ = engine::WritePacket(
                         engine::RemoteCall{view->viewId(), std::string(kStateMethod), arguments})
                         .bytes.size();
    view->CallUnreliable(kStateMethod, std::move(arguments));
}

void BodySync::FixedUpdate() {
    if (!character_ || isMine()) return;
    const double now = host().time.unscaledTime;
    for (int i = 0; i < kBodyPartCount; ++i) {
        const Target& target = targets_[static_cast<size_t>(i)];
        engine::Transform* part = character_->parts[static_cast<size_t>(i)];
        if (!target.known || !part) continue;
        const Limb* limb = character_->LimbOf(part);
        auto* body = part->gameObject().GetComponent<engine::Rigidbody2D>();
        if (!body || !limb || limb->isDeactivated ||
            body->bodyType() != engine::RigidbodyType2D::Dynamic)
            continue;
        // The age stops growing at 0.25 s: a part sent at 4 m/s is carried at most 1 m past its
        // sent position.
        const float age = static_cast<float>(std::min(now - target.at, double{kMostExtrapolation}));
        const engine::Vec2 goal = target.position + target.velocity * age;
        const float goalAngle = target.rotation + target.angularVelocity * age;
        const engine::Vec2 error = goal - body->position();
        const float turn = AngleBetween(body->rotation(), goalAngle);
        if (error.Length() > kSnapDistance || std::fabs(turn) > kSnapAngle) {
            body->SetPosition(goal);
            body->SetRotation(goalAngle);
            body->SetVelocity(target.velocity);
            body->SetAngularVelocity(target.angularVelocity);
            continue;
        }
        // An error of 0.5 m adds 0.5 * 12 = 6 m/s to the sent velocity, and the addition shrinks
        // as the gap closes.
        body->SetVelocity(target.velocity + error * kSteerRate);
        body->SetAngularVelocity(target.angularVelocity + turn * kSteerRate);
    }
}

}  // namespace Brawlmere
