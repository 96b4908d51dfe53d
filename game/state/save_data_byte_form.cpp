/*
 * Turns a save record into an NRBF stream and back, driven by the field table rather than by code
 * for each field. Writing walks the table twice, first to declare each member's type and then to
 * write the values in the same order. Reading parses the whole stream first, then matches members
 * to table rows by name, stores them in a fresh record and range-checks those it stored. A failure
 * at any of these reading steps returns an error text and no record, so a caller is not handed a
 * half-filled one.
 */
#include "game/state/save_data_byte_form.hpp"

#include <cmath>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "game/state/nrbf_reader.hpp"
#include "game/state/nrbf_writer.hpp"
#include "game/state/save_data_fields.hpp"

namespace Brawlmere {
namespace {

using engine::log::Concat;

// The ids the .NET formatter gives a lone object: the record 1, its library 2, strings after.
constexpr int32_t kRecordId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kNoHeaders = -1;
// A fresh record takes about 3 KB; long names or a later version's members may take more.
constexpr size_t kExpectedBytes = 4096;

// A member's type as the class record declares it; `primitive` counts only when `type` is
// Primitive, and is None for strings.
struct Remoting {
    nrbf::BinaryType type;
    nrbf::PrimitiveType primitive;
};

// The variant's alternative alone decides the type, so the declaration agrees with what
// WriteSaveDataBytes writes for the same member. NRBF stores declared primitives without a type
// tag, so a mismatch would make a reader misread the bytes that follow.
Remoting RemotingTypeOf(const SaveDataMember& member) {
    using nrbf::BinaryType, nrbf::PrimitiveType;
    return std::visit(Overloaded{
                          [](int32_t SaveData::*) {
                              return Remoting{BinaryType::Primitive, PrimitiveType::Int32};
                          },
                          [](float SaveData::*) {
                              return Remoting{BinaryType::Primitive, PrimitiveType::Single};
                          },
                          [](bool SaveData::*) {
                              return Remoting{BinaryType::Primitive, PrimitiveType::Boolean};
                          },
                          [](std::optional<std::string> SaveData::*) {
                              return Remoting{BinaryType::String, PrimitiveType::None};
                          },
                      },
                      member);
}

const std::unordered_map<std::string_view, size_t>& FieldIndexByName() {
    // Built once, on the first call. The keys are views of the names in the static table, so they
    // stay valid as long as the program runs.
    static const auto index = [] {
        std::unordered_map<std::string_view, size_t> map;
        const auto fields = SaveDataFields();
        for (size_t i = 0; i < fields.size(); ++i) map.emplace(fields[i].name, i);
        return map;
    }();
    return index;
}

// Puts one decoded member into the record; an error text when the value does not fit.
std::optional<std::string> Apply(SaveData& record, const SaveDataField& field,
                                 const nrbf::Value& value) {
    const auto mismatch = [&](std::string_view expected) {
        return Concat("member ", field.name, " holds ", nrbf::ValueKindName(value),
                      " where the record has ", expected);
    };
    // Types must match exactly, with no conversion: an Int32 for a float member is refused. A
    // refused value leaves its member untouched.
    return std::visit(
        Overloaded{
            [&](int32_t SaveData::*m) -> std::optional<std::string> {
                const auto* v = std::get_if<int32_t>(&value);
                if (!v) return mismatch("an Int32");
                record.*m = *v;
                return std::nullopt;
            },
            [&](float SaveData::*m) -> std::optional<std::string> {
                const auto* v = std::get_if<float>(&value);
                if (!v) return mismatch("a Single");
                // Every float of the record is a colour, volume, speed or force.
                if (!std::isfinite(*v))
                    return Concat("member ", field.name, " is not a finite number");
                record.*m = *v;
                return std::nullopt;
            },
            [&](bool SaveData::*m) -> std::optional<std::string> {
                const auto* v = std::get_if<bool>(&value);
                if (!v) return mismatch("a Boolean");
                record.*m = *v;
                return std::nullopt;
            },
            [&](std::optional<std::string> SaveData::*m) -> std::optional<std::string> {
                // Null and an empty string are different values: null clears the optional, while
                // "" gives it an empty text.
                if (std::holds_alternative<nrbf::Null>(value)) {
                    record.*m = std::nullopt;
                } else if (const auto* v = std::get_if<std::string>(&value)) {
                    record.*m = *v;
                } else {
                    return mismatch("a string");
                }
                return std::nullopt;
            },
        },
        field.member);
}

SaveDataReadResult Failed(std::string error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

std::vector<uint8_t> WriteSaveDataBytes(const SaveData& data) {
    const auto fields = SaveDataFields();
    std::vector<nrbf::Writer::Member> members;
    members.reserve(fields.size());
    // Values carry no names in the stream, so these declarations and the values below must follow
    // the same table order.
    for (const SaveDataField& f : fields) {
        const Remoting r = RemotingTypeOf(f.member);
        members.push_back({f.name, r.type, r.primitive});
    }

    nrbf::Writer out(kExpectedBytes);
    out.SerializationHeader(kRecordId, kNoHeaders);
    out.BinaryLibrary(kLibraryId, kSaveDataLibraryName);
    out.ClassWithMembersAndTypes(kRecordId, kSaveDataClassName, members, kLibraryId);
    // Ids 1 and 2 are taken, so strings start at 3. A null takes no id: with lastMusicTrackName
    // absent, chosenLanguage gets 3 instead of 4.
    int32_t nextStringId = kLibraryId + 1;
    for (const SaveDataField& f : fields) {
        std::visit(Overloaded{
                       [&](int32_t SaveData::*m) { out.Int32(data.*m); },
                       [&](float SaveData::*m) { out.Single(data.*m); },
                       [&](bool SaveData::*m) { out.Boolean(data.*m); },
                       [&](std::optional<std::string> SaveData::*m) {
                           if (const auto& text = data.*m)
                               out.BinaryObjectString(nextStringId++, *text);
                           else
                               out.ObjectNull();
                       },
                   },
                   f.member);
    }
    out.MessageEnd();
    return out.Take();
}

SaveDataReadResult ReadSaveDataBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return Failed("the stream is empty");
    // The limit itself is allowed: 1 << 20 is 1,048,576 bytes, and one byte more is refused before
    // any parsing.
    if (bytes.size() > kMaxSaveDataBytes)
        return Failed(Concat("the stream is ", bytes.size(), " bytes, more than a save can be (",
                             kMaxSaveDataBytes, ")"));
    nrbf::ReadResult read = nrbf::Reader::Read(bytes);
    if (!read.root) return Failed(std::move(read.error));
    const nrbf::DecodedClass& root = *read.root;
    if (root.name != kSaveDataClassName)
        return Failed(Concat("the stream holds a ", root.name, ", not a ", kSaveDataClassName));

    SaveData record = SaveData::Zeroed();
    record.OnDeserializingMethod();
    const auto fields = SaveDataFields();
    // Marks the fields the stream supplied, both to catch a repeat and to keep the final check off
    // the others: a limbsHealth left at 0 would fail its range of 1 to 10.
    std::vector<bool> applied(fields.size(), false);
    // Members come in the order this game writes them; the index is for any other order.
    size_t expected = 0;
    for (const nrbf::DecodedMember& member : root.members) {
        // Guess the row after the last match. If a stream holds souls, color_r, color_g, row 1
        // (difficulty) does not fit color_r, so the lookup finds row 2; color_g then matches row 3
        // directly.
        size_t index = expected;
        if (index >= fields.size() || fields[index].name != member.name) {
            const auto it = FieldIndexByName().find(member.name);
            if (it == FieldIndexByName().end()) continue;  // a member this version does not have
            index = it->second;
        }
        expected = index + 1;
        if (applied[index]) return Failed(Concat("member ", member.name, " appears twice"));
        applied[index] = true;
        if (auto error = Apply(record, fields[index], member.value)) return Failed(*error);
    }
    // A record the game could not play with is no save (a flipped bit, an edited backup); a
    // member the stream did not have keeps its zero, as a save of an older version expects.
    for (size_t i = 0; i < fields.size(); ++i)
        if (applied[i])
            if (auto unusable = UnusableFieldValue(record, fields[i])) return Failed(*unusable);
    return {std::move(record), {}};
}

}  // namespace Brawlmere
