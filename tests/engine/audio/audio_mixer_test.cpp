/*
 * Exercises the mixer without playing sound, by reading group values back. Groups form a tree
 * under the master, snapshots hold a value per group and property, and exposed parameters give a
 * property a name to set it by. The first snapshot added is the current mix, so setting a value on
 * it shows in the groups at once, whereas another snapshot takes effect through TransitionTo and
 * Advance.
 */
#include "engine/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include "engine/audio/decibels.hpp"

namespace {

using engine::AudioMixer;
using engine::MixerProperty;

TEST(AudioMixer, AGroupHearsEveryGroupAboveIt) {
    auto mixer = AudioMixer::Create("m");
    auto bus = mixer->AddGroup("Bus");
    auto leaf = mixer->AddGroup("Leaf", bus);
    auto snapshot = mixer->AddSnapshot("s");
    // Volumes add up in decibels down the chain: -6 (master) + 0 (bus) - 14 (leaf) = -20. Pitches
    // multiply: 1 * 0.5 * 3 = 1.5.
    snapshot->Set(*mixer->master(), MixerProperty::Volume, -6.0f);
    snapshot->Set(*bus, MixerProperty::Pitch, 0.5f);
    snapshot->Set(*leaf, MixerProperty::Volume, -14.0f);
    snapshot->Set(*leaf, MixerProperty::Pitch, 3.0f);
    snapshot->Set(*leaf, MixerProperty::Muffle, -6.0f);
    EXPECT_NEAR(leaf->chainGain(), engine::DecibelsToGain(-20.0f), 1e-6);
    EXPECT_FLOAT_EQ(leaf->chainPitch(), 1.5f);
    EXPECT_NEAR(leaf->chainHighGain(), engine::DecibelsToGain(-6.0f), 1e-6);
    EXPECT_NEAR(bus->chainGain(), engine::DecibelsToGain(-6.0f), 1e-6)
        << "a parent ignores its children";
    EXPECT_EQ(leaf->parent(), bus.get());
    EXPECT_EQ(mixer->FindGroup("Leaf"), leaf);
}

TEST(AudioMixer, GroupsAndSnapshotsKeepTheirMixerAlive) {
    std::shared_ptr<engine::AudioMixerGroup> group;
    std::shared_ptr<engine::AudioMixerSnapshot> snapshot;
    {
        auto mixer = AudioMixer::Create("m");
        group = mixer->AddGroup("G");
        snapshot = mixer->AddSnapshot("S");
    }
    // The local mixer pointer is gone by now. The value still travels from snapshot to group, so
    // the two must keep the mixer they share alive.
    snapshot->Set(*group, MixerProperty::Volume, -3.0f);
    EXPECT_FLOAT_EQ(group->Get(MixerProperty::Volume), -3.0f);
}

struct ClampCase {
    MixerProperty property;
    float given;
    float kept;
};

class ParameterRange : public testing::TestWithParam<ClampCase> {};

TEST_P(ParameterRange, ValuesAreKeptInTheirRange) {
    auto mixer = AudioMixer::Create("m");
    auto group = mixer->AddGroup("G");
    ASSERT_TRUE(mixer->ExposeParameter("P", *group, GetParam().property));
    ASSERT_TRUE(mixer->SetFloat("P", GetParam().given));
    // A start value that no row expects, so a GetFloat that returned true without writing would be
    // noticed.
    float value = 123.0f;
    ASSERT_TRUE(mixer->GetFloat("P", &value));
    EXPECT_FLOAT_EQ(value, GetParam().kept);
}

// Volume is held to -80..20 dB and pitch to 0..10. A value that is not finite is not clamped but
// replaced by the property's default: an infinite pitch becomes 1, not 10.
INSTANTIATE_TEST_SUITE_P(AudioMixer, ParameterRange,
                         testing::Values(ClampCase{MixerProperty::Volume, -200.0f, -80.0f},
                                         ClampCase{MixerProperty::Volume, 50.0f, 20.0f},
                                         ClampCase{MixerProperty::Volume, NAN, 0.0f},
                                         ClampCase{MixerProperty::Pitch, -1.0f, 0.0f},
                                         ClampCase{MixerProperty::Pitch, 99.0f, 10.0f},
                                         ClampCase{MixerProperty::Pitch, INFINITY, 1.0f},
                                         ClampCase{MixerProperty::Muffle, -12.0f, -12.0f}));

TEST(AudioMixer, UnknownOrTakenParameterNamesAreRefused) {
    auto mixer = AudioMixer::Create("m");
    auto other = AudioMixer::Create("other");
    auto group = mixer->AddGroup("G");
    EXPECT_TRUE(mixer->ExposeParameter("P", *group, MixerProperty::Volume));
    // The name alone decides: P is taken even though another property is asked for.
    EXPECT_FALSE(mixer->ExposeParameter("P", *group, MixerProperty::Pitch));
    // A group can be exposed only by the mixer it belongs to.
    EXPECT_FALSE(mixer->ExposeParameter("Q", *other->master(), MixerProperty::Pitch));
    float value = 5.0f;
    EXPECT_FALSE(mixer->SetFloat("Nope", 1.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", &value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(mixer->ClearFloat("Nope"));
}

TEST(AudioMixer, TheFirstSnapshotIsTheStartingMixAndLaterGroupsGetDefaults) {
    auto mixer = AudioMixer::Create("m");
    auto first = mixer->AddSnapshot("First");
    auto second = mixer->AddSnapshot("Second");
    EXPECT_EQ(mixer->currentSnapshot(), first.get());
    // The group is added after both snapshots, which must still be able to answer for it.
    auto late = mixer->AddGroup("Late");
    EXPECT_FLOAT_EQ(second->Get(*late, MixerProperty::Pitch), 1.0f);
    second->Set(*late, MixerProperty::Pitch, 2.0f);
    second->TransitionTo(1.0f);
    mixer->Advance(0.25f);
    // A quarter of the 1 second blend from 1 to 2 gives 1.25. The next step of 5 seconds runs far
    // past the end and must stop at 2.
    EXPECT_FLOAT_EQ(late->Get(MixerProperty::Pitch), 1.25f);
    EXPECT_TRUE(mixer->isTransitioning());
    mixer->Advance(5.0f);
    EXPECT_FLOAT_EQ(late->Get(MixerProperty::Pitch), 2.0f);
    EXPECT_FALSE(mixer->isTransitioning());
}

}  // namespace
