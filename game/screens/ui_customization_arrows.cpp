/*
 * Moves a choice with the arrow buttons: each method reads the selected index from the player
 * data, lets StepThrough look for a record its test does not reject, stores the result, then
 * updates the labels and the dummy. Indices are positions in the content lists, so a missing or
 * empty list ends the call before anything changes. The two hands depend on each other, since a
 * two-handed record at the back locks the front. Clothing may step several times in one press and
 * takes off a full costume first.
 */
#include "game/screens/ui_customization.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/weapon_kinds.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/customization_parts.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

using namespace customization;

// ---- arrows ---------------------------------------------------------------------------------

void UICustomization::ChangeBackWeapon(int step) {
    const ManagerContent* content = Content(host());
    if (!content || content->items.empty()) return;
    const int last = static_cast<int>(content->items.size()) - 1;
    const int before = ManagerData::Of(host()).selectedBackItemIndex();
    // std::min(1, last) is 1 in a list of two or more records and 0 in a list of one, so it stays
    // a valid index.
    const int now = StepThrough(before, step, last, 1, std::min(1, last), [&](int i) {
        const auto& r = content->items[static_cast<size_t>(i)];
        return !r->isUnlocked || r->isMelee;
    });
    // With no new record nothing below runs, so the front hand and its saved index stay untouched.
    if (now == before) return;
    ManagerData::Of(host()).selectedBackItemIndex(now);
    GiveArm(true, now);
    const auto record = content->items.Find(now);
    if (record && record->isTwoHanded) {
        savedFrontHandWeaponIndex = ManagerData::Of(host()).selectedFrontItemIndex();
        ManagerData::Of(host()).selectedFrontItemIndex(0);
        GiveArm(false, 0);
    } else {
        ManagerData::Of(host()).selectedFrontItemIndex(savedFrontHandWeaponIndex);
        GiveArm(false, savedFrontHandWeaponIndex);
    }
    ShowLabels();
    TintFrontWeaponControls();
}

void UICustomization::ChangeFrontWeapon(int step) {
    const ManagerContent* content = Content(host());
    if (!content || content->items.empty()) return;
    const auto back = content->items.Find(ManagerData::Of(host()).selectedBackItemIndex());
    // While the back holds a two-handed record, the front stays at the index 0 that
    // ChangeBackWeapon gave it.
    if (back && back->isTwoHanded) return;
    const int last = static_cast<int>(content->items.size()) - 1;
    const int now =
        StepThrough(ManagerData::Of(host()).selectedFrontItemIndex(), step, last, 0, 0, [&](int i) {
            // The back hand's test lets two-handed records through and this one does not, so the
            // arrows reach a two-handed weapon only through the back hand.
            const auto& r = content->items[static_cast<size_t>(i)];
            return !r->isUnlocked || r->isTwoHanded || r->isMelee;
        });
    ManagerData::Of(host()).selectedFrontItemIndex(now);
    GiveArm(false, now);
    ShowLabels();
}

void UICustomization::ChangeMeleeWeapon(int step) {
    const ManagerContent* content = Content(host());
    if (!content || content->items.empty()) return;
    const int last = static_cast<int>(content->items.size()) - 1;
    const int now =
        StepThrough(ManagerData::Of(host()).selectedMeleeItemIndex(), step, last, 0, 0, [&](int i) {
            const auto& r = content->items[static_cast<size_t>(i)];
            // Index 0 passes whatever its flags are, which leaves a choice even when no melee
            // weapon is owned. Other records must be both melee and unlocked.
            return i != 0 && (!r->isMelee || !r->isUnlocked);
        });
    ManagerData::Of(host()).selectedMeleeItemIndex(now);
    ShowLabels();
    ShowMelee(now);
}

void UICustomization::ChangePose(int step) {
    const ManagerContent* content = Content(host());
    if (!content || content->poses.empty()) return;
    const int last = static_cast<int>(content->poses.size()) - 1;
    const int now =
        StepThrough(ManagerData::Of(host()).selectedPoseIndex(), step, last, 0, 0,
                    [&](int i) { return !content->poses[static_cast<size_t>(i)]->isUnlocked; });
    ManagerData::Of(host()).selectedPoseIndex(now);
    if (Character* dummy = Dummy())
        dummy->ApplyPose(content->poses[static_cast<size_t>(now)]->pose);
    ShowLabels();
}

void UICustomization::ChangeRegion(Region region, int step) {
    const ManagerContent* content = Content(host());
    if (!content || content->skins.empty()) return;
    // Arrows dress part by part: a costume worn so far comes off first.
    if (ManagerData::Of(host()).selectedSkinIndex() >= 0) {
        ManagerData::Of(host()).selectedSkinIndex(-1);
        PutAllRegionsOnDummy();
    }
    const RegionAccess& access = Access(region);
    const int last = static_cast<int>(content->skins.size()) - 1;
    int at = access.get(host());
    // One press can pass several skins that have no part for this region. The count bounds the
    // search: with five skins last is 4, so tries runs from 0 to 5, six rounds at most.
    for (int tries = 0; tries <= last + 1; ++tries) {
        // Back to the base look, then the next owned skin's part.
        const int chosen = access.get(host());
        // The loader takes no index, so the base part has to be stored in the player data before
        // the call. The real choice goes back in right after the dummy has changed.
        access.set(host(), 0);
        if (ManagerData* data = host().Locate<ManagerData>())
            data->LoadIndividualSkinsSprites(Content(host()));
        PutRegionOnDummy(region);
        access.set(host(), chosen);
        at = StepThrough(at, step, last, 0, 0, [&](int i) {
            return !content->skins[static_cast<size_t>(i)]->isUnlocked;
        });
        access.set(host(), at);
        if (ManagerData* data = host().Locate<ManagerData>())
            data->LoadIndividualSkinsSprites(Content(host()));
        PutRegionOnDummy(region);
        // Index 0, the base look, ends the search even if it has no part here. If skin 1 has no
        // face and skin 2 has one, a step up from 0 goes past 1 and stops at 2.
        if (at == 0 || HasRegion(*content->skins[static_cast<size_t>(at)], region)) break;
    }
    ShowLabels();
}

}  // namespace Brawlmere
