/*
 * Maps a clothing region to three things: its index in the host's record, its sprite list in
 * ManagerData and the SkinStruct pictures that make it up. Access is the hub; RegionAccess's get
 * and set go through the record, and HasRegion uses its part list to tell whether a skin covers
 * the region. RegionOf and IsRegionPanel lead from a shop panel to that table. StepThrough,
 * NameAt, SetText and TintTile serve the selectors and tiles and keep no state of their own.
 * Everything is inline or a template, so several source files can include it.
 */
#pragma once
// What the customization screen's files share: the clothing regions' selections and sprite sets,
// the arrow selectors' stepping rule, the labels' names and the tiles' tint.
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/screens/ui_customization.hpp"

namespace Brawlmere::customization {

using Panel = UICustomization::Panel;
using Region = UICustomization::Region;

inline constexpr engine::Color kDimmed{0.25f, 0.25f, 0.25f, 1.0f};
// Pictures stay readable on a tile that is not highlighted.
inline constexpr engine::Color kDimmedPicture{0.7f, 0.7f, 0.7f, 1.0f};
// TintTile compares object names with these two constants, so a tile's picture objects must carry
// exactly these names to get the lighter tint.
inline constexpr const char* kPictureName = "Picture";
inline constexpr const char* kSecondPictureName = "Second Picture";

inline ManagerContent* Content(const engine::Host& host) {
    return host.Locate<ManagerContent>();
}

// Member pointers let one piece of code serve all the regions. The getter and the setter are
// overloads of one name, and the field's type picks the right one when the table is filled.
struct RegionAccess {
    int32_t (ManagerData::View::*index)() const;
    void (ManagerData::View::*setIndex)(int32_t) const;
    std::vector<PictureRef> ManagerData::*sprites;
    std::vector<PictureRef SkinStruct::*> parts;

    // The region's chosen position in the host's record.
    int32_t get(engine::Host& host) const { return (ManagerData::Of(host).*index)(); }
    void set(engine::Host& host, int32_t value) const { (ManagerData::Of(host).*setIndex)(value); }
};

// The table is built once, on the first call, and the region's numeric value is the row number
// without a range check. The rows must therefore stay in the order of the Region enumerators, and
// a new region needs its row at the matching place as well as a larger array.
inline const RegionAccess& Access(Region region) {
    static const std::array<RegionAccess, 6> kRegions{{
        {&ManagerData::View::selectedHeadSkinIndex,
         &ManagerData::View::selectedHeadSkinIndex,
         &ManagerData::selectedHeadSkinSprites,
         {&SkinStruct::backHead, &SkinStruct::frontHead}},
        {&ManagerData::View::selectedFaceSkinIndex,
         &ManagerData::View::selectedFaceSkinIndex,
         &ManagerData::selectedFaceSkinSprites,
         {&SkinStruct::face}},
        {&ManagerData::View::selectedTorsoSkinIndex,
         &ManagerData::View::selectedTorsoSkinIndex,
         &ManagerData::selectedTorsoSkinSprites,
         {&SkinStruct::spine, &SkinStruct::chest, &SkinStruct::neck, &SkinStruct::backUpperArm,
          &SkinStruct::backForearm, &SkinStruct::frontUpperArm, &SkinStruct::frontForearm}},
        {&ManagerData::View::selectedHandsSkinIndex,
         &ManagerData::View::selectedHandsSkinIndex,
         &ManagerData::selectedHandsSkinSprites,
         {&SkinStruct::backHand, &SkinStruct::frontHand}},
        {&ManagerData::View::selectedLegsSkinIndex,
         &ManagerData::View::selectedLegsSkinIndex,
         &ManagerData::selectedLegsSkinSprites,
         {&SkinStruct::hips, &SkinStruct::backThigh, &SkinStruct::backShin, &SkinStruct::frontThigh,
          &SkinStruct::frontShin}},
        {&ManagerData::View::selectedFeetSkinIndex,
         &ManagerData::View::selectedFeetSkinIndex,
         &ManagerData::selectedFeetSkinSprites,
         {&SkinStruct::backFoot, &SkinStruct::frontFoot}},
    }};
    return kRegions[static_cast<size_t>(region)];
}

// One picture is enough: a skin with a front hand but no back hand still counts for Hands.
inline bool HasRegion(const SkinStruct& skin, Region region) {
    for (auto part : Access(region).parts)
        if (skin.*part) return true;
    return false;
}

// Any panel not named here comes out as Feet, Poses and Gems included, so ask IsRegionPanel first
// when the panel may be something else.
inline Region RegionOf(Panel panel) {
    switch (panel) {
        case Panel::Head:
            return Region::Head;
        case Panel::Face:
            return Region::Face;
        case Panel::Torso:
            return Region::Torso;
        case Panel::Hands:
            return Region::Hands;
        case Panel::Legs:
            return Region::Legs;
        default:
            return Region::Feet;
    }
}

// Relies on the enumerators from Head to Feet standing together with no other kind of panel
// between them.
inline bool IsRegionPanel(Panel panel) {
    return panel >= Panel::Head && panel <= Panel::Feet;
}

// Steps `from` by `step` through [0, last]: below `low` wraps to the last, past the end lands on
// `end` and stops there; `skip` says which positions to step over.
template <typename Skip>
int StepThrough(int from, int step, int last, int low, int end, Skip skip) {
    // With last 3, low 0 and end 3, a step of -1 from 0 gives -1 and wraps to 3, while a step of 1
    // from 3 gives 4 and returns end. The try count is bounded, so a skip that refuses everything
    // cannot loop for ever.
    int i = from;
    for (int tries = 0; tries <= last + 1; ++tries) {
        i += step;
        if (i < low) i = last;
        // The end position is returned without being put to skip, so the caller has to pass one
        // that may be chosen.
        if (i > last) return end;
        if (!skip(i)) return i;
    }
    // No tried position was acceptable: the selection stays where it was.
    return from;
}

// A position the list has no record for gives an empty name, so a caller can pass it straight to
// SetText.
template <typename List>
std::string NameAt(const List& list, int position) {
    const auto record = list.Find(position);
    return record ? record->localizedName : std::string();
}

// An unset handle is ignored, and equal text is not assigned again, which makes repeated refreshes
// cheap.
inline void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (text && text->text != value) text->text = std::move(value);
}

inline void TintTile(engine::GameObject& tile, bool highlighted) {
    for (auto* image : tile.GetComponentsInChildren<engine::UiImage>(true)) {
        const std::string& name = image->gameObject().name();
        // These two images keep their own colours whether the tile is highlighted or not.
        if (name == "Gem" || name == "Auto") continue;
        const bool picture = name == kPictureName || name == kSecondPictureName;
        image->CrossFadeColor(
            highlighted ? engine::Color::White() : (picture ? kDimmedPicture : kDimmed), 0.0f, true,
            true);
    }
}

}  // namespace Brawlmere::customization
