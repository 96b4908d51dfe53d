#pragma once
// The content catalogue: seven ordered lists of records (weapons, poses, skins, destructible
// props, arenas, soul gems, body materials), each record joining the fixed facts of its table,
// the templates and pictures registered under its names, the unlock state of the save-data
// record and the price scaling of the remote settings. Every selection the game stores is a
// position in one of these lists.
//
// The lists are thrown away and built again whenever the unlock state, the language or the goal
// may have changed; a list or record someone kept from an earlier build stays as it was.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "game/content/content_list.hpp"
#include "game/content/content_records.hpp"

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

    static inline ManagerContent* instance = nullptr;
    // At most one record of the weapons, poses, skins, arenas, gems and materials is still
    // locked; set by every build.
    static inline bool isLastToUnlock = false;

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

    // Where the templates and pictures come from: the game's registries unless set before the
    // catalogue wakes.
    const TemplateRegistry* templates = nullptr;
    const ArtRegistry* art = nullptr;

    // Sets `instance`, gathers the templates and pictures, and builds the catalogue.
    void Awake() override;
    void OnDestroy() override;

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
};

}  // namespace Brawlmere
