/*
 * Feeds a parsed script to the host in two halves around each frame: input is queued before the
 * frame, and lists of controls go to the trace after it. Each half walks the same lines with its
 * own cursor and passes over the kinds that belong to the other. The cursors stop at the first
 * line of a later frame, which relies on the script's frames not decreasing.
 */
#include "app/input_replay.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/ui/interactable_elements.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/scenes/fighters_on_screen.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

engine::Vec2 ScreenSize(const engine::Host& host) {
    return {static_cast<float>(host.screen.width), static_cast<float>(host.screen.height)};
}

// Window pixels (origin top left) to the host's screen (origin bottom left), kept on the window.
engine::Vec2 FromWindow(const engine::Host& host, engine::Vec2 p) {
    const engine::Vec2 size = ScreenSize(host);
    // Clamped before the flip: in a window 720 high, y 700 becomes 20, and y 900 is first held at
    // 720 and becomes 0.
    return {std::clamp(p.x, 0.0f, size.x), size.y - std::clamp(p.y, 0.0f, size.y)};
}

std::vector<engine::InteractableElement> Controls(const engine::Host& host) {
    const auto* ui = host.GetService<engine::UiService>();
    return ui ? engine::InteractableElements(*ui, ScreenSize(host))
              : std::vector<engine::InteractableElement>{};
}

}  // namespace

InputReplay::InputReplay(InputScript script, std::string fileName)
    : script_(std::move(script)), fileName_(std::move(fileName)) {}

// The coming frame is one past the host's count, and lines of earlier frames still waiting are
// taken with it. On failure next_ stays on the tap, and what earlier lines queued stays queued.
bool InputReplay::BeforeFrame(engine::Host& host, std::string* error) {
    const int64_t frame = host.time.frameCount + 1;
    auto& lines = script_.lines;
    for (; next_ < lines.size() && lines[next_].frame <= frame; ++next_) {
        const InputLine& line = lines[next_];
        switch (line.kind) {
            case InputLine::Kind::Pointer:
                host.input.QueuePointerButton(FromWindow(host, line.windowPoint), line.down);
                break;
            case InputLine::Kind::Key:
                host.input.QueueKey(line.key, line.down);
                break;
            case InputLine::Kind::Tap: {
                const auto controls = Controls(host);
                // The one drawn on top when several share the name.
                const auto found = std::find_if(
                    controls.rbegin(), controls.rend(),
                    [&](const engine::InteractableElement& e) { return e.name == line.name; });
                // Also reached when the host has no UI service, since the list is then empty.
                if (found == controls.rend()) {
                    if (error)
                        *error = fileName_ + " line " + std::to_string(line.lineNumber) +
                                 ": no active, interactable control named \"" + line.name +
                                 "\" at frame " + std::to_string(frame);
                    return false;
                }
                // Already in the host's coordinates, so it is not flipped as a pointer line is.
                const engine::Vec2 centre = found->screenRect.Center();
                host.input.QueuePointerButton(centre, true);
                host.input.QueuePointerButton(centre, false);
                break;
            }
            case InputLine::Kind::ListUi:
                break;
        }
    }
    return true;
}

void InputReplay::AfterFrame(engine::Host& host) {
    const int64_t frame = host.time.frameCount;
    auto& lines = script_.lines;
    for (; nextList_ < lines.size() && lines[nextList_].frame <= frame; ++nextList_) {
        if (lines[nextList_].kind != InputLine::Kind::ListUi) continue;
        const auto controls = Controls(host);
        const float height = ScreenSize(host).y;
        std::vector<UiElementTrace> elements;
        elements.reserve(controls.size());
        // The trace measures from the top of the window: with a height of 720, a box at y 100 that
        // is 50 high starts at 720 - 100 - 50 = 570.
        for (const auto& c : controls)
            elements.push_back({c.name, c.text, c.screenRect.x,
                                height - c.screenRect.y - c.screenRect.height, c.screenRect.width,
                                c.screenRect.height});
        std::vector<FighterRectTrace> fighters;
        for (const FighterOnScreen& f : FightersOnScreen(host)) {
            const engine::Rect& r = f.screenRect;
            fighters.push_back({f.side, r.x, height - r.y - r.height, r.width, r.height});
        }
        // Without a trace the line is still used up and writes nothing.
        if (Trace* trace = Trace::Of(host)) trace->Ui(elements, fighters);
    }
}

}  // namespace Brawlmere
