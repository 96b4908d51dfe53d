#pragma once
// Record, binary-type and primitive-type codes of the .NET Remoting Binary Format [MS-NRBF],
// the byte form of the save-data record in the cloud save.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Brawlmere::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,  // not a code of the format: "no primitive type" in member lists
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;
// A LengthPrefixedString's length is at most 2^31 - 1 bytes, in at most five 7-bit groups.
inline constexpr uint32_t kMaxStringLength = 0x7FFFFFFFu;
inline constexpr int kMaxLengthBytes = 5;

// Plain ASCII is well-formed UTF-8 as it stands: the common case is told apart without decoding.
inline bool IsAscii(std::string_view text) {
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & kHighBits) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// Names for error messages ("BinaryArray", "record type 200").
std::string_view RecordTypeName(uint8_t code);
std::string_view BinaryTypeName(BinaryType type);
std::string_view PrimitiveTypeName(PrimitiveType type);

}  // namespace Brawlmere::nrbf
