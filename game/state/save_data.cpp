/*
 * Moves the save record between memory and the preference store, driven by the table that
 * SaveDataFields() returns. The constructor walks it and lets ReadField apply each field's rule,
 * which picks the store call, the default and the treatment of odd values. Unlock flags go through
 * LoadUnlocks, so they can also be refreshed alone. Save walks the same table, but chooses the
 * store call by the member's type instead of the rule.
 */
#include "game/state/save_data.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/system_language.hpp"
#include "game/state/save_data_fields.hpp"

namespace Brawlmere {
namespace {

static_assert(sizeof(int) == sizeof(int32_t), "the store's ints are the record's int32");

// std::get throws if the member is of another type than T, so the read rule and the member type
// must agree in each row of the table.
template <typename T>
T& FieldOf(SaveData& data, const SaveDataField& field) {
    return data.*std::get<T SaveData::*>(field.member);
}

// Only a system language of Russian overrides the table's fallback.
std::string DefaultLanguage(std::string_view fallback) {
    return engine::SystemLanguageName() == "Russian" ? std::string("Russian")
                                                     : std::string(fallback);
}

// A value from outside the control's range (an edited file, an old build's) reads as the
// nearest end of it, so no stored number can make a fight endless or a limb unbreakable.
template <typename T>
T KeptToRange(const SaveDataField& f, T value) {
    // Both int32 and float convert to double exactly, so equality below means the value was within
    // the range. With bounds 1 and 100, a stored 250 is logged and becomes 100.
    const double kept = std::clamp(static_cast<double>(value), f.low, f.high);
    if (kept == static_cast<double>(value)) return value;
    engine::log::Warning("preferences: \"", f.key, "\" ", value, " is outside ", f.low, " to ",
                         f.high, "; it reads as ", kept);
    return static_cast<T>(kept);
}

void ReadField(SaveData& data, const SaveDataField& f, const engine::PreferenceStore& store,
               bool colourStored) {
    const auto number = static_cast<float>(f.number);
    switch (f.rule) {
        case ReadRule::Int:
            FieldOf<int32_t>(data, f) =
                KeptToRange(f, store.GetInt(f.key, static_cast<int32_t>(f.number)));
            break;
        case ReadRule::Float:
            FieldOf<float>(data, f) = KeptToRange(f, store.GetFloat(f.key, number));
            break;
        case ReadRule::Colour:
            FieldOf<float>(data, f) = colourStored ? store.GetFloat(f.key, number) : number;
            break;
        case ReadRule::Speed: {
            const float speed = store.GetFloat(f.key, number);
            // Written so that a NaN in the store also reads as the minimum.
            FieldOf<float>(data, f) =
                speed >= kMinimumGameplaySpeed ? KeptToRange(f, speed) : kMinimumGameplaySpeed;
            break;
        }
        // A stored 2 reads as false here but as true under Unlock, which tests for non-zero and
        // takes 0 as its default instead of the table's number.
        case ReadRule::Setting:
            FieldOf<bool>(data, f) = store.GetInt(f.key, static_cast<int>(f.number)) == 1;
            break;
        case ReadRule::Unlock:
            FieldOf<bool>(data, f) = store.GetInt(f.key, 0) != 0;
            break;
        case ReadRule::Text:
            FieldOf<std::optional<std::string>>(data, f) = store.GetString(f.key, f.text);
            break;
        // The system language counts only while the key is absent. Save writes the key, so from
        // then on the stored text is used, even an empty one.
        case ReadRule::Language:
            FieldOf<std::optional<std::string>>(data, f) =
                store.HasKey(f.key) ? store.GetString(f.key) : DefaultLanguage(f.text);
            break;
    }
}

}  // namespace

SaveData::SaveData(const engine::PreferenceStore& store) {
    // The colour is one setting: a partly stored colour falls back to the default as a whole.
    bool colourStored = true;
    // Must be settled before the first channel is read: with red and blue stored but green
    // missing, all three take their defaults.
    for (const SaveDataField& f : SaveDataFields())
        if (f.rule == ReadRule::Colour) colourStored = colourStored && store.HasKey(f.key);

    for (const SaveDataField& f : SaveDataFields())
        if (f.rule != ReadRule::Unlock) ReadField(*this, f, store, colourStored);
    LoadUnlocks(store);
}

void SaveData::LoadUnlocks(const engine::PreferenceStore& store) {
    for (const SaveDataField& f : SaveDataFields())
        if (f.rule == ReadRule::Unlock) ReadField(*this, f, store, false);
}

void SaveData::Save(engine::PreferenceStore& store) const {
    for (const SaveDataField& f : SaveDataFields()) {
        // Each member type needs its own overload, so a new type in the table does not compile
        // until it is handled here. The 1 written for true satisfies both the Setting and the
        // Unlock rule.
        std::visit(Overloaded{
                       [&](int32_t SaveData::*m) { store.SetInt(f.key, this->*m); },
                       [&](float SaveData::*m) { store.SetFloat(f.key, this->*m); },
                       [&](bool SaveData::*m) { store.SetInt(f.key, this->*m ? 1 : 0); },
                       [&](std::optional<std::string> SaveData::*m) {
                           // The store has no null string; a null reads back as empty.
                           const auto& text = this->*m;
                           store.SetString(f.key,
                                           text ? std::string_view(*text) : std::string_view());
                       },
                   },
                   f.member);
    }
}

// Gives the value that stands when the byte form carries no such member; a record from Zeroed()
// would otherwise keep false.
void SaveData::OnDeserializingMethod() {
    opponentHasSoul = true;
}

}  // namespace Brawlmere
