#pragma once
// The one table that describes the save-data record: each field's name (also its member name in
// the byte form), its store key, how the constructor reads it, and where it lives in SaveData.
// Reading, saving, the unlock refresh and the byte form all walk this table.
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
};

// Slower speeds make the game look frozen; a stored value below this reads as this.
inline constexpr float kMinimumGameplaySpeed = 0.2f;

// Every field of SaveData, in declaration order (the byte form's member order).
std::span<const SaveDataField> SaveDataFields();

template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace Brawlmere
