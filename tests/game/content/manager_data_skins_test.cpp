/*
 * Checks how the player's saved choice of skin per body region becomes the sets of sprites to
 * wear. The choices are written through the view that ManagerData::Of returns, while the resulting
 * sets are fields of a ManagerData component. LoadIndividualSkinsSprites connects the two: it
 * reads the saved indices, looks them up in the catalogue it is given and fills one set per
 * region. The catalogue therefore has to be awake, and the choices written, before that call.
 */
#include <gtest/gtest.h>

#include "content_fixture.hpp"
#include "game/content/manager_data.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::ManagerData;
using Brawlmere::PictureRef;
using Brawlmere::SkinStruct;

using ManagerDataSkinsTest = test::ContentTest;

// These are positions in the catalogue's skin list, not record ids, so they have to follow any
// change in the table's order.
constexpr int kBandana = 19;
constexpr int kSantaClaus = 2;
constexpr int kWoodcutter = 3;

// The player's data, on its own object: the sets belong to it.
ManagerData& Data(engine::Host& host) {
    return host.CreateObject("Data").AddComponent<ManagerData>();
}

// Collects the named parts in the order given, nulls included, so comparing with a set checks its
// length, its order and its gaps together.
std::vector<PictureRef> Parts(const SkinStruct& skin,
                              std::initializer_list<PictureRef SkinStruct::*> parts) {
    std::vector<PictureRef> out;
    for (auto part : parts) out.push_back(skin.*part);
    return out;
}

TEST_F(ManagerDataSkinsTest, EachRegionComesFromItsOwnSelectionInTheFixedOrder) {
    const auto& content = Wake();
    ManagerData& data = Data(host);
    ASSERT_EQ(content.skins[kBandana]->unlockName, "Bandana");
    // The whole-skin choice is -1 here, so every expected set below has to come from its region's
    // own index.
    ManagerData::Of(host).selectedSkinIndex(-1);
    ManagerData::Of(host).selectedHeadSkinIndex(kBandana);
    ManagerData::Of(host).selectedFaceSkinIndex(kBandana);
    ManagerData::Of(host).selectedTorsoSkinIndex(kSantaClaus);
    ManagerData::Of(host).selectedHandsSkinIndex(kWoodcutter);
    ManagerData::Of(host).selectedLegsSkinIndex(kSantaClaus);
    ManagerData::Of(host).selectedFeetSkinIndex(kWoodcutter);
    data.LoadIndividualSkinsSprites(&content);

    const SkinStruct& bandana = *content.skins[kBandana];
    const SkinStruct& santa = *content.skins[kSantaClaus];
    const SkinStruct& woodcutter = *content.skins[kWoodcutter];
    // Regions mix three skins, so a set filled from a neighbour's choice would not match. Position
    // in a set carries the meaning: a part the skin lacks keeps its place as null.
    EXPECT_EQ(data.selectedHeadSkinSprites,
              Parts(bandana, {&SkinStruct::backHead, &SkinStruct::frontHead}));
    EXPECT_NE(data.selectedHeadSkinSprites[0], nullptr);
    EXPECT_NE(data.selectedHeadSkinSprites[1], nullptr);
    // The bandana leaves the face empty: one none, not an empty set.
    EXPECT_EQ(data.selectedFaceSkinSprites, std::vector<PictureRef>{nullptr});
    EXPECT_EQ(data.selectedTorsoSkinSprites,
              Parts(santa, {&SkinStruct::spine, &SkinStruct::chest, &SkinStruct::neck,
                            &SkinStruct::backUpperArm, &SkinStruct::backForearm,
                            &SkinStruct::frontUpperArm, &SkinStruct::frontForearm}));
    EXPECT_EQ(data.selectedTorsoSkinSprites[2], nullptr) << "Santa leaves the neck alone";
    EXPECT_NE(data.selectedTorsoSkinSprites[0], nullptr);
    // The woodcutter leaves the hands alone: two nones.
    EXPECT_EQ(data.selectedHandsSkinSprites, (std::vector<PictureRef>{nullptr, nullptr}));
    EXPECT_EQ(data.selectedLegsSkinSprites,
              Parts(santa, {&SkinStruct::hips, &SkinStruct::backThigh, &SkinStruct::backShin,
                            &SkinStruct::frontThigh, &SkinStruct::frontShin}));
    EXPECT_EQ(data.selectedFeetSkinSprites,
              Parts(woodcutter, {&SkinStruct::backFoot, &SkinStruct::frontFoot}));
}

// An index below zero is worn as skin 0 and one past the end as the last skin. Only the lookup is
// clamped; the saved number is left as it is.
TEST_F(ManagerDataSkinsTest, ASelectionOutsideTheCatalogueWearsTheNearestSkinAndIsLogged) {
    const auto& content = Wake();
    ManagerData& data = Data(host);
    const int last = static_cast<int>(content.skins.size()) - 1;
    ManagerData::Of(host).selectedHeadSkinIndex(9999);
    ManagerData::Of(host).selectedFaceSkinIndex(-5);
    ManagerData::Of(host).selectedTorsoSkinIndex(kSantaClaus);
    ManagerData::Of(host).selectedHandsSkinIndex(std::numeric_limits<int32_t>::min());
    ManagerData::Of(host).selectedLegsSkinIndex(last);
    // One past the end is the smallest index that is too high, next to the legs' choice, which is
    // the highest valid one.
    ManagerData::Of(host).selectedFeetSkinIndex(last + 1);
    test::LogCapture log;
    data.LoadIndividualSkinsSprites(&content);
    // Head, face, hands and feet are out of range and log one warning each. Torso and legs are
    // valid and add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    // What was saved stays saved.
    EXPECT_EQ(ManagerData::Of(host).selectedHeadSkinIndex(), 9999);
    EXPECT_EQ(ManagerData::Of(host).selectedFaceSkinIndex(), -5);
    EXPECT_EQ(data.selectedHeadSkinSprites,
              Parts(*content.skins[last], {&SkinStruct::backHead, &SkinStruct::frontHead}));
    EXPECT_EQ(data.selectedFaceSkinSprites, Parts(*content.skins[0], {&SkinStruct::face}));
    EXPECT_EQ(data.selectedFeetSkinSprites,
              Parts(*content.skins[last], {&SkinStruct::backFoot, &SkinStruct::frontFoot}));
    EXPECT_EQ(data.selectedTorsoSkinSprites.size(), 7u);
}

TEST_F(ManagerDataSkinsTest, WithoutACatalogueTheSetsStayAsTheyWere) {
    ManagerData& data = Data(host);
    // The two sets start with different sizes, two entries and none, so clearing both or filling
    // both would show up in one of the checks below.
    data.selectedHeadSkinSprites = {nullptr, nullptr};
    data.selectedFeetSkinSprites.clear();
    test::LogCapture log;
    data.LoadIndividualSkinsSprites(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(data.selectedHeadSkinSprites.size(), 2u);
    EXPECT_TRUE(data.selectedFeetSkinSprites.empty());
}

}  // namespace
