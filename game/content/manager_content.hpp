#pragma once
// The content catalogue: seven ordered lists of records (weapons, poses, skins, destructible
// props, arenas, soul gems, body materials), each record joining the fixed facts of its table,
// the templates and pictures registered under its names, the unlock state of the save-data
// record and the price scaling of the remote settings. Every selection the game stores is a
// position in one of these lists.
//
// The lists are thrown away and built again whenever the unlock state, the language or the goal
// may have changed; a list or record someone kept from an earlier build stays as it was.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/random.hpp"
#include "game/content/content_list.hpp"
#include "game/content/content_records.hpp"
#include "game/content/goal_categories.hpp"

namespace Brawlmere {

class ManagerContent : public engine::Component {
public:
    using ItemStruct = Brawlmere::ItemStruct;
    using PoseStruct = Brawlmere::PoseStruct;
    using SpriteArray = Brawlmere::SpriteArray;
    using SkinStruct = Brawlmere::SkinStruct;
    using DestructibleStruct = Brawlmere::DestructibleStruct;
    using ArenaStruct = Brawlmere::ArenaStruct;
    using GemStruct = Brawlmere::GemStruct;
    using MaterialStruct = Brawlmere::MaterialStruct;

    // At most one record of the weapons, poses, skins, arenas, gems and materials is still
    // locked; set by every build.
    bool isLastToUnlock = false;

    ContentList<ArenaStruct> arenas;
    std::vector<PictureRef> arenasSprites;
    ContentList<DestructibleStruct> destructibles;
    std::vector<TemplateRef> destructiblesPrefabs;
    std::vector<PictureRef> destructiblesSprites;
    ContentList<ItemStruct> items;
    std::vector<TemplateRef> itemsPrefabs;  // from weapon 1 on
    std::vector<PictureRef> itemsSprites;   // from weapon 1 on
    ContentList<PoseStruct> poses;
    std::vector<PictureRef> posesSprites;
    ContentList<SkinStruct> skins;
    std::vector<SpriteArray> skinsSprites;
    std::vector<PictureRef> skinsPreviews;  // from skin 1 on
    ContentList<GemStruct> gems;
    std::vector<PictureRef> gemsSprites;
    std::vector<TemplateRef> gemsPrefabs;
    ContentList<MaterialStruct> materials;
    std::vector<PictureRef> materialsSprites;

    // The goal: a locked record picked at random (or chosen), whose price the goal bar and the
    // HUD line show; ManagerData::Of(host).goalItemID() is its id, -1 for none.
    int32_t lastGoalItemID = 0;
    int32_t goalSoulsRequired = 0;
    std::string goalNameToShow;
    std::string goalGroupToShow;
    // Raised whenever the goal was set (drawn, chosen, restored, none left) or an unlock paid.
    engine::Event<> OnGoalChanged;
    // Raised when a record was unlocked: its category's heading (empty for a category without
    // one), its name and its picture (none while its art is missing); the banner shows them.
    engine::Event<std::string_view, const std::string&, const PictureRef&> OnUnlocked;
    bool willUnlockItem = false;
    bool willUnlockPose = false;
    bool willUnlockSkin = false;
    bool willUnlockArena = false;
    bool willUnlockGem = false;
    bool willUnlockMaterial = false;
    // Development builds: every catalogue build unlocks everything.
    bool unlockEverything = false;
    // Taps of the hidden unlock-everything gesture; the pause menu sets it back to 0.
    int32_t cheat = 0;

    // Where the templates and pictures come from: the game's registries unless set before the
    // catalogue wakes.
    const TemplateRegistry* templates = nullptr;
    const ArtRegistry* art = nullptr;

    // Registers with the host, gathers the templates and pictures, and builds the catalogue.
    void Awake() override;
    void OnDestroy() override;
    // The first frame restores the goal of the last run, or draws the first one.
    void Start() override;
    // Shows the unlock control exactly while the souls reach the goal (outside the demo), and
    // rebuilds the catalogue when the language changed, so every name follows at once.
    void LateUpdate() override;

    // Draws a new goal among the locked records: a random category first, then a random locked
    // record in it other than the last goal (unless it is the last one locked).
    void GetGoal();
    void GetNewGoal();
    // Rebuilds the catalogue and makes the record's goalItemID the goal; an id naming no locked
    // record (an old save) draws a new goal instead.
    void LoadSavedGoal();
    // Pays for the current goal, records it in the preference store at once, announces it and
    // draws the next goal.
    void Unlock();
    // The unlock control's tap: a second tap right after an unlock is the same tap bouncing, and
    // is ignored, so a double tap unlocks and pays once.
    void TapUnlock();
    // Whether an unlock tap now is a fresh one (and notes it).
    bool AcceptUnlockTap();
    void UnlockItem(int id);
    void UnlockPose(int id);
    void UnlockSkin(int id);
    void UnlockArena(int id);
    void UnlockGem(int id);
    void UnlockMaterial(int id);
    void UnlockAllTheThings();
    void Cheat();

    // The category the current goal flags name (the first set, in unlock order); Weapon when
    // none is.
    GoalCategory CurrentGoalCategory() const;
    // Sets the flag of one category and clears the other five.
    void SetGoalCategory(GoalCategory category);
    // The HUD's goal line for the current goal in the current language.
    std::string GoalLine() const;

    static constexpr int kCheatTaps = 30;
    static constexpr double kUnlockTapGuardSeconds = 0.4;

    // Rebuilds the whole catalogue, re-reading the unlock flags from the preference store first
    // so that an unlock written since the last build is seen.
    void Initialize();
    void InitializeItems();
    void InitializePoses();
    void InitializeSkins();
    void InitializeDestructibles();
    void InitializeArenas();
    void InitializeGems();
    void InitializeMaterials();

    // A uniformly random unlocked arena; none only when the catalogue has no unlocked arena
    // (its arena pictures are missing).
    std::shared_ptr<const ArenaStruct> GetRandomUnlockedArena();

    // The same elements in random order; the input is left as it is.
    template <typename T>
    static std::vector<T> ShuffleList(const std::vector<T>& inputList, engine::Random& random) {
        std::vector<T> working = inputList;
        std::vector<T> result;
        result.reserve(working.size());
        while (!working.empty()) {
            const int at = random.Range(0, static_cast<int>(working.size()));
            result.push_back(std::move(working[static_cast<size_t>(at)]));
            working.erase(working.begin() + at);
        }
        return result;
    }

private:
    // Fills the author lists from the registries in table order. A name with nothing registered
    // ends its list there (one log line names it): the catalogue builds what it can.
    void GatherContent();
    // Records still locked among the weapons, poses, skins, arenas, gems and materials.
    size_t LockedCount() const;
    // Pays and announces one unlocked record (shared by the six UnlockX).
    void RecordUnlock(GoalCategory category, const std::string& unlockName,
                      const std::string& localizedName, const PictureRef& picture, int price);
    // Makes a record the goal: price, name, category word, bar; traced.
    void TakeGoal(GoalCategory category, int id, int price, const std::string& name,
                  const std::string& unlockName);
    bool& Flag(GoalCategory category);
    // Unlocks the first locked record of `list` with this id, if any.
    template <typename List>
    void UnlockIn(const List& list, GoalCategory category, int id);

    bool unlockingEverything_ = false;
    std::string builtLanguage_;  // the language of the names of the last build
    double lastUnlockTap_ = -1.0;
};

}  // namespace Brawlmere
