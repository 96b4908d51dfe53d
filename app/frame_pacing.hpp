#pragma once
// How the windowed loop waits before its next frame. A fight runs at the display's rate when
// presenting waits for it (vsync), else at the target frame rate with a sleep. A screen that has
// drawn nothing new for a few frames, with no input, runs only a few frames a second, each
// waiting on the window's events so that input wakes it at once.
namespace Brawlmere {

enum class FrameWaitKind {
    None,    // presenting waited for the display already
    Sleep,   // sleep out the rest of the target frame
    Events,  // a still screen: wait for an event, at most `seconds`
};

struct FrameWait {
    FrameWaitKind kind = FrameWaitKind::None;
    double seconds = 0.0;
};

struct FramePacingState {
    double sinceFrameBegan = 0.0;    // real seconds since the last frame began
    double frameSeconds = 1.0 / 60;  // the target frame rate's frame
    bool vsync = false;              // presenting waits for the display, and it was seen to
    bool presented = true;           // the last frame was presented (it drew something new)
    int quietFrames = 0;             // frames in a row that drew nothing new and had no input
    bool mayIdle = true;             // frames last real time (no fixed frame time, no replay)
};

// Frames a screen must stay unchanged and without input before it idles.
constexpr int kQuietFramesBeforeIdle = 6;
// The longest frame of an idle screen: what it draws (a blinking caret, a timer) runs late by
// at most this much.
constexpr double kIdleFrameSeconds = 0.1;

FrameWait NextFrameWait(const FramePacingState& state);

// Whether presenting truly waits for the display: frames that came `typicalSeconds` apart with
// nothing else waiting are not much faster than the display's refresh (its rate in Hz, 0 when
// unknown: then the target frame stands for it).
bool VsyncHolds(double typicalSeconds, int refreshRate, double frameSeconds);

}  // namespace Brawlmere
