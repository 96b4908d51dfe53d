/*
 * Keeps the fight HUD in step with the game: souls, gem icon and charge, fighters' pointers,
 * slow-motion icon, goal line and pause button. Two kinds of input drive it. Events from the time
 * manager and the fight are subscribed from Awake to OnDestroy, and the scene's loaded event only
 * while the HUD is enabled; the charge, souls, goal and pause button are read anew in LateUpdate.
 * Widgets and most managers are tested before use, so a scene may leave some out.
 */
#include "game/screens/ui_gameplay.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/characters/fight_events.hpp"
#include "game/characters/gem.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/online_match.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

bool Russian(engine::Host& host) {
    return ManagerSettings::Of(host).language() == "Russian";
}

// A missing fighter counts as not defeated, so callers need no null test of their own.
bool Defeated(const Character* c) {
    return c && c->isDefeated;
}

}  // namespace

// The icon follows the time manager for as long as the HUD lives, shown or not.
void UIGameplay::Awake() {
    host().Register(*this);
    ManagerTime* time = host().Locate<ManagerTime>();
    if (time) {
        slowMotionSubscription_ =
            time->OnSlowMotionChanged.Subscribe([this](bool on) { TintSlowMotionIcon(on); });
        time->hasSlowMotionControl = true;
    }
    // The event reports only changes, so the icon gets its starting state here; without a time
    // manager it counts as off.
    TintSlowMotionIcon(time && time->isSlowMoted);
    // The gem and the fighters' pointers, likewise, from the fight's events.
    if (auto* events = host().GetService<FightEvents>()) {
        gemPointerSubscription_ =
            events->OnGemPointerWanted.Subscribe([this](const Character& character, bool& shown) {
                // The flag is shared by the event's listeners. Once it is true it stays true, and
                // this HUD then leaves its pointers alone.
                shown = shown || ShowGemOnPointers(character);
            });
        gemShownSubscription_ =
            events->OnGemShown.Subscribe([this](Gem& shown) { ShowGem(shown); });
        gemFullSubscription_ = events->OnGemFull.Subscribe([this](Gem& full) {
            // The gem's own controls are made as a child of this HUD, then handed to the gem to
            // show.
            full.ShowControls(full.userInterfacePrefab->Instantiate(host(), &transform()));
        });
    }
}

void UIGameplay::OnDestroy() {
    // The time manager and the event service are looked up again because either may be gone by
    // now.
    if (auto* time = host().Locate<ManagerTime>())
        time->OnSlowMotionChanged.Unsubscribe(slowMotionSubscription_);
    if (auto* events = host().GetService<FightEvents>()) {
        events->OnGemPointerWanted.Unsubscribe(gemPointerSubscription_);
        events->OnGemShown.Unsubscribe(gemShownSubscription_);
        events->OnGemFull.Unsubscribe(gemFullSubscription_);
    }
    host().Unregister(*this);
}

void UIGameplay::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { Loaded(); });
    // Read on each enable, so a colour chosen since the last time shows here.
    const engine::Color color = ManagerData::Of(host()).color();
    if (gemFill) gemFill->color = color;
    if (outline) outline->color = color;
    ShowSouls();
    if (goalDescription) goalDescription->text = Russian(host()) ? "Души" : "Souls";
    // Hidden, with the goal text cleared, until UpdateGoalLine decides; online that method is not
    // reached from LateUpdate.
    if (goalResetButton) goalResetButton->SetActive(false);
    if (goal) goal->text.clear();
}

void UIGameplay::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void UIGameplay::ShowSouls() {
    if (souls) souls->text = std::to_string(ManagerData::Of(host()).souls());
}

void UIGameplay::TintSlowMotionIcon(bool on) {
    if (manualSlowMotionIcon)
        manualSlowMotionIcon->color = on ? engine::Color::White() : disabledManualSlowmotionColor;
}

void UIGameplay::Loaded() {
    if (ManagerTime* time = host().Locate<ManagerTime>()) time->RestoreSlowMotion();
}

bool UIGameplay::ShowGemOnPointers(const Character& character) {
    // The picture comes from the renderer on the gem's object. A fighter with no gem, or a gem
    // with no renderer, gives false and leaves the pointers unchanged.
    const auto* holder = character.gem
                             ? character.gem->gameObject().GetComponent<engine::SpriteRenderer>()
                             : nullptr;
    if (!holder) return false;
    const bool players = character.isPlayer;
    // The pointer and its shadow take the same sprite, so the shadow keeps the gem's outline. Only
    // the pair of the fighter's own side changes.
    for (engine::UiImage* image : {players ? playerGemPointer.get() : AIGemPointer.get(),
                                   players ? playerPointerShadow.get() : aiPointerShadow.get()})
        if (image) image->sprite = holder->sprite;
    return true;
}

void UIGameplay::ShowGem(const Gem& shown) {
    for (engine::UiImage* image : {gemIcon.get(), gemFill.get()})
        if (image) image->sprite = shown.icon;
    ShowGemCharge();
}

void UIGameplay::ShowGemCharge() {
    // Uses the gem registered with the host, not the one given to ShowGem. A gem that does not
    // show its charge leaves the fill as it was.
    const Gem* shown = host().Locate<Gem>();
    if (gemFill && shown && shown->showsCharge) gemFill->fillAmount = shown->shownCharge;
}

void UIGameplay::LateUpdate() {
    ShowGemCharge();
    // Online the goal line keeps "Souls"; the count still follows the fights' souls.
    ShowSouls();
    // Online the goal line, the pause button and the development key below are all left out.
    if (IsOnlineMatch(host())) return;
    UpdateGoalLine();
    UpdatePauseControl();
    // The U key calls Unlock on the content only where kDevelopment is true.
    if constexpr (engine::log::kDevelopment) {
        if (host().input.GetKeyDown(engine::Key::U))
            if (ManagerContent* content = host().Locate<ManagerContent>()) content->Unlock();
    }
}

void UIGameplay::UpdateGoalLine() {
    const ManagerContent* content = host().Locate<ManagerContent>();
    const std::optional<GoalShown> shown = CurrentGoal(content);
    // The content is dereferenced only when a goal came back, so CurrentGoal must return none for
    // a null content.
    if (goalDescription) goalDescription->text = shown ? content->GoalLine() : std::string();
    if (goalMessage) goalMessage->SetActive(shown.has_value());
    if (goalResetButton) goalResetButton->SetActive(!(content && content->isLastToUnlock));
}

void UIGameplay::UpdatePauseControl() {
    if (!pause) return;
    const int index = CurrentSceneIndex(host());
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    bool show = index >= BuildIndex::kFirstArena;
    // Outside the tutorial the button goes away as soon as either fighter is defeated; in the
    // tutorial it stays. Without a gameplay manager the scene index alone decides.
    if (show && gameplay && !gameplay->isTutorial &&
        (Defeated(gameplay->leftCharacter.get()) || Defeated(gameplay->rightCharacter.get())))
        show = false;
    pause->SetActive(show);
}

}  // namespace Brawlmere
