/*
 * Drives the pause menu: widget callbacks store settings through the managers, the save record or
 * the preference store, and Continue decides whether the fight must be reloaded for them. Start
 * fills the widgets from saved values and raises started_ last, so the slider handlers it calls
 * itself leave no trace. Changes of opponent or ammo only raise flags, which Continue consumes and
 * LeaveTheFight drops. The opponent steppers meet in OpponentChanged, which raises such a flag and
 * redraws the labels. While a scene load is under way, leaving_ blocks Continue, a second
 * departure and the quit question.
 */
#include "game/screens/ui_pause.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_mixer_snapshot.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/services/language_list.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/ads/manager_ads.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/screens/gdpr.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/settings/ad_texts.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/menu_text.hpp"
#include "game/settings/navigation_text.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_record.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {
namespace {

SaveData& Record(engine::Host& host) {
    return SaveRecord::Of(host);
}

bool IsOn(const engine::Handle<engine::Toggle>& toggle) {
    return toggle && toggle->isOn();
}

// An unassigned handle is skipped, here and in SetText, so a layout may leave widgets out.
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// snprintf stops at the buffer's size, so a very long number is cut and cannot overrun it.
// Fixed(0.02, 3) gives "0.020" and Fixed(25, 0) gives "25".
std::string Fixed(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

// A value outside 0 to 2 gives an empty name, so the label goes blank instead of showing a wrong
// word.
std::string_view DifficultyName(int value, std::string_view language) {
    switch (value) {
        case 0:
            return PickByLanguage("none", "нисколько", language);
        case 1:
            return PickByLanguage("some", "немного", language);
        case 2:
            return PickByLanguage("all", "все", language);
        default:
            return {};
    }
}

// The position `step` away in a list of `count`, wrapping at both ends.
int Wrap(int index, int count) {
    // An overshoot lands on the far end and is not carried over: with 5 entries, -1 gives 4, 5
    // gives 0 and 7 gives 0 as well. An empty list also gives 0, which is no valid position there.
    if (count <= 0) return 0;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

engine::PreferenceStore* Store(engine::Host& host) {
    return host.GetService<engine::PreferenceStore>();
}

// Does nothing while the host has no trace.
void TraceSetting(const engine::Host& host, std::string_view field, engine::TraceValue value) {
    if (Trace* trace = Trace::Of(host)) trace->Setting(field, value);
}

// Records the value only; the caller has already stored the switch.
void ToggleWithTrace(const engine::Host& host, const char* field, bool value) {
    TraceSetting(host, field, value);
}

}  // namespace

void UIPause::Awake() {
    // OnDestroy must undo this, or the host would keep a reference to a destroyed component.
    host().Register(*this);
    const auto* store = Store(host());
    // The stored value has to be exactly 16; without a store, or with nothing saved, the button is
    // hidden.
    Show(adConsentButton, store && store->GetInt(kChildAgeKey, 0) == 16);
}

void UIPause::OnDestroy() {
    host().Unregister(*this);
}

void UIPause::OnEnable() {
    // LeaveTheFight may have raised leaving_ and shut the canvas group off, so each opening puts
    // both back; otherwise the menu would come up dead.
    leaving_ = false;
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->interactable = true;
    if (auto* content = host().Locate<ManagerContent>()) content->cheat = 0;
    ShowCharactersFinder(false);
    if (const auto* audio = host().Locate<ManagerAudio>(); audio && audio->snapshotPaused)
        audio->snapshotPaused->TransitionTo(kMixerBlendSeconds);
    const auto* store = Store(host());
    // The two stored flags count only when exactly 1, and a missing store reads as off: the
    // joystick toggle is then clear and zuvButton visible. The toggle is set without notifying, or
    // SetFixedJoystick would write and trace the value just read.
    if (fixedJoystick)
        fixedJoystick->SetIsOnWithoutNotify(store && store->GetInt(kFixedJoystickKey, 0) == 1);
    Show(zuvButton, !(store && store->GetInt(kZuvButtonKey, 0) == 1));
    // A video is asked for as the menu opens; the button is usable once one is loaded.
    if (auto* ads = host().Locate<ManagerAds>(); ads && ads->service()) {
        ads->RequestRewardedVideo();
        // Read right after the request, so a video still loading leaves the button off; the
        // subscription made in Start turns it on later.
        if (watchAdButton) watchAdButton->interactable = ads->IsRewardedVideoLoaded();
    }
}

// Deactivating the menu in Continue leads here, so the finder and the mixer are restored without
// Continue naming them.
void UIPause::OnDisable() {
    if (auto* content = host().Locate<ManagerContent>()) content->cheat = 0;
    ShowCharactersFinder(true);
    if (const auto* audio = host().Locate<ManagerAudio>(); audio && audio->snapshotUnpaused)
        audio->snapshotUnpaused->TransitionTo(kMixerBlendSeconds);
}

// Widgets are set without notifying, so that showing a saved value is not taken for a change by
// the player. Where a label or a manager depends on a slider, its handler is then called by hand,
// with started_ still false.
void UIPause::Start() {
    SaveData& record = Record(host());
    const auto* store = Store(host());
    if (physicsQualitySlider) {
        // The slider shows the physics step in force, and the label reads the slider back, so the
        // two agree.
        physicsQualitySlider->SetValueWithoutNotify(host().time.fixedDeltaTime);
        SetText(physicsQualityText, Fixed(physicsQualitySlider->value(), 3));
    }
    const std::string language = ManagerSettings::Of(host()).language();
    if (auto* list = host().GetService<engine::LanguageList>()) {
        // The index is negative for a language the list lacks, and the list then keeps its own
        // current one. From -1, NextLanguage goes to 0, while PrevLanguage goes to -2 and wraps to
        // the last entry.
        currentLanguageIndex = list->IndexOf(language);
        if (currentLanguageIndex >= 0) list->SetCurrentLanguage(language);
    } else {
        // Without a list the index refers to kGameLanguages, where PrevLanguage and NextLanguage
        // look it up.
        currentLanguageIndex = IsRussian(language) ? 1 : 0;
    }
    ShowLanguageName();
    if (destructibles) destructibles->SetIsOnWithoutNotify(record.junk);
    if (juice) juice->SetIsOnWithoutNotify(record.juice);
    if (shakingToggle)
        shakingToggle->SetIsOnWithoutNotify(ManagerSettings::Of(host()).isShakingEnabled());
    // VisitTARN writes this flag; once it is 1, the button and its cover are hidden at each start.
    if (store && store->GetInt(kVisitedTarnKey, 0) == 1) {
        Show(TARNButton, false);
        Show(TARNButtonCover, false);
    }
    if (randomAIClothes)
        randomAIClothes->SetIsOnWithoutNotify(
            ManagerSettings::Of(host()).opponentAppearsWithRandomClothesParts());
    if (hasSoul) hasSoul->SetIsOnWithoutNotify(ManagerSettings::Of(host()).opponentHasSoul());
    if (ammoToggle) ammoToggle->SetIsOnWithoutNotify(record.isUsingAmmo);
    // Each slider set from the record, then its handler, so the labels are filled.
    if (sliderDifficulty) {
        sliderDifficulty->SetValueWithoutNotify(static_cast<float>(record.difficulty));
        SliderDifficultyChange(sliderDifficulty->value());
    }
    if (sliderTime) {
        sliderTime->SetValueWithoutNotify(record.gameplaySpeed);
        SliderTimeChange(sliderTime->value());
    }
    if (sliderMode) {
        sliderMode->SetValueWithoutNotify(static_cast<float>(record.gameMode));
        SliderModeChange(sliderMode->value());
    }
    if (sliderBounce) {
        // The slider position is worked out from the knockback: 25 gives 1, 50 gives 2 and 100
        // gives 3. The numbers must equal those SliderBounceChange writes, since floats are
        // compared exactly. Another knockback gives 0, which leaves the slider where it is and
        // keeps the handler from overwriting the setting.
        const float knockback = ManagerSettings::Of(host()).projectilesKnockback();
        const int position = knockback == 25.0f    ? 1
                             : knockback == 50.0f  ? 2
                             : knockback == 100.0f ? 3
                                                   : 0;
        if (position != 0) {
            sliderBounce->SetValueWithoutNotify(static_cast<float>(position));
            SliderBounceChange(sliderBounce->value());
        }
    }
    if (sliderHealth) {
        sliderHealth->SetValueWithoutNotify(static_cast<float>(record.limbsHealth));
        SliderHealthChange(sliderHealth->value());
    }
    if (joystickToggle) joystickToggle->SetIsOnWithoutNotify(record.joystick);
    if (soundsToggle) soundsToggle->SetIsOnWithoutNotify(record.sounds);
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(record.music);
    if (talking) talking->SetIsOnWithoutNotify(record.talking);
    if (muzzleFlashesToggle)
        muzzleFlashesToggle->SetIsOnWithoutNotify(ManagerData::Of(host()).muzzleFlashes() == 1);
    if (containersToggle)
        containersToggle->SetIsOnWithoutNotify(ManagerData::Of(host()).weaponsContainers() == 1);
    if (chipsToggle)
        chipsToggle->SetIsOnWithoutNotify(ManagerData::Of(host()).charactersChips() == 1);
    if (garbageToggle) garbageToggle->SetIsOnWithoutNotify(record.garbageCollection);
    ShowMusicTrackName();
    // Taken after SliderModeChange has handed the saved mode to the gameplay manager, so restoring
    // the mode does not look like a change to Continue. Read earlier, it could make the first
    // Continue reload the arena.
    if (const auto* gameplay = host().Locate<ManagerGameplay>()) prevMode = gameplay->gameMode;
    SetText(opponentSettingValueText, std::to_string(record.opponentSetting));
    RefreshOpponentLabels();
    // SwitchOpponentMode is not called here, unlike the handlers of the other sliders: it has no
    // started_ check, so it would trace the value and ask for a reload. Its label and arrows are
    // therefore set directly.
    if (opponentSetting)
        opponentSetting->SetValueWithoutNotify(static_cast<float>(record.opponentSetting));
    ShowOpponentArrows(record.opponentSetting == 1);
    // Lowered once the opponent's widgets are filled, so that only later changes count for
    // Continue.
    hasChangedOpponentSettings = false;
    if (auto* ads = host().Locate<ManagerAds>(); ads && ads->service()) {
        // The button follows the video while the menu is closed too: a load that completes
        // after it closed leaves it usable for the next opening.
        ads->OnRewardedVideoUsable.Subscribe(*this, [this](bool usable) {
            if (watchAdButton) watchAdButton->interactable = usable;
        });
        if (sliderAds) {
            sliderAds->SetValueWithoutNotify(static_cast<float>(ads->roundsBeforeAd));
            AdsSliderValueChange(sliderAds->value());
        }
    }
    // Raised last: from here on the slider handlers take a call for the player's and trace it.
    started_ = true;
}

// Update calls this each time, so the note follows the ads manager's state without a subscription
// of its own. Without a manager the note keeps its text.
void UIPause::ShowWatchAdState() {
    const auto* ads = host().Locate<ManagerAds>();
    if (!watchAdNote || !ads) return;
    const std::string language = ManagerSettings::Of(host()).language();
    const GameSettings& settings = GameSettings::Of(host());
    std::string line;
    switch (ads->rewardedVideoState()) {
        case RewardedVideoState::NoService:
            line = MenuTextOf(MenuText::NeedsAdService, language);
            break;
        case RewardedVideoState::Starting:
            line = AdTextOf(AdText::VideoStarting, language);
            break;
        case RewardedVideoState::Loading:
            line = AdTextOf(AdText::VideoLoading, language);
            break;
        case RewardedVideoState::Ready:
            // Before the video the amount is computed by RewardSouls from the setting and the
            // manager's mostRewardSouls; after it, the Watched case names the souls last paid.
            line = FillAdText(AdText::VideoReady, language,
                              {{"n", std::to_string(ManagerAds::RewardSouls(
                                         settings.adsRewardSouls, ads->mostRewardSouls))}});
            break;
        case RewardedVideoState::NoVideo:
            line = AdTextOf(AdText::VideoNone, language);
            break;
        case RewardedVideoState::ShowFailed:
            line = AdTextOf(AdText::VideoShowFailed, language);
            break;
        case RewardedVideoState::Watched:
            line = FillAdText(AdText::VideoWatched, language,
                              {{"n", std::to_string(ads->lastPaidSouls())}});
            break;
        // The line stays empty, which clears the note while the video is showing.
        case RewardedVideoState::Showing:
            break;
    }
    SetText(watchAdNote, std::move(line));
}

void UIPause::Update() {
    ShowWatchAdState();
    // The ad note above is refreshed even when the settings panel is hidden; the two labels below
    // need the panel on screen. They are filled here because SliderBounceChange and
    // SliderHealthChange write no label. The bounce label names the slider position, so a
    // knockback of 50 reads as "2".
    if (!gameplaySettings || !gameplaySettings->activeInHierarchy()) return;
    if (sliderBounce) SetText(sliderBounceText, Fixed(sliderBounce->value(), 0));
    if (sliderHealth) SetText(sliderHealthText, Fixed(sliderHealth->value(), 0));
}

// Toggles -------------------------------------------------------------------------------------

void UIPause::SwitchJoystick(bool value) {
    ManagerData::Of(host()).isUsingJoystick(value);
    ToggleWithTrace(host(), "joystick", value);
}

void UIPause::SetFixedJoystick(bool value) {
    // Kept as 1 or 0 in the preference store, where OnEnable reads it back at each opening.
    if (auto* store = Store(host())) store->SetInt(kFixedJoystickKey, value ? 1 : 0);
    ToggleWithTrace(host(), kFixedJoystickKey, value);
}

void UIPause::SwitchSounds(bool value) {
    // The audio manager follows at once and the record keeps the choice; without a manager only
    // the record changes. SwitchMusic works the same way.
    if (auto* audio = host().Locate<ManagerAudio>())
        value ? audio->UnmuteSounds() : audio->MuteSounds();
    Record(host()).sounds = value;
    ToggleWithTrace(host(), "sounds", value);
}

void UIPause::SwitchMusic(bool value) {
    if (auto* audio = host().Locate<ManagerAudio>())
        value ? audio->UnmuteMusic() : audio->MuteMusic();
    Record(host()).music = value;
    ToggleWithTrace(host(), "music", value);
}

void UIPause::SwitchFlashes(bool value) {
    // Stored as a number, not a bool: Start compares it with 1 to set the toggle again. Containers
    // and chips follow the same pattern.
    ManagerData::Of(host()).muzzleFlashes(value ? 1 : 0);
    ToggleWithTrace(host(), "muzzleFlashes", value);
}

void UIPause::SwitchContainers(bool value) {
    ManagerData::Of(host()).weaponsContainers(value ? 1 : 0);
    ToggleWithTrace(host(), "containers", value);
}

void UIPause::SwitchChips(bool value) {
    ManagerData::Of(host()).charactersChips(value ? 1 : 0);
    ToggleWithTrace(host(), "chips", value);
}

// Limb pieces always show: the switch has nothing to change.
void UIPause::SwitchLimbsPieces(bool) {}

void UIPause::SwitchGarbage(bool value) {
    Record(host()).garbageCollection = value;
    ToggleWithTrace(host(), "garbageCollection", value);
}

// The argument tells who calls, not the new state: that is read from the toggle, and an unassigned
// toggle reads as off. The record is written for either caller, but only a player's change raises
// hasSwitchedAmmoMode, which makes Continue load another arena.
void UIPause::SwitchAmmo(bool playerAction) {
    Record(host()).isUsingAmmo = IsOn(ammoToggle);
    if (!playerAction) return;
    hasSwitchedAmmoMode = true;
    ToggleWithTrace(host(), "isUsingAmmo", Record(host()).isUsingAmmo);
}

// As in SwitchAmmo the argument names the caller, but here a call that is not the player's changes
// nothing. The toggle handlers below keep the same rule.
void UIPause::SwitchShaking(bool playerAction) {
    if (!playerAction) return;
    ManagerSettings::Of(host()).isShakingEnabled(IsOn(shakingToggle));
    ToggleWithTrace(host(), "screenShaking", IsOn(shakingToggle));
}

void UIPause::SwitchRandomAIClothes(bool playersAction) {
    if (!playersAction) return;
    // Makes Continue load a new arena. SwitchOpponentSoul leaves this flag alone, so changing the
    // soul alone causes no reload.
    hasChangedOpponentSettings = true;
    ManagerSettings::Of(host()).opponentAppearsWithRandomClothesParts(IsOn(randomAIClothes));
    ToggleWithTrace(host(), "opponentUsesRandomClothesParts", IsOn(randomAIClothes));
}

void UIPause::SwitchOpponentSoul(bool playersAction) {
    if (!playersAction) return;
    const bool value = IsOn(hasSoul);
    ManagerSettings::Of(host()).opponentHasSoul(value);
    if (auto* store = Store(host())) store->SetInt(kRememberedSoulKey, value ? 1 : 0);
    ToggleWithTrace(host(), "opponentHasSoul", value);
}

void UIPause::SwitchDestructibles(bool playersAction) {
    if (!playersAction) return;
    ManagerData::Of(host()).destructibles(IsOn(destructibles));
    ToggleWithTrace(host(), "junk", IsOn(destructibles));
}

void UIPause::SwitchJuice(bool playersAction) {
    if (!playersAction) return;
    ManagerData::Of(host()).juice(IsOn(juice));
    ToggleWithTrace(host(), "juice", IsOn(juice));
}

void UIPause::Talking(bool playersAction) {
    if (!playersAction) return;
    ManagerSettings::Of(host()).talking(IsOn(talking));
    ToggleWithTrace(host(), "talking", IsOn(talking));
}

// Sliders -------------------------------------------------------------------------------------

// How many fights pass between interstitials at the least (the ads manager keeps it).
void UIPause::AdsSliderValueChange(float value) {
    auto* ads = host().Locate<ManagerAds>();
    if (!ads || !ads->service()) return;
    // Start calls this only to fill the label, with a count that came from the manager, so nothing
    // is written back then. The label and the trace read the manager's count, not the argument,
    // and so show what it kept.
    if (started_) ads->SetRoundsBeforeAd(static_cast<int>(value));
    SetText(sliderAdsText, std::to_string(ads->roundsBeforeAd));
    if (started_) TraceSetting(host(), ManagerAds::kRoundsKey, ads->roundsBeforeAd);
}

void UIPause::SliderDifficultyChange(float value) {
    // The record comes first because ShowDifficulty reads it and not the argument. The cast drops
    // a fraction: 1.9 is stored as 1.
    Record(host()).difficulty = static_cast<int>(value);
    ShowDifficulty();
    if (started_) TraceSetting(host(), "difficulty", Record(host()).difficulty);
}

void UIPause::SliderTimeChange(float value) {
    // Snaps to normal speed near the middle, which is hard to hit by hand: 0.99 and 1.01 become
    // exactly 1, while 0.98 and 1.02 stay as they are. The handle is moved without notifying, or
    // this handler would be called again from within itself.
    if (value > 0.98f && value < 1.02f) {
        value = 1.0f;
        if (sliderTime) sliderTime->SetValueWithoutNotify(1.0f);
    }
    Record(host()).gameplaySpeed = value;
    SetText(timeText, Fixed(value, 2));
    if (started_) TraceSetting(host(), "gameplaySpeed", value);
}

void UIPause::SliderModeChange(float value) {
    const int mode = static_cast<int>(value);
    Record(host()).gameMode = mode;
    // The manager gets the mode at once, but the arena is reloaded only when Continue finds it
    // different from prevMode. Going from 1 to 2 and back to 1 before Continue costs no reload.
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->gameMode = mode;
    SetText(modeText, std::to_string(mode));
    if (started_) TraceSetting(host(), "gameMode", mode);
}

void UIPause::SliderBounceChange(float value) {
    // Bounciness and knockback are set as a pair: 1 gives 0 and 25, 2 gives 1 and 50, 3 gives 2
    // and 100. The slider must move in whole steps, as a value like 1.5 matches no branch and
    // leaves the pair unchanged. Start maps the knockback back to a position, so both places must
    // change together.
    if (value == 3.0f) {
        ManagerSettings::Of(host()).boundariesBounciness(2.0f);
        ManagerSettings::Of(host()).projectilesKnockback(100.0f);
    } else if (value == 2.0f) {
        ManagerSettings::Of(host()).boundariesBounciness(1.0f);
        ManagerSettings::Of(host()).projectilesKnockback(50.0f);
    } else if (value == 1.0f) {
        ManagerSettings::Of(host()).boundariesBounciness(0.0f);
        ManagerSettings::Of(host()).projectilesKnockback(25.0f);
    }
    // Comes after the branches, so that the walls are updated once the new bounciness is stored.
    ManagerSettings::ApplyWallBounciness(host());
    if (started_) {
        TraceSetting(host(), "bounciness", ManagerSettings::Of(host()).boundariesBounciness());
        TraceSetting(host(), "projectilesKnockback",
                     ManagerSettings::Of(host()).projectilesKnockback());
    }
}

void UIPause::SliderHealthChange(float value) {
    // The cast drops a fraction, and the trace reads the setting back, so it records what was
    // kept.
    ManagerSettings::Of(host()).characterLimbHealth(static_cast<int>(value));
    if (started_)
        TraceSetting(host(), "limbsHealth", ManagerSettings::Of(host()).characterLimbHealth());
}

void UIPause::SwitchOpponentMode(float value) {
    const int setting = static_cast<int>(value);
    ManagerSettings::Of(host()).opponentSetting(setting);
    SetText(opponentSettingValueText, std::to_string(setting));
    // Raised even when the slider returns to its old value; only the game mode is compared with an
    // earlier one before a reload.
    hasChangedOpponentSettings = true;
    ShowOpponentArrows(setting == 1);
    TraceSetting(host(), "opponentSetting", setting);
}

void UIPause::ChangePhysicsQuality(float value) {
    // Clamped before it is saved, applied and shown, so the three agree. The step is the time
    // between physics updates: 0.02 means 50 a second of game time and 0.01 means 100, so a very
    // short step would load the processor heavily.
    const float step = std::clamp(value, ManagerSettings::kShortestPhysicsStep,
                                  ManagerSettings::kLongestPhysicsStep);
    if (auto* store = Store(host())) store->SetFloat(ManagerSettings::kPhysicsQualityKey, step);
    host().time.fixedDeltaTime = step;
    SetText(physicsQualityText, Fixed(step, 3));
    TraceSetting(host(), ManagerSettings::kPhysicsQualityKey, step);
}

// Buttons -------------------------------------------------------------------------------------

void UIPause::Continue() {
    if (leaving_) return;
    gameObject().SetActive(false);
    ManagerTime* time = host().Locate<ManagerTime>();
    if (time) time->Pause(false);
    ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    bool reload = false;
    // The tutorial ignores a mode change and leaves prevMode as it was. Outside it prevMode is
    // brought up to date at once, or each later Continue would see the same difference and reload
    // again.
    if (gameplay && !gameplay->isTutorial && gameplay->gameMode != prevMode) {
        prevMode = gameplay->gameMode;
        reload = true;
    }
    if (hasChangedOpponentSettings) {
        hasChangedOpponentSettings = false;
        reload = true;
    }
    // One branch at most runs, so mode, opponent and ammo changed together still cost a single
    // arena load. Each flag is lowered before the load, and the opponent's flag falls even when
    // the ammo branch does the loading.
    if (hasSwitchedAmmoMode) {
        hasSwitchedAmmoMode = false;
        if (gameplay) gameplay->LoadNextRandomUnlockedArena();
    } else if (reload && gameplay) {
        gameplay->LoadNextRandomUnlockedArena();
    }
    // Comes after the pause is lifted and a load, if needed, has been asked for.
    if (time) time->ResetTimeScale();
}

void UIPause::EditCharacter() {
    // The way out is passed as a member function, so this exit and MainMenu share one guard and
    // one clearing of the flags.
    LeaveTheFight(&ManagerGameplay::LoadCustomizationArena);
}

void UIPause::MainMenu() {
    LeaveTheFight(&ManagerGameplay::ReturnToMenu);
}

// The arena is left anyway: nothing waits for Continue. The fade to the next scene takes a
// moment, and the keyboard still reaches the menu meanwhile: a Continue pressed then would start
// the fight again under the veil, so the menu stays up out of reach until the scene comes.
// Without a load under way it stays as it was.
void UIPause::LeaveTheFight(void (ManagerGameplay::*way)()) {
    if (leaving_) return;
    // A flag left up would make a later Continue load an arena for changes made in a fight already
    // left.
    hasChangedOpponentSettings = false;
    hasSwitchedAmmoMode = false;
    if (auto* gameplay = host().Locate<ManagerGameplay>()) (gameplay->*way)();
    // Asked only now, because it is the call above that can start the load.
    if (!(IsLoadingScene(host()))) return;
    leaving_ = true;
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->interactable = false;
}

void UIPause::AskToQuit() {
    if (leaving_) return;
    // Without a dialog the game quits at once.
    if (!quitConfirm) {
        Quit();
        return;
    }
    // The question is given as a function of the language, so the dialog can fetch the text in the
    // language it passes. The second callback holds this menu's pointer, so the menu must outlive
    // an open question.
    quitConfirm->Ask(
        [](std::string_view language) {
            return std::string(NavigationTextOf(NavigationText::QuitQuestion, language));
        },
        [this] { Quit(); });
}

void UIPause::Quit() {
    host().Quit();
}

void UIPause::ResetTutorial() {
    // Lowered before the tutorial starts, and also when there is no gameplay manager to start it.
    Record(host()).sawTutorial = false;
    TraceSetting(host(), "sawTutorial", false);
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->StartTutorial();
}

void UIPause::PrevLanguage() {
    const auto* list = host().GetService<engine::LanguageList>();
    // The count and the entry must come from the same source, the list or kGameLanguages, or the
    // index could run past the end of one of them. With 2 languages, a step back from 0 gives -1
    // and wraps to 1.
    const int count = list ? list->Count() : static_cast<int>(kGameLanguages.size());
    currentLanguageIndex = Wrap(currentLanguageIndex - 1, count);
    ChangeLanguage(list ? list->At(currentLanguageIndex)
                        : kGameLanguages[static_cast<size_t>(currentLanguageIndex)]);
}

void UIPause::NextLanguage() {
    const auto* list = host().GetService<engine::LanguageList>();
    const int count = list ? list->Count() : static_cast<int>(kGameLanguages.size());
    // From the last entry, say 1 of 2, the index becomes 2 and wraps to 0.
    currentLanguageIndex = Wrap(currentLanguageIndex + 1, count);
    ChangeLanguage(list ? list->At(currentLanguageIndex)
                        : kGameLanguages[static_cast<size_t>(currentLanguageIndex)]);
}

void UIPause::NextTrack() {
    if (auto* audio = host().Locate<ManagerAudio>()) audio->PlayNextMusicTrack();
    // Name and trace come from the record's selectedMusicTrack, so they are read only after the
    // manager has been told to move. PrevTrack keeps the same order.
    ShowMusicTrackName();
    TraceSetting(host(), "selectedMusicTrack", Record(host()).selectedMusicTrack);
}

void UIPause::PrevTrack() {
    if (auto* audio = host().Locate<ManagerAudio>()) audio->PlayPreviousMusicTrack();
    ShowMusicTrackName();
    TraceSetting(host(), "selectedMusicTrack", Record(host()).selectedMusicTrack);
}

void UIPause::WatchAdGetSouls() {
    // Off at once, so a second press cannot ask again; the OnRewardedVideoUsable subscription
    // turns it back on. Without an ad service there is no such subscription and the button stays
    // off.
    if (watchAdButton) watchAdButton->interactable = false;
    if (auto* ads = host().Locate<ManagerAds>(); ads && ads->service()) {
        ads->showRewardedVideo();
        return;
    }
    engine::log::Info("no ad service in this run: no rewarded video to show");
}

void UIPause::OpenUrl(std::string_view url) {
    // An address left unset has no button; nothing to open.
    if (url.empty()) return;
    auto* opener = host().GetService<engine::UrlOpener>();
    if (!opener) {
        engine::log::Warning("no URL opener: cannot open ", url);
        return;
    }
    opener->Open(url);
}

void UIPause::Terms() {
    OpenUrl(GameSettings::Of(host()).TermsUrl(ManagerSettings::Of(host()).language()));
}

void UIPause::Policy() {
    OpenUrl(GameSettings::Of(host()).PrivacyUrl(ManagerSettings::Of(host()).language()));
}

void UIPause::Twitter() {
    OpenUrl(GameSettings::Of(host()).twitterUrl);
}

void UIPause::Blog() {
    OpenUrl(GameSettings::Of(host()).blogUrl);
}

void UIPause::JoinDiscord() {
    const std::string& language = ManagerSettings::Of(host()).language();
    // The chat in the player's language comes first, then the other one, and the settings' ChatUrl
    // only when both are empty. With just the English address set, a Russian player is sent to the
    // English chat.
    const std::string& own = IsRussian(language) ? DiscordRussianChatURL : DiscordEnglishChatURL;
    const std::string& other = IsRussian(language) ? DiscordEnglishChatURL : DiscordRussianChatURL;
    if (!own.empty() || !other.empty()) {
        OpenUrl(own.empty() ? other : own);
        return;
    }
    OpenUrl(GameSettings::Of(host()).ChatUrl(language));
}

void UIPause::VisitTARN() {
    // No analytics recorder in this build: the visit is only logged.
    engine::log::Dev("analytics: TARN clicks 1");
    OpenUrl(GameSettings::Of(host()).tarnStoreUrl);
    // Stored even when no opener was found, so one press is enough to hide the button at later
    // starts.
    if (auto* store = Store(host())) store->SetInt(kVisitedTarnKey, 1);
    Show(TARNButtonCover, false);
    Show(TARNButton, false);
}

void UIPause::VisitZUV() {
    // Without this flag the next OnEnable would show the button again.
    if (auto* store = Store(host())) store->SetInt(kZuvButtonKey, 1);
    OpenUrl(GameSettings::Of(host()).zuvStoreUrl);
    Show(zuvButton, false);
}

void UIPause::ChangeConsent() {
    if (auto* store = Store(host())) store->SetInt("result_gdpr", 0);
    TraceSetting(host(), "result_gdpr", 0);
    // The question comes at once, not at the next start.
    GDPR::AskAgain(host());
}

void UIPause::ResetAllAgreements() {
    // The keys are deleted, not set to 0, so a later read finds nothing and gets its caller's
    // default. The game quits even when there is no store.
    if (auto* store = Store(host())) {
        for (const char* key : {"Read New Legal Docs 4", "country_child_age", "given_age",
                                "result_gdpr", "result_gdpr_sdk"})
            store->DeleteKey(key);
    }
    host().Quit();
}

void UIPause::Open(engine::GameObject* go) {
    if (go) go->SetActive(true);
}

void UIPause::Close(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

// The custom opponent ------------------------------------------------------------------------

namespace {

const ManagerContent* Content(const engine::Host& host) {
    return host.Locate<ManagerContent>();
}

template <typename List>
std::string NameAt(const List& list, int index) {
    // An index without a record gives an empty name, which clears the label.
    const auto record = list.Find(index);
    return record ? record->localizedName : std::string();
}

}  // namespace

void UIPause::ChangeOpponentBackArm(int step) {
    const ManagerContent* content = Content(host());
    // Position 0 is passed over, so there must be a second item to choose from.
    if (!content || content->items.size() < 2) return;
    const int count = static_cast<int>(content->items.size());
    const int before = ManagerData::Of(host()).selectedOpponentBackItemIndex();
    int index = before;
    // Entry 0 (nothing) is never a back weapon; melee items go on the back mount instead.
    for (int tries = 0; tries < count; ++tries) {
        index += step;
        // Wraps within 1 to count - 1: with 6 items, a step back from 1 goes to 5 and a step
        // forward from 5 goes to 1.
        if (index <= 0) index = count - 1;
        if (index >= count) index = 1;
        if (!content->items[static_cast<size_t>(index)]->isMelee) break;
    }
    // The walk came back to where it began, so nothing is stored and no reload is asked for.
    if (index == before) return;
    ManagerData::Of(host()).selectedOpponentBackItemIndex(index);
    OpponentChanged("selectedOpponentBackItem", index);
}

void UIPause::ChangeOpponentFrontArm(int step) {
    const ManagerContent* content = Content(host());
    if (!content || content->items.empty()) return;
    const auto back = content->items.Find(ManagerData::Of(host()).selectedOpponentBackItemIndex());
    // A two-handed back weapon leaves no hand for a front item, so stepping is refused;
    // RefreshOpponentLabels has already set the front index to 0.
    if (back && back->isTwoHanded) return;
    const int count = static_cast<int>(content->items.size());
    int index = ManagerData::Of(host()).selectedOpponentFrontItemIndex();
    for (int tries = 0; tries < count; ++tries) {
        index += step;
        // Below 0 the walk goes on from the last item, but past the end it stops at 0, the choice
        // accepted whatever the item is. With 6 items of which 4 and 5 are melee and 3 is
        // one-handed and ranged, a step back from 0 tries 5 and 4 and settles on 3.
        if (index < 0) index = count - 1;
        if (index >= count) {
            index = 0;
            break;
        }
        const auto& item = content->items[static_cast<size_t>(index)];
        if (index == 0 || (!item->isTwoHanded && !item->isMelee)) break;
    }
    ManagerData::Of(host()).selectedOpponentFrontItemIndex(index);
    OpponentChanged("selectedOpponentFrontItem", index);
}

void UIPause::ChangeOpponentSpine(int step) {
    const ManagerContent* content = Content(host());
    if (!content || content->items.empty()) return;
    const int count = static_cast<int>(content->items.size());
    int index = ManagerData::Of(host()).selectedOpponentMeleeItemIndex();
    // Position 0 is accepted without the melee test, so with no melee item a walk in steps of 1
    // comes round to it. With 6 items and melee at 2 and 4, steps of 1 from 2 give 4, then 0, then
    // 2.
    for (int tries = 0; tries < count; ++tries) {
        index = Wrap(index + step, count);
        if (index == 0 || content->items[static_cast<size_t>(index)]->isMelee) break;
    }
    ManagerData::Of(host()).selectedOpponentMeleeItemIndex(index);
    OpponentChanged("selectedOpponentMeleeItem", index);
}

// Getter and setter are overloads of one name; the parameter types of StepOpponentThrough choose
// between them. Skin and material are stepped the same way.
void UIPause::ChangeOpponentPose(int step) {
    if (const ManagerContent* content = Content(host()))
        StepOpponentThrough(content->poses.size(), &ManagerData::View::selectedOpponentPoseIndex,
                            &ManagerData::View::selectedOpponentPoseIndex, "selectedOpponentPose",
                            step);
}

void UIPause::ChangeOpponentSkin(int step) {
    if (const ManagerContent* content = Content(host()))
        StepOpponentThrough(content->skins.size(), &ManagerData::View::selectedOpponentSkinIndex,
                            &ManagerData::View::selectedOpponentSkinIndex, "selectedOpponentSkin",
                            step);
}

void UIPause::ChangeOpponentMaterial(int step) {
    if (const ManagerContent* content = Content(host()))
        StepOpponentThrough(
            content->materials.size(), &ManagerData::View::selectedOpponentMaterialIndex,
            &ManagerData::View::selectedOpponentMaterialIndex, "selectedOpponentMaterial", step);
}

void UIPause::StepOpponentThrough(size_t count, int32_t (ManagerData::View::*get)() const,
                                  void (ManagerData::View::*set)(int32_t) const, const char* field,
                                  int step) {
    if (count == 0) return;
    const ManagerData::View data = ManagerData::Of(host());
    // Unlike the item steppers this skips no entry: with 4 entries, a step of 1 from 3 gives 0.
    const int index = Wrap((data.*get)() + step, static_cast<int>(count));
    (data.*set)(index);
    OpponentChanged(field, index);
}

// The caller must have stored the index already, because the labels are read back from
// ManagerData.
void UIPause::OpponentChanged(const char* field, int index) {
    hasChangedOpponentSettings = true;
    TraceSetting(host(), field, index);
    RefreshOpponentLabels();
}

void UIPause::RefreshOpponentLabels() {
    const ManagerContent* content = Content(host());
    if (!content) return;
    const int back = ManagerData::Of(host()).selectedOpponentBackItemIndex();
    SetText(opponentBackArm, NameAt(content->items, back));
    const auto backItem = content->items.Find(back);
    const bool twoHanded = backItem && backItem->isTwoHanded;
    // This changes a setting and does not only draw it: a two-handed back weapon empties the front
    // hand. It has to precede the front label, which would otherwise name the old item. Start
    // comes through here too, so a saved pair that cannot go together is put right before the menu
    // is used.
    if (twoHanded) ManagerData::Of(host()).selectedOpponentFrontItemIndex(0);
    if (opponentFrontArm) opponentFrontArm->color = twoHanded ? kGreyLabel : kWhiteLabel;
    SetText(opponentFrontArm,
            NameAt(content->items, ManagerData::Of(host()).selectedOpponentFrontItemIndex()));
    SetText(opponentSpine,
            NameAt(content->items, ManagerData::Of(host()).selectedOpponentMeleeItemIndex()));
    SetText(opponentPose,
            NameAt(content->poses, ManagerData::Of(host()).selectedOpponentPoseIndex()));
    SetText(opponentSkin,
            NameAt(content->skins, ManagerData::Of(host()).selectedOpponentSkinIndex()));
    SetText(opponentMaterial,
            NameAt(content->materials, ManagerData::Of(host()).selectedOpponentMaterialIndex()));
}

// Both callers show the arrows only while the opponent setting is 1.
void UIPause::ShowOpponentArrows(bool show) {
    for (const auto* button :
         {&opponentBackArmButton, &opponentFrontArmButton, &opponentSpineButton,
          &opponentPoseButton, &opponentSkinButton, &opponentMaterialButton})
        Show(*button, show);
}

// Language and labels ---------------------------------------------------------------------------

void UIPause::ChangeLanguage(std::string_view language) {
    // Stored first because ShowDifficulty and ShowLanguageName read the language from the
    // settings; stored later, they would draw the old one.
    ManagerSettings::Of(host()).language(std::string(language));
    if (auto* list = host().GetService<engine::LanguageList>()) list->SetCurrentLanguage(language);
    TraceSetting(host(), "chosenLanguage", language);
    // The goal's name and category word come back in the new language; the reload rebuilds
    // the catalogue, so every name of it does too.
    if (auto* content = host().Locate<ManagerContent>()) content->LoadSavedGoal();
    ShowDifficulty();
    // Has to follow LoadSavedGoal, as these labels take their localized names from the catalogue.
    RefreshOpponentLabels();
    // Set without notifying, since SwitchOpponentMode would ask for a reload.
    if (opponentSetting)
        opponentSetting->SetValueWithoutNotify(
            static_cast<float>(ManagerSettings::Of(host()).opponentSetting()));
    ShowLanguageName();
    // The caption belongs to the HUD, so it is rewritten from here, if a HUD is registered.
    if (UIGameplay* hud = host().Locate<UIGameplay>(); hud && hud->goalDescription)
        hud->goalDescription->text = IsRussian(language) ? "Души" : "Souls";
}

void UIPause::ShowCharactersFinder(bool show) {
    if (UIGameplay* hud = host().Locate<UIGameplay>(); hud && hud->charactersFinder)
        hud->charactersFinder->SetActive(show);
}

void UIPause::ShowDifficulty() {
    SetText(difficulty, std::string(DifficultyName(Record(host()).difficulty,
                                                   ManagerSettings::Of(host()).language())));
}

void UIPause::ShowLanguageName() {
    SetText(languageName, std::string(MenuTextOf(MenuText::LanguageName,
                                                 ManagerSettings::Of(host()).language())));
}

void UIPause::ShowMusicTrackName() {
    const auto* audio = host().Locate<ManagerAudio>();
    const int track = Record(host()).selectedMusicTrack;
    // The saved index is checked before use. When it is negative or too large, or there is no
    // audio manager, the last saved track name is shown, or a blank if none was saved.
    if (audio && track >= 0 && track < static_cast<int>(audio->musicTracksNames.size())) {
        SetText(musicTrackName, audio->musicTracksNames[static_cast<size_t>(track)]);
        return;
    }
    SetText(musicTrackName, Record(host()).lastMusicTrackName.value_or(std::string()));
}

}  // namespace Brawlmere
