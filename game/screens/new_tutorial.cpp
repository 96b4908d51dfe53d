/*
 * Runs the tutorial as a step counter with one screen per step, started over by Loaded when a
 * scene with a tutorial fight comes. NextStep moves the counter at once and leaves the screen to a
 * coroutine, so step and shownStep_ differ during a delay and after a screen closes. Update polls
 * the fight for what an exercise waits for, then calls NextStep. Refusing and finishing both go
 * through End, which clears running_, marks the tutorial as seen and asks for the next arena.
 * While running_ is false no step advances.
 */
#include "game/screens/new_tutorial.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/screens/ui_gameplay.hpp"
#include "game/state/save_record.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

// The arrows stand this far above the chest they point at (canvas units) and bob a little, so
// the eye finds them.
constexpr float kPointerLift = 70.0f;
// The sine swings the arrow by 10 units either way at 5 radians per second: it stands 60 to 80
// units above the chest, one bob taking about 1.26 seconds.
constexpr float kPointerBob = 10.0f;
constexpr float kPointerBobSpeed = 5.0f;

ManagerGameplay* Gameplay(const engine::Host& host) {
    return host.Locate<ManagerGameplay>();
}

// The right fighter is the opponent and the left one the player's own. Both lookups give null
// without a gameplay manager or fighter, so callers check the result.
Character* Opponent(const engine::Host& host) {
    ManagerGameplay* gameplay = Gameplay(host);
    return gameplay ? gameplay->rightCharacter.get() : nullptr;
}

Character* PlayersCharacter(const engine::Host& host) {
    ManagerGameplay* gameplay = Gameplay(host);
    return gameplay ? gameplay->leftCharacter.get() : nullptr;
}

// A fight of the tutorial stands in this scene: an arena, its two fighters, no demo.
bool TutorialFightLoaded(const engine::Host& host) {
    const ManagerGameplay* gameplay = Gameplay(host);
    const int index = CurrentSceneIndex(host);
    return gameplay && gameplay->isTutorial && !gameplay->isDemo && !gameplay->IsSandbox &&
           index >= BuildIndex::kFirstArena && gameplay->leftCharacter && gameplay->rightCharacter;
}

}  // namespace

void NewTutorial::OnEnable() {
    // The managers subscribed when they were made, before this screen: the fighters are built
    // by the time Loaded runs.
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { Loaded(); });
}

// The subscribed lambda holds this, so it has to go when the component is disabled.
void NewTutorial::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void NewTutorial::Loaded() {
    // A step waiting to show belongs to the fight that just went away.
    StopAllCoroutines();
    // The waiting routine was stopped with the others; a kept id would have NextStep stop a
    // routine that is already gone.
    delayedStep_ = 0;
    if (!TutorialFightLoaded(host()) || SaveRecord::Of(host()).sawTutorial) {
        // The customization arena or the menu in the middle of the tutorial: nothing of it shows
        // there; the next tutorial fight starts again from the greeting.
        HideEverything();
        running_ = false;
        return;
    }
    // Health lives on the limbs of the fighters just loaded, so it is set again for each tutorial
    // fight.
    ChangePlayerHealth(kUnbreakableHealth);
    ChangeOpponentHealth(kUnbreakableHealth);
    Show(tapBlockOverlay, true);
    Show(tapBlockLeftSideOfScreen, true);
    Show(tapBlockScreen, true);
    aiHealthChangedToNormal = false;
    aiCanMove = false;
    step = 0;
    running_ = true;
    ShowOnly(0);
    ShowStep();
}

void NewTutorial::AgreeToTutorial() {
    ManagerGameplay* gameplay = Gameplay(host());
    if (!gameplay || !running_) return;
    gameplay->isTutorial = true;
    // Once per tutorial: agreeing again (the pause menu's Tutorial in the middle of it) must not
    // take the forced value for the player's own.
    gameplay->ForceOpponentSoul();
    // Comes after ForceOpponentSoul, so the colour is set with the forced soul already in place.
    if (AI* ai = gameplay->ai.get()) ai->SetSoulColorWithHasSoul();
    NextStep(0.0f);
}

// Step 0 is the greeting, so leaving there counts as declining. NextStep also comes here after the
// last screen, with step at 13, and that counts as an ordinary end.
void NewTutorial::DeclineTutorial() {
    End(step == 0);
}

// The running_ check makes a second call do nothing. Loading the arena stays last: Loaded reads
// sawTutorial and isTutorial when the new scene comes, and would start the greeting again if they
// were not set by then.
void NewTutorial::End(bool declined) {
    if (!running_) return;
    // Finishing the last screen leaves step at 13; the trace then gets 12, the last step that has
    // a screen.
    const int lastStep = std::min(step, kLastStep);
    running_ = false;
    StopAllCoroutines();
    delayedStep_ = 0;
    SaveRecord::Of(host()).sawTutorial = true;
    HideEverything();
    if (Trace* trace = Trace::Of(host())) trace->TutorialEnded(declined, lastStep);
    ManagerGameplay* gameplay = Gameplay(host());
    if (!gameplay) return;
    gameplay->isTutorial = false;
    gameplay->RestoreOpponentSoul();
    gameplay->LoadNextRandomUnlockedArena();
}

// The counter moves now, the screen later. NextStep(2.0f) at step 2 makes step 3 immediately, so
// the shooting check in Update stops matching, and screen 3 shows two seconds on. A second call
// during the wait replaces the waiting routine: step becomes 4 and screen 3 is never shown.
void NewTutorial::NextStep(float delay) {
    if (!running_) return;
    const int before = step;
    step = step + 1;
    if (before == kLastStep) {
        DeclineTutorial();
        return;
    }
    if (delayedStep_ != 0) StopCoroutine(delayedStep_);
    delayedStep_ = StartCoroutine(DelayedStep(delay));
}

// Reads step after the wait, not when it was started. The full-screen block comes back with each
// new screen; CloseScreen or the exercise in Update lifts it again.
engine::Routine NewTutorial::DelayedStep(float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    delayedStep_ = 0;
    if (!running_) co_return;
    Show(tapBlockScreen, true);
    ShowOnly(step);
    ShowStep();
}

// Records which screen is up and the frame it came on; ScreenShown and the settled check in Update
// depend on both.
void NewTutorial::ShowStep() {
    shownStep_ = step;
    shownFrame_ = host().time.frameCount;
    if (step == kUnlocksStep) {
        // Nothing left to unlock: the screen says so instead of pointing at the next unlock.
        const bool everything = ManagerData::Of(host()).goalItemID() < 0;
        Show(unlocksCard, !everything);
        Show(everythingUnlockedCard, everything);
    }
    if (Trace* trace = Trace::Of(host())) trace->Tutorial(step);
}

// Hides the current screen and opens the fight to taps, but leaves step where it is: moving on
// takes a separate NextStep.
void NewTutorial::CloseScreen() {
    if (!running_) return;
    // The press on the screen's button stays the UI's (UiService::IsPressOnUI): no shot.
    Show(tapBlockScreen, false);
    if (step >= 0 && static_cast<size_t>(step) < tutorialScreens.size())
        Show(tutorialScreens[static_cast<size_t>(step)], false);
    shownStep_ = -1;
    // The real fight begins when its explanation closes. The flag lets this happen once per run;
    // otherwise closing the screen again would set the opponent's limbs back to 5 in the middle of
    // the fight.
    if (step == kFightStep && !aiHealthChangedToNormal) {
        ChangeOpponentHealth(kFightHealth);
        aiHealthChangedToNormal = true;
        aiCanMove = true;
    }
}

// Both the screen's button and Update's key check can land here for one tap. The first call clears
// shownStep_ and advances step, so the second returns without skipping a screen.
void NewTutorial::DismissAnyTapScreen() {
    if (!running_ || step != kAnyTapStep || !ScreenShown(kAnyTapStep)) return;
    Show(tutorialScreens[kAnyTapStep], false);
    shownStep_ = -1;
    NextStep(2.0f);
}

void NewTutorial::ChangePlayerHealth(float health) {
    SetHealth(PlayersCharacter(host()), health);
}

void NewTutorial::ChangeOpponentHealth(float health) {
    SetHealth(Opponent(host()), health);
}

// Gives each active limb the same health; a missing fighter or an empty limb entry is passed over.
void NewTutorial::SetHealth(Character* character, float health) {
    if (!character) return;
    for (Limb* limb : character->activeLimbs)
        if (limb) limb->health = health;
}

void NewTutorial::Update() {
    ManagerGameplay* gameplay = Gameplay(host());
    if (!running_ || !gameplay || !gameplay->isTutorial) {
        Show(opponentPointer, false);
        Show(playerPointer, false);
        return;
    }
    // No fight ends in the tutorial: it decides itself when the next arena comes.
    gameplay->isReadyForNextArena = false;
    // Refilled every frame, so the wait for the next arena cannot run down while the tutorial
    // lasts.
    gameplay->timer = gameplay->nextArenaDelay;
    if (AI* ai = gameplay->ai.get()) ai->isAwake = aiCanMove;
    KeepTheHudControls();
    // The blocks of an exercise go a frame after its screen came, so the tap on the button that
    // brought it is not taken for the exercise's own.
    const bool settled = host().time.frameCount > shownFrame_;

    // An exercise counts only while its own screen is up. Once done it hides the screen and clears
    // shownStep_, so its branch cannot fire twice.
    const bool shooting = step == kShootingStep && ScreenShown(kShootingStep);
    const bool dropping = step == kDroppingStep && ScreenShown(kDroppingStep);
    Show(opponentPointer, shooting);
    Show(playerPointer, dropping);
    if (shooting && settled) {
        // The left-side block stays up here: shooting needs only the rest of the screen.
        Show(tapBlockScreen, false);
        PlacePointer(opponentPointer, Opponent(host()));
        if (gameplay->ai && gameplay->ai->hasBeenDamagedForTutorial) {
            Show(tutorialScreens[kShootingStep], false);
            shownStep_ = -1;
            NextStep(2.0f);
        }
    } else if (dropping && settled) {
        Show(tapBlockScreen, false);
        // Dropping needs the left side too. Only Loaded puts this block up again, so it stays down
        // for the remaining steps.
        Show(tapBlockLeftSideOfScreen, false);
        PlacePointer(playerPointer, PlayersCharacter(host()));
        const Character* own = PlayersCharacter(host());
        if (own && !own->hasItems()) {
            Show(tutorialScreens[kDroppingStep], false);
            shownStep_ = -1;
            // Done before the next screen shows, so the player is armed again by then.
            GiveTheFirstWeaponBack();
            NextStep(0.0f);
        }
    } else if (step == kAnyTapStep && ScreenShown(kAnyTapStep) && settled) {
        Show(tapBlockScreen, false);
        if (AnyKeyOrTouch()) DismissAnyTapScreen();
    } else if (step == kFightStep && aiHealthChangedToNormal) {
        // Waits for the opponent's defeat, which can come only after CloseScreen has made the
        // limbs fragile. NextStep then moves step past the fight, so the defeat is counted once.
        const Character* opponent = Opponent(host());
        if (opponent && opponent->isDefeated) NextStep(2.0f);
    }
}

// Repeated every frame, so controls hidden by something else come back at the next Update. For
// slow motion it is the icon's parent that is switched on, not the icon.
void NewTutorial::KeepTheHudControls() {
    UIGameplay* hud = host().Locate<UIGameplay>();
    if (!hud) return;
    if (hud->pause) hud->pause->SetActive(true);
    if (hud->manualSlowMotionIcon)
        if (engine::Transform* parent = hud->manualSlowMotionIcon->transform().parent())
            parent->gameObject().SetActive(true);
}

// Puts the arrow over the fighter's chest; if the pointer, chest, canvas or camera is missing it
// stays where it was.
void NewTutorial::PlacePointer(const engine::Handle<engine::GameObject>& pointer,
                               const Character* character) {
    if (!pointer || !character || !character->Part(BodyPart::Chest) || !canvas) return;
    const engine::Camera* camera = engine::Camera::main(host());
    auto* rect = pointer->GetComponent<engine::RectTransform>();
    if (!camera || !rect) return;
    const engine::Vec2 screen{static_cast<float>(host().screen.width),
                              static_cast<float>(host().screen.height)};
    // Screen pixels divided by the scale give canvas units: at a scale of 1.5, a chest at pixel
    // (960, 540) becomes (640, 360) and the arrow stands around y 430.
    const float scale = canvas->ScaleFactorFor(screen);
    if (scale <= 0.0f) return;
    const engine::Vec2 chest =
        camera->WorldToScreenPoint(character->Part(BodyPart::Chest)->position()) / scale;
    // Unscaled time keeps the bob at the same speed in slow motion.
    const float bob =
        kPointerBob * std::sin(static_cast<float>(host().time.unscaledTime) * kPointerBobSpeed);
    rect->anchoredPosition = {chest.x, chest.y + kPointerLift + bob};
}

// Finds the item by the name the fighter was built with for its back arm and gives that arm the
// first matching record with a prefab. An arm that already holds something is left alone, and
// without a match nothing is given.
void NewTutorial::GiveTheFirstWeaponBack() {
    Character* own = PlayersCharacter(host());
    const ManagerContent* content = host().Locate<ManagerContent>();
    if (!own || !own->built || !content || !own->backArm || own->backArm->hasItem()) return;
    for (const auto& record : content->items)
        if (record && record->unlockName == own->built->backItem && record->prefab) {
            own->backArm->GiveItem(record->prefab);
            return;
        }
}

// Asks for the pointer first, then for each key code from 1 up to but not including Count.
bool NewTutorial::AnyKeyOrTouch() const {
    const auto& input = host().input;
    if (input.pointerPressed()) return true;
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k)
        if (input.GetKeyDown(static_cast<engine::Key>(k))) return true;
    return false;
}

// Needs both the recorded step and an active object. The bounds are checked before indexing, which
// lets callers index tutorialScreens directly after a true result.
bool NewTutorial::ScreenShown(int screen) const {
    return shownStep_ == screen && screen >= 0 &&
           static_cast<size_t>(screen) < tutorialScreens.size() &&
           tutorialScreens[static_cast<size_t>(screen)] &&
           tutorialScreens[static_cast<size_t>(screen)]->activeSelf();
}

// An index that no screen has, such as the -1 from HideEverything, hides them all.
void NewTutorial::ShowOnly(int screen) {
    for (size_t i = 0; i < tutorialScreens.size(); ++i)
        Show(tutorialScreens[i], static_cast<int>(i) == screen);
}

void NewTutorial::HideEverything() {
    Show(tapBlockOverlay, false);
    Show(tapBlockLeftSideOfScreen, false);
    Show(tapBlockScreen, false);
    Show(opponentPointer, false);
    Show(playerPointer, false);
    ShowOnly(-1);
    shownStep_ = -1;
}

// Calls SetActive only on a change, so Update can ask for the same state every frame. An unset
// handle is ignored.
void NewTutorial::Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object && object->activeSelf() != show) object->SetActive(show);
}

}  // namespace Brawlmere
