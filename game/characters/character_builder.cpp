/*
 * Builds a fighter from its template and dresses it with weapons in the arms, a melee copy at the
 * holster, a pose, a skin and a body material, taken from saved choices, random draws or the other
 * fighter's outfit. BuildCharacter picks the branch, Dresser applies the choices to the Character
 * while noting them in a BuiltLook, and AddControl attaches the player's or the computer's control
 * with the melee template it may draw. A randomly dressed player leaves its draws in
 * ManagerGameplay, where a copycat opponent reads them, so the player has to be built first. A
 * last material step follows, and only then is the look stored on the character.
 */
#include "game/characters/character_builder.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/player.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

// Values of the opponent setting. Outside demo and tutorial, another value matches no branch in
// Opponent, so the fighter keeps its template's look and gets no weapon.
constexpr int kOpponentCustom = 1;
constexpr int kOpponentCopycat = 2;
constexpr int kOpponentRandom = 3;
// Values of the game mode; another value bars neither ranged nor melee weapons.
constexpr int kMeleeOnly = 1;
constexpr int kRangedOnly = 2;

using ItemRecord = std::shared_ptr<const ItemStruct>;
using Pose = std::shared_ptr<const PoseStruct>;
using Skin = std::shared_ptr<const SkinStruct>;

// Keeps the catalogue's order and skips empty entries. Positions in the result differ from
// catalogue positions once something is left out, so a look is reported through IndexOf and not by
// the place in a filtered list.
template <typename T>
std::vector<std::shared_ptr<const T>> Where(const ContentList<T>& list, auto keep) {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& record : list)
        if (record && keep(*record)) out.push_back(record);
    return out;
}

// Compares pointers, not contents, so the record must come from this very list. A record that is
// not found gives 0, the same answer as the first record.
template <typename T>
int IndexOf(const ContentList<T>& list, const std::shared_ptr<const T>& record) {
    const auto& all = list.records();
    const auto at = std::find(all.begin(), all.end(), record);
    return at == all.end() ? 0 : static_cast<int>(at - all.begin());
}

// Dresses one character; every choice lands in the look the trace reports.
class Dresser {
public:
    Dresser(ManagerGameplay& gameplay, Character& character, ManagerContent& content)
        : gameplay_(gameplay),
          c_(character),
          content_(content),
          random_(character.host().random),
          data_(ManagerData::Of(character.host())),
          settings_(ManagerSettings::Of(character.host())) {
        // Some branches never change the material, so the look starts from the one the character
        // already has.
        look_.material = static_cast<int>(character.material);
    }

    const Character::BuiltLook& look() const { return look_; }

    // Uniform in [a, b); a when the range is empty.
    int Draw(int a, int b) { return b > a ? random_.Range(a, b) : a; }
    bool Coin() { return Draw(0, 2) == 1; }

    template <typename T>
    std::shared_ptr<const T> Any(const std::vector<std::shared_ptr<const T>>& list, int from = 0) {
        // A list with no record at or after `from` gives null and uses up no random number. With
        // three records and `from` 1, the draw falls on position 1 or 2.
        if (static_cast<int>(list.size()) <= from) return nullptr;
        return list[static_cast<size_t>(Draw(from, static_cast<int>(list.size())))];
    }

    // A stored position outside its list reads as the nearest record; the store keeps its value.
    template <typename T>
    std::shared_ptr<const T> Stored(const ContentList<T>& list, int position, const char* what) {
        // Must come before the clamp: with an empty list the upper bound would be -1, below the
        // lower one. With five records, position 12 reads as 4 and position -3 as 0.
        if (list.empty()) return nullptr;
        const int last = static_cast<int>(list.size()) - 1;
        const int nearest = std::clamp(position, 0, last);
        if (nearest != position)
            engine::log::Warning("The saved ", what, " ", position,
                                 " is not in the catalogue; record ", nearest, " is worn");
        return list[static_cast<size_t>(nearest)];
    }

    // A saved weapon outside the list gives nothing (a nearer weapon would arm the fighter with
    // something never chosen).
    ItemRecord StoredItem(int position) {
        if (position >= 0 && position < static_cast<int>(content_.items.size()))
            return content_.items[static_cast<size_t>(position)];
        engine::log::Warning("The saved item ", position,
                             " is not in the catalogue; nothing is given");
        return nullptr;
    }

    // Since the catalogue's order is kept, position 0 is the first ranged weapon that passes;
    // callers that draw from 1 leave that one out of the back arm.
    std::vector<ItemRecord> Ranged(bool unlockedOnly) const {
        return Where(content_.items, [&](const ItemStruct& r) {
            return !r.isMelee && (r.isUnlocked || !unlockedOnly);
        });
    }
    std::vector<ItemRecord> Melee(bool unlockedOnly) const {
        return Where(content_.items, [&](const ItemStruct& r) {
            return r.isMelee && (r.isUnlocked || !unlockedOnly);
        });
    }

    // A record without template gives nothing; the arm takes the item as it takes any.
    void Give(Arm* arm, const ItemRecord& record, std::string& given) {
        // Null is an ordinary input here: StoredItem and Any return it when there is nothing to
        // give, and the arm is then left as it is.
        if (!arm || !record || !record->prefab) return;
        arm->GiveItem(record->prefab);
        // The arm has the last word on taking an item, so the name is noted only if it reports
        // holding one afterwards.
        if (arm->hasItem()) given = record->unlockName;
    }
    void GiveBack(const ItemRecord& record) { Give(c_.backArm, record, look_.backItem); }
    void GiveFront(const ItemRecord& record) { Give(c_.frontArm, record, look_.frontItem); }

    // The copy rides at the holster without a collider until it is drawn.
    ItemRecord Holster(const ItemRecord& record) {
        // The record is returned even when no copy can be placed, because the caller passes it on
        // as the weapon the fighter's control may draw.
        if (!record || !record->prefab || !c_.meleeSpawn) return record;
        engine::GameObject& copy = record->prefab->Instantiate(c_.host(), c_.meleeSpawn);
        for (auto* collider : copy.GetComponentsInChildren<engine::Collider2D>(true))
            collider->SetEnabled(false);
        look_.holsterItem = record->unlockName;
        return record;
    }

    // Back from L[1, |L|), front from all of L unless either is two-handed.
    std::pair<ItemRecord, ItemRecord> TwoRandomRanged(const std::vector<ItemRecord>& list) {
        // With four weapons the back arm draws from positions 1 to 3 and the front arm from 0 to
        // 3, so both can get the same weapon. A two-handed front draw is not repeated; the front
        // arm just stays empty. A list of one or none arms neither.
        ItemRecord back = Any(list, 1);
        ItemRecord front;
        if (!back) return {};
        GiveBack(back);
        if (!back->isTwoHanded) {
            front = Any(list);
            if (front && !front->isTwoHanded) GiveFront(front);
        }
        return {back, front};
    }

    // The character receives the record's own pose number, while the look holds the record's
    // position in the catalogue; the two need not be equal. A null record keeps the current pose.
    void ApplyPose(const Pose& record) {
        if (!record) return;
        c_.ApplyPose(record->pose);
        look_.pose = IndexOf(content_.poses, record);
    }
    void ApplySkin(const Skin& record) {
        if (!record) return;
        c_.ApplySkin(record->sprites);
        look_.skin = IndexOf(content_.skins, record);
    }
    // For sprites that come without a skin record: there is nothing to look up, so the caller
    // supplies the index to report.
    void ApplySkinSprites(const std::vector<PictureRef>& sprites, int index) {
        c_.ApplySkin(sprites);
        look_.skin = index;
    }
    void ChangeMaterial(int value) {
        // The value becomes an enum that stands for one of nine materials, so it must lie in 0 to
        // 8. A saved 12 becomes 8 (Cotton) and -1 becomes 0 (Wood).
        const int nearest = std::clamp(value, 0, Character::kMaterialCount - 1);
        if (nearest != value)
            engine::log::Warning("The body material ", value, " is not in the catalogue; material ",
                                 nearest, " is worn");
        c_.ChangeMaterial(static_cast<Character::Materials>(nearest));
        look_.material = nearest;
    }
    void RandomMaterial() { ChangeMaterial(Draw(0, Character::kMaterialCount)); }

    void PartByPart() {
        // The sprite lists are read from the located store itself. If there is none, no sprite
        // changes, yet the skin is still reported as -1.
        if (const ManagerData* data = c_.host().Locate<ManagerData>())
            for (const auto* part :
                 {&data->selectedHeadSkinSprites, &data->selectedFaceSkinSprites,
                  &data->selectedTorsoSkinSprites, &data->selectedHandsSkinSprites,
                  &data->selectedLegsSkinSprites, &data->selectedFeetSkinSprites})
                for (const PictureRef& sprite : *part) c_.ApplySkinPartially(sprite);
        look_.skin = -1;
    }

    void RandomClothesParts() {
        const int count = static_cast<int>(content_.skins.size());
        // Without this return, Draw(0, 0) would give 0 and the list would be read at a record it
        // does not have.
        if (count == 0) return;
        const auto draw = [&] { return content_.skins[static_cast<size_t>(Draw(0, count))]; };
        // Six independent draws, one for each body region. Pictures of one region come from the
        // same skin, so the sleeves match the chest while the hands or legs may belong to another.
        const Skin head = draw(), face = draw(), torso = draw(), hands = draw(), legs = draw(),
                   feet = draw();
        for (const PictureRef* part :
             {&head->backHead, &head->frontHead, &face->face, &torso->backUpperArm,
              &torso->backForearm, &torso->frontUpperArm, &torso->frontForearm, &torso->chest,
              &torso->spine, &hands->backHand, &hands->frontHand, &legs->hips, &legs->backShin,
              &legs->backThigh, &legs->frontShin, &legs->frontThigh, &feet->backFoot,
              &feet->frontFoot})
            c_.ApplySkinPartially(*part);
        look_.skin = -1;
    }

    // Nothing is drawn at random, so both tutorial fighters get the same outfit: the second ranged
    // weapon of the catalogue, locked or not, and the pose and skin found under 0. With fewer than
    // two ranged weapons the arm stays empty.
    void Tutorial(int material) {
        const auto ranged = Ranged(false);
        if (ranged.size() > 1) GiveBack(ranged[1]);
        ApplyPose(content_.poses.Find(0));
        ApplySkin(content_.skins.Find(0));
        ChangeMaterial(material);
    }

    // Returns the melee template it holsters (none when it holsters nothing).
    ItemRecord RandomPlayer() {
        const int mode = gameplay_.gameMode;
        if (mode != kMeleeOnly) {
            // Only unlocked weapons count, and the first of them is skipped, so a player with a
            // single unlocked ranged weapon gets none.
            const ItemRecord back = Any(Ranged(true), 1);
            if (back) {
                GiveBack(back);
                gameplay_.playerRandomBackWeapon = back;
                if (!back->isTwoHanded) {
                    // A two-handed draw is stored as null, so a copycat opponent sees the empty
                    // front arm the player really has. Position 0 is allowed here, unlike for the
                    // back arm.
                    const ItemRecord front = Any(Ranged(true));
                    gameplay_.playerRandomFrontWeapon =
                        front && !front->isTwoHanded ? front : nullptr;
                    GiveFront(gameplay_.playerRandomFrontWeapon);
                }
            }
        }
        // Cleared first, so that when the coin or the mode rules out a melee weapon, a copycat
        // does not holster one from an earlier build.
        gameplay_.playerRandomMeleeWeapon = nullptr;
        const auto melee = Melee(true);
        // The coin stands first and is tossed in every mode, so the mode does not change how many
        // random numbers are used up to this point.
        if (Coin() && mode != kRangedOnly && !melee.empty())
            gameplay_.playerRandomMeleeWeapon = Holster(Any(melee));
        const auto poses = Where(content_.poses, [](const PoseStruct& r) { return r.isUnlocked; });
        if (!poses.empty()) {
            gameplay_.playerRandomPose = Any(poses);
            ApplyPose(gameplay_.playerRandomPose);
        }
        const auto skins = Where(content_.skins, [](const SkinStruct& r) { return r.isUnlocked; });
        // With no unlocked skin this stores null, which ApplySkin ignores, here and again for a
        // copycat.
        gameplay_.playerRandomSkin = Any(skins);
        ApplySkin(gameplay_.playerRandomSkin);
        return gameplay_.playerRandomMeleeWeapon;
    }

    ItemRecord SelectedPlayer(int buildIndex) {
        const int mode = gameplay_.gameMode;
        // The customization arena shows the saved weapons whatever the game mode, so a melee-only
        // mode does not hide the ranged ones there, nor a ranged-only mode the melee one.
        const bool customizing = buildIndex == BuildIndex::kCustomizationArena;
        if (mode != kMeleeOnly || customizing) {
            GiveBack(StoredItem(data_.selectedBackItemIndex()));
            GiveFront(StoredItem(data_.selectedFrontItemIndex()));
        }
        ItemRecord melee;
        // A saved melee position of 0 means no melee weapon, so it must not reach StoredItem,
        // which would return the catalogue's first record.
        if (data_.selectedMeleeItemIndex() != 0 && (mode != kRangedOnly || customizing))
            melee = Holster(StoredItem(data_.selectedMeleeItemIndex()));
        ApplyPose(Stored(content_.poses, data_.selectedPoseIndex(), "pose"));
        SelectedClothes([&](int index) { ApplySkin(Stored(content_.skins, index, "skin")); });
        return melee;
    }

    // Part by part when the saved skin is negative, otherwise through `costume`.
    void SelectedClothes(auto costume) {
        // A negative index is the saved mark for clothes chosen part by part, so it has to be
        // caught before `costume` clamps it to record 0.
        const int index = data_.selectedSkinIndex();
        if (index < 0)
            PartByPart();
        else
            costume(index);
    }

    void CopycatLook(bool randomPlayer) {
        if (randomPlayer) {
            // These are the very records the player was dressed with, so the opponent matches it
            // without drawing again.
            ApplyPose(gameplay_.playerRandomPose);
            ApplySkin(gameplay_.playerRandomSkin);
        } else {
            ApplyPose(Stored(content_.poses, data_.selectedPoseIndex(), "pose"));
            SelectedClothes([&](int index) {
                const auto& sprites = content_.skinsSprites;
                if (sprites.empty()) return;
                const int last = static_cast<int>(sprites.size()) - 1;
                const int nearest = std::clamp(index, 0, last);
                if (nearest != index)
                    engine::log::Warning("The saved skin ", index,
                                         " is not in the catalogue; record ", nearest, " is worn");
                ApplySkinSprites(sprites[static_cast<size_t>(nearest)].skin, nearest);
            });
        }
        // This material stays: the last step in BuildCharacter redraws it only for the random
        // setting or resets it in the tutorial.
        ChangeMaterial(data_.chosenBodyMaterial());
    }

    ItemRecord CopycatMelee(bool randomPlayer) {
        if (randomPlayer) return Holster(gameplay_.playerRandomMeleeWeapon);
        const int index = data_.selectedMeleeItemIndex();
        return index != 0 ? Holster(StoredItem(index)) : nullptr;
    }

    void RandomClothes() {
        // Locked skins are included, for the opponent is not bound by what the player has
        // unlocked. The filter that accepts everything only drops empty entries and yields the
        // list type Any takes.
        if (settings_.opponentAppearsWithRandomClothesParts())
            RandomClothesParts();
        else
            ApplySkin(Any(Where(content_.skins, [](const SkinStruct&) { return true; })));
    }
    Pose AnyPose() {
        return Any(Where(content_.poses, [](const PoseStruct&) { return true; }));
    }

    void CustomLook() {
        ApplyPose(Stored(content_.poses, data_.selectedOpponentPoseIndex(), "pose"));
        // The random-parts setting wins over the skin saved for the opponent; pose and material
        // still follow the saved choice.
        if (settings_.opponentAppearsWithRandomClothesParts())
            RandomClothesParts();
        else
            ApplySkin(Stored(content_.skins, data_.selectedOpponentSkinIndex(), "skin"));
        ChangeMaterial(data_.selectedOpponentMaterialIndex());
    }

    // Returns the melee template it holsters (none when it holsters nothing).
    ItemRecord Opponent(bool randomPlayer) {
        const int mode = gameplay_.gameMode;
        const int setting = settings_.opponentSetting();
        ItemRecord m;
        // The order of these tests matters: demo and tutorial come first because they ignore both
        // the game mode and the opponent setting.
        if (gameplay_.isDemo) {
            TwoRandomRanged(Ranged(false));
            if (Coin()) m = Holster(Any(Melee(false)));
            ApplyPose(AnyPose());
            ApplySkin(Any(Where(content_.skins, [](const SkinStruct&) { return true; })));
            RandomMaterial();
        } else if (gameplay_.isTutorial) {
            Tutorial(0);
        } else if (mode == kMeleeOnly) {
            if (setting == kOpponentRandom) {
                if (Coin()) m = Holster(Any(Melee(false)));
                ApplyPose(AnyPose());
                // No material is chosen in the random branches; BuildCharacter draws it afterwards
                // for this setting.
                RandomClothes();
            } else if (setting == kOpponentCopycat) {
                m = CopycatMelee(randomPlayer);
                CopycatLook(randomPlayer);
            } else if (setting == kOpponentCustom) {
                if (data_.selectedOpponentMeleeItemIndex() != 0)
                    m = Holster(StoredItem(data_.selectedOpponentMeleeItemIndex()));
                CustomLook();
            }
        } else if (setting == kOpponentRandom) {
            TwoRandomRanged(Ranged(false));
            if (Coin() && mode != kRangedOnly) m = Holster(Any(Melee(false)));
            ApplyPose(AnyPose());
            RandomClothes();
        } else if (setting == kOpponentCopycat) {
            if (randomPlayer) {
                GiveBack(gameplay_.playerRandomBackWeapon);
                GiveFront(gameplay_.playerRandomFrontWeapon);
            } else {
                GiveBack(StoredItem(data_.selectedBackItemIndex()));
                GiveFront(StoredItem(data_.selectedFrontItemIndex()));
            }
            // The weapon lists do not depend on the mode here, so the ranged-only check is what
            // keeps a copied melee weapon out.
            if (mode != kRangedOnly) m = CopycatMelee(randomPlayer);
            CopycatLook(randomPlayer);
        } else if (setting == kOpponentCustom) {
            GiveBack(StoredItem(data_.selectedOpponentBackItemIndex()));
            GiveFront(StoredItem(data_.selectedOpponentFrontItemIndex()));
            if (data_.selectedOpponentMeleeItemIndex() != 0 && mode != kRangedOnly)
                m = Holster(StoredItem(data_.selectedOpponentMeleeItemIndex()));
            CustomLook();
        }
        return m;
    }

private:
    ManagerGameplay& gameplay_;
    Character& c_;
    ManagerContent& content_;
    // The host's own generator, not a private one: adding, removing or reordering a draw shifts
    // the results of those that follow.
    engine::Random& random_;
    const ManagerData::View data_;
    const ManagerSettings::View settings_;
    Character::BuiltLook look_;
};

// The player's fighter gets the player's control (or, playing itself, the computer's), the
// opponent the computer's; each is told the melee item it may draw.
void AddControl(ManagerGameplay& gameplay, Character& character, bool isPlayer,
                const ItemRecord& melee) {
    const TemplateRef meleePrefab = melee ? melee->prefab : TemplateRef{};
    // When the computer plays the player's side, neither gameplay.player nor gameplay.ai is set by
    // this call, so gameplay.ai keeps meaning the opponent's control.
    if (isPlayer && !AI::DrivesThePlayer(gameplay.host())) {
        auto& player = character.gameObject().AddComponent<Player>();
        player.meleePrefab = meleePrefab;
        gameplay.player = &player;
        return;
    }
    auto& ai = character.gameObject().AddComponent<AI>();
    ai.meleePrefab = meleePrefab;
    if (!isPlayer) gameplay.ai = &ai;
}

}  // namespace

Character* BuildCharacter(ManagerGameplay& gameplay, bool isPlayer, engine::Vec2 spawnPosition,
                          FighterSide side) {
    engine::Host& host = gameplay.host();
    // Offline scenes only: online fighters are made by the match through the network session.
    engine::GameObject* root =
        TemplateRegistry::Game().Instantiate(host, "Character", spawnPosition, 0.0f);
    Character* character = root ? root->GetComponent<Character>() : nullptr;
    auto* content = host.Locate<ManagerContent>();
    // Without the template the result is null. Without the catalogue the caller still receives the
    // character, but undressed, without control and with `built` empty.
    if (!character || !content) {
        engine::log::Error(
            "No fighter can be built: the \"Character\" template or the catalogue "
            "is missing");
        return character;
    }
    character->isPlayer = isPlayer;
    character->side = side;

    const int buildIndex = CurrentSceneIndex(host);
    // Random equipment applies only in scenes whose build index is above the customization
    // arena's; in the arena itself the saved outfit is worn. The opponent gets the same flag, so a
    // copycat knows which source to copy.
    const bool randomPlayer =
        ManagerSettings::Of(host).playerAppearsWithRandomUnlockedEquipment() &&
        buildIndex > BuildIndex::kCustomizationArena;
    Dresser dress(gameplay, *character, *content);
    ItemRecord melee;
    if (isPlayer) {
        if (gameplay.isTutorial)
            dress.Tutorial(static_cast<int>(Character::Materials::Wood));
        else if (randomPlayer)
            melee = dress.RandomPlayer();
        else
            melee = dress.SelectedPlayer(buildIndex);
    } else {
        root->SetName("Computer");
        melee = dress.Opponent(randomPlayer);
    }
    AddControl(gameplay, *character, isPlayer, melee);

    // Runs after dressing and so overrides its material. Even a randomly equipped player wears the
    // saved one, while custom and copycat opponents match no case and keep theirs.
    if (gameplay.isTutorial)
        dress.ChangeMaterial(static_cast<int>(Character::Materials::Wood));
    else if (isPlayer)
        dress.ChangeMaterial(ManagerData::Of(host).chosenBodyMaterial());
    else if (ManagerSettings::Of(host).opponentSetting() == kOpponentRandom)
        dress.RandomMaterial();

    // Copied only now, so that the look includes the material set just above.
    character->built = dress.look();
    return character;
}

}  // namespace Brawlmere
