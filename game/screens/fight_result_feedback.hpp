#pragma once
// What a decided player fight did, told on the fight's HUD: a short line naming the winner, and
// the souls the fight really gave or took, counted as they land. A win's souls then fly into the
// souls counter; a loss shows what the counter lost, or that it lost nothing. It hears the
// defeat and the souls paid, placed above the fighters so the flying souls stay in sight, and
// is gone when the next arena loads. Offline player fights only: not in the demo, the tutorial
// (which explains both outcomes itself) or the sandbox.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Brawlmere {

class ManagerData;

class Character;
class Soul;

// "You won!" or "You lost" in `language`.
std::string FightResultLine(bool won, std::string_view language);
// The souls counter's change as shown: "+3", "−57"; a loss that cost nothing says so; "" while
// a win has paid nothing yet.
std::string SoulsChangeText(int32_t change, bool won, std::string_view language);

class FightResultFeedback : public engine::Component {
public:
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::CanvasGroup> group;        // fades the whole piece
    engine::Handle<engine::RectTransform> card;       // the result line's panel, sized to it
    engine::Handle<engine::Text> line;                // the result line
    engine::Handle<engine::RectTransform> amountBox;  // the change's panel, moved as one
    engine::Handle<engine::CanvasGroup> amountGroup;  // fades the change as it lands
    engine::Handle<engine::Text> amount;
    engine::Handle<engine::Text> soulsCounter;  // where a win's souls fly to

    // The card's centre, as a fraction of the canvas's height from the bottom: above the
    // fighters and the souls flying between their gems, below the goal line.
    static constexpr float kCardAnchorY = 0.68f;
    static constexpr float kCardHeight = 72.0f;
    static constexpr float kAmountHeight = 56.0f;
    // Canvas units between the card's centre and the change's resting place below it.
    static constexpr float kAmountDrop = 74.0f;

    bool isShowing() const { return showing_; }
    bool won() const { return won_; }
    // What the fight has changed the souls by so far.
    int32_t soulsChange() const { return change_; }
    // The change has flown into the counter.
    bool hasFlown() const { return flown_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Defeated(Character* loser);
    void SoulsChanged(int32_t change);
    void Show(bool won);
    void Hide();
    void ShowAmount();
    bool SoulsStillFlying() const;
    // A soul or the gem they fly to is behind the piece, which then lets them show through.
    bool InTheWay() const;
    void PlaceAmount(float scale);

    engine::SubscriptionId defeatSubscription_ = 0;
    engine::Handle<ManagerData> data_;  // whose fight souls it shows
    engine::SubscriptionId soulsSubscription_ = 0;
    engine::SubscriptionId loadedSubscription_ = 0;

    bool showing_ = false;
    bool won_ = false;
    int32_t change_ = 0;
    std::string language_;  // as it was when the result showed
    // The souls freed toward the winner, which the change waits for.
    std::vector<engine::Handle<Soul>> souls_;
    engine::Handle<Character> winner_;
    float shownFor_ = 0.0f;    // real seconds
    float popFor_ = 1.0f;      // real seconds since the change last grew
    float settledFor_ = 0.0f;  // real seconds since the last soul landed
    float flight_ = 0.0f;      // 0..1 of the change's flight into the counter
    bool flown_ = false;
};

}  // namespace Brawlmere
