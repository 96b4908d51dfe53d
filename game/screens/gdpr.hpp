#pragma once
// The consent screen: asks, in portrait, whether the player agrees to personalized advertising,
// stores the answer for the ad service, then leads to the menu. The pause menu can ask again at
// once from a running game (AskAgain); the answer then leads back to the menu's demo fights.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Host;
class Text;
}  // namespace engine

namespace Brawlmere {

class GDPR : public engine::Component {
public:
    static const char* const kDefaultMainString;
    static const char* const kDefaultMainStringRussian;

    engine::Handle<engine::GameObject> mainPanel;
    engine::Handle<engine::GameObject> yesPanel;
    engine::Handle<engine::GameObject> noPanel;
    engine::Handle<engine::Text> mainText;
    std::string mainString = kDefaultMainString;
    std::string privacyPolicyUrl;  // the ad service's privacy policy, from the settings
    std::string termsUrl;          // the game's terms of use, in the screen's language
    std::string gamePrivacyUrl;    // the game's own privacy policy, in the screen's language

    void onYesClick();
    void onNoClick();
    void onPLClick();
    void onTermsClick();
    void onPrivacyClick();
    void onCloseClick();
    // Back from an answer panel to the question.
    void onChangeClick();
    // "I disagree": no consent is kept, so the question comes back at the next start.
    void onQuitClick();

    // Shows the question again now, over a running game: the game goes back to its menu state
    // behind the veil and the consent scene loads in place of the next demo arena.
    static void AskAgain(engine::Host& host);

    void Awake() override;
    void Start() override;

private:
    void Answer(bool personalized);
    void Open(const std::string& url);
};

}  // namespace Brawlmere
