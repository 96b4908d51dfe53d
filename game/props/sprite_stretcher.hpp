#pragma once
// A background that always fills the camera's view: scaled once to the view, then kept on the
// camera as it moves.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Brawlmere {

class SpriteStretcher : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    float worldScreenHeight = 0.0f;
    float worldScreenWidth = 0.0f;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Brawlmere
