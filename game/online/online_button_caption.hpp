#pragma once
// The menu's online control reads "Online" or "Онлайн" by the game's language.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

class OnlineButtonCaption : public engine::Component {
public:
    engine::Handle<engine::Text> caption;
    void Update() override {
        const char* word = IsRussian(ManagerSettings::Of(host()).language()) ? "Онлайн" : "Online";
        if (caption && caption->text != word) caption->text = word;
    }
};

}  // namespace Brawlmere
