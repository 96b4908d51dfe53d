#pragma once
// How the run is shown, as the game asks for it: the frame rate the loop paces itself to and
// whether the mouse cursor shows and whether the window fills the display. The application's loop and the window follow these values.
#include <algorithm>

#include "engine/core/service.hpp"

namespace engine {

class DisplaySettings : public Service {
public:
    // The platform's own pace: what the loop does when the game asks for nothing.
    static constexpr int kPlatformDefault = -1;
    static constexpr int kPlatformDefaultRate = 60;
    static constexpr int kHighestRate = 1000;

    // Frames per second; zero or less means the platform default.
    int targetFrameRate = kPlatformDefault;
    bool cursorVisible = true;
    // The window covers the whole display (F11 toggles it).
    bool fullScreen = false;

    // The shortest a frame may last at the current target.
    double FrameSeconds() const {
        const int rate =
            targetFrameRate > 0 ? std::min(targetFrameRate, kHighestRate) : kPlatformDefaultRate;
        return 1.0 / rate;
    }
};

}  // namespace engine
