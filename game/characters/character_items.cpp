// The fighter's items: taking one into a free arm, dropping by name, dropping what a broken arm
// can no longer hold, and letting go of them at defeat.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/net/network_view.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/damage_scaling.hpp"
#include "game/characters/limb.hpp"
#include "game/content/weapon_table.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/props/item.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {

// The gameMode in which DropItem breaks the limbs of a fighter left without weapons.
constexpr int kRangedOnly = 2;

bool Dead(const Limb* limb) {
    return limb && limb->isDeactivated;
}

// One dead limb of the three is enough; a null limb counts as whole.
bool ArmBroken(const Arm& arm) {
    return Dead(arm.upperArmLimb) || Dead(arm.forearmLimb) || Dead(arm.handLimb);
}

}  // namespace

// A melee item in the back arm answers false whatever the front arm holds, so DropItem counts such
// a fighter as out of weapons.
bool Character::hasItems() const {
    if (backArm && backArm->item && backArm->item->isMelee) return false;
    return (backArm && backArm->hasItem()) || (frontArm && frontArm->hasItem());
}

// Fills the back arm first. Once that is taken, a free front arm accepts only a template whose
// name passes IsTwoHandedWeapon; anything else is ignored.
void Character::GiveItem(const TemplateRef& itemPrefab) {
    if (!itemPrefab) return;
    if (backArm && !backArm->hasItem()) {
        backArm->GiveItem(itemPrefab);
        return;
    }
    if (frontArm && !frontArm->hasItem() && IsTwoHandedWeapon(itemPrefab->name()))
        frontArm->GiveItem(itemPrefab);
}

void Character::DropItemRemote(std::string name, bool backArmItem) {
    DropItem({engine::NetValue(std::move(name)), engine::NetValue(backArmItem)});
}

void Character::DropItem(engine::NetValueList info) {
    if (info.size() < 2 || !decidesHere()) return;
    const std::string name = info[0].Or(std::string());
    const bool back = info[1].Or(false);
    if (isMine())
        if (auto* view = networkView())
            view->Call("DropItem", engine::RemoteTarget::Others, name, back);
    Arm* arm = back ? backArm : frontArm;
    // The name has to match what the arm holds now, so a late request leaves a differently named
    // weapon alone. The out-of-weapons check below runs either way.
    if (arm && arm->item && arm->item->gameObject().name() == name) arm->DropItem();

    if (hasItems()) return;
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const bool paused = IsGamePaused(host());
    if (!gameplay || gameplay->isDemo || gameplay->isTutorial ||
        gameplay->gameMode != kRangedOnly || paused)
        return;
    // Out of weapons in a weapons-only fight: the fighter is out.
    const std::vector<Limb*> limbs(activeLimbs);
    // Walks a copy, so the loop stays valid even if Damage changes activeLimbs.
    for (Limb* limb : limbs)
        if (limb) limb->Damage({.amount = kBreakEveryLimbDamage, .cause = HitCause::OutOfWeapons});
}

// Drops straight from the arms, without DropItem's call to the other peers or its out-of-weapons
// rule.
void Character::DropItems() {
    if (backArm && backArm->hasItem()) backArm->DropItem();
    if (frontArm && frontArm->hasItem()) frontArm->DropItem();
}

// Goes through DropItem, so the owner tells the other peers and losing the last weapon can break
// every limb.
void Character::DropItemsOfBrokenArms() {
    if (backArm && backArm->item && ArmBroken(*backArm))
        DropItem({engine::NetValue(backArm->item->gameObject().name()), engine::NetValue(true)});
    if (frontArm && frontArm->item && ArmBroken(*frontArm))
        DropItem({engine::NetValue(frontArm->item->gameObject().name()), engine::NetValue(false)});
}

void Character::FeintFromTheGround() {
    if (!opponent || !opponent->gem || !surface) return;
    // The opponent's gem straight down at the height of this fighter's surface, in screen
    // coordinates if there is a camera and in world ones otherwise.
    engine::Vec2 point{opponent->gem->position().x, surface->transform().position().y};
    if (const engine::Camera* camera = SceneCamera(host()))
        point = camera->WorldToScreenPoint(point);
    const engine::NetValueList at{engine::NetValue(point.x), engine::NetValue(point.y)};
    if (backArm && backArm->item) {
        backArm->isFakeAim = true;
        backArm->AimAt(at);
        // The front arm joins in only beside a back arm whose item is not two-handed.
        if (frontArm && frontArm->item && !backArm->item->isTwoHanded) {
            frontArm->isFakeAim = true;
            frontArm->AimAt(at);
        }
    }
}

void Character::LetGoOfItemsOnDefeat() {
    auto& random = host().random;
    for (Arm* arm : {backArm, frontArm}) {
        if (!arm || !arm->item) continue;
        // Each arm rolls for itself: at a chance of 0.3, a roll of 0.2 drops the item and 0.7
        // makes it inactive if it still has a parent.
        if (random.Value() <= ManagerSettings::itemDropOnDefeatChance)
            arm->DropItem();
        else if (arm->item->transform().parent())
            arm->item->MakeInactive();
    }
}

}  // namespace Brawlmere
