#pragma once
// Where a desktop window goes: its client size shrunk, with the shape kept, until it and its
// frame fit the display's usable area (the desktop less panels and docks), then centred there.
// Pure arithmetic, so it is tested without a display.

namespace engine {

struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const WindowRect&) const = default;
};

// The window manager's decorations around the client area, in the same units.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

inline constexpr int kMinimumWindowSide = 160;

// A client area of w x h, made smaller (never larger) so it fits, its shape kept: a portrait
// request stays portrait. No side below the minimum (the shorter side meets it, the shape kept).
WindowRect FitWindow(int w, int h, const WindowRect& usable, const WindowFrame& frame);

// A client area of the shape w : h as large as fits: a portrait window as tall as the desktop.
WindowRect LargestWindow(int w, int h, const WindowRect& usable, const WindowFrame& frame);

}  // namespace engine
