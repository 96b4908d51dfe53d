/*
 * Builds the content catalogue in two stages that share the picture and template vectors of
 * ManagerContent. GatherContent looks up the art by name and stores it in table order; Initialize
 * then re-reads the unlock flags and turns each table row, together with the art at the matching
 * position, into a fresh record. Awake runs both, while the goal code calls only Initialize again,
 * so the gathered art is reused by later builds. A missing piece of art cuts a list short instead
 * of leaving a gap, because rows and art are matched purely by position.
 */
#include "game/content/manager_content.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_rules.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

namespace {

// What every record of a build shares: the record the unlock flags are read from, the language
// of the names and the remote price scaling.
struct BuildContext {
    // These are references, not copies, and the language is a member of the same record. A context
    // therefore serves one InitializeX call, and each of those makes its own.
    const SaveData& record;
    const std::optional<std::string>& language;
    const SettingsFromJson& settings;

    static BuildContext Current(engine::Host& host) {
        const SaveData& record = SaveRecord::Of(host);
        return {record, record.chosenLanguage, RemoteSettings::Of(host)};
    }

    // kFree is a marker rather than an amount, so it is turned into 0 before any scaling. The Jump
    // Gem row costs 0 this way, while the Fight Gem row costs ScaledPrice(100, settings).
    int32_t Price(int32_t base) const { return base == kFree ? 0 : ScaledPrice(base, settings); }
    // The flag is a pointer to a bool member of SaveData. A null one means the row has nothing to
    // unlock and counts as owned, as for the first gem; the second gem reads unlockedMeleeGem from
    // the record.
    bool Owned(UnlockFlag flag) const { return flag == nullptr || record.*flag; }
    std::string Name(std::string_view english, std::string_view russian) const {
        return CatalogueName(english, russian, language);
    }
};

// `kept` is the number of entries stored before the gap, which is also the position the missing
// name would have had.
void ReportMissing(std::string_view what, const std::string& name, std::string_view list,
                   size_t kept) {
    engine::log::Error("Content error: no ", what, " \"", name, "\" is registered; the ", list,
                       " stop after ", kept, kept == 1 ? " entry" : " entries");
}

// Fills `out` with what `find` gives for each name, up to the first name that gives nothing.
template <typename Ref, typename Names, typename Find>
void Gather(std::vector<Ref>& out, const Names& names, Find find, std::string_view what,
            std::string_view list) {
    // Emptying first lets a repeated gathering replace the old entries instead of appending to
    // them.
    out.clear();
    for (const std::string& name : names) {
        Ref found = find(name);
        // Stopping, rather than skipping the name, keeps position and row in step. If the second
        // of three names is missing, the result holds just the first; skipping would move the
        // third picture to position 1 and give it to the wrong row.
        if (!found) {
            ReportMissing(what, name, list, out.size());
            return;
        }
        out.push_back(std::move(found));
    }
}

// Entry k of the result belongs to row k + `from`, so a list gathered with `from` 1 has to be read
// at row - 1.
template <typename Row, typename NameOf>
std::vector<std::string> NamesOf(std::span<const Row> rows, size_t from, NameOf nameOf) {
    std::vector<std::string> names;
    for (size_t i = from; i < rows.size(); ++i) names.push_back(nameOf(rows[i]));
    return names;
}

// Null past the end is how a fill function learns that its art ran out. The pointer leads into the
// vector itself, so callers copy the value before the vector can change.
template <typename T>
const T* At(const std::vector<T>& list, size_t position) {
    return position < list.size() ? &list[position] : nullptr;
}

}  // namespace

// Gathering has to come before building. With the art vectors still empty, the weapon list would
// end after row 0, which needs no art, and the other lists would come out empty.
void ManagerContent::Awake() {
    host().Register(*this);
    GatherContent();
    Initialize();
}

void ManagerContent::OnDestroy() {
    host().Unregister(*this);
}

void ManagerContent::GatherContent() {
    const TemplateRegistry& t = templates ? *templates : TemplateRegistry::Game();
    const ArtRegistry& a = art ? *art : ArtRegistry::Game();
    const auto findTemplate = [&t](const std::string& name) { return t.Find(name); };
    const auto findPicture = [&a](const std::string& name) { return a.Get(name); };

    const auto weapons = WeaponTable();
    // Weapon row 0 has no template or picture, so both weapon vectors start at row 1 and
    // InitializeItems reads them at p - 1.
    Gather(itemsPrefabs,
           NamesOf(weapons, 1,
                   [](const WeaponRow& r) { return ContentNames::WeaponTemplate(r.unlockName); }),
           findTemplate, "template", "weapon templates");
    Gather(itemsSprites,
           NamesOf(weapons, 1,
                   [](const WeaponRow& r) { return ContentNames::WeaponPicture(r.unlockName); }),
           findPicture, "picture", "weapon pictures");

    Gather(posesSprites,
           NamesOf(PoseTable(), 0,
                   [](const PoseRow& r) { return ContentNames::PosePicture(r.unlockName); }),
           findPicture, "picture", "pose pictures");

    // Skins don't go through Gather because each entry is a whole set of part pictures. A set is
    // stored complete or not at all.
    skinsSprites.clear();
    for (const SkinRow& row : SkinTable()) {
        SpriteArray set;
        for (const SkinPartSlot& slot : SkinPartSlots()) {
            const std::string name =
                ContentNames::SkinPartPicture(row.unlockName, slot.pictureName);
            PictureRef picture = a.Get(name);
            // Leaving at the first missing part makes the size of the set equal to the index of
            // that part's slot, which the report below relies on.
            if (!picture) break;
            set.skin.push_back(std::move(picture));
        }
        if (set.skin.size() != SkinPartSlots().size()) {
            // With slots 0 and 1 found and slot 2 missing, the size is 2 and names slot 2. The
            // index is in range because the size is known to be below the slot count here.
            const auto missing = SkinPartSlots()[set.skin.size()].pictureName;
            ReportMissing("picture", ContentNames::SkinPartPicture(row.unlockName, missing),
                          "skin sprite sets", skinsSprites.size());
            // Ends the whole list, not just this skin, so that skinsSprites[p] still belongs to
            // skin row p.
            break;
        }
        skinsSprites.push_back(std::move(set));
    }
    // Starts at row 1 because skin 0 borrows the picture of pose 0 as its preview.
    Gather(skinsPreviews,
           NamesOf(SkinTable(), 1,
                   [](const SkinRow& r) { return ContentNames::SkinPreview(r.unlockName); }),
           findPicture, "picture", "skin previews");

    const auto props = DestructibleTable();
    Gather(destructiblesPrefabs,
           NamesOf(props, 0,
                   [](const DestructibleRow& r) {
                       return ContentNames::DestructibleTemplate(r.unlockName);
                   }),
           findTemplate, "template", "destructible templates");
    Gather(destructiblesSprites,
           NamesOf(props, 0,
                   [](const DestructibleRow& r) {
                       return ContentNames::DestructiblePicture(r.unlockName);
                   }),
           findPicture, "picture", "destructible pictures");

    Gather(arenasSprites,
           NamesOf(ArenaTable(), 0,
                   [](const ArenaRow& r) { return ContentNames::ArenaPicture(r.unlockName); }),
           findPicture, "picture", "arena pictures");

    Gather(gemsSprites,
           NamesOf(GemTable(), 0,
                   [](const GemRow& r) { return ContentNames::GemPicture(r.unlockName); }),
           findPicture, "picture", "gem pictures");
    Gather(gemsPrefabs,
           NamesOf(GemTable(), 0,
                   [](const GemRow& r) { return ContentNames::GemTemplate(r.unlockName); }),
           findTemplate, "template", "gem templates");

    Gather(
        materialsSprites,
        NamesOf(MaterialTable(), 0,
                [](const MaterialRow& r) { return ContentNames::MaterialPicture(r.unlockName); }),
        findPicture, "picture", "material pictures");
}

// Counts the records that were built, so rows cut off by missing art don't count as locked.
// Destructibles are left out because InitializeDestructibles marks them unlocked.
size_t ManagerContent::LockedCount() const {
    size_t locked = 0;
    const auto countLocked = [&locked](const auto& list) {
        for (const auto& record : list) locked += record->isUnlocked ? 0 : 1;
    };
    countLocked(items);
    countLocked(poses);
    countLocked(skins);
    countLocked(arenas);
    countLocked(gems);
    countLocked(materials);
    return locked;
}

void ManagerContent::Initialize() {
    // The flags must be refreshed before the lists are built, since each record copies its unlock
    // state once and doesn't follow the save record afterwards. Without a store the build goes on
    // with the flags in memory.
    if (const auto* store = host().GetService<engine::PreferenceStore>())
        SaveDataBundle::Reinitialize(SaveRecord::Of(host()), *store);
    else
        engine::log::Warning("No preference store: the catalogue keeps the unlock flags it has");

    // LateUpdate compares this with the current language and rebuilds on a difference. If it
    // weren't updated here, one language change would cause a rebuild on each later frame.
    builtLanguage_ = ManagerSettings::Of(host()).language();
    // Destructibles come before arenas: every arena refers to the first destructible.
    InitializeItems();
    InitializePoses();
    InitializeSkins();
    InitializeDestructibles();
    InitializeArenas();
    InitializeGems();
    InitializeMaterials();

    // Needs the finished lists. GetGoal normally skips the previous goal's id, and this flag lifts
    // that rule: with two records locked it is false and the other one is drawn, with one locked
    // it is true and that one may be drawn again.
    isLastToUnlock = LockedCount() <= 1;

    // Kept last because unlocking works on the finished lists and rebuilds them: Unlock leads
    // through GetNewGoal back into Initialize. The nested call returns at once, as
    // unlockingEverything_ is already set.
    if constexpr (engine::log::kDevelopment)
        if (unlockEverything) UnlockAllTheThings();
}

namespace {

// One catalogue list from its table: `fill` completes the record of row p, or returns false when
// the row's template or picture is missing, which ends the list there.
template <typename Struct, typename Row, typename Fill>
ContentList<Struct> BuildList(std::span<const Row> rows, Fill fill) {
    typename ContentList<Struct>::Records list;
    for (size_t p = 0; p < rows.size(); ++p) {
        auto record = std::make_shared<Struct>();
        // The unfinished record is dropped and the list ends, so the list is an unbroken run of
        // rows from the top of the table and a record's position equals its row.
        if (!fill(p, rows[p], *record)) break;
        list.push_back(std::move(record));
    }
    return ContentList<Struct>(std::move(list));
}

}  // namespace

void ManagerContent::InitializeItems() {
    const BuildContext c = BuildContext::Current(host());
    items =
        BuildList<ItemStruct>(WeaponTable(), [&](size_t p, const WeaponRow& row, ItemStruct& r) {
            // Row 0 keeps its default prefab and sprite and can't fail. Row 3, for example, reads
            // index 2 of both vectors.
            if (p >= 1) {
                const TemplateRef* prefab = At(itemsPrefabs, p - 1);
                const PictureRef* sprite = At(itemsSprites, p - 1);
                // The shorter vector decides. With four templates and three pictures, row 4 asks
                // for picture 3, finds none, and the list ends with rows 0 to 3.
                if (!prefab || !sprite) return false;
                r.prefab = *prefab;
                r.sprite = *sprite;
            }
            r.id = row.id;
            r.unlockName = row.unlockName;
            r.localizedName = c.Name(row.english, row.russian);
            // The three properties are separate bits of one field, so a weapon can have several of
            // them or none.
            r.isMelee = (row.flags & kMelee) != 0;
            r.isTwoHanded = (row.flags & kTwoHanded) != 0;
            r.isAutomatic = (row.flags & kAutomatic) != 0;
            r.souls = c.Price(row.base);
            r.isUnlocked = c.Owned(row.unlocked);
            return true;
        });
}

void ManagerContent::InitializePoses() {
    const BuildContext c = BuildContext::Current(host());
    poses = BuildList<PoseStruct>(PoseTable(), [&](size_t p, const PoseRow& row, PoseStruct& r) {
        // Pose art starts at row 0, so no offset is needed here.
        const PictureRef* sprite = At(posesSprites, p);
        if (!sprite) return false;
        r.id = row.id;
        r.unlockName = row.unlockName;
        r.localizedName = c.Name(row.english, row.russian);
        r.pose = row.pose;
        r.souls = c.Price(row.base);
        r.isUnlocked = c.Owned(row.unlocked);
        r.sprite = *sprite;
        return true;
    });
}

void ManagerContent::InitializeSkins() {
    const BuildContext c = BuildContext::Current(host());
    skins = BuildList<SkinStruct>(SkinTable(), [&](size_t p, const SkinRow& row, SkinStruct& r) {
        // Two offsets meet here: sprite sets are stored from skin 0 on, previews from skin 1 on,
        // so skin 2 takes set 2 and preview 1.
        const SpriteArray* set = At(skinsSprites, p);
        // The first skin is no costume at all: the plain standing pose shows for it.
        const PictureRef* preview = p == 0 ? At(posesSprites, 0) : At(skinsPreviews, p - 1);
        // Skin 0 depends on the first pose picture, so if that is missing the skin list is empty
        // even when the skin art is there.
        if (!set || !preview) return false;
        r.id = row.id;
        r.unlockName = row.unlockName;
        r.localizedName = c.Name(row.english, row.russian);
        r.souls = c.Price(row.base);
        r.isUnlocked = c.Owned(row.unlocked);
        // Keeps the full set, including parts that the row marks as empty; the mask below affects
        // just the separate part fields.
        r.sprites = set->skin;
        for (const SkinPartSlot& slot : SkinPartSlots()) {
            // The set was filled in SkinPartSlots() order but is read by the part's number, so the
            // two orders must agree. A part in emptyParts leaves its field at the default,
            // although its picture still had to exist for the set to be gathered.
            const auto position = static_cast<size_t>(slot.part);
            if ((row.emptyParts & PartMask(slot.part)) == 0 && position < set->skin.size())
                r.*slot.field = set->skin[position];
        }
        r.preview = *preview;
        return true;
    });
}

void ManagerContent::InitializeDestructibles() {
    const BuildContext c = BuildContext::Current(host());
    destructibles = BuildList<DestructibleStruct>(
        DestructibleTable(), [&](size_t p, const DestructibleRow& row, DestructibleStruct& r) {
            const TemplateRef* prefab = At(destructiblesPrefabs, p);
            const PictureRef* sprite = At(destructiblesSprites, p);
            if (!prefab || !sprite) return false;
            // The table has no unlock flag for props, so ownership is fixed here instead of going
            // through Owned.
            r.isUnlocked = true;
            r.unlockName = row.unlockName;
            // Rows of this table have no separate English name; the unlock name, such as "Vase",
            // serves as both.
            r.localizedName = c.Name(row.unlockName, row.russian);
            r.prefab = *prefab;
            r.souls = c.Price(row.base);
            r.sprite = *sprite;
            return true;
        });
}

void ManagerContent::InitializeArenas() {
    const BuildContext c = BuildContext::Current(host());
    arenas =
        BuildList<ArenaStruct>(ArenaTable(), [&](size_t p, const ArenaRow& row, ArenaStruct& r) {
            const PictureRef* sprite = At(arenasSprites, p);
            if (!sprite) return false;
            r.buildIndex = row.buildIndex;
            // Looks in the list built a moment ago. Built in the other order, arenas would refer
            // to the previous build's prop, or search an empty list on the first build.
            r.destructible = destructibles.Find(0);
            r.id = row.id;
            r.unlockName = row.unlockName;
            r.localizedName = c.Name(row.english, row.russian);
            r.souls = c.Price(row.base);
            r.isUnlocked = c.Owned(row.unlocked);
            r.sprite = *sprite;
            return true;
        });
}

void ManagerContent::InitializeGems() {
    const BuildContext c = BuildContext::Current(host());
    gems = BuildList<GemStruct>(GemTable(), [&](size_t p, const GemRow& row, GemStruct& r) {
        const PictureRef* sprite = At(gemsSprites, p);
        const TemplateRef* prefab = At(gemsPrefabs, p);
        if (!sprite || !prefab) return false;
        // The id and the code are different numbers: the two gems have ids 90 and 91 but codes 0
        // and 1. Goals and unlocks match on the id.
        r.id = row.id;
        r.code = row.code;
        r.souls = c.Price(row.base);
        r.isUnlocked = c.Owned(row.unlocked);
        r.unlockName = row.unlockName;
        r.localizedName = c.Name(row.english, row.russian);
        r.sprite = *sprite;
        r.prefab = *prefab;
        return true;
    });
}

void ManagerContent::InitializeMaterials() {
    const BuildContext c = BuildContext::Current(host());
    materials = BuildList<MaterialStruct>(MaterialTable(),
                                          [&](size_t p, const MaterialRow& row, MaterialStruct& r) {
                                              const PictureRef* sprite = At(materialsSprites, p);
                                              if (!sprite) return false;
                                              r.id = row.id;
                                              r.code = row.code;
                                              r.souls = c.Price(row.base);
                                              r.isUnlocked = c.Owned(row.unlocked);
                                              r.unlockName = row.unlockName;
                                              // As with props, the unlock name doubles as the
                                              // English name.
                                              r.localizedName = c.Name(row.unlockName, row.russian);
                                              r.sprite = *sprite;
                                              return true;
                                          });
}

std::shared_ptr<const ArenaStruct> ManagerContent::GetRandomUnlockedArena() {
    // This check has to come first, because the draw below repeats until it hits an unlocked arena
    // and would never end without one. Callers must be ready for the null result.
    bool anyUnlocked = false;
    for (const auto& arena : arenas) anyUnlocked = anyUnlocked || arena->isUnlocked;
    if (!anyUnlocked) {
        engine::log::Error("The catalogue holds no unlocked arena to fight in");
        return nullptr;
    }
    const int count = static_cast<int>(arenas.size());
    for (;;) {
        // Locked arenas are drawn and thrown away, which leaves the unlocked ones equally likely.
        // With two of six unlocked it takes three draws on average, so the number of values taken
        // from the shared random source varies.
        const auto& arena = arenas[static_cast<size_t>(host().random.Range(0, count))];
        if (arena->isUnlocked) return arena;
    }
}

}  // namespace Brawlmere
