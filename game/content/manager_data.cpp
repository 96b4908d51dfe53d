/*
 * Gives the rest of the game its access to the player's saved choices and souls. The view's
 * accessors go straight to the host's save record, so there is no second copy to keep in step. The
 * component adds the work that spans several fields: it gathers the clothes' pictures from the
 * catalogue, pays souls in and out, and passes the sound switches to the audio manager. The paying
 * methods finish with NoticeSouls, which compares the count with the one last announced. OnEnable
 * and OnDisable pair the subscription to scene loads, and Start retries it before its first use of
 * the switches and the catalogue.
 */
#include "game/content/manager_data.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {
namespace {

// The test subtracts from the maximum instead of adding first, because signed overflow is
// undefined. With value 2147483600 and amount 100 the limit is 2147483547, so the result is pinned
// at 2147483647. Only the upper end is guarded; the callers here pass positive amounts.
int32_t AddSaturating(int32_t value, int32_t amount) {
    if (amount > 0 && value > std::numeric_limits<int32_t>::max() - amount)
        return std::numeric_limits<int32_t>::max();
    return value + amount;
}

// Ties one clothes region to its places in three classes through member pointers, so that a single
// loop can serve all six regions. `name` is used for the log only.
struct SkinRegion {
    const char* name;
    int32_t SaveData::*selection;
    std::vector<PictureRef> ManagerData::*sprites;
    std::vector<PictureRef SkinStruct::*> parts;
};

// Built once, on the first call. The order of `parts` becomes the order of the pictures in the
// sprite sets, which the header promises to readers, so a reordering here changes what each index
// means to them.
const std::vector<SkinRegion>& SkinRegions() {
    static const std::vector<SkinRegion> regions = {
        {"head",
         &SaveData::selectedHead,
         &ManagerData::selectedHeadSkinSprites,
         {&SkinStruct::backHead, &SkinStruct::frontHead}},
        {"face",
         &SaveData::selectedFace,
         &ManagerData::selectedFaceSkinSprites,
         {&SkinStruct::face}},
        {"torso",
         &SaveData::selectedTorso,
         &ManagerData::selectedTorsoSkinSprites,
         {&SkinStruct::spine, &SkinStruct::chest, &SkinStruct::neck, &SkinStruct::backUpperArm,
          &SkinStruct::backForearm, &SkinStruct::frontUpperArm, &SkinStruct::frontForearm}},
        {"hands",
         &SaveData::selectedHands,
         &ManagerData::selectedHandsSkinSprites,
         {&SkinStruct::backHand, &SkinStruct::frontHand}},
        {"legs",
         &SaveData::selectedLegs,
         &ManagerData::selectedLegsSkinSprites,
         {&SkinStruct::hips, &SkinStruct::backThigh, &SkinStruct::backShin, &SkinStruct::frontThigh,
          &SkinStruct::frontShin}},
        {"feet",
         &SaveData::selectedFeet,
         &ManagerData::selectedFeetSkinSprites,
         {&SkinStruct::backFoot, &SkinStruct::frontFoot}},
    };
    return regions;
}

}  // namespace

// ---- the record's fields --------------------------------------------------------------------

ManagerData::View ManagerData::Of(engine::Host& host) {
    // The view keeps a pointer to this record, so what is written through one view is seen at once
    // through another of the same host.
    return View(SaveRecord::Of(host));
}

// Defines the getter and setter pair of one property. The setter is const because it changes the
// record behind the pointer, not the view, which lets callers write through a temporary such as
// Of(host).
#define BRAWLMERE_RECORD_PROPERTY(Type, name, field) \
    Type ManagerData::View::name() const {           \
        return record_->field;                       \
    }                                                \
    void ManagerData::View::name(Type value) const { \
        record_->field = value;                      \
    }

// The second argument is the accessor, the third the field in the record; they may differ, as with
// destructibles, which is kept in `junk`.
BRAWLMERE_RECORD_PROPERTY(int32_t, chosenBodyMaterial, selectedBodyMaterial)
BRAWLMERE_RECORD_PROPERTY(int32_t, chosenGemType, selectedGem)
BRAWLMERE_RECORD_PROPERTY(int32_t, souls, souls)
BRAWLMERE_RECORD_PROPERTY(int32_t, goalItemID, savedGoalItemID)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedMusicTrack, selectedMusicTrack)
BRAWLMERE_RECORD_PROPERTY(bool, destructibles, junk)
BRAWLMERE_RECORD_PROPERTY(bool, juice, juice)
BRAWLMERE_RECORD_PROPERTY(bool, isUsingJoystick, joystick)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedBackItemIndex, selectedBackItem)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedFrontItemIndex, selectedFrontItem)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedMeleeItemIndex, selectedMeleeItem)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedPoseIndex, selectedPose)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedSkinIndex, selectedSkin)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedHeadSkinIndex, selectedHead)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedFaceSkinIndex, selectedFace)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedTorsoSkinIndex, selectedTorso)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedHandsSkinIndex, selectedHands)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedLegsSkinIndex, selectedLegs)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedFeetSkinIndex, selectedFeet)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedOpponentBackItemIndex, selectedOpponentBackItem)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedOpponentFrontItemIndex, selectedOpponentFrontItem)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedOpponentMeleeItemIndex, selectedOpponentMeleeItem)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedOpponentPoseIndex, selectedOpponentPose)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedOpponentSkinIndex, selectedOpponentSkin)
BRAWLMERE_RECORD_PROPERTY(int32_t, selectedOpponentMaterialIndex, selectedOpponentMaterial)

#undef BRAWLMERE_RECORD_PROPERTY

#define BRAWLMERE_FLAG_PROPERTY(name, field)            \
    int32_t ManagerData::View::name() const {           \
        return record_->field ? 1 : 0;                  \
    }                                                   \
    void ManagerData::View::name(int32_t value) const { \
        record_->field = value != 0;                    \
    }

BRAWLMERE_FLAG_PROPERTY(muzzleFlashes, muzzleFlashes)
BRAWLMERE_FLAG_PROPERTY(weaponsContainers, containers)
BRAWLMERE_FLAG_PROPERTY(charactersChips, chips)

#undef BRAWLMERE_FLAG_PROPERTY

std::string ManagerData::View::selectedMusicTrackName() const {
    return record_->lastMusicTrackName.value_or(std::string());
}
void ManagerData::View::selectedMusicTrackName(std::string value) const {
    // After this the optional holds a value, even an empty one; the view offers no way back to
    // "none".
    record_->lastMusicTrackName = std::move(value);
}

engine::Color ManagerData::View::color() const {
    const SaveData& r = *record_;
    return {r.color_r, r.color_g, r.color_b, 1.0f};
}
void ManagerData::View::color(engine::Color value) const {
    SaveData& r = *record_;
    r.color_r = value.r;
    r.color_g = value.g;
    r.color_b = value.b;
}

// ---- clothes --------------------------------------------------------------------------------

void ManagerData::LoadIndividualSkinsSprites(const ManagerContent* content) {
    // Returning here leaves the sprite sets as they were. It also protects the subtraction below,
    // which would wrap around for an empty list.
    if (!content || content->skins.empty()) {
        engine::log::Warning(
            "the clothes' pictures cannot be gathered: the catalogue has no skins");
        return;
    }
    const auto last = static_cast<int32_t>(content->skins.size() - 1);
    const SaveData& record = SaveRecord::Of(host());
    for (const SkinRegion& region : SkinRegions()) {
        // The stored position itself stays: a list cut short by missing pictures must not cost
        // the player a choice that fits the full catalogue.
        const int32_t stored = record.*region.selection;
        // With five skins `last` is 4, so a stored 7 wears skin 4 and a stored -1 wears skin 0.
        const int32_t selection = std::clamp(stored, 0, last);
        if (selection != stored)
            engine::log::Warning("the saved ", region.name, " clothes ", stored,
                                 " are not in the catalogue; wearing ", selection, " instead");
        const auto& skin = content->skins[static_cast<size_t>(selection)];
        // An empty catalogue entry leaves this region with the pictures it had before.
        if (!skin) continue;
        // The set is built aside and then moved in, so a repeated call replaces the pictures
        // instead of appending to them. Empty parts are pushed too, which keeps each part at its
        // fixed index.
        std::vector<PictureRef> sprites;
        sprites.reserve(region.parts.size());
        for (PictureRef SkinStruct::*part : region.parts) sprites.push_back((*skin).*part);
        this->*region.sprites = std::move(sprites);
    }
}

// ---- souls ----------------------------------------------------------------------------------

void ManagerData::ChangeSouls(bool soulTakenFromPlayer) {
    // Without a gameplay manager the souls are still paid; only the demo check and the arena flag
    // fall away.
    ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (gameplay && gameplay->isDemo) return;
    SaveData& record = SaveRecord::Of(host());
    const int32_t before = record.souls;
    // With 5 souls a win gives 6; a loss gives 4 on difficulty 1, 0 on difficulty 2, and leaves 5
    // on other difficulties.
    if (!soulTakenFromPlayer) {
        record.souls = AddSaturating(record.souls, 1);
    } else if (record.difficulty == 2) {
        record.souls = 0;
    } else if (record.difficulty == 1 && record.souls > 0) {
        --record.souls;
    }
    // Set even when the count did not move, for example after a loss with 0 souls, and before the
    // events, so listeners already find the fight decided.
    if (gameplay) gameplay->isReadyForNextArena = true;
    if (record.souls != before)
        OnFightSoulsChanged.Raise(static_cast<int32_t>(int64_t{record.souls} - before));
    NoticeSouls();
}

// Unlike ChangeSouls, this asks neither for the demo nor for the difficulty, and it leaves the
// arena flag alone.
void ManagerData::ChangeOnlineSouls(bool lost) {
    SaveData& record = SaveRecord::Of(host());
    const int32_t before = record.souls;
    if (!lost)
        record.souls = AddSaturating(record.souls, 1);
    else if (record.souls > 0)
        --record.souls;
    if (record.souls != before)
        OnFightSoulsChanged.Raise(static_cast<int32_t>(int64_t{record.souls} - before));
    NoticeSouls();
}

void ManagerData::AddSouls(int32_t amount) {
    // Zero and negative amounts are ignored, so this cannot be used to take souls away.
    // OnFightSoulsChanged stays silent, as no fight was involved.
    if (amount <= 0) return;
    int32_t& souls = SaveRecord::Of(host()).souls;
    souls = AddSaturating(souls, amount);
    NoticeSouls();
}

void ManagerData::NoticeSouls() {
    const int32_t souls = SaveRecord::Of(host()).souls;
    if (souls == noticedSouls_) return;
    // Stored before the event is raised, so a listener that calls NoticeSouls again returns at
    // once instead of recursing.
    noticedSouls_ = souls;
    OnSoulsChanged.Raise();
}

// ---- lifecycle ------------------------------------------------------------------------------

void ManagerData::Awake() {
    host().Register(*this);
}

void ManagerData::OnEnable() {
    FollowSceneLoads();
}

void ManagerData::OnDisable() {
    // The subscribed lambda captures `this`, so it must be gone before the component is. Clearing
    // the id afterwards lets the next OnEnable subscribe again.
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(sceneLoadedSubscription_);
    sceneLoadedSubscription_ = 0;
}

// At the start the scene manager wakes after this one on the managers' object: Start finds it.
void ManagerData::FollowSceneLoads() {
    // A non-zero id means already subscribed. OnEnable and Start both come here, and without this
    // test the switches would be applied twice per scene load.
    if (sceneLoadedSubscription_) return;
    if (auto* scene = host().Locate<ManagerScene>())
        sceneLoadedSubscription_ = scene->OnLoaded.Subscribe([this] { ApplySoundSwitches(); });
}

void ManagerData::OnDestroy() {
    host().Unregister(*this);
}

void ManagerData::Start() {
    FollowSceneLoads();
    ApplySoundSwitches();
    LoadIndividualSkinsSprites(host().Locate<ManagerContent>());
}

void ManagerData::ApplySoundSwitches() {
    // Sounds and music are set separately, each in both directions, so a mute left over from
    // earlier is lifted when the saved switch is on.
    if (ManagerAudio* audio = host().Locate<ManagerAudio>()) {
        const SaveData& record = SaveRecord::Of(host());
        if (record.sounds)
            audio->UnmuteSounds();
        else
            audio->MuteSounds();
        if (record.music)
            audio->UnmuteMusic();
        else
            audio->MuteMusic();
    }
}

void ManagerData::Update() {
    if constexpr (engine::log::kDevelopment) {
        if (host().input.GetKeyDown(engine::Key::S)) {
            // A development shortcut that writes the record directly. OnSoulsChanged is not raised
            // here; the next NoticeSouls call picks the difference up.
            int32_t& souls = SaveRecord::Of(host()).souls;
            souls = AddSaturating(souls, 100);
        }
    }
}

}  // namespace Brawlmere
