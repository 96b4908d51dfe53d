#pragma once
// The player's gem ability object, of the chosen gem type: a charge that grows with every won
// fight and empties with a lost one, shown in the HUD's gem fill; when full, the gem adds its own
// controls to the HUD.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

class Character;

class Gem : public engine::Component {
public:
    static inline Gem* instance = nullptr;
    TemplateRef userInterfacePrefab;  // may be none
    static inline engine::Handle<engine::GameObject> instantiatedInterface;
    engine::Sprite icon;
    // Lasts for the run, not saved.
    static inline float currentEnergy = 0.0f;
    float maximumEnergy = 1.0f;
    float goal = 0.0f;
    bool start = false;
    // The player's character that carries it (its gem holder shows `icon`).
    engine::Handle<Character> owner;

    void ChangeCharge(Character* character);
    void UpdateChargeUI();
    void Activate();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void DestroyShownControls(engine::Host& host);
    engine::SubscriptionId gemDestroyedSubscription_ = 0;
};

// The gem ability object of the player's chosen gem type, carried by the player's character;
// none when the catalogue has no such gem.
Gem* CreatePlayersGem(Character& player);

}  // namespace Brawlmere
