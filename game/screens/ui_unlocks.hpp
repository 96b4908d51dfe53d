#pragma once
// The unlock banner: a heading, the record's name and its picture, fully shown for all but the
// last second of `timer` seconds of real time and fading out during that one, so it keeps its
// timing in slow motion and while the game is paused.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace Brawlmere {

class UIUnlocks : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> cg;  // the banner's own object's
    float timer = 3.0f;
    float time = 0.0f;
    engine::Handle<engine::Text> unlockType;
    engine::Handle<engine::Text> unlockName;

    // The one banner of the game, on ManagerUserInterface's unlock root; null when there is none.
    static UIUnlocks* Find(const engine::Host& host);

    void ShowUnlock(std::string_view type, std::string_view name);

    void Awake() override;
    void Update() override;
};

}  // namespace Brawlmere
