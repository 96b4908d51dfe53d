#pragma once
// Writes [MS-NRBF] records: enough of the format for one object of a class whose members are
// primitives and strings, which is how the save-data record travels to the cloud.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/state/nrbf_format.hpp"

namespace Brawlmere::nrbf {

class Writer {
public:
    // Room for a record of the size given, so writing it never grows the buffer.
    explicit Writer(size_t expectedBytes = 0) { bytes_.reserve(expectedBytes); }

    struct Member {
        std::string_view name;
        BinaryType type = BinaryType::Primitive;
        PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    };

    void SerializationHeader(int32_t rootId, int32_t headerId);
    void BinaryLibrary(int32_t libraryId, std::string_view name);
    // Members typed SystemClass or Class would need class names; they are refused.
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                  std::span<const Member> members, int32_t libraryId);

    // Member values of primitive members, in member order.
    void Int32(int32_t value);
    void Single(float value);
    void Boolean(bool value);
    // Member values of string members.
    void BinaryObjectString(int32_t objectId, std::string_view value);
    void ObjectNull();

    void MessageEnd();

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    void Record(RecordType type);
    void Byte(uint8_t value);
    void UInt32(uint32_t value);
    void LengthPrefixedString(std::string_view text);

    std::vector<uint8_t> bytes_;
};

}  // namespace Brawlmere::nrbf
