#pragma once
// The consent screen: asks, in portrait, whether the player agrees to personalized advertising,
// stores the answer for the ad service, then leads to the menu.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
}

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

    void onYesClick();
    void onNoClick();
    void onPLClick();
    void onCloseClick();
    // Back from an answer panel to the question.
    void onChangeClick();
    // "I disagree": no consent is kept, so the question comes back at the next start.
    void onQuitClick();

    void Awake() override;
    void Start() override;

private:
    void Answer(bool personalized);
};

}  // namespace Brawlmere
