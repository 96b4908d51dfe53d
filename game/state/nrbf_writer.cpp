/*
 * Appends records to one growing byte buffer, in the layout that the reader in nrbf_reader.cpp
 * accepts. The caller sets the order: header, library, class record, one value per member in
 * member order, then MessageEnd. The public calls come down to Byte, UInt32 and
 * LengthPrefixedString, which fix the byte order and the string form in one place.
 */
#include "game/state/nrbf_writer.hpp"

#include <bit>
#include <stdexcept>
#include <string>

#include "game/state/utf8.hpp"

namespace Brawlmere::nrbf {

void Writer::SerializationHeader(int32_t rootId, int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(kMajorVersion);
    Int32(kMinorVersion);
}

void Writer::BinaryLibrary(int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

void Writer::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      std::span<const Member> members, int32_t libraryId) {
    // The count is written as an int32. The check comes before the first byte, so a refused list
    // leaves the buffer as it was.
    if (members.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("too many members for one class record");
    Record(RecordType::ClassWithMembersAndTypes);
    // ClassInfo
    Int32(objectId);
    LengthPrefixedString(className);
    Int32(static_cast<int32_t>(members.size()));
    for (const Member& m : members) LengthPrefixedString(m.name);
    // MemberTypeInfo: every binary type, then the additional infos of those that have one.
    for (const Member& m : members) Byte(static_cast<uint8_t>(m.type));
    for (const Member& m : members) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(m.primitive));
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                throw std::invalid_argument("class-typed members are not supported: " +
                                            std::string(m.name));
        }
    }
    // The reader looks this id up at once, so BinaryLibrary must have been written earlier with
    // the same id.
    Int32(libraryId);
}

void Writer::Int32(int32_t value) {
    UInt32(static_cast<uint32_t>(value));
}
// Writes the float's bit pattern, not a rounded number: 1.0f is 0x3F800000 and goes out as 00 00
// 80 3F.
void Writer::Single(float value) {
    UInt32(std::bit_cast<uint32_t>(value));
}
void Writer::Boolean(bool value) {
    Byte(value ? 1 : 0);
}

// The id must be new in the stream, as the reader refuses a repeated one.
void Writer::BinaryObjectString(int32_t objectId, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(value);
}

void Writer::ObjectNull() {
    Record(RecordType::ObjectNull);
}
void Writer::MessageEnd() {
    Record(RecordType::MessageEnd);
}

void Writer::Record(RecordType type) {
    Byte(static_cast<uint8_t>(type));
}
void Writer::Byte(uint8_t value) {
    bytes_.push_back(value);
}

void Writer::UInt32(uint32_t value) {
    // Shifting gives little-endian bytes whatever the machine's own order: 0x01020304 becomes 04
    // 03 02 01.
    const uint8_t little[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                               static_cast<uint8_t>(value >> 16),
                               static_cast<uint8_t>(value >> 24)};
    bytes_.insert(bytes_.end(), little, little + 4);
}

void Writer::LengthPrefixedString(std::string_view text) {
    // Readers of the format reject ill-formed UTF-8, so such text is written repaired; the
    // member names and nearly every value are plain ASCII and go as they are.
    std::string repaired;
    if (!IsAscii(text)) {
        repaired = RepairUtf8(text);
        text = repaired;
    }
    // Measured after the repair, which may change the length.
    if (text.size() > kMaxStringLength) throw std::length_error("string too long for the format");
    auto length = static_cast<uint32_t>(text.size());
    // Low seven bits first, with the high bit set while more follow: 300 becomes AC 02. The do
    // loop lets an empty text still write its single 0 byte.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        Byte(group);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace Brawlmere::nrbf
