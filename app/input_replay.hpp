#pragma once
// Plays an input script into the host, frame by frame: pointer and key lines are queued as the
// window would queue them, taps press and release the middle of a named control, and list_ui
// lines write the controls one could tap and the fighters' boxes on the screen to the trace.
#include <cstddef>
#include <string>

#include "app/input_script.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

class InputReplay {
public:
    explicit InputReplay(InputScript script, std::string fileName);

    // Before the host runs its next frame: queues that frame's lines. False with *error when a
    // tap names a control that is not there; nothing of that line is applied then.
    bool BeforeFrame(engine::Host& host, std::string* error);
    // After the frame: its list_ui lines.
    void AfterFrame(engine::Host& host);

private:
    InputScript script_;
    std::string fileName_;
    size_t next_ = 0;      // first line not queued yet
    size_t nextList_ = 0;  // first line not looked at for list_ui
};

}  // namespace Brawlmere
