/*
 * Shows the result line of a local fight and the running change in souls, then flies a gain into
 * the souls counter. A destroyed gem starts it through Defeated, which notes the winner and the
 * souls still in the air; each payment then arrives through SoulsChanged. LateUpdate drives
 * everything visible from a few timers: fading, the pop of the line, the wait after the last soul
 * and the flight. Hide ends the display when a scene has loaded or the component is switched on or
 * off.
 */
#include "game/screens/fight_result_feedback.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/character.hpp"
#include "game/characters/fight_events.hpp"
#include "game/characters/soul.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/online_match.hpp"
#include "game/settings/languages.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {

constexpr engine::Color kWonText = engine::Color::Hex(0xF2D43D);
constexpr engine::Color kLostText = engine::Color::Hex(0xFF8A7A);
constexpr engine::Color kGainText = engine::Color::Hex(0xA6EE72);
constexpr engine::Color kLossText = engine::Color::Hex(0xFF6B5B);
constexpr engine::Color kNothingLostText = engine::Color::Hex(0xFFF4E0);
constexpr int kAmountSize = 44;
constexpr int kNothingLostSize = 28;

constexpr float kCardIn = 0.35f;        // real seconds the line takes to pop in
constexpr float kAmountPop = 0.25f;     // a grown change swells back to size in this
constexpr float kHoldBeforeFly = 0.5f;  // the last soul landed this long ago: fly
constexpr float kFlight = 0.55f;
constexpr float kFadeOut = 0.2f;  // once the next arena is on its way
constexpr float kMakeWayAlpha = 0.3f;
constexpr float kMakeWayMargin = 24.0f;  // screen pixels round the panels
constexpr float kCardPadding = 56.0f;

// Overshoots a little before settling, as a pop does.
float EaseOutBack(float t) {
    // Runs from 0 at t = 0 to 1 at t = 1, with a peak of about 1.1 near t = 0.58.
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

float EaseInOut(float t) {
    // Starts and ends with zero speed and passes 0.5 at the halfway point.
    return t * t * (3.0f - 2.0f * t);
}

// A panel as wide as its one line of text and some padding.
void FitPanelToText(engine::RectTransform& panel, engine::Text& text, float padding, float height) {
    // The fitter has to run before the size is read, or the panel would take the width of the
    // previous text.
    if (auto* fitter = text.gameObject().GetComponent<engine::ContentSizeFitter>())
        fitter->SetLayout();
    const engine::RectTransform* rect = text.rectTransform();
    panel.sizeDelta = {(rect ? rect->sizeDelta.x : 0.0f) + padding, height};
}

}  // namespace

std::string FightResultLine(bool won, std::string_view language) {
    return std::string(won ? PickByLanguage("You won!", "Вы победили!", language)
                           : PickByLanguage("You lost", "Вы проиграли", language));
}

std::string SoulsChangeText(int32_t change, bool won, std::string_view language) {
    if (change != 0) {
        // A real minus sign, as wide as the plus.
        std::string text = change > 0 ? "+" : "\u2212";
        // Widened to 64 bits before the sign is turned, because the lowest 32-bit value has no
        // positive counterpart.
        text += std::to_string(change > 0 ? int64_t{change} : -int64_t{change});
        return text;
    }
    // A win that has paid nothing yet gives an empty string, which ShowAmount takes as a reason to
    // hide the panel.
    if (won) return {};
    return std::string(PickByLanguage("no souls lost", "души не потеряны", language));
}

void FightResultFeedback::OnEnable() {
    if (auto* events = host().GetService<FightEvents>())
        defeatSubscription_ =
            events->OnGemDestroyed.Subscribe(*this, [this](Character* loser) { Defeated(loser); });
    // Kept in a member so that OnDisable unsubscribes from the very object subscribed to here.
    data_ = host().Locate<ManagerData>();
    if (data_)
        soulsSubscription_ = data_->OnFightSoulsChanged.Subscribe(
            *this, [this](int32_t change) { SoulsChanged(change); });
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe(*this, [this] { Hide(); });
    Hide();
}

void FightResultFeedback::OnDisable() {
    if (auto* events = host().GetService<FightEvents>())
        events->OnGemDestroyed.Unsubscribe(defeatSubscription_);
    if (data_) data_->OnFightSoulsChanged.Unsubscribe(soulsSubscription_);
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
    Hide();
}

void FightResultFeedback::Defeated(Character* loser) {
    // The first defeat counts; another gem destroyed while the result is up changes nothing.
    if (showing_ || !loser) return;
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (!gameplay || gameplay->isDemo || gameplay->isTutorial || gameplay->IsSandbox ||
        IsOnlineMatch(host()))
        return;
    const Character* left = gameplay->leftCharacter.get();
    const Character* right = gameplay->rightCharacter.get();
    // The left fighter must be the player, since the result is told from the left side, and the
    // loser must be one of the two fighters.
    if (!left || !right || !left->isPlayer || (loser != left && loser != right)) return;
    // The gem has just freed its souls; what they pay as they land is the fight's change.
    Character* winner =
        loser == left ? gameplay->rightCharacter.get() : gameplay->leftCharacter.get();
    winner_ = winner;
    // Holds the souls on their way to the winner. The list is filled before Show, because
    // ShowAmount asks whether any are still flying.
    souls_.clear();
    for (Soul* soul : host().FindObjectsOfType<Soul>())
        if (soul->characterWhoWon.get() == winner && !soul->hasArrived()) souls_.emplace_back(soul);
    Show(loser != left);
}

void FightResultFeedback::SoulsChanged(int32_t change) {
    if (!showing_) return;
    // Payments add up: 3 and then 2 show as +5. Each one restarts the swell and the wait before
    // the flight.
    change_ += change;
    popFor_ = 0.0f;
    settledFor_ = 0.0f;
    // A payment after the flight began (none is expected) brings the change back to be read.
    flight_ = 0.0f;
    flown_ = false;
    ShowAmount();
}

// A soul that no longer exists counts as landed, so a destroyed one cannot hold up the display.
bool FightResultFeedback::SoulsStillFlying() const {
    return std::any_of(souls_.begin(), souls_.end(), [](const engine::Handle<Soul>& soul) {
        return soul && !soul->hasArrived();
    });
}

// Tells whether the panels cover something worth seeing. Each visible panel is widened by the
// margin on all sides, in screen pixels, and tested against the flying souls.
bool FightResultFeedback::InTheWay() const {
    const engine::Camera* camera = engine::Camera::main(host());
    if (!camera) return false;
    std::vector<engine::Rect> panels;
    for (const engine::RectTransform* panel : {card.get(), amountBox.get()})
        if (panel && panel->gameObject().activeInHierarchy()) {
            engine::Rect r = panel->screenRect();
            panels.push_back({r.x - kMakeWayMargin, r.y - kMakeWayMargin,
                              r.width + 2 * kMakeWayMargin, r.height + 2 * kMakeWayMargin});
        }
    const auto behind = [&](engine::Vec2 world) {
        const engine::Vec2 at = camera->WorldToScreenPoint(world);
        return std::any_of(panels.begin(), panels.end(),
                           [&](const engine::Rect& r) { return r.Contains(at); });
    };
    bool flying = false;
    for (const engine::Handle<Soul>& soul : souls_)
        if (soul && !soul->hasArrived()) {
            if (behind(soul->transform().position())) return true;
            flying = true;
        }
    // The winner's gem counts too while a soul is in the air, so the panels do not turn solid just
    // before it arrives.
    return flying && winner_ && winner_->gem && behind(winner_->gem->position());
}

void FightResultFeedback::Show(bool won) {
    showing_ = true;
    won_ = won;
    change_ = 0;
    language_ = ManagerSettings::Of(host()).language();
    shownFor_ = 0.0f;
    // Begins at the full pop time, so the amount does not swell until a payment sets the timer
    // back to zero.
    popFor_ = kAmountPop;
    settledFor_ = 0.0f;
    flight_ = 0.0f;
    flown_ = false;
    if (line) {
        line->text = FightResultLine(won, language_);
        line->color = won ? kWonText : kLostText;
    }
    // Starts invisible; LateUpdate raises it from here.
    if (group) group->alpha = 0.0f;
    if (card) card->gameObject().SetActive(true);
    ShowAmount();
}

void FightResultFeedback::Hide() {
    showing_ = false;
    souls_.clear();
    winner_.reset();
    if (card) card->gameObject().SetActive(false);
    if (amountBox) amountBox->gameObject().SetActive(false);
}

// Also called every frame while the result is up, because the wait of a loss without payment ends
// when the last soul lands, and no change event reports that.
void FightResultFeedback::ShowAmount() {
    if (!amount) return;
    // A loss still waiting for its souls to land has lost nothing yet, but may.
    const bool waiting = change_ == 0 && !won_ && SoulsStillFlying();
    const std::string text = waiting ? std::string() : SoulsChangeText(change_, won_, language_);
    amount->text = text;
    amount->fontSize = change_ == 0 ? kNothingLostSize : kAmountSize;
    amount->color = change_ > 0 ? kGainText : change_ < 0 ? kLossText : kNothingLostText;
    // Nothing to tell yet: no empty panel either.
    if (amountBox) amountBox->gameObject().SetActive(!text.empty() && !flown_);
}

void FightResultFeedback::PlaceAmount(float scale) {
    if (!amountBox || !amountBox->gameObject().activeSelf()) return;
    const engine::Vec2 screen{static_cast<float>(host().screen.width),
                              static_cast<float>(host().screen.height)};
    // Canvas units from the canvas's bottom left.
    const engine::Vec2 rest{screen.x / scale * 0.5f, screen.y / scale * kCardAnchorY - kAmountDrop};
    engine::Vec2 at = rest;
    float size = 1.0f;
    float alpha = 1.0f;
    if (flight_ > 0.0f && soulsCounter) {
        // Into the counter's digits, which stand at its left.
        const engine::Rect counter = soulsCounter->rectTransform()->screenRect();
        const engine::Vec2 target{(counter.x + counter.width * 0.25f) / scale,
                                  (counter.y + counter.height * 0.5f) / scale};
        // Sideways first, then up into it: the curve keeps clear of the result line above.
        const engine::Vec2 bend{target.x, rest.y};
        const float t = EaseInOut(flight_);
        // A quadratic curve from rest to target, pulled towards the bend: halfway, the three
        // points weigh 0.25, 0.5 and 0.25.
        at = rest * ((1.0f - t) * (1.0f - t)) + bend * (2.0f * t * (1.0f - t)) + target * (t * t);
        size = 1.0f - 0.45f * t;
        // Opaque for the first 0.7 of the flight, then fading: 0.5 at 0.85 and 0 on arrival.
        alpha = std::clamp((1.0f - flight_) / 0.3f, 0.0f, 1.0f);
    }
    const float pop = std::clamp(popFor_ / kAmountPop, 0.0f, 1.0f);
    // A fresh payment swells the amount to 1.35 times its size; halfway through the pop it is down
    // to about 1.09.
    size *= 1.0f + 0.35f * (1.0f - pop) * (1.0f - pop);
    // Anchored to the bottom left corner, because the position was worked out from there.
    amountBox->anchorMin = amountBox->anchorMax = {0.0f, 0.0f};
    amountBox->anchoredPosition = at;
    amountBox->transform().SetLocalScale({size, size});
    if (amount) FitPanelToText(*amountBox, *amount, kCardPadding * 0.6f, kAmountHeight);
    if (amountGroup) amountGroup->alpha = alpha;
}

void FightResultFeedback::LateUpdate() {
    if (!showing_) return;
    // Real time, so slowed or stopped game time does not hold up the result.
    const float dt = host().time.unscaledDeltaTime;
    shownFor_ += dt;
    popFor_ += dt;
    const bool flying = SoulsStillFlying();
    // Counts from the moment nothing is flying any more; one soul in the air sets it back to zero.
    settledFor_ = flying ? 0.0f : settledFor_ + dt;
    ShowAmount();

    // The next arena is on its way: gone before the veil comes down.
    if (group) {
        const bool leaving = IsLoadingScene(host());
        const float target = leaving ? 0.0f : InTheWay() ? kMakeWayAlpha : 1.0f;
        // A full change takes 0.175 seconds, or 0.2 when leaving. The min and max below stop the
        // fade at its target.
        const float step = dt / (leaving ? kFadeOut : kCardIn * 0.5f);
        group->alpha = group->alpha < target ? std::min(target, group->alpha + step)
                                             : std::max(target, group->alpha - step);
    }

    // The line pops in, on a panel as wide as it.
    if (card && line) {
        FitPanelToText(*card, *line, kCardPadding, kCardHeight);
        // Grows from 0.6 to 1, passing about 1.04 on the way.
        const float in = 0.6f + 0.4f * EaseOutBack(std::clamp(shownFor_ / kCardIn, 0.0f, 1.0f));
        card->transform().SetLocalScale({in, in});
    }

    // Only a gain flies to the counter; a loss stays in place until Hide.
    if (won_ && change_ > 0 && !flying && settledFor_ >= kHoldBeforeFly && !flown_) {
        flight_ = std::min(1.0f, flight_ + dt / kFlight);
        if (flight_ >= 1.0f) {
            flown_ = true;
            // Called again because flown_ has changed since the call above, and the panel has to
            // vanish in this frame.
            ShowAmount();
        }
    }
    const engine::Vec2 screen{static_cast<float>(host().screen.width),
                              static_cast<float>(host().screen.height)};
    // Without a canvas the scale is zero and placing is skipped, which keeps PlaceAmount from
    // dividing by zero.
    const float scale = canvas ? canvas->ScaleFactorFor(screen) : 0.0f;
    if (scale > 0.0f) PlaceAmount(scale);
}

}  // namespace Brawlmere
