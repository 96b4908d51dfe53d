#pragma once
// One lightning bolt: a jagged line from its own position to a target, a wide pale glow under a
// thin white core, re-jagged every frame it is shown so it crackles. Shown and hidden by whoever
// fires it (the lightning field); hidden it draws nothing.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Brawlmere {

class LightningBolt : public engine::Component {
public:
    static constexpr const char* kCoreName = "Core";

    engine::Handle<engine::GameObject> target;
    float segmentLength = 0.12f;  // world units between kinks
    float jaggedness = 0.35f;     // sideways reach of a kink, times the segment length
    float forkChance = 0.6f;      // of a short side branch each time it is shown
    engine::Handle<engine::LineRenderer> glow;
    engine::Handle<engine::LineRenderer> core;
    engine::Handle<engine::LineRenderer> fork;

    void Show(bool shown);
    bool isShown() const { return shown_; }
    // The points of the main line in world space, start to target (the last shown shape).
    const std::vector<engine::Vec2>& points() const { return points_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Jag();

    std::vector<engine::Vec2> points_;
    bool shown_ = false;
};

}  // namespace Brawlmere
