#pragma once
// The card that says why online play ended by itself (a room the game could not get back into,
// a server's refusal) while the online panel is closed. It stays over every screen, the veil of
// a scene change included, until the player dismisses it or goes online again.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Brawlmere {

class OnlineNotice : public engine::Component {
public:
    engine::Handle<engine::GameObject> card;
    engine::Handle<engine::Text> message;
    engine::Handle<engine::Text> dismissCaption;

    void Update() override;
};

}  // namespace Brawlmere
