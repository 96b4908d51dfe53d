#include "engine/render/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The client area scaled by `scale`, centred with its frame in the usable area. Below the
// minimum the shorter side is raised to it, the shape kept.
WindowRect Place(int w, int h, double scale, const WindowRect& usable, const WindowFrame& frame) {
    scale = std::max(scale, static_cast<double>(kMinimumWindowSide) / std::min(w, h));
    const int cw = std::max(kMinimumWindowSide, static_cast<int>(std::floor(w * scale + 1e-6)));
    const int ch = std::max(kMinimumWindowSide, static_cast<int>(std::floor(h * scale + 1e-6)));
    const int outerW = cw + frame.left + frame.right;
    const int outerH = ch + frame.top + frame.bottom;
    // Too big even at the minimum: the top left corner (and the title bar) stays on screen.
    const int x = usable.x + std::max(0, (usable.w - outerW) / 2) + frame.left;
    const int y = usable.y + std::max(0, (usable.h - outerH) / 2) + frame.top;
    return {x, y, cw, ch};
}

// The largest scale at which the client area and its frame fit the usable area.
double RoomScale(int w, int h, const WindowRect& usable, const WindowFrame& frame) {
    const double roomW = std::max(1, usable.w - frame.left - frame.right);
    const double roomH = std::max(1, usable.h - frame.top - frame.bottom);
    return std::min(roomW / w, roomH / h);
}

}  // namespace

WindowRect FitWindow(int w, int h, const WindowRect& usable, const WindowFrame& frame) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (usable.w <= 0 || usable.h <= 0) return Place(w, h, 1.0, {0, 0, w, h}, {});
    return Place(w, h, std::min(1.0, RoomScale(w, h, usable, frame)), usable, frame);
}

WindowRect LargestWindow(int w, int h, const WindowRect& usable, const WindowFrame& frame) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (usable.w <= 0 || usable.h <= 0) return Place(w, h, 1.0, {0, 0, w, h}, {});
    return Place(w, h, RoomScale(w, h, usable, frame), usable, frame);
}

}  // namespace engine
