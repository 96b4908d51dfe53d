/*
 * Keeps the player's gem charge in step with the outcome of fights and eases the value shown for
 * it. The energy lives in the host's GemCharge, so it outlasts this object, and a gem on a host
 * without one falls back on its own. A defeat reaches ChangeCharge through FightEvents; the shown
 * value moves only after UpdateChargeUI has set a new goal for Update to follow. A full charge
 * makes Activate raise OnGemFull, and the listener hands the controls back through ShowControls.
 */
#include "game/characters/gem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/fight_events.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/online_match.hpp"

namespace Brawlmere {

// The handle is cleared along with the object because Activate takes a set handle to mean that the
// controls are already out.
void Gem::DestroyShownControls() {
    if (charge_->shownControls) host().Destroy(*charge_->shownControls);
    charge_->shownControls.reset();
}

// The host's charge must be taken first: the controls cleared here are those recorded in it,
// possibly by an earlier gem, and Activate refuses while they are recorded.
void Gem::Awake() {
    if (auto* charge = host().GetService<GemCharge>()) charge_ = charge;
    host().Register(*this);
    DestroyShownControls();
    if (!IsOnlineMatch(host())) Activate();
}

void Gem::OnEnable() {
    if (auto* events = host().GetService<FightEvents>())
        gemDestroyedSubscription_ = events->OnGemDestroyed.Subscribe(
            [this](Character* character) { ChangeCharge(character); });
}

// The subscribed lambda holds a bare pointer to this gem, so it has to be withdrawn before the gem
// goes.
void Gem::OnDisable() {
    if (auto* events = host().GetService<FightEvents>())
        events->OnGemDestroyed.Unsubscribe(gemDestroyedSubscription_);
}

void Gem::OnDestroy() {
    host().Unregister(*this);
}

void Gem::Activate() {
    GemCharge& charge = *charge_;
    // The exact comparison works because ChangeCharge's std::min lands on maximumEnergy itself:
    // with a maximum of 3 the charge goes 1, 2, 3 and then stays at 3.
    if (charge.shownControls || charge.energy != maximumEnergy || !userInterfacePrefab) return;
    if (auto* events = host().GetService<FightEvents>()) events->OnGemFull.Raise(*this);
}

void Gem::ShowControls(engine::GameObject& controls) {
    charge_->shownControls = &controls;
}

void Gem::Start() {
    // The first value is taken over without easing; a maximum of zero shows as empty instead of
    // dividing by zero.
    shownCharge = maximumEnergy > 0.0f ? charge_->energy / maximumEnergy : 0.0f;
    goal = shownCharge;
    showsCharge = true;
    if (auto* events = host().GetService<FightEvents>()) events->OnGemShown.Raise(*this);
    if (owner && owner->gem)
        if (auto* holder = owner->gem->gameObject().GetComponent<engine::SpriteRenderer>()) {
            // The icon is drawn large for the HUD; on the body it keeps the stone's size.
            engine::Sprite shown = icon;
            const engine::Sprite& stone = holder->sprite;
            // Width in the world is pixels over pixelsPerUnit. A 64 pixel stone at 100 and a 256
            // pixel icon give 256 * 100 / 64 = 400, and both come out 0.64 units wide.
            if (stone.valid() && icon.valid() && stone.rect.width > 0.0f)
                shown.pixelsPerUnit = icon.rect.width * stone.pixelsPerUnit / stone.rect.width;
            holder->sprite = shown;
        }
}

// The argument is the defeated fighter: the player's own defeat empties the charge, and anything
// else, null included, adds one.
void Gem::ChangeCharge(Character* character) {
    DestroyShownControls();
    if (character && character->isPlayer)
        charge_->energy = 0.0f;
    else
        charge_->energy = std::min(charge_->energy + 1.0f, maximumEnergy);
}

void Gem::UpdateChargeUI() {
    start = true;
    goal = maximumEnergy > 0.0f ? charge_->energy / maximumEnergy : 0.0f;
}

// A full rise from 0 to 1 takes 2 seconds, a full fall about 1.33.
void Gem::Update() {
    if (!start) return;
    float& fill = shownCharge;
    const float dt = host().time.deltaTime;
    // Rises slowly, falls a little faster; stops on the goal rather than hunting round it.
    if (fill < goal)
        fill = std::min(goal, fill + 0.5f * dt);
    else if (fill > goal)
        fill = std::max(goal, fill - 0.75f * dt);
}

Gem* CreatePlayersGem(Character& player) {
    const ManagerContent* content = player.host().Locate<ManagerContent>();
    if (!content) return nullptr;
    const int32_t type = ManagerData::Of(player.host()).chosenGemType();
    if (type < 0 || static_cast<size_t>(type) >= content->gemsPrefabs.size() ||
        !content->gemsPrefabs[static_cast<size_t>(type)]) {
        engine::log::Warning("No gem of the chosen type ", type, ": the player carries none");
        return nullptr;
    }
    engine::GameObject& object = content->gemsPrefabs[static_cast<size_t>(type)]->Instantiate(
        player.host(), &player.transform());
    // The owner is known only once Instantiate has returned, so code running inside that call
    // cannot count on it. A prefab without a Gem component gives the caller null.
    Gem* gem = object.GetComponent<Gem>();
    if (gem) gem->owner = &player;
    return gem;
}

}  // namespace Brawlmere
