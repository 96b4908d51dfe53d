/*
 * Builds a random polyline between this object and its target and hands the same points to the
 * glow and core lines, with a separate branch for the fork. Show sets the visible state, and
 * LateUpdate rebuilds the shape while that state holds. The target should be set before Show,
 * since without one no points are built.
 */
#include "game/props/lightning_bolt.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/line_renderer.hpp"

namespace Brawlmere {

void LightningBolt::Awake() {
    glow = GetComponent<engine::LineRenderer>();
    if (engine::Transform* t = transform().Find(kCoreName))
        core = t->gameObject().GetComponent<engine::LineRenderer>();
    if (engine::Transform* t = transform().Find("Fork"))
        fork = t->gameObject().GetComponent<engine::LineRenderer>();
    Show(false);
}

void LightningBolt::Show(bool shown) {
    shown_ = shown;
    // The shape is rebuilt before the lines are enabled, so an old one does not flash up.
    if (shown) Jag();
    for (engine::LineRenderer* line : {glow.get(), core.get(), fork.get()})
        if (line) line->SetEnabled(shown);
}

void LightningBolt::LateUpdate() {
    if (!shown_) return;
    if (!target) {
        Show(false);
        return;
    }
    Jag();
}

void LightningBolt::Jag() {
    engine::GameObject* to = target.get();
    if (!to) return;
    const engine::Vec2 from = transform().position();
    const engine::Vec2 end = to->transform().position();
    const engine::Vec2 span = end - from;
    const float length = span.Length();
    // A span of 1.5 at segment length 0.12 gives 12 segments. The minimum of 2 leaves one kink;
    // past 64 the segments grow longer instead.
    const int segments = std::clamp(static_cast<int>(length / segmentLength), 2, 64);
    // The unit normal to the span; the fallback avoids dividing by zero when both ends coincide.
    const engine::Vec2 side =
        length > 0.0f ? engine::Vec2{-span.y, span.x} / length : engine::Vec2{0.0f, 1.0f};
    engine::Random& random = host().random;
    const float reach = jaggedness * length / static_cast<float>(segments);
    points_.clear();
    points_.push_back(from);
    for (int i = 1; i < segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        // Kinks are widest mid-way, so the ends sit on the field and the limb.
        const float taper = std::sin(t * 3.14159265f);
        points_.push_back(from + span * t + side * (random.Range(-reach, reach) * (0.4f + taper)));
    }
    points_.push_back(end);
    if (glow) glow->SetPositions(points_);
    if (core) core->SetPositions(points_);
    if (!fork) return;
    // Empty positions wipe the previous branch. Two segments make only three points, too few for a
    // fork.
    if (random.Value() >= forkChance || points_.size() < 4) {
        fork->SetPositions({});
        return;
    }
    // A short branch off a kink in the middle half, bending away from the main line.
    const size_t at = static_cast<size_t>(random.Range(static_cast<int>(points_.size() / 4),
                                                       static_cast<int>(points_.size() * 3 / 4)));
    const float sign = random.Value() < 0.5f ? -1.0f : 1.0f;
    std::vector<engine::Vec2> branch{points_[at]};
    engine::Vec2 p = points_[at];
    const engine::Vec2 along = length > 0.0f ? span / length : engine::Vec2{1.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        // The sign is fixed for all three steps, so the branch keeps to one side. At segment
        // length 0.12 each step goes about 0.12 forward and 0.07 to 0.17 sideways.
        p = p + (along * 0.7f + side * sign * random.Range(0.4f, 1.0f)) * segmentLength * 1.4f;
        branch.push_back(p);
    }
    fork->SetPositions(std::move(branch));
}

}  // namespace Brawlmere
