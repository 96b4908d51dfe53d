/*
 * Keeps the gem's charge and shows it in the HUD. A destroyed gem leads to ChangeCharge, which
 * alters the charge but not the bar; UpdateChargeUI then sets the goal, and Update slides the bar
 * towards it. The charge and the shown controls are static, so they pass from one Gem to the next.
 */
#include "game/characters/gem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/ui_gameplay.hpp"
#include "game/flow/online_match.hpp"

namespace Brawlmere {

void Gem::DestroyShownControls(engine::Host& host) {
    if (instantiatedInterface) host.Destroy(*instantiatedInterface);
    instantiatedInterface.reset();
}

// Controls left by an earlier gem go first, since Activate does nothing while the shared handle is
// set. In an online match they are not added here.
void Gem::Awake() {
    instance = this;
    DestroyShownControls(host());
    if (!IsOnlineMatch(host())) Activate();
}

// The handler captures this gem, so OnDisable has to unsubscribe it before the gem goes away.
void Gem::OnEnable() {
    gemDestroyedSubscription_ = Character::OnGemDestroyed.Subscribe(
        [this](Character* character) { ChangeCharge(character); });
}

void Gem::OnDisable() {
    Character::OnGemDestroyed.Unsubscribe(gemDestroyedSubscription_);
}

void Gem::OnDestroy() {
    // A newer gem may already have taken the place in its Awake; only the current one clears it.
    if (instance == this) instance = nullptr;
}

void Gem::Activate() {
    if (instantiatedInterface || currentEnergy != maximumEnergy || !userInterfacePrefab) return;
    UIGameplay* hud = UIGameplay::instance;
    if (!hud) return;
    instantiatedInterface = &userInterfacePrefab->Instantiate(host(), &hud->transform());
}

// Sets bar and goal to the same share, so the bar starts in place. The owner is assigned after
// Instantiate returns, so the holder gets the icon only if this runs later.
void Gem::Start() {
    UIGameplay* hud = UIGameplay::instance;
    if (!hud) return;
    for (engine::UiImage* image : {hud->gemIcon.get(), hud->gemFill.get()})
        if (image) image->sprite = icon;
    if (hud->gemFill)
        hud->gemFill->fillAmount = maximumEnergy > 0.0f ? currentEnergy / maximumEnergy : 0.0f;
    goal = hud->gemFill ? hud->gemFill->fillAmount : 0.0f;
    if (owner && owner->gem)
        if (auto* sprite = owner->gem->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->sprite = icon;
}

// The argument is the fighter whose gem broke: the player's empties the charge, another's adds
// one. With a maximum of 3 it goes 1, 2, 3 and stays, so Activate's exact comparison can be met.
void Gem::ChangeCharge(Character* character) {
    DestroyShownControls(host());
    if (character && character->isPlayer)
        currentEnergy = 0.0f;
    else
        currentEnergy = std::min(currentEnergy + 1.0f, maximumEnergy);
}

// Until the first call Update leaves the bar alone.
void Gem::UpdateChargeUI() {
    start = true;
    goal = maximumEnergy > 0.0f ? currentEnergy / maximumEnergy : 0.0f;
}

void Gem::Update() {
    if (!start) return;
    UIGameplay* hud = UIGameplay::instance;
    if (!hud || !hud->gemFill) return;
    // A rise from 0 to 0.5 takes one second, a fall from 1 to 0 about 1.33.
    float& fill = hud->gemFill->fillAmount;
    const float dt = host().time.deltaTime;
    // Rises slowly, falls a little faster; stops on the goal rather than hunting round it.
    if (fill < goal)
        fill = std::min(goal, fill + 0.5f * dt);
    else if (fill > goal)
        fill = std::max(goal, fill - 0.75f * dt);
}

// Returns null without content, for a type outside the list or for an empty entry, so callers must
// check.
Gem* CreatePlayersGem(Character& player) {
    const ManagerContent* content = ManagerContent::instance;
    if (!content) return nullptr;
    const int32_t type = ManagerData::chosenGemType();
    if (type < 0 || static_cast<size_t>(type) >= content->gemsPrefabs.size() ||
        !content->gemsPrefabs[static_cast<size_t>(type)]) {
        engine::log::Warning("No gem of the chosen type ", type, ": the player carries none");
        return nullptr;
    }
    engine::GameObject& object = content->gemsPrefabs[static_cast<size_t>(type)]->Instantiate(
        player.host(), &player.transform());
    Gem* gem = object.GetComponent<Gem>();
    if (gem) gem->owner = &player;
    return gem;
}

}  // namespace Brawlmere
