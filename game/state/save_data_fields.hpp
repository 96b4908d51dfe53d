#pragma once
// The one table that describes the save-data record: each field's name (also its member name in
// the byte form), its store key, how the constructor reads it, and where it lives in SaveData.
// Reading, saving, the unlock refresh and the byte form all walk this table.
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/state/save_data.hpp"

namespace Brawlmere {

enum class ReadRule : uint8_t {
    Int,       // the stored int, else `number`
    Float,     // the stored float, else `number`
    Colour,    // the stored float when all three colour keys exist, else `number` for all three
    Speed,     // the stored float, else `number`; never below the minimum gameplay speed
    Setting,   // true only when the stored int is 1; absent: `number` (1 true, 0 false)
    Unlock,    // true when the stored int is not 0; absent: false
    Text,      // the stored string, else `text`
    Language,  // the stored string, else the system language when that is Russian, else `text`
};

// The field's place in the record; its alternative also gives the field's type.
using SaveDataMember = std::variant<int32_t SaveData::*, float SaveData::*, bool SaveData::*,
                                    std::optional<std::string> SaveData::*>;

struct SaveDataField {
    std::string_view name;
    SaveDataMember member;
    std::string_view key;
    ReadRule rule;
    double number = 0;           // default of int, float and bool fields
    std::string_view text = {};  // default of string fields
    // The range of the pause-menu control that sets an int or float field; a value from outside
    // (the store, a backup, a cloud load) is kept to it.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

// Slower speeds make the game look frozen; a stored value below this reads as this.
inline constexpr float kMinimumGameplaySpeed = 0.2f;
// The speed slider's top.
inline constexpr float kMaximumGameplaySpeed = 2.0f;

// Every field of SaveData, in declaration order (the byte form's member order).
std::span<const SaveDataField> SaveDataFields();

// Why the store reader would not take the field's value as it is (a float that is not finite, a
// value outside its control's range), as "\"Key\" is V, outside L to H"; nothing when usable.
std::optional<std::string> UnusableFieldValue(const SaveData& data, const SaveDataField& field);

template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace Brawlmere
