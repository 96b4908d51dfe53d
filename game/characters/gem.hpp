#pragma once
// The player's gem ability object, of the chosen gem type: a charge that grows with every won
// fight and empties with a lost one. The HUD shows `shownCharge`, which eases toward the charge;
// when full, the gem asks for its controls (FightEvents::OnGemFull).
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "game/characters/gem_charge.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

class Character;

class Gem : public engine::Component {
public:
    TemplateRef userInterfacePrefab;  // may be none
    engine::Sprite icon;
    float maximumEnergy = 1.0f;
    float goal = 0.0f;
    bool start = false;
    // The charge as shown (0 to 1), easing toward `goal` once `start` is set; valid once
    // `showsCharge`.
    float shownCharge = 0.0f;
    bool showsCharge = false;
    // The player's character that carries it (its gem holder shows `icon`).
    engine::Handle<Character> owner;

    void ChangeCharge(Character* character);
    void UpdateChargeUI();
    void Activate();
    // The controls a screen placed for the full gem; they go when the charge changes.
    void ShowControls(engine::GameObject& controls);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void DestroyShownControls();
    engine::SubscriptionId gemDestroyedSubscription_ = 0;
    // A host without a charge of its own keeps one for this gem only.
    GemCharge* charge_ = &ownCharge_;
    GemCharge ownCharge_;
};

// The gem ability object of the player's chosen gem type, carried by the player's character;
// none when the catalogue has no such gem.
Gem* CreatePlayersGem(Character& player);

}  // namespace Brawlmere
