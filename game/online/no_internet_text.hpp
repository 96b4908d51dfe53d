/*
 * Puts the no-network message into the window's text, reading the language setting on every
 * update, so a change of language shows without a call from elsewhere.
 */
#pragma once
// The no-network window's words in the game's language.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

class NoInternetText : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    void Update() override {
        const char* words =
            IsRussian(ManagerSettings::Of(host()).language())
                ? "Нет подключения к интернету.\nИгра продолжится, когда сеть вернётся."
                : "No internet connection.\nThe game goes on when the network is back.";
        // Written only when the words differ; a missing text is skipped.
        if (text && text->text != words) text->text = words;
    }
};

}  // namespace Brawlmere
