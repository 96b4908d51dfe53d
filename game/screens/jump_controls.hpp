#pragma once
// The jump buttons of a fight: shown while the player's fighter still stands posed, gone once it
// is a ragdoll, back with the next arena.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace Brawlmere {

class Character;

class UIControls : public engine::Component {
public:
    bool disabledOnce = false;
    engine::Handle<engine::GameObject> jumpButtons;

    void JumpLeft();
    void JumpRight();
    // Whether the jump buttons are showing (the arrow keys jump only then).
    bool AreJumpButtonsShown() const;

    // Throws the player's posed fighter to one side, wakes the opponent and slows time a moment;
    // the gem's extra jump buttons do the same.
    static void JumpThePlayer(engine::Host& host, bool left);
    // The fighter the player controls in this host's fight, or none.
    static Character* PlayerCharacter(const engine::Host& host);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void Rearm();
    engine::SubscriptionId loadedSubscription_ = 0;
};

}  // namespace Brawlmere
