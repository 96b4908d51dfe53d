/*
 * Checks the conversion of a hit to the list of values sent between peers and back again. One
 * table covers well-formed hits in both directions, another feeds in lists that a peer might send
 * malformed. Only an empty list is refused; other faults fall back to defaults, so the receiver
 * still gets a usable hit.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/characters/hit_wire.hpp"

namespace {

using Brawlmere::Hit;
using Brawlmere::HitCause;
using Brawlmere::HitFromWire;
using Brawlmere::HitToWire;
using engine::NetValue;
using engine::NetValueList;

// The wire keeps the layout peers already speak: [amount, play sound, elemental], the trailing
// defaults left off.
TEST(HitWire, EachHitTravelsInTheLayoutPeersSpeakAndComesBack) {
    struct Case {
        Hit hit;
        NetValueList wire;
    };
    // Entries are found by position, so a default can be dropped only from the end. The lightning
    // hit plays its sound, which is the default, yet must send true because the elemental entry
    // follows it.
    const Case cases[] = {
        {{.amount = 1000.0f, .cause = HitCause::OutOfWeapons}, {NetValue(1000.0f)}},
        {{.amount = 1.0f, .cause = HitCause::Impact}, {NetValue(1.0f)}},
        {{.amount = 0.25f, .cause = HitCause::Bite, .playSound = false},
         {NetValue(0.25f), NetValue(false)}},
        {{.amount = 0.5f, .cause = HitCause::Fire, .playSound = false, .elemental = true},
         {NetValue(0.5f), NetValue(false), NetValue(true)}},
        {{.amount = 2.0f, .cause = HitCause::Lightning, .elemental = true},
         {NetValue(2.0f), NetValue(true), NetValue(true)}},
    };
    for (const Case& c : cases) {
        const NetValueList wire = HitToWire(c.hit);
        EXPECT_EQ(wire, c.wire) << c.hit.amount;
        // The decoder is given the encoder's own output, so the two are held to the same layout.
        const std::optional<Hit> back = HitFromWire(wire);
        ASSERT_TRUE(back.has_value()) << c.hit.amount;
        EXPECT_EQ(back->amount, c.hit.amount);
        EXPECT_EQ(back->playSound, c.hit.playSound);
        EXPECT_EQ(back->elemental, c.hit.elemental);
        // The cause stays with the peer that dealt the hit.
        EXPECT_EQ(back->cause, HitCause::Remote);
    }
}

// Without a first entry there is no amount, and so no hit to build.
TEST(HitWire, AnEmptyListIsRefused) {
    EXPECT_FALSE(HitFromWire({}).has_value());
}

// A peer's entry of the wrong type reads as its default; entries past the third are ignored.
TEST(HitWire, EntriesOfTheWrongTypeReadAsTheirDefaults) {
    struct Case {
        const char* what;
        NetValueList wire;
        float amount;
        bool playSound;
        bool elemental;
    };
    // Nothing is converted between types: an int 0 for the sound does not mean false but reads as
    // the default, true. Likewise an int 3 for the amount gives 0 and not 3. One bad entry leaves
    // the others as sent.
    const Case cases[] = {
        {"a text for the amount", {NetValue("a lot")}, 0.0f, true, false},
        {"an int for the amount", {NetValue(int32_t{3})}, 0.0f, true, false},
        {"an int for the sound", {NetValue(1.0f), NetValue(int32_t{0})}, 1.0f, true, false},
        {"a float for elemental",
         {NetValue(1.0f), NetValue(false), NetValue(1.0f)},
         1.0f,
         false,
         false},
        {"a list for every entry",
         {NetValue(NetValueList{}), NetValue(NetValueList{}), NetValue(NetValueList{})},
         0.0f,
         true,
         false},
        {"one entry too many",
         {NetValue(3.0f), NetValue(false), NetValue(true), NetValue("extra")},
         3.0f,
         false,
         true},
    };
    for (const Case& c : cases) {
        const std::optional<Hit> hit = HitFromWire(c.wire);
        // Stops before the reads below, which need a value to be present.
        ASSERT_TRUE(hit.has_value()) << c.what;
        EXPECT_EQ(hit->amount, c.amount) << c.what;
        EXPECT_EQ(hit->playSound, c.playSound) << c.what;
        EXPECT_EQ(hit->elemental, c.elemental) << c.what;
    }
}

}  // namespace
