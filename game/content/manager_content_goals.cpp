// Goals and unlocks: drawing the goal among the locked records, restoring it, paying for it, the
// goal bar, the unlock control, the unlock-everything routine and its hidden gesture.
#include <algorithm>
#include <numeric>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

// What a record shows on screens: a skin its preview, every other record its sprite.
template <typename Struct>
const PictureRef& PictureOf(const Struct& record) {
    // The choice is made at compile time, because naming the preview of a type without one would
    // not compile. The returned reference points into the record and lives no longer than it.
    if constexpr (requires { record.preview; })
        return record.preview;
    else
        return record.sprite;
}

}  // namespace

// Gives the member flag by reference, so one switch serves both reading and writing. Material
// leaves through the break to the final return, so that every path has a result.
bool& ManagerContent::Flag(GoalCategory category) {
    switch (category) {
        case GoalCategory::Weapon:
            return willUnlockItem;
        case GoalCategory::Pose:
            return willUnlockPose;
        case GoalCategory::Skin:
            return willUnlockSkin;
        case GoalCategory::Arena:
            return willUnlockArena;
        case GoalCategory::Gem:
            return willUnlockGem;
        case GoalCategory::Material:
            break;
    }
    return willUnlockMaterial;
}

// Clearing all the flags before setting one leaves exactly one set, and Unlock relies on that to
// pay for a single record.
void ManagerContent::SetGoalCategory(GoalCategory category) {
    for (int c = 0; c < kGoalCategoryCount; ++c) Flag(static_cast<GoalCategory>(c)) = false;
    Flag(category) = true;
}

GoalCategory ManagerContent::CurrentGoalCategory() const {
    auto& self = const_cast<ManagerContent&>(*this);
    for (int c = 0; c < kGoalCategoryCount; ++c)
        if (self.Flag(static_cast<GoalCategory>(c))) return static_cast<GoalCategory>(c);
    return GoalCategory::Weapon;
}

void ManagerContent::Start() {
    LoadSavedGoal();
}

void ManagerContent::LateUpdate() {
    if (ManagerSettings::Of(host()).language() != builtLanguage_) LoadSavedGoal();
    // However the souls changed (straight into the record too, an old save), they never stay
    // below zero, and the screens hear of it.
    if (ManagerData::Of(host()).souls() < 0) ManagerData::Of(host()).souls(0);
    if (ManagerData* data = host().Locate<ManagerData>()) data->NoticeSouls();
}

void ManagerContent::TakeGoal(GoalCategory category, int id, int price, const std::string& name,
                              const std::string& unlockName) {
    // Only this category's flag: a fresh draw has cleared them all, a restored goal leaves the
    // others as they were (the goal screen sets them itself).
    Flag(category) = true;
    goalSoulsRequired = price;
    ManagerData::Of(host()).goalItemID(id);
    lastGoalItemID = id;
    goalNameToShow = name;
    goalGroupToShow =
        std::string(GoalCategoryWord(category, ManagerSettings::Of(host()).language()));
    OnGoalChanged.Raise();
    if (Trace* trace = Trace::Of(host())) trace->Goal(unlockName, price);
}

void ManagerContent::GetGoal() {
    Initialize();
    for (int c = 0; c < kGoalCategoryCount; ++c) Flag(static_cast<GoalCategory>(c)) = false;

    // Every category with a locked record is as likely to come first as any other.
    std::vector<int> positions(kGoalCategoryCount);
    std::iota(positions.begin(), positions.end(), 0);
    const std::vector<int> shuffled = ShuffleList(positions, host().random);

    const auto tryList = [this](const auto& list, GoalCategory category) {
        for (const auto& record : ShuffleList(list.records(), host().random)) {
            if (record->isUnlocked) continue;
            if (!isLastToUnlock && record->id == lastGoalItemID) continue;
            TakeGoal(category, record->id, record->souls, record->localizedName,
                     record->unlockName);
            return true;
        }
        return false;
    };
    for (int step = 0; step < kGoalCategoryCount; ++step) {
        const auto at = std::find(shuffled.begin(), shuffled.end(), step) - shuffled.begin();
        bool picked = false;
        switch (static_cast<GoalCategory>(at)) {
            case GoalCategory::Weapon:
                picked = tryList(items, GoalCategory::Weapon);
                break;
            case GoalCategory::Pose:
                picked = tryList(poses, GoalCategory::Pose);
                break;
            case GoalCategory::Skin:
                picked = tryList(skins, GoalCategory::Skin);
                break;
            case GoalCategory::Arena:
                picked = tryList(arenas, GoalCategory::Arena);
                break;
            case GoalCategory::Gem:
                picked = tryList(gems, GoalCategory::Gem);
                break;
            case GoalCategory::Material:
                picked = tryList(materials, GoalCategory::Material);
                break;
        }
        if (picked) return;
    }
    // Everything is owned: no goal; the last goal's price and name stay as they were.
    ManagerData::Of(host()).goalItemID(-1);
    OnGoalChanged.Raise();
}

void ManagerContent::GetNewGoal() {
    GetGoal();
}

void ManagerContent::LoadSavedGoal() {
    Initialize();
    const int wanted = ManagerData::Of(host()).goalItemID();
    if (wanted == -1) {
        GetGoal();
        return;
    }
    bool found = false;
    const auto restore = [&](const auto& list, GoalCategory category) {
        for (const auto& record : list) {
            if (found || record->isUnlocked || record->id != wanted) continue;
            TakeGoal(category, record->id, record->souls, record->localizedName,
                     record->unlockName);
            found = true;
        }
    };
    restore(items, GoalCategory::Weapon);
    restore(poses, GoalCategory::Pose);
    restore(skins, GoalCategory::Skin);
    restore(arenas, GoalCategory::Arena);
    restore(gems, GoalCategory::Gem);
    restore(materials, GoalCategory::Material);
    if (!found) {
        engine::log::Warning("The saved goal ", wanted,
                             " names no locked record of the catalogue; a new goal is drawn");
        GetGoal();
        return;
    }
    lastGoalItemID = wanted;
}

void ManagerContent::RecordUnlock(GoalCategory category, const std::string& unlockName,
                                  const std::string& localizedName, const PictureRef& picture,
                                  int price) {
    // Straight into the store and onto the disk: an unlock is never lost to a crash.
    if (auto* store = host().GetService<engine::PreferenceStore>()) {
        store->SetInt("Unlocked " + unlockName, 1);
        store->Flush();
    }
    const std::string language = ManagerSettings::Of(host()).language();
    const std::string_view heading = GoalCategoryHeading(category, language);
    OnUnlocked.Raise(heading, localizedName, picture);
    ManagerData::Of(host()).souls(ManagerData::Of(host()).souls() - price);
    if (Trace* trace = Trace::Of(host()))
        trace->Unlocked(unlockName, std::max(0, ManagerData::Of(host()).souls()));
}

template <typename List>
void ManagerContent::UnlockIn(const List& list, GoalCategory category, int id) {
    for (const auto& record : list) {
        if (record->isUnlocked || record->id != id) continue;
        RecordUnlock(category, record->unlockName, record->localizedName, PictureOf(*record),
                     record->souls);
        return;
    }
}

void ManagerContent::UnlockItem(int id) {
    UnlockIn(items, GoalCategory::Weapon, id);
}
void ManagerContent::UnlockPose(int id) {
    UnlockIn(poses, GoalCategory::Pose, id);
}
void ManagerContent::UnlockSkin(int id) {
    UnlockIn(skins, GoalCategory::Skin, id);
}
void ManagerContent::UnlockArena(int id) {
    UnlockIn(arenas, GoalCategory::Arena, id);
}
void ManagerContent::UnlockGem(int id) {
    UnlockIn(gems, GoalCategory::Gem, id);
}
void ManagerContent::UnlockMaterial(int id) {
    UnlockIn(materials, GoalCategory::Material, id);
}

void ManagerContent::Unlock() {
    const int id = ManagerData::Of(host()).goalItemID();
    if (willUnlockItem) UnlockItem(id);
    if (willUnlockPose) UnlockPose(id);
    if (willUnlockSkin) UnlockSkin(id);
    if (willUnlockArena) UnlockArena(id);
    if (willUnlockGem) UnlockGem(id);
    if (willUnlockMaterial) UnlockMaterial(id);
    // The rebuild re-reads the flag just written, so the next goal is another record.
    GetNewGoal();
    if (ManagerData::Of(host()).souls() < 0) ManagerData::Of(host()).souls(0);
    OnGoalChanged.Raise();
}

bool ManagerContent::AcceptUnlockTap() {
    const double now = host().time.realtimeSinceStartup;
    // A negative time means no tap was accepted yet. A refused tap does not move the time: after a
    // tap at 10.0, one at 10.3 is refused and one at 10.5 passes, being 0.5 seconds after the
    // accepted one.
    if (lastUnlockTap_ >= 0.0 && now - lastUnlockTap_ < kUnlockTapGuardSeconds) return false;
    lastUnlockTap_ = now;
    return true;
}

void ManagerContent::TapUnlock() {
    if (!AcceptUnlockTap()) return;
    // The control may still show for the frame after the souls fell short.
    if (lastGoalItemID < 0 || ManagerData::Of(host()).souls() < goalSoulsRequired) return;
    Unlock();
}

void ManagerContent::UnlockAllTheThings() {
    // A build that unlocks everything would otherwise start this again from its own rebuilds.
    if (unlockingEverything_) return;
    unlockingEverything_ = true;
    const size_t locked = LockedCount();
    const int32_t souls = ManagerData::Of(host()).souls();
    for (size_t k = 0; k <= locked; ++k) Unlock();
    ManagerData::Of(host()).souls(souls);
    OnGoalChanged.Raise();
    unlockingEverything_ = false;
}

void ManagerContent::Cheat() {
    // The test is for equality, so taps 1 to 29 only count and the 30th goes on.
    if (++cheat != kCheatTaps) return;
    cheat = -100000;  // further taps in the same opening do nothing
    UnlockAllTheThings();
}

std::string ManagerContent::GoalLine() const {
    return GoalLineText(ManagerData::Of(host()).goalItemID(), goalSoulsRequired, goalNameToShow,
                        goalGroupToShow, ManagerSettings::Of(host()).language());
}

}  // namespace Brawlmere
