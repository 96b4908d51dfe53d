#pragma once
// Reads an [MS-NRBF] stream whose root is one object of a class with member types
// (ClassWithMembersAndTypes) and whose members hold primitives, strings or nulls. Every length,
// count, code and id is checked against the format and against the bytes at hand; anything
// else - truncation, bytes past the end, nested objects, arrays, unknown codes - is an error
// with a message, never a read outside the buffer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/state/nrbf_format.hpp"

namespace Brawlmere::nrbf {

struct Null {};
// A value the reader steps over: primitives other than Boolean, Int32 and Single, and
// references to the root object itself.
struct Skipped {
    std::string what;
};
using Value = std::variant<Null, bool, int32_t, float, std::string, Skipped>;

struct DecodedMember {
    std::string_view name;  // inside the bytes read: valid as long as they are
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    Value value;
};

struct DecodedClass {
    int32_t objectId = 0;
    std::string name;
    std::string libraryName;
    std::vector<DecodedMember> members;
};

struct ReadResult {
    std::optional<DecodedClass> root;
    std::string error;  // why there is no root
};

class Reader {
public:
    static ReadResult Read(std::span<const uint8_t> bytes);
};

// Describes a value's kind for messages: "Int32", "a string", "null".
std::string_view ValueKindName(const Value& value);

}  // namespace Brawlmere::nrbf
