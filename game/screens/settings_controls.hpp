#pragma once
// Builders for the settings screens' controls: a labelled toggle, a slider with its track, fill
// and handle, and a row of a value between two arrow buttons. Each control's object is named as
// given, so a script or a test can find it by name.
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/screens/ui_factory.hpp"

namespace Brawlmere::ui {

// A check box at the left of its region, its caption filling the rest. The caption is the
// object "<name>/Label".
engine::Toggle& MakeToggle(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           const TextStyle& captionStyle = {});

// A slider across its region: a dark track, a fill up to the value and a round handle.
engine::Slider& MakeSlider(engine::Host& host, std::string name, engine::Transform& parent,
                           engine::Vec2 anchorMin, engine::Vec2 anchorMax, float minValue,
                           float maxValue, bool wholeNumbers);

struct ArrowRow {
    engine::GameObject* root = nullptr;  // the arrows and the value (without the caption)
    engine::Button* previous = nullptr;
    engine::Button* next = nullptr;
    engine::Text* value = nullptr;
};

// "◀ value ▶" across a region; the buttons are named "<name> Previous" and "<name> Next".
ArrowRow MakeArrowRow(engine::Host& host, const std::string& name, engine::Transform& parent,
                      engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Color face,
                      std::function<void()> previous, std::function<void()> next,
                      const TextStyle& valueStyle = {});

}  // namespace Brawlmere::ui
