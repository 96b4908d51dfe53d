#pragma once
// What breaking a gift gem gives: its souls, paid at once, and a card over the paused fight that
// says so. The card's Continue (or Escape) takes the game back to the time scale it had before
// the gift and gives the music back, unless the player has switched the music off. A scene load
// while the card is up closes it the same way (the load has reset the time scale itself).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace Brawlmere {

class GiftGemReward : public engine::Component {
public:
    engine::Handle<engine::GameObject> card;  // the gift card's root, hidden until a gift
    engine::Handle<engine::Text> soulsText;   // the souls the card announces
    // Souls announced by the card on screen (two gems broken before it closes add up).
    int32_t shownSouls = 0;

    // The souls one gift gem holds: as many as the best-paid won fight.
    static int32_t SoulsInAGift(const engine::Host& host);
    // The souls-line of the card.
    static std::string SoulsLine(int32_t souls, std::string_view language);

    bool IsShowing() const;
    // A gift gem broke: pays its souls and shows the card.
    void Gift();
    // The card's Continue: back to the fight as it was.
    void Continue();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Loaded();
    void HideCard();

    engine::SubscriptionId brokenSubscription_ = 0;
    engine::SubscriptionId loadedSubscription_ = 0;
};

}  // namespace Brawlmere
