#pragma once
// The pause screen over a paused fight: continue, edit the character, go back to the main menu,
// quit (after asking once), replay the tutorial, the gameplay and game settings panels, the
// language and the music track, the legal documents, the studio's pages and its other games.
// Every control writes straight into the save record, or through ManagerSettings and
// ManagerData; the record reaches the store when the game pauses or quits. Settings that change
// how fighters are equipped take effect at Continue, which then loads a new arena. Controls that
// need a service the run does not have (cloud save; ads with --ads none) are shown out of reach,
// with a line saying why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/content/manager_data.hpp"
#include "game/screens/confirm_dialog.hpp"

namespace Brawlmere {

class ManagerGameplay;

class UIPause : public engine::Component {
public:
    // The preference keys this screen owns.
    static constexpr const char* kFixedJoystickKey = "Fixed Joystick";
    static constexpr const char* kVisitedTarnKey = "Visited TARN page";
    static constexpr const char* kZuvButtonKey = "ZUV Button";
    static constexpr const char* kRememberedSoulKey = "Remembered Soul Setting";
    static constexpr const char* kChildAgeKey = "country_child_age";
    static constexpr float kMixerBlendSeconds = 0.25f;

    engine::Handle<engine::GameObject> zuvButton;
    std::string DiscordEnglishChatURL;
    std::string DiscordRussianChatURL;
    engine::Handle<engine::GameObject> blogButton;
    engine::Handle<engine::GameObject> gameplaySettings;
    engine::Handle<engine::GameObject> gameSettings;
    engine::Handle<engine::GameObject> TARNButton;
    engine::Handle<engine::GameObject> TARNButtonCover;
    engine::Handle<engine::GameObject> quitButton, credits, privacyPolicy;
    bool hasChangedOpponentSettings = false;
    bool hasSwitchedAmmoMode = false;
    engine::Handle<engine::Button> watchAdButton;
    // Under the watch-ad button: what the video is doing (loading, ready, none).
    engine::Handle<engine::Text> watchAdNote;
    engine::Handle<engine::Toggle> joystickToggle, soundsToggle, musicToggle, muzzleFlashesToggle,
        containersToggle, chipsToggle, limbsPiecesToggle, garbageToggle, ammoToggle,
        randomAIClothes, hasSoul, talking, destructibles, juice, shakingToggle;
    engine::Handle<engine::Text> opponentBackArm, opponentFrontArm, opponentSpine, opponentPose,
        opponentSkin, opponentMaterial;
    engine::Handle<engine::GameObject> opponentBackArmButton, opponentFrontArmButton,
        opponentSpineButton, opponentPoseButton, opponentSkinButton, opponentMaterialButton;
    int prevMode = 3;
    engine::Handle<engine::Slider> sliderAds, sliderHealth, sliderBounce, sliderDifficulty,
        sliderTime, sliderMode, opponentSetting, physicsQualitySlider;
    engine::Handle<engine::Text> versionText, sliderAdsText, sliderHealthText, sliderBounceText,
        shaking, difficulty, timeText, modeText, musicTrackName, opponentSettingValueText,
        physicsQualityText, languageName;
    int currentLanguageIndex = 0;
    engine::Handle<engine::GameObject> saveButton;
    engine::Handle<engine::Toggle> fixedJoystick;
    engine::Handle<engine::GameObject> adConsentButton;
    // Asked before the game quits from a fight.
    engine::Handle<ConfirmDialog> quitConfirm;
    // The front weapon's label while a two-handed back weapon leaves that arm empty.
    static constexpr engine::Color kGreyLabel{0.55f, 0.55f, 0.55f, 1.0f};
    static constexpr engine::Color kWhiteLabel{1.0f, 1.0f, 1.0f, 1.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Toggles. Those with an argument write only for the player's own action.
    void SwitchJoystick(bool value);
    void SetFixedJoystick(bool value);
    void SwitchSounds(bool value);
    void SwitchMusic(bool value);
    void SwitchFlashes(bool value);
    void SwitchContainers(bool value);
    void SwitchChips(bool value);
    void SwitchLimbsPieces(bool value);
    void SwitchGarbage(bool value);
    void SwitchAmmo(bool playerAction);
    void SwitchShaking(bool playerAction);
    void SwitchRandomAIClothes(bool playersAction);
    void SwitchOpponentSoul(bool playersAction);
    void SwitchDestructibles(bool playersAction);
    void SwitchJuice(bool playersAction);
    void Talking(bool playersAction);

    // Sliders.
    void AdsSliderValueChange(float value);
    void SliderDifficultyChange(float value);
    void SliderTimeChange(float value);
    void SliderModeChange(float value);
    void SliderBounceChange(float value);
    void SliderHealthChange(float value);
    void SwitchOpponentMode(float value);
    void ChangePhysicsQuality(float value);

    // Buttons.
    void Continue();
    void EditCharacter();
    // Leaves the fight for the menu over the demo fights.
    void MainMenu();
    // The Quit button: asks first, then quits.
    void AskToQuit();
    void Quit();
    void ResetTutorial();
    void PrevLanguage();
    void NextLanguage();
    void NextTrack();
    void PrevTrack();
    void WatchAdGetSouls();
    void Terms();
    void Policy();
    void Twitter();
    void Blog();
    void JoinDiscord();
    void VisitTARN();
    void VisitZUV();
    void ChangeConsent();
    void ResetAllAgreements();
    static void Open(engine::GameObject* go);
    static void Close(engine::GameObject* go);

    void ChangeOpponentBackArm(int step);
    void ChangeOpponentFrontArm(int step);
    void ChangeOpponentSpine(int step);
    void ChangeOpponentPose(int step);
    void ChangeOpponentSkin(int step);
    void ChangeOpponentMaterial(int step);
    void RefreshOpponentLabels();

    void ChangeLanguage(std::string_view language);

private:
    // A custom opponent's choice stepped through a list of `count` entries, wrapping.
    void StepOpponentThrough(size_t count, int32_t (ManagerData::View::*get)() const,
                             void (ManagerData::View::*set)(int32_t) const, const char* field,
                             int step);
    void OpponentChanged(const char* field, int index);
    void ShowOpponentArrows(bool show);
    void ShowMusicTrackName();
    // The fight's characters finder hides while the menu covers the fight.
    void ShowCharactersFinder(bool show);
    void ShowDifficulty();
    void ShowLanguageName();
    void ShowWatchAdState();
    void OpenUrl(std::string_view url);
    // Takes a way out of the fight (a gameplay manager's load).
    void LeaveTheFight(void (ManagerGameplay::*way)());
    bool started_ = false;
    bool leaving_ = false;
};

}  // namespace Brawlmere
