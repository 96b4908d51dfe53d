#include "app/frame_pacing.hpp"

#include <algorithm>

namespace Brawlmere {

FrameWait NextFrameWait(const FramePacingState& state) {
    if (state.mayIdle && state.quietFrames >= kQuietFramesBeforeIdle)
        return {FrameWaitKind::Events, std::max(0.0, kIdleFrameSeconds - state.sinceFrameBegan)};
    // A frame that was not presented did not wait for the display.
    if (state.vsync && state.presented) return {FrameWaitKind::None, 0.0};
    return {FrameWaitKind::Sleep, std::max(0.0, state.frameSeconds - state.sinceFrameBegan)};
}

bool VsyncHolds(double typicalSeconds, int refreshRate, double frameSeconds) {
    const double period = refreshRate > 0 ? 1.0 / refreshRate : frameSeconds;
    // Refresh rates are rounded and clocks jitter: a quarter of slack.
    return typicalSeconds >= 0.75 * period;
}

}  // namespace Brawlmere
