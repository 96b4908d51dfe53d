/*
 * Asks the consent question once and remembers the reply. If the stored "result_gdpr" is already 1
 * the menu loads at once; otherwise the screen turns to portrait and the question waits for a
 * button. Yes and No both go through Answer, which stores that a reply exists and, separately,
 * which one it was, then swaps the question for the matching panel. The menu is loaded by
 * onCloseClick, not by answering.
 */
#include "game/flow/gdpr.hpp"

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/build_indices.hpp"

namespace Brawlmere {

const char* const GDPR::kDefaultMainString =
    " personalizes your advertising experience through its ad service. The ad service and its "
    "partners may collect and process personal data such as device identifiers, location data, "
    "and other demographic and interest data to tailor ads to you. By consenting, you will see "
    "ads that the ad service and its partners believe are more relevant to you.";

const char* const GDPR::kDefaultMainStringRussian =
    " подбирает рекламу для вас через свой рекламный сервис. Рекламный сервис и его партнёры "
    "могут собирать и обрабатывать персональные данные, такие как идентификаторы устройства, "
    "данные о местоположении, демографические данные и интересы, чтобы подбирать рекламу. "
    "Дав согласие, вы будете видеть рекламу, которая, по их мнению, будет вам интереснее.";

void GDPR::Awake() {
    auto* store = host().GetService<engine::PreferenceStore>();
    // This value says only that a reply was given, so an earlier No skips the question just as a
    // Yes does. Without a store the question is shown.
    if (store && store->GetInt("result_gdpr", 0) == 1) {
        onCloseClick();
        return;
    }
    auto& screen = host().screen;
    screen.autorotateToLandscapeLeft = false;
    screen.autorotateToLandscapeRight = false;
    screen.autorotateToPortrait = true;
    screen.autorotateToPortraitUpsideDown = true;
    screen.SetOrientation(engine::ScreenOrientation::Portrait);
}

void GDPR::Start() {
    // When Awake has put the question up, its flags allow just the two portrait directions, so
    // autorotation can flip the screen but not lay it on its side.
    host().screen.SetOrientation(engine::ScreenOrientation::AutoRotation);
    // The name goes in front, which is why both default texts begin with a space.
    if (mainText) mainText->text = std::string("Brawlmere") + mainString;
}

void GDPR::Answer(bool personalized) {
    if (auto* store = host().GetService<engine::PreferenceStore>()) {
        store->SetInt("result_gdpr", 1);
        store->SetInt("result_gdpr_sdk", personalized ? 1 : 0);
    }
    if (mainPanel) mainPanel->SetActive(false);
    if (personalized && yesPanel) yesPanel->SetActive(true);
    if (!personalized && noPanel) noPanel->SetActive(true);
}

void GDPR::onYesClick() {
    Answer(true);
}
void GDPR::onNoClick() {
    Answer(false);
}

void GDPR::onPLClick() {
    if (auto* opener = host().GetService<engine::UrlOpener>()) opener->Open(privacyPolicyUrl);
}

void GDPR::onCloseClick() {
    host().scenes.LoadSceneAsync(BuildIndex::kMenuSceneName);
}

void GDPR::onQuitClick() {
    if (auto* store = host().GetService<engine::PreferenceStore>()) {
        // Zero in "result_gdpr" counts as unanswered both in Awake and in loading::Proceed. The
        // flush comes before Quit so the reset is written out first.
        store->SetInt("result_gdpr_sdk", 0);
        store->SetInt("result_gdpr", 0);
        store->Flush();
    }
    host().Quit();
}

// Only the panels change here: the stored reply stands until Yes or No is pressed again.
void GDPR::onChangeClick() {
    if (yesPanel) yesPanel->SetActive(false);
    if (noPanel) noPanel->SetActive(false);
    if (mainPanel) mainPanel->SetActive(true);
}

}  // namespace Brawlmere
