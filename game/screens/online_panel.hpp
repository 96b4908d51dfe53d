#pragma once
// Keeps the online panel's words in the game's language and its region rows up to date: each
// row's name and ping, the row the lobby is on, rows without a server shown off.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Brawlmere {

class OnlinePanel : public engine::Component {
public:
    struct Row {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Text> caption;
        int index = 0;
    };
    std::vector<Row> rows;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> regionCaption;
    engine::Handle<engine::Text> connectedRegion;
    engine::Handle<engine::Text> roomPlaceholder;
    engine::Handle<engine::Text> beginCaption;
    engine::Handle<engine::Text> leaveCaption;
    engine::Handle<engine::Text> cancelCaption;
    engine::Handle<engine::Text> waitingText;

    void Update() override;
};

}  // namespace Brawlmere
