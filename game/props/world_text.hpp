#pragma once
// A floating word or number in the world (the ammunition count): it rises with a little
// sideways jitter, fades out over its lifetime and then removes itself, all in real time so it
// reads the same while the game is paused or slowed.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class TextRenderer;
}

namespace Brawlmere {

class WorldText : public engine::Component {
public:
    float speed = 1.0f;
    float sideStep = 0.0f;
    float time = 1.0f;
    engine::Handle<engine::TextRenderer> text;
    float timer = 0.0f;

    void SetText(const std::string& value, engine::Color color);

    void Awake() override;
    void Update() override;

private:
    engine::Routine RemoveAfterRealSeconds(float seconds);
    engine::RoutineId removal_ = 0;
};

}  // namespace Brawlmere
