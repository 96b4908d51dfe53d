#pragma once
// When gift gems come: now and then during the player's own fights, one at a time. The clock
// counts game time of offline player fights only (not the demo, the tutorial, the sandbox, the
// customization arena, an online match, a melee-only game, a fight the computer plays for the
// player, a decided fight or a pause), and carries over from one fight to the next. A gem due
// while the player holds no ranged weapon waits until they hold one.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace Brawlmere {

class Fly;

class GiftGemTimer : public engine::Component {
public:
    // Fighting time before the first gift gem of a run: short enough that a player meets one
    // within the first few fights.
    float firstGiftSeconds = 40.0f;
    // Fighting time from one gift gem to the next, drawn when one is released.
    float minSecondsBetweenGifts = 60.0f;
    float maxSecondsBetweenGifts = 120.0f;
    // A fight younger than this is still coming out of the fade: a gem due then waits.
    float settleSeconds = 3.0f;

    // Fighting time left until the next gift gem.
    float secondsToNextGift = 0.0f;

    // Whether the fight on screen is one that gift gems visit.
    bool IsGiftTime() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    float fightSeconds_ = 0.0f;  // game time of the current fight while it counted
    engine::Handle<Fly> gem_;    // the gem released last, while it lives
    engine::SubscriptionId loadedSubscription_ = 0;
};

}  // namespace Brawlmere
