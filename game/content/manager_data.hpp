#pragma once
// The one way in to the player's own data: souls, the goal in progress, the chosen equipment and
// looks of the player and of the opponent, the player's colour, a few graphics and control
// switches and the music track. ManagerData::Of(host) views them in the host's save record
// (there with or without the component); every property reads or writes one field and keeps no
// copy. Besides them, on the component (which registers with its host while awake): the
// sprite sets of the player's single-part clothes, the saved sound and music switches applied at
// start and again at every scene load, the souls paid out when a fight is decided, and the events
// that tell of the souls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "game/art/art_registry.hpp"

namespace Brawlmere {

class ManagerContent;
class SaveData;

class ManagerData : public engine::Component {
public:
    // Body-part pictures of the skins chosen per region, in this order; a part the skin leaves
    // empty is none. Empty until the first LoadIndividualSkinsSprites.
    //   head: backHead, frontHead          face: face
    //   torso: spine, chest, neck, backUpperArm, backForearm, frontUpperArm, frontForearm
    //   hands: backHand, frontHand         legs: hips, backThigh, backShin, frontThigh, frontShin
    //   feet: backFoot, frontFoot
    std::vector<PictureRef> selectedHeadSkinSprites;
    std::vector<PictureRef> selectedFaceSkinSprites;
    std::vector<PictureRef> selectedTorsoSkinSprites;
    std::vector<PictureRef> selectedHandsSkinSprites;
    std::vector<PictureRef> selectedLegsSkinSprites;
    std::vector<PictureRef> selectedFeetSkinSprites;

    // The player's data in a host's save record: each property reads or writes one field and
    // keeps no copy. The values are unchecked: readers index the catalogue with them. A handle,
    // cheap to copy; it lives no longer than the host.
    class View {
    public:
        explicit View(SaveData& record) : record_(&record) {}

        int32_t chosenBodyMaterial() const;
        void chosenBodyMaterial(int32_t value) const;
        int32_t chosenGemType() const;
        void chosenGemType(int32_t value) const;
        int32_t souls() const;
        void souls(int32_t value) const;
        int32_t goalItemID() const;
        void goalItemID(int32_t value) const;
        int32_t selectedMusicTrack() const;
        void selectedMusicTrack(int32_t value) const;
        std::string selectedMusicTrackName() const;  // "" when the record holds none
        void selectedMusicTrackName(std::string value) const;
        // Flags seen as 0 or 1: any non-zero value sets them.
        int32_t muzzleFlashes() const;
        void muzzleFlashes(int32_t value) const;
        int32_t weaponsContainers() const;
        void weaponsContainers(int32_t value) const;
        int32_t charactersChips() const;
        void charactersChips(int32_t value) const;
        bool destructibles() const;
        void destructibles(bool value) const;
        bool juice() const;
        void juice(bool value) const;
        bool isUsingJoystick() const;
        void isUsingJoystick(bool value) const;
        int32_t selectedBackItemIndex() const;
        void selectedBackItemIndex(int32_t value) const;
        int32_t selectedFrontItemIndex() const;
        void selectedFrontItemIndex(int32_t value) const;
        int32_t selectedMeleeItemIndex() const;
        void selectedMeleeItemIndex(int32_t value) const;
        int32_t selectedPoseIndex() const;
        void selectedPoseIndex(int32_t value) const;
        int32_t selectedSkinIndex() const;  // -1: single-part clothes instead of a costume
        void selectedSkinIndex(int32_t value) const;
        int32_t selectedHeadSkinIndex() const;
        void selectedHeadSkinIndex(int32_t value) const;
        int32_t selectedFaceSkinIndex() const;
        void selectedFaceSkinIndex(int32_t value) const;
        int32_t selectedTorsoSkinIndex() const;
        void selectedTorsoSkinIndex(int32_t value) const;
        int32_t selectedHandsSkinIndex() const;
        void selectedHandsSkinIndex(int32_t value) const;
        int32_t selectedLegsSkinIndex() const;
        void selectedLegsSkinIndex(int32_t value) const;
        int32_t selectedFeetSkinIndex() const;
        void selectedFeetSkinIndex(int32_t value) const;
        // Reads with alpha 1; writing keeps red, green and blue only.
        engine::Color color() const;
        void color(engine::Color value) const;
        int32_t selectedOpponentBackItemIndex() const;
        void selectedOpponentBackItemIndex(int32_t value) const;
        int32_t selectedOpponentFrontItemIndex() const;
        void selectedOpponentFrontItemIndex(int32_t value) const;
        int32_t selectedOpponentMeleeItemIndex() const;
        void selectedOpponentMeleeItemIndex(int32_t value) const;
        int32_t selectedOpponentPoseIndex() const;
        void selectedOpponentPoseIndex(int32_t value) const;
        int32_t selectedOpponentSkinIndex() const;
        void selectedOpponentSkinIndex(int32_t value) const;
        int32_t selectedOpponentMaterialIndex() const;
        void selectedOpponentMaterialIndex(int32_t value) const;

    private:
        SaveData* record_;
    };
    // The host's record seen as the player's data: ManagerData::Of(host()).souls().
    static View Of(engine::Host& host);

    // Rebuilds the six sprite sets from the catalogue's skins. A stored region position outside
    // the list is a stored-data error: the nearest valid position is worn instead (logged).
    void LoadIndividualSkinsSprites(const ManagerContent* content);

    // A soul reached the winner's gem in an offline fight; `soulTakenFromPlayer` tells whether
    // the character that lost it is the player's. Outside the demo: the player gains one soul
    // when winning and, when losing, loses one (difficulty 1) or all (difficulty 2); then the
    // fight is decided.
    void ChangeSouls(bool soulTakenFromPlayer);
    // An online fight was decided: the loser's owner loses one soul (never below 0), the
    // winner's gains one.
    void ChangeOnlineSouls(bool lost);
    // Raised by ChangeSouls with what it really changed (never 0), after the record holds it.
    engine::Event<int32_t> OnFightSoulsChanged;
    // Souls given outright (a gift): added, never past the largest count the record holds.
    void AddSouls(int32_t amount);
    // Raised once the player's souls changed, however they were written.
    engine::Event<> OnSoulsChanged;
    // Raises OnSoulsChanged if the souls differ from when it last did. The souls are written in
    // several places, some straight into the record, so the writers here and a check once a frame
    // (the catalogue's) call it.
    void NoticeSouls();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    // Whatever a scene did to the volumes (a broken gift gem mutes the music), the player's own
    // switches decide what the next scene starts with.
    void ApplySoundSwitches();
    void FollowSceneLoads();

    engine::SubscriptionId sceneLoadedSubscription_ = 0;
    int32_t noticedSouls_ = -1;  // the souls OnSoulsChanged last told of
};

}  // namespace Brawlmere
