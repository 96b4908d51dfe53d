#pragma once
// The one way in to the player's own data: souls, the goal in progress, the chosen equipment and
// looks of the player and of the opponent, the player's colour, a few graphics and control
// switches and the music track. Every property reads or writes one field of the save record and
// keeps no copy. Besides them, on the component (which registers with its host while awake): the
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

    // The record's fields, unchecked: readers index the catalogue with them.
    static int32_t chosenBodyMaterial();
    static void chosenBodyMaterial(int32_t value);
    static int32_t chosenGemType();
    static void chosenGemType(int32_t value);
    static int32_t souls();
    static void souls(int32_t value);
    static int32_t goalItemID();
    static void goalItemID(int32_t value);
    static int32_t selectedMusicTrack();
    static void selectedMusicTrack(int32_t value);
    static std::string selectedMusicTrackName();  // "" when the record holds none
    static void selectedMusicTrackName(std::string value);
    // Flags seen as 0 or 1: any non-zero value sets them.
    static int32_t muzzleFlashes();
    static void muzzleFlashes(int32_t value);
    static int32_t weaponsContainers();
    static void weaponsContainers(int32_t value);
    static int32_t charactersChips();
    static void charactersChips(int32_t value);
    static bool destructibles();
    static void destructibles(bool value);
    static bool juice();
    static void juice(bool value);
    static bool isUsingJoystick();
    static void isUsingJoystick(bool value);
    static int32_t selectedBackItemIndex();
    static void selectedBackItemIndex(int32_t value);
    static int32_t selectedFrontItemIndex();
    static void selectedFrontItemIndex(int32_t value);
    static int32_t selectedMeleeItemIndex();
    static void selectedMeleeItemIndex(int32_t value);
    static int32_t selectedPoseIndex();
    static void selectedPoseIndex(int32_t value);
    static int32_t selectedSkinIndex();  // -1: single-part clothes instead of a costume
    static void selectedSkinIndex(int32_t value);
    static int32_t selectedHeadSkinIndex();
    static void selectedHeadSkinIndex(int32_t value);
    static int32_t selectedFaceSkinIndex();
    static void selectedFaceSkinIndex(int32_t value);
    static int32_t selectedTorsoSkinIndex();
    static void selectedTorsoSkinIndex(int32_t value);
    static int32_t selectedHandsSkinIndex();
    static void selectedHandsSkinIndex(int32_t value);
    static int32_t selectedLegsSkinIndex();
    static void selectedLegsSkinIndex(int32_t value);
    static int32_t selectedFeetSkinIndex();
    static void selectedFeetSkinIndex(int32_t value);
    // Reads with alpha 1; writing keeps red, green and blue only.
    static engine::Color color();
    static void color(engine::Color value);
    static int32_t selectedOpponentBackItemIndex();
    static void selectedOpponentBackItemIndex(int32_t value);
    static int32_t selectedOpponentFrontItemIndex();
    static void selectedOpponentFrontItemIndex(int32_t value);
    static int32_t selectedOpponentMeleeItemIndex();
    static void selectedOpponentMeleeItemIndex(int32_t value);
    static int32_t selectedOpponentPoseIndex();
    static void selectedOpponentPoseIndex(int32_t value);
    static int32_t selectedOpponentSkinIndex();
    static void selectedOpponentSkinIndex(int32_t value);
    static int32_t selectedOpponentMaterialIndex();
    static void selectedOpponentMaterialIndex(int32_t value);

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
