/*
 * Plays a fighter frame by frame: Update aims an arm at the opponent's gem while the fighter has
 * items, and pushes its own limbs at that gem once they are gone. Nothing moves before WakeUp,
 * which runs from the timer in Start or from a call by another object; only the first call counts.
 * Dropping the items is what turns the shooter into a rammer, so the checks on the game mode guard
 * both the drop and the ramming.
 */
#include "game/characters/ai.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/autoplay.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/holster.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/manager_input.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/item.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {
constexpr int kRangedOnly = 2;
constexpr int kNormal = 3;

bool Alive(const Limb* limb) {
    return limb && !limb->isDeactivated;
}

bool IsAutomatic(const Arm& arm) {
    return arm.item && arm.item->isAutomatic;
}
}  // namespace

bool AI::DrivesThePlayer(const engine::Host& host) {
    const auto* autoplay = host.GetService<Autoplay>();
    return autoplay && autoplay->drivesThePlayer;
}

void AI::Awake() {
    character = gameObject().GetComponent<Character>();
    // The integer Range leaves out its upper bound, as the index picks below rely on, so this is
    // an even chance, drawn once.
    hasDecidedToCopycatPlayerFlyingThisRound = host().random.Range(0, 2) == 0;
}

void AI::Start() {
    if (!character) return;
    // The player's own colours stay on top when the computer plays for the player.
    if (!character->isPlayer)
        for (auto* renderer :
             character->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            const std::string& name = renderer->gameObject().name();
            // The match is on the object's name and is case-sensitive, so renaming an eye or a
            // rope moves it to the opponent's layer.
            if (name.find("Eye") != std::string::npos || name.find("Rope") != std::string::npos ||
                renderer->gameObject().CompareTag(kItemTag))
                continue;
            renderer->sortingLayerName = kOpponentLimbSortingLayer;
        }
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (!gameplay || !gameplay->player || DrivesThePlayer(host())) StartCoroutine(WaitABit(0.5f));
    backHand = character->BackHand;
    if (character->gem)
        if (auto* sprite = character->gem->gameObject().GetComponent<engine::SpriteRenderer>()) {
            const auto* content = host().Locate<ManagerContent>();
            if (content && !content->gemsSprites.empty()) {
                const int pick =
                    host().random.Range(0, static_cast<int>(content->gemsSprites.size()));
                if (const PictureRef& picture = content->gemsSprites[static_cast<size_t>(pick)]) {
                    // The catalogue's picture, at the size of the stone it replaces.
                    engine::Sprite stone = picture->sprite;
                    // Height in world units: a picture 64 pixels high replacing a stone 0.5 units
                    // high gets 64 / 0.5 = 128 pixels per unit and is drawn 0.5 units high again.
                    // A zero height on either side keeps the picture's own scale.
                    const float height = sprite->sprite.size().y;
                    if (height > 0.0f && stone.rect.height > 0.0f)
                        stone.pixelsPerUnit = stone.rect.height / height;
                    sprite->sprite = stone;
                }
            }
            gemColor = sprite->color;
        }
    SetSoulColorWithHasSoul();
}

// Puts back the colour Start read from the gem; before Start has read it, this would paint the gem
// the default white.
void AI::SetSoulColorWithHasSoul() {
    if (!character || !character->gem) return;
    if (auto* sprite = character->gem->gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->color = gemColor;
}

engine::Routine AI::WaitABit(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    WakeUp();
}

// The flag is set before anything else, so repeated calls, or fighters waking one another, end
// here. With opponentHasSoul off the fighter still counts as awake but makes no opening move.
void AI::WakeUp() {
    if (isAwake) return;
    isAwake = true;
    if (!ManagerSettings::Of(host()).opponentHasSoul() || !character) return;
    if (DrivesThePlayer(host()) && character->isPlayer) WakeTheOpponent();
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    // Four equal rolls: jump left, jump right, drop the items, or nothing. Where the mode forbids
    // the drop, that roll does nothing either.
    switch (host().random.Range(0, 4)) {
        case 0:
            if (character->animator) character->animator->Play("Jump Left");
            break;
        case 1:
            if (character->animator) character->animator->Play("Jump Right");
            break;
        case 2:
            if (!gameplay || gameplay->isTutorial || gameplay->isDemo ||
                gameplay->gameMode == kNormal)
                DropAllItems();
            break;
        default:
            break;
    }
}

void AI::WakeTheOpponent() {
    Character* other = character ? character->opponent.get() : nullptr;
    if (AI* ai = other ? other->gameObject().GetComponent<AI>() : nullptr) ai->WakeUp();
}

void AI::DropAllItems() {
    droppedItems = true;
    character->DropItems();
}

void AI::Update() {
    if (!ManagerSettings::Of(host()).opponentHasSoul() || !isAwake || !character) return;
    Character* opponent = character->opponent.get();
    if (character->isDefeated || !opponent || opponent->isDefeated) return;
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const bool anyMode = !gameplay || gameplay->isTutorial || gameplay->isDemo;
    // A null gameplay makes anyMode true, so the short circuit keeps the mode from being read
    // through a null pointer.
    const bool flightModes = anyMode || gameplay->gameMode != kRangedOnly;

    if (!droppedItems && hasDecidedToCopycatPlayerFlyingThisRound && !opponent->hasItems() &&
        flightModes)
        DropAllItems();

    if (character->hasItems())
        Shoot();
    else if (flightModes && !character->activeLimbs.empty())
        Ram();
}

// A non-automatic back item goes first on its turn, then the front item on its turn; an automatic
// back item fills in whenever neither applies, without waiting for a turn.
Arm* AI::ChooseArm() {
    Arm* back = character->backArm;
    Arm* front = character->frontArm;
    if (back && back->hasItem() && back->isMyTurn && !IsAutomatic(*back)) return back;
    if (front && front->hasItem() && front->isMyTurn) return front;
    if (back && back->hasItem() && IsAutomatic(*back)) {
        // An automatic weapon fires again sooner.
        auto& random = host().random;
        // With limits of 0.6 and 1.2 seconds, u lies between 0.2 and 0.4, and the division below
        // leaves a wait of about 0.13 to 0.4 seconds.
        const float u = random.Range(ManagerSettings::aiAimingDelayMin / 3.0f,
                                     ManagerSettings::aiAimingDelayMax / 3.0f);
        startAimingDelay = u / random.Range(1.0f, 1.5f);
        return back;
    }
    return nullptr;
}

void AI::Shoot() {
    if (startAimingDelay > 0.0f) {
        startAimingDelay -= host().time.deltaTime;
        return;
    }
    const Character* opponent = character->opponent.get();
    if (!opponent->gem) return;
    const engine::Vec2 gemOnScreen = ManagerInput::WorldToScreen(host(), opponent->gem->position());
    auto& random = host().random;
    const float u =
        random.Range(ManagerSettings::aiAimingDelayMin, ManagerSettings::aiAimingDelayMax);
    // Set before ChooseArm, which may replace it with the shorter automatic wait; setting it
    // afterwards would undo that. It restarts even when no arm is ready.
    startAimingDelay = u / random.Range(1.0f, 1.5f);
    // While aiming, the arm keeps following the gem with its own vertical offset.
    if (Arm* arm = ChooseArm())
        arm->AimAt({engine::NetValue(gemOnScreen.x), engine::NetValue(gemOnScreen.y)});
}

void AI::Ram() {
    character->Ragdoll();
    if (Alive(backHand) && !gotMelee && HoldsHolsteredItem(*character)) {
        gotMelee = true;
        DrawHolsteredItem(*character, meleePrefab);
    }
    auto& limbs = character->activeLimbs;
    if (limbs.empty()) return;
    Limb* limb = limbs[static_cast<size_t>(host().random.Range(0, static_cast<int>(limbs.size())))];
    Character* opponent = character->opponent.get();
    if (!limb || !opponent->gem) return;
    const float dt = host().time.deltaTime;
    // One random limb is pushed per frame, so the push grows with the limb count: with 10 limbs
    // each is picked about every tenth frame but pushed ten times as hard, which keeps the average
    // push per limb the same.
    const engine::Vec2 v = (opponent->gem->position() - limb->transform().position()).Normalized() *
                           ManagerSettings::aiMovingSpeed * static_cast<float>(limbs.size()) * dt;
    // Marks every limb once, so the first push each one gets goes backward, away from the gem, as
    // a run-up. The branch below clears the mark, and later pushes go forward until the limb is
    // marked again.
    if (!didFakeRam) {
        for (Limb* l : limbs)
            if (l) l->hasCollidedWithOpponentLimb = true;
        didFakeRam = true;
    }
    engine::Rigidbody2D* body = limb->rigidbody;
    const bool moves = body && body->bodyType() != engine::RigidbodyType2D::Static;
    if (limb->hasCollidedWithOpponentLimb) {
        if (moves)
            body->SetVelocity(body->velocity() - v * ManagerSettings::jumpBackForceBeforeRamMove);
        limb->hasCollidedWithOpponentLimb = false;
    } else if (moves) {
        body->SetVelocity(body->velocity() + v);
    }
}

}  // namespace Brawlmere
