/*
 * Runs the advertising consent screen. If an answer is already stored, Awake leaves at once
 * through onCloseClick; otherwise it turns the screen to portrait and Start fills in the text. Yes
 * and No both go through Answer, which stores the choice and swaps the main panel for the matching
 * reply, and onChangeClick swaps back. Leaving goes to the menu scene, or to a demo arena when the
 * game's managers are already alive.
 */
#include "game/screens/gdpr.hpp"

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/ui/text.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_user_interface.hpp"

namespace Brawlmere {

// The leading space is needed: Start puts the game's name directly in front of the text. The
// Russian text below begins the same way.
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

namespace {

// Turns the screen to portrait or landscape and lets it rotate within that shape only.
void KeepShape(engine::Screen& screen, bool portrait) {
    // The flags are set in opposite pairs, so two of the four orientations are allowed whichever
    // shape is asked for.
    screen.autorotateToLandscapeLeft = !portrait;
    screen.autorotateToLandscapeRight = !portrait;
    screen.autorotateToPortrait = portrait;
    screen.autorotateToPortraitUpsideDown = portrait;
    screen.SetOrientation(portrait ? engine::ScreenOrientation::Portrait
                                   : engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace

void GDPR::Awake() {
    auto* store = host().GetService<engine::PreferenceStore>();
    // A missing key reads as 0, so a first run counts as not yet asked, and so does a run without
    // a store.
    if (store && store->GetInt("result_gdpr", 0) == 1) {
        onCloseClick();
        return;
    }
    KeepShape(host().screen, true);
}

void GDPR::Start() {
    // Awake forced portrait; automatic rotation now takes over, limited by the flags KeepShape set
    // to the two portrait ways up.
    host().screen.SetOrientation(engine::ScreenOrientation::AutoRotation);
    if (mainText) mainText->text = std::string("Brawlmere") + mainString;
    // Asked again from a running game: its menu, shown by the load, and the fight's HUD wait
    // for the answer out of sight.
    if (auto* ui = host().Locate<ManagerUserInterface>()) {
        ui->HideDemoMenu();
        ui->ShowGameplayHud(false);
    }
}

void GDPR::AskAgain(engine::Host& host) {
    if (auto* gameplay = host.Locate<ManagerGameplay>()) gameplay->ReturnToMenu();
    // The latest request wins: the consent scene instead of the demo arena just asked for.
    if (auto* scenes = host.Locate<ManagerScene>())
        scenes->LoadLevel(BuildIndex::kConsent);
    else
        host.scenes.LoadSceneAsync(BuildIndex::kConsentSceneName);
}

// The first key says that the question was answered, the second how: Yes stores 1 and 1, No stores
// 1 and 0. Without a store the panels still change, but the answer is not kept.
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

// Does nothing for an empty address or when the platform offers no opener.
void GDPR::Open(const std::string& url) {
    if (url.empty()) return;
    if (auto* opener = host().GetService<engine::UrlOpener>()) opener->Open(url);
}

void GDPR::onPLClick() {
    Open(privacyPolicyUrl);
}

void GDPR::onTermsClick() {
    Open(termsUrl);
}

void GDPR::onPrivacyClick() {
    Open(gamePrivacyUrl);
}

void GDPR::onCloseClick() {
    ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    // Both managers are needed to go back into a running game. If either is absent, the menu scene
    // is loaded by name instead.
    if (!gameplay || !host().Locate<ManagerScene>()) {
        host().scenes.LoadSceneAsync(BuildIndex::kMenuSceneName);
        return;
    }
    // The game's managers live on: back to its menu over the demo fights, in landscape again.
    KeepShape(host().screen, false);
    gameplay->LoadNextRandomDemoArena();
}

void GDPR::onQuitClick() {
    if (auto* store = host().GetService<engine::PreferenceStore>()) {
        // Clearing both keys makes the next start ask again. The flush comes before Quit so that
        // the cleared values are written out first.
        store->SetInt("result_gdpr_sdk", 0);
        store->SetInt("result_gdpr", 0);
        store->Flush();
    }
    host().Quit();
}

void GDPR::onChangeClick() {
    // Only the panels change here; the stored answer stands until Yes or No is tapped again.
    if (yesPanel) yesPanel->SetActive(false);
    if (noPanel) noPanel->SetActive(false);
    if (mainPanel) mainPanel->SetActive(true);
}

}  // namespace Brawlmere
